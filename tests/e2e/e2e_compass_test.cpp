// `meridex compass` as a process: the swing read from standard input with
// its card written by --svg, the ASCII notation of a locale without
// UTF-8, and output that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProcessRun.h"

namespace meridex::testing {
namespace {

// Checks exit status, streams and files of a real run, in a fixture that adds nothing to
// ProcessTest. The first test goes through run(), which takes the input text and returns status
// and both outputs; the other two build a shell line for std::system, because they need a locale
// setting or a redirection, and read the result back from files in dir_.
class CompassProcess : public ProcessTest {};

const std::string swingLines =
    "--heading 000 --deviation 1.9W\n--heading 072 --deviation 3.0E\n--heading 144 --deviation 3.4E\n"
    "--heading 216 --deviation 0.9E\n--heading 288 --deviation 3.2W\n";

TEST_F(CompassProcess, SwingFromStandardInputWithItsCard) {
  const std::string svg = (dir_ / "card.svg").string();
  const CliRun r = run({"compass", "--swing", "--file", "-", "--svg", svg}, swingLines);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Deviation card"), std::string::npos);
  const std::string picture = read(svg);
  EXPECT_NE(picture.find("</svg>"), std::string::npos);
  // A coordinate that came out as not-a-number would be printed as this text.
  EXPECT_EQ(picture.find("nan"), std::string::npos);
}

TEST_F(CompassProcess, AsciiWhereTheLocaleHasNoUtf8) {
  const std::string command = "LC_ALL=C " + quote(binary_) +
                              " compass --body Sun --time 2026-06-21T22:00Z --lat '41 30 N' --lon '70 40 W' "
                              "--bearing 293 > " + quote((dir_ / "out").string()) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string out = read(dir_ / "out");
  EXPECT_NE(out.find("Position           41 30.0'N 070 40.0'W\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Compass error      11.7W"), std::string::npos) << out;
  // The unsigned type matters: where char is signed, a UTF-8 byte such as 0xC2 would be negative
  // and pass as below 0x80.
  for (const unsigned char c : out) EXPECT_LT(c, 0x80) << out;
}

TEST_F(CompassProcess, OutputThatCannotBeWrittenIsAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string command = quote(binary_) +
                              " compass --body Sun --time 2026-06-21T22:00Z --lat '41 30 N' --lon '70 40 W' "
                              "> /dev/full 2> " + quote((dir_ / "err").string());
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: exit 1 arrives as 256 on Linux, and
  // WEXITSTATUS means something only after a normal exit.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_NE(read(dir_ / "err").find("meridex compass: "), std::string::npos) << read(dir_ / "err");
}

}  // namespace
}  // namespace meridex::testing
