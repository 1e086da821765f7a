// The output of a --file loop: the results gather in one buffer and are
// written when it fills, when the input has no more lines waiting and at
// the end, not after every line. A line typed at a terminal (or written by
// a slower program through a pipe) is answered as it comes: the loop
// writes before it waits for the next line.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace meridex::cli {

class LoopOutput {
public:
  // The results go to `out`; `in` is the input the loop reads its lines
  // from, asked whether more is waiting.
  LoopOutput(std::ostream& out, std::istream& in) : out_(out), in_(in) {}

  // The buffer the next result is appended to.
  std::string& buffer() { return buffer_; }

  // After a line: writes the buffer when it holds bufferBytes or more, or
  // when the input has nothing waiting. Returns false when the output
  // cannot be written (the stream is then failed: the command says so
  // where it ends).
  bool lineDone();

  // At the end of the input: writes what is left. Returns false as
  // lineDone does.
  bool finish();

  static constexpr std::size_t bufferBytes = 64 * 1024;

private:
  bool write();

  std::ostream& out_;
  std::istream& in_;
  std::string buffer_;
};

// Whether more of `in` can be read without waiting: characters in its
// buffer, or, for the program's standard input, bytes the system holds for
// it (a regular file always, a pipe or terminal when written ahead).
bool inputWaiting(std::istream& in);

}  // namespace meridex::cli
