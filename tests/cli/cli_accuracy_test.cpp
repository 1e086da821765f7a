// `meridex accuracy`: a seed gives the same figures on any number of
// threads, the report's lines fit 80 columns, the picture is written, and
// a bad option is one line naming it. (The study itself is tested under the
// nav label: tests/nav/accuracy_simulation_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "report/AccuracyReport.h"
#include "cli/Cli.h"
#include "nav/sight/Verification.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

using meridex::testing::CliRun;
using meridex::testing::runCli;
using meridex::testing::splitLines;
TEST(CliAccuracy, FiguresDoNotDependOnTheThreadCount) {
  AccuracyOptions options;
  options.sights = 3 * sightsPerBlock + 100;
  options.seed = 42;
  options.threads = 1;
  const AccuracyReport one = runAccuracy(options);
  for (int threads : {2, 3, 8}) {
    options.threads = threads;
    const AccuracyReport many = runAccuracy(options);
    for (int m = 0; m < methodCount; ++m) {
      EXPECT_EQ(many.hc[m].rms, one.hc[m].rms) << threads << " threads, " << methodName(m);
      EXPECT_EQ(many.hc[m].p99, one.hc[m].p99) << threads << " threads, " << methodName(m);
      EXPECT_EQ(many.zn[m].rms, one.zn[m].rms) << threads << " threads, " << methodName(m);
      EXPECT_EQ(many.zn[m].worst, one.zn[m].worst) << threads << " threads, " << methodName(m);
    }
    EXPECT_TRUE(many.worstHc == one.worstHc) << threads << " threads";
    EXPECT_EQ(report::accuracyText(many, {}), report::accuracyText(one, {}));
  }
  // The command, on the processors it may use, prints the same report.
  const CliRun run = runCli({"accuracy", "--sights", std::to_string(options.sights), "--seed", "42"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, report::accuracyText(one, {}));
  // Another seed draws other sights.
  EXPECT_NE(runCli({"accuracy", "--sights", std::to_string(options.sights), "--seed", "43"}).out, run.out);
}

// Every line of the report fits a terminal of 80 columns (each UTF-8
// character one column), under both samplings and wide settings.
TEST(CliAccuracy, ReportLinesFitEightyColumns) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"accuracy", "--sights", "300"},
        std::vector<std::string>{"accuracy", "--sights", "300", "--sampling", "altaz", "--increment", "0.013",
                                 "--places", "15,-5"}}) {
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Hc error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Zn error"), std::string::npos) << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      std::size_t columns = 0;
      for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << line;
    }
  }
}

TEST(CliAccuracy, SvgPictureIsWritten) {
  const std::string path = ::testing::TempDir() + "cli_accuracy_test.svg";
  const CliRun run = runCli({"accuracy", "--sights", "500", "--svg", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream file(path);
  std::stringstream svg;
  svg << file.rdbuf();
  const std::string text = svg.str();
  EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_NE(text.find("</svg>\n"), std::string::npos);
  for (int m = 0; m < methodCount; ++m) EXPECT_NE(text.find(methodName(m)), std::string::npos);
  // The legend says what grey and the hatched band are, and what K is.
  EXPECT_NE(text.find("grey: no sight fell in the cell"), std::string::npos);
  EXPECT_NE(text.find("within 8\xC2\xB0 of 90\xC2\xB0"), std::string::npos);
  EXPECT_NE(text.find("K: the arc of the meridian"), std::string::npos);
  EXPECT_NE(text.find("fill=\"url(#band)\""), std::string::npos);
  std::remove(path.c_str());
}

TEST(CliAccuracy, ErrorsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string expected;
  };
  const Case cases[] = {
      {{"accuracy", "--sights", "0"}, 2,
       "meridex accuracy: --sights: expected a whole number of sights, 1 to 10000000, got \"0\""},
      {{"accuracy", "--sights", "1.5"}, 2,
       "meridex accuracy: --sights: expected a whole number of sights, 1 to 10000000, got \"1.5\""},
      {{"accuracy", "--seed", "-1"}, 2,
       "meridex accuracy: --seed: expected a whole number 0 to 18446744073709551615, got \"-1\""},
      {{"accuracy", "--sampling", "uniform"}, 2,
       "meridex accuracy: --sampling: expected published or altaz, got \"uniform\""},
      {{"accuracy", "--sampling", "x\x1b[2J"}, 2,
       "meridex accuracy: --sampling: expected published or altaz, got \"x\\x1b[2J\""},
      {{"accuracy", "--sights", "10", "--svg", "/nonexistent/dir/a.svg"}, 1,
       "meridex accuracy: --svg: cannot write \"/nonexistent/dir/a.svg\": No such file or directory"},
      // A folder is refused with the reason.
      {{"accuracy", "--sights", "10", "--svg", "."}, 1,
       "meridex accuracy: --svg: cannot write \".\": names a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.expected + "\n");
  }
}

}  // namespace
}  // namespace meridex::cli
