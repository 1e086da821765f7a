#include "cli/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "cli/Cli.h"
#include "cli/InputText.h"

namespace meridex::cli {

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
  const int status = read(input);
  // A read that fails is not the end of the file.
  if (input.bad()) return unreadable("a read failed");
  return status;
}

}  // namespace meridex::cli
