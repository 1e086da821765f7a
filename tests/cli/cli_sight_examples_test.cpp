// Every `meridex sight` example of the README, the manual page and the
// command's help is a real sight: it runs, and it warns of nothing (no far
// intercept, no body below the horizon, no table off by more than 0.5').
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/LineWords.h"
#include "tests/support/CliRun.h"

namespace meridex::testing {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The roff of the manual page as it reads: "\-" is "-", and "\e" (the
// backslash that continues an example) is "\".
std::string manualText(std::string roff) {
  std::string out;
  for (std::size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] == '\\' && i + 1 < roff.size() && (roff[i + 1] == '-' || roff[i + 1] == 'e')) {
      out += roff[i + 1] == '-' ? '-' : '\\';
      ++i;
    } else {
      out += roff[i];
    }
  }
  return out;
}

// The command lines of `meridex sight` in a text, a line ending in "\"
// joined to the next, each split into its words after "meridex".
std::vector<std::vector<std::string>> sightExamples(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, 14, "meridex sight ") != 0) continue;
    std::string command = line.substr(start);
    while (!command.empty() && command.back() == '\\' && std::getline(lines, line)) {
      command.pop_back();
      command += line;
    }
    const cli::LineWords words = cli::splitLineWords(command);
    EXPECT_EQ(words.status, cli::LineWordsStatus::ok) << command;
    std::vector<std::string> args(words.words.begin() + 1, words.words.end());
    // The shipped files, from the source tree.
    for (std::string& word : args) {
      if (word.rfind("docs/", 0) == 0) word = std::string(MERIDEX_SOURCE_DIR) + "/" + word;
    }
    out.push_back(args);
  }
  return out;
}

TEST(CliSightExamples, EveryExampleIsARealSightThatWarnsOfNothing) {
  const struct {
    const char* where;
    std::string text;
    std::size_t atLeast;
  } sources[] = {
      {"README.md", fileText(std::string(MERIDEX_SOURCE_DIR) + "/README.md"), 3},
      {"docs/meridex.1", manualText(fileText(MERIDEX_MANUAL_PAGE)), 3},
      {"meridex sight --help", runCli({"sight", "--help"}).out, 3},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.where);
    const std::vector<std::vector<std::string>> examples = sightExamples(source.text);
    EXPECT_GE(examples.size(), source.atLeast);
    for (const std::vector<std::string>& args : examples) {
      std::string joined;
      for (const std::string& a : args) joined += " [" + a + "]";
      SCOPED_TRACE(joined);
      const CliRun run = runCli(args);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      // A few miles: each intercept of the text within 10 NM, the JSON's
      // warnings empty.
      if (!run.out.empty() && run.out[0] == '{') {
        EXPECT_NE(run.out.find("\"warnings\": []"), std::string::npos) << run.out;
        continue;
      }
      // The corrections alone (no time, no DR) end at Ho.
      if (run.out.find(": Hs to Ho\n") != std::string::npos) continue;
      int intercepts = 0;
      for (std::size_t at = run.out.find("Intercept ="); at != std::string::npos;
           at = run.out.find("Intercept =", at + 1)) {
        ++intercepts;
        EXPECT_LT(std::abs(std::stod(run.out.substr(at + 11, 8))), 10.0) << run.out.substr(at, 40);
      }
      EXPECT_GT(intercepts, 0) << run.out;
    }
  }
}

}  // namespace
}  // namespace meridex::testing
