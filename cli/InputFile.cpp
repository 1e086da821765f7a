#include "cli/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <utility>

#include "cli/Cli.h"
#include "cli/InputText.h"

namespace meridex::cli {

namespace {

// The bytes of a stream with the first few already taken from it put back
// in front: what is left of a start that was not a byte-order mark.
class PrefixedBuffer : public std::streambuf {
 public:
  PrefixedBuffer(std::string prefix, std::streambuf* rest) : prefix_(std::move(prefix)), rest_(rest) {
    setg(prefix_.data(), prefix_.data(), prefix_.data() + prefix_.size());
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    return rest_->sgetc();
  }
  int_type uflow() override {
    if (gptr() < egptr()) {
      const char c = *gptr();
      gbump(1);
      return traits_type::to_int_type(c);
    }
    return rest_->sbumpc();
  }

 private:
  std::string prefix_;
  std::streambuf* rest_;
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int readInputFile(const std::string& path, std::istream& in, std::ostream& err, const std::string& commandName,
                  const std::function<int(std::istream&)>& read) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? std::string("standard input") : quotedInput(path, fileNameCharacters);
  auto unreadable = [&](const char* why) {
    err << commandName << ": --file: cannot read " << name << ": " << why << '\n';
    return statusUsage;
  };
  if (standardInput && in.bad()) return unreadable("it is closed");
  std::ifstream file;
  if (!standardInput) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return unreadable("it is a folder");
    errno = 0;
    file.open(path);
    if (!file) return unreadable(errno != 0 ? std::strerror(errno) : "it cannot be opened");
  }
  std::istream& input = standardInput ? in : file;
  // A byte-order mark at the start is skipped, so that the first line of a
  // log saved by an editor that writes one is read as a line.
  std::string start;
  while (start.size() < byteOrderMark.size() && input.peek() == static_cast<unsigned char>(byteOrderMark[start.size()])) {
    start += static_cast<char>(input.get());
  }
  if (start == byteOrderMark) start.clear();
  int status = 0;
  if (start.empty()) {
    status = read(input);
  } else {
    PrefixedBuffer buffer(start, input.rdbuf());
    std::istream prefixed(&buffer);
    status = read(prefixed);
    if (prefixed.bad()) return unreadable("a read failed");
  }
  // A read that fails is not the end of the file.
  if (input.bad()) return unreadable("a read failed");
  return status;
}

}  // namespace meridex::cli
