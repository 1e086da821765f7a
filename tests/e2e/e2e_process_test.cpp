// The subcommands run as processes from sh, where what only a real process
// meets shows: standard output on a full disk (/dev/full) and standard
// input closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Tmux.h"

namespace meridex::testing {
namespace {

// The built program, quoted for sh; empty when ctest did not name it.
std::string program() {
  const char* binary = std::getenv("MERIDEX_BINARY");
  return binary == nullptr ? std::string() : shellQuote(binary);
}

#define NEED_PROGRAM()                                                                   \
  if (program().empty()) GTEST_SKIP() << "MERIDEX_BINARY is not set: run through ctest"

// A command run by sh with its standard output on /dev/full: its exit
// status and what it wrote on standard error.
CommandResult onFullDisk(const std::string& arguments) {
  return runShell(program() + " " + arguments + " 2>&1 >/dev/full");
}

// Every subcommand that prints ends with status 1 and one line saying the
// output could not be written, never with success.
TEST(Processes, OutputOnAFullDiskIsAnError) {
  NEED_PROGRAM();
  const std::string sights = std::filesystem::path(::testing::TempDir()) / "e2e_process_sights.txt";
  {
    std::ofstream file(sights);
    file << "--lat 30.55N --dec '15 22 N' --lha '319 27'\n--lat 10S --dec 5N --t '20 W'\n";
  }
  struct Case {
    const char* arguments;
    const char* command;
  };
  const std::string fileJson = "reduce --json --file " + shellQuote(sights);
  // Enough lines that the output fails before the last of them is read.
  const std::string many = std::filesystem::path(::testing::TempDir()) / "e2e_process_many.txt";
  {
    std::ofstream file(many);
    for (int i = 0; i < 3000; ++i) file << "--lat 30.55N --dec '15 22 N' --lha '319 27'\n";
  }
  const std::string manyLines = "reduce --file " + shellQuote(many);
  const std::string fixLog = "fix --lat '41 25 N' --lon '52 25 W' --file " +
                             shellQuote(std::string(MERIDEX_SOURCE_DIR) + "/docs/twilight.log");
  const Case cases[] = {
      {"table", "meridex table"},
      {"table --csv", "meridex table"},
      {"reduce --lat 30.55N --dec 15.37N --lha 319.45", "meridex reduce"},
      {fileJson.c_str(), "meridex reduce"},
      {"accuracy --sights 200", "meridex accuracy"},
      {"almanac --time 2026-12-24T15:32:10Z", "meridex almanac"},
      {"plan --lat 41.5N --lon 70.67W --date 2026-12-24", "meridex plan"},
      {"sight --body Sun --hs '25 10.5' --time 2026-12-24T16:40:00Z --lat 41.5N --lon 70.67W", "meridex sight"},
      {manyLines.c_str(), "meridex reduce"},
      {fixLog.c_str(), "meridex fix"},
      {"--help", "meridex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandResult run = onFullDisk(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, std::string(c.command) + ": cannot write the output: No space left on device\n");
  }
  std::filesystem::remove(sights);
  std::filesystem::remove(many);
}

// Standard input closed is input that cannot be read: one line, status 2.
TEST(Processes, ClosedStandardInputIsAnError) {
  NEED_PROGRAM();
  const CommandResult run = runShell(program() + " reduce --file - 2>&1 <&-");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "meridex reduce: --file: cannot read standard input: it is closed\n");
}

}  // namespace
}  // namespace meridex::testing
