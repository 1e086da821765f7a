#include "cli/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace meridex::cli {

namespace {

std::string reasonOf(int error) { return error != 0 ? std::strerror(error) : "the write failed"; }

// The modes a file created now gets: 0666 less the umask. umask(2) can only
// be read by setting it, so it is set back at once.
mode_t newFileModes() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

// Given:
//   path      the file to write; its folder must exist and be writable
//   contents  the bytes of the file
// Returned:
//   the empty text, or the reason the file could not be written
// Notes:
//   The temporary file is ".<name>.<process id>.<n>.tmp" beside the path,
//   made with O_EXCL so that no other file is taken over; it is synced to
//   the disk before the rename, so that a crash just after cannot leave an
//   empty file under the path.
std::string replaceFile(const std::string& path, std::string_view contents) {
  const std::filesystem::path target(path);
  if (target.filename().empty()) return "names a folder, not a file";
  const std::filesystem::path folder = target.parent_path();
  int fd = -1;
  std::filesystem::path temporary;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    temporary = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                          std::to_string(n) + ".tmp");
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return reasonOf(errno);
  }
  if (fd < 0) return reasonOf(EEXIST);

  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return reasonOf(error);
  };
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    written += static_cast<std::size_t>(n);
  }
  if (::fchmod(fd, newFileModes()) != 0 || ::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return reasonOf(error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return reasonOf(error);
  }
  return {};
}

namespace {

// Writes the contents straight to what the path names (a FIFO, a device),
// without a temporary file: opened for writing, never created or cut.
std::string writeInPlace(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return reasonOf(errno);
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return reasonOf(error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return reasonOf(errno);
  return {};
}

// The name a chain of symbolic links ends in, read link by link (each
// relative link from its own folder); empty when the chain is too long or
// a link cannot be read.
std::filesystem::path linkTarget(std::filesystem::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) return {};
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return {};
}

}  // namespace

// Given:
//   path      the file to write
//   contents  the bytes of it
// Returned:
//   the empty text, or the reason nothing was written
// Notes:
//   What the path names decides how it is written: a new name or a
//   regular file is replaced whole (replaceFile); a FIFO or a character
//   device is written directly, without a rename; a symbolic link is
//   followed and what it ends in is written by the same rule (a regular
//   file replaced beside itself, so the link stays a link); anything else
//   (a folder, a socket, a block device) is refused.
std::string writeOutputFile(const std::string& path, std::string_view contents) {
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return writeInPlace(path, contents);
    if (S_ISDIR(st.st_mode)) return "names a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "not a regular file, a FIFO or a character device";
    const std::filesystem::path target = linkTarget(path);
    if (target.empty()) return reasonOf(ELOOP);
    return replaceFile(target.string(), contents);
  }
  if (errno != ENOENT) return reasonOf(errno);
  // A new name, or a link to one.
  const std::filesystem::path target = linkTarget(path);
  if (target.empty()) return reasonOf(ELOOP);
  return replaceFile(target.string(), contents);
}

std::string outputError(std::ostream& out) {
  if (out) {
    errno = 0;
    out.flush();
  }
  if (out) return {};
  return reasonOf(errno);
}

}  // namespace meridex::cli
