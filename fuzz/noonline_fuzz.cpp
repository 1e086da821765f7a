// Fuzzing the readers of noon and Polaris lines: `meridex noon --file -`
// and `meridex polaris --file -` with the input as their file, every line
// split into words, read as the options of a noon or Polaris sight,
// predicted, corrected and worked.
//
// The first byte chooses the command (bit 1) and text or JSON (bit 0); the
// rest is the file. Beyond "no crash" (with the address and
// undefined-behaviour sanitizers) it checks:
//   - the status is 0 (every line worked) or 1 (a bad line);
//   - standard output shows no "nan" or "inf" and no control character
//     but the line ends, and no line wider than 80 columns;
//   - each line of standard error starts "meridex noon: line N: " (or
//     polaris) or is a warning of a line, and holds no control character;
//   - as JSON, each line of output is one JSON object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool hasControl(const std::string& text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
  }
  return false;
}

std::size_t columnsOf(const std::string& line) {
  std::size_t columns = 0;
  for (const unsigned char c : line) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool json = (data[0] & 1) != 0;
  const bool polaris = (data[0] & 2) != 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::ostringstream out, err;
  std::vector<std::string> args = {polaris ? "polaris" : "noon", "--lat", "41 30 N", "--lon", "28 W", "--file", "-"};
  if (json) args.push_back("--json");
  const int status = meridex::cli::runSubcommand(args, in, out, err);
  check(status == 0 || status == 1);

  const std::string o = out.str();
  check(o.find("nan") == std::string::npos && o.find("inf") == std::string::npos);
  check(!hasControl(o));
  const std::string e = err.str();
  check(!hasControl(e));
  const std::string command = polaris ? "meridex polaris: line " : "meridex noon: line ";
  std::istringstream errLines(e);
  for (std::string line; std::getline(errLines, line);) check(line.rfind(command, 0) == 0);
  std::istringstream lines(o);
  for (std::string line; std::getline(lines, line);) {
    if (json) {
      check(nlohmann::json::accept(line) && nlohmann::json::parse(line).is_object());
    } else {
      check(columnsOf(line) <= 80);
    }
  }
  return 0;
}
