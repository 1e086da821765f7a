// The one --file reader: a byte-order mark at the start of a log is skipped,
// from a file and from standard input alike, and nothing else is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/InputFile.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

// The lines `readInputFile` hands its reader.
std::vector<std::string> linesRead(const std::string& path, std::istream& in) {
  std::vector<std::string> lines;
  std::ostringstream err;
  const int status = readInputFile(path, in, err, "meridex test", [&](std::istream& input) {
    std::string line;
    while (std::getline(input, line)) lines.push_back(line);
    return 0;
  });
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  return lines;
}

TEST(InputFile, AByteOrderMarkAtTheStartIsNotPartOfTheFirstLine) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF" "30 33 N\n40 W\n", {"30 33 N", "40 W"}},
      {"30 33 N\n40 W\n", {"30 33 N", "40 W"}},
      {"\xEF\xBB\xBF", {}},
      {"", {}},
      // Only a whole mark at the very start is one: the rest is as written.
      {"\xEF\xBB" "x\n", {"\xEF\xBB" "x"}},
      {"\xEF" "\n", {"\xEF"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "y\n", {"\xEF\xBB\xBF" "y"}},
      {"a\xEF\xBB\xBF\n", {"a\xEF\xBB\xBF"}},
  };
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("meridex-input-file-" + std::to_string(::getpid()) + ".log");
  for (const Case& c : cases) {
    std::istringstream standardInput(c.bytes);
    EXPECT_EQ(linesRead("-", standardInput), c.lines) << "standard input, case of " << c.bytes.size() << " bytes";
    {
      std::ofstream file(path, std::ios::binary);
      file << c.bytes;
    }
    std::istringstream unused;
    EXPECT_EQ(linesRead(path.string(), unused), c.lines) << "file, case of " << c.bytes.size() << " bytes";
  }
  std::filesystem::remove(path);
}

// A log saved with a byte-order mark is read as the same log without it:
// the first sight is not lost.
TEST(InputFile, ASubcommandReadsALogWithAByteOrderMarkWhole) {
  const std::string sights =
      "--lat '30 33 N' --dec '15 22 N' --lha '319 27'\n"
      "--lat '30 33 N' --dec '15 22 S' --lha '40 00'\n";
  const testing::CliRun plain = testing::runCli({"reduce", "--file", "-"}, sights);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const testing::CliRun marked = testing::runCli({"reduce", "--file", "-"}, "\xEF\xBB\xBF" + sights);
  EXPECT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(marked.err, "");
  EXPECT_EQ(marked.out, plain.out);
}

}  // namespace
}  // namespace meridex::cli
