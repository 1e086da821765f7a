// Every `meridex plan` example of the README's plan section, the manual
// page and the help is run as written: each works and warns of nothing,
// and the output the README shows is what the program prints (a line
// "  ..." standing for lines left out).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Subcommand.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

namespace fs = std::filesystem;
using meridex::testing::CliRun;
using meridex::testing::runCli;
using meridex::testing::splitLines;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of a command line as a shell splits them: spaces outside
// double quotes; the quotes themselves dropped.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The plan commands of a text, continuation lines joined: those beginning
// "meridex plan" after the indent (or "$ ").
std::vector<std::string> planCommands(const std::string& text, const std::string& continuation) {
  std::vector<std::string> commands;
  std::string pending;
  for (std::string line : splitLines(text)) {
    const std::size_t start = line.find_first_not_of(" $");
    if (start == std::string::npos) continue;
    line = line.substr(start);
    if (pending.empty() && line.rfind("meridex plan ", 0) != 0) continue;
    const bool more = line.size() >= continuation.size() &&
                      line.compare(line.size() - continuation.size(), continuation.size(), continuation) == 0;
    if (more) line.erase(line.size() - continuation.size());
    pending += (pending.empty() ? "" : " ") + line;
    if (!more) {
      commands.push_back(pending);
      pending.clear();
    }
  }
  return commands;
}

std::string roffToText(std::string text) {
  for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.replace(at, 2, "-");
  return text;
}

// The README's plan section: from its heading to the next.
std::string readmePlanSection() {
  const std::string readme = contentsOf(fs::path(MERIDEX_SOURCE_DIR) / "README.md");
  const std::size_t start = readme.find("### Planning the sights");
  const std::size_t end = readme.find("\n### ", start + 1);
  return readme.substr(start, end - start);
}

CliRun runExample(const std::string& command) {
  std::vector<std::string> words = wordsOf(command);
  // meridex plan ... -> plan ...; a picture goes to the test's folder.
  words.erase(words.begin());
  for (std::string& w : words) {
    if (w == "sky.svg") w = (fs::path(::testing::TempDir()) / "plan-example-sky.svg").string();
  }
  return runCli(words);
}

TEST(CliPlanExamples, EveryExampleWorksAndWarnsOfNothing) {
  std::vector<std::string> commands = planCommands(readmePlanSection(), "\\");
  const std::string page = roffToText(contentsOf(fs::path(MERIDEX_SOURCE_DIR) / "docs/meridex.1"));
  for (const std::string& c : planCommands(page.substr(page.find(".SH EXAMPLES")), "\\e")) commands.push_back(c);
  for (const Subcommand& sub : subcommands()) {
    if (sub.name != "plan") continue;
    for (const std::string& c : planCommands(std::string(sub.footer), "\\")) commands.push_back(c);
  }
  ASSERT_GE(commands.size(), 12u);
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const CliRun run = runExample(command);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(run.out.empty());
  }
}

TEST(CliPlanExamples, TheReadmeShowsWhatThePlanPrints) {
  const std::string section = readmePlanSection();
  const std::size_t block = section.find("```\n$ meridex plan ");
  ASSERT_NE(block, std::string::npos);
  const std::size_t end = section.find("\n```", block + 4);
  std::vector<std::string> shown = splitLines(section.substr(block + 4, end - block - 4));
  const std::string command = shown.front().substr(2);
  shown.erase(shown.begin());
  const CliRun run = runExample(command);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> printed = splitLines(run.out);
  std::size_t at = 0;
  bool skipping = false;
  for (const std::string& line : shown) {
    if (line == "  ...") {
      skipping = true;
      continue;
    }
    if (skipping) {
      while (at < printed.size() && printed[at] != line) ++at;
      skipping = false;
    }
    ASSERT_LT(at, printed.size()) << "not printed: " << line;
    EXPECT_EQ(printed[at], line);
    ++at;
  }
}

}  // namespace
}  // namespace meridex::cli
