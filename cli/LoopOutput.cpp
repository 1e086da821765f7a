#include "cli/LoopOutput.h"

#include <poll.h>
#include <unistd.h>

#include <iostream>

#include "cli/OutputFile.h"

namespace meridex::cli {

// Notes:
//   1) std::cin, kept in step with C's stdin, holds no buffer of its own
//      that in_avail could count: for it the system is asked (poll with no
//      wait). Lines stdin has read ahead but the system no longer holds are
//      not seen, so the loop then writes after each of them, which is
//      never wrong, only slower.
bool inputWaiting(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return false;
  if (buffer->in_avail() > 0) return true;
  if (buffer != std::cin.rdbuf()) return false;
  pollfd request{STDIN_FILENO, POLLIN, 0};
  return ::poll(&request, 1, 0) == 1 && (request.revents & POLLIN) != 0;
}

bool LoopOutput::write() {
  if (!buffer_.empty()) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
  return outputError(out_).empty();
}

bool LoopOutput::lineDone() {
  if (buffer_.size() >= bufferBytes || !inputWaiting(in_)) return write();
  return true;
}

bool LoopOutput::finish() { return write(); }

}  // namespace meridex::cli
