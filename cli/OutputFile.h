// Files the subcommands write, and the check that their output arrived.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace meridex::cli {

// Writes `contents` as the file `path`: first to a new temporary file in
// the same folder, then renamed over the path, so that the file is either
// the old one or the new one whole, never a part (a full disk, an
// interrupted run). The new file has the modes of a file the user creates
// (0666 less the umask). Returns the empty text on success, otherwise why
// it failed ("No space left on device"); no temporary file is left behind.
std::string replaceFile(const std::string& path, std::string_view contents);

// Writes `contents` to `path` by what the path names: a new name or a
// regular file is replaced whole as replaceFile does; a symbolic link is
// followed and its target written by the same rule (a regular target is
// replaced atomically, its temporary file beside it); a FIFO or a
// character device (/dev/null, a terminal) is written directly, without a
// rename; a folder or anything else is refused. Returns the empty text on
// success, otherwise the reason ("names a folder, not a file"). The caller
// writes "-" to standard output itself.
std::string writeOutputFile(const std::string& path, std::string_view contents);

// Flushes `out` and tells whether everything written to it has arrived:
// the empty text when it has, otherwise the reason (from errno where the
// stream's writes set it, else "the write failed").
std::string outputError(std::ostream& out);

}  // namespace meridex::cli
