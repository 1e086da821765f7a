// The help of every row of the subcommand table: --help anywhere after the
// subcommand, even after an option left without its value; in the
// program's own words; usage lines alike; and `meridex --help` listing the
// table's rows.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Subcommand.h"
#include "tests/support/CliRun.h"
#include "tests/support/ProcessRun.h"

namespace meridex::testing {
namespace {

// The long options a help text lists ("--lat", "--file", ...), "--help"
// left out.
std::set<std::string> optionsIn(const std::string& help) {
  std::set<std::string> options;
  const std::regex option(R"(^\s+(?:-\w,)?(--[a-z][a-z0-9-]*))");
  for (const std::string& line : splitLines(help)) {
    std::smatch m;
    if (std::regex_search(line, m, option) && m[1] != "--help") options.insert(m[1]);
  }
  return options;
}

TEST(CliHelp, EverySubcommandShowsItsHelpAfterAnyOptionLeftWithoutItsValue) {
  for (const cli::Subcommand& sub : cli::subcommands()) {
    const std::string name(sub.name);
    SCOPED_TRACE(name);
    const CliRun plain = runCli({name, "--help"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    const std::set<std::string> options = optionsIn(plain.out);
    EXPECT_FALSE(options.empty()) << plain.out;
    for (const std::string& option : options) {
      for (const char* help : {"--help", "-h"}) {
        const CliRun run = runCli({name, option, help});
        EXPECT_EQ(run.status, 0) << option << " " << help << ": " << run.err;
        EXPECT_EQ(run.out, plain.out) << option << " " << help;
        EXPECT_EQ(run.err, "") << option << " " << help;
      }
    }
    // And before or among other words, with a value given or not.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{name, "--help", "--no-such-option"}, std::vector<std::string>{name, "x", "-h"}}) {
      const CliRun run = runCli(args);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, plain.out);
    }
  }
}

TEST(CliHelp, EverySubcommandsHelpIsInTheProgramsWordsWithOneUsageLine) {
  for (const cli::Subcommand& sub : cli::subcommands()) {
    const std::string name(sub.name);
    SCOPED_TRACE(name);
    const CliRun run = runCli({name, "--help"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = splitLines(run.out);
    // The summary's lines, then the one usage line.
    const std::vector<std::string> summary = splitLines(std::string(sub.summary));
    ASSERT_GT(lines.size(), summary.size() + 1);
    for (std::size_t i = 0; i < summary.size(); ++i) EXPECT_EQ(lines[i], summary[i]);
    EXPECT_EQ(lines[summary.size()], "Usage: meridex " + name + " [OPTIONS]");
    EXPECT_NE(run.out.find("  -h,--help                   show this help\n"), std::string::npos) << run.out;
    // No text of the option library's own.
    for (const char* library : {"Print this help message", "Exit", "REQUIRED", "Excludes", "Needs:"}) {
      EXPECT_EQ(run.out.find(library), std::string::npos) << library << " in\n" << run.out;
    }
  }
}

TEST(CliHelp, TheProgramsHelpListsEveryRowOfTheTable) {
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(cli::runCommandLine({"--help"}, in, out, err), 0);
  const std::string help = out.str();
  std::size_t previous = 0;
  for (const cli::Subcommand& sub : cli::subcommands()) {
    // In the table's order, each usage with the first of its lines.
    const std::string usage = "meridex " + std::string(sub.usage);
    const std::size_t at = help.find(usage);
    ASSERT_NE(at, std::string::npos) << usage;
    EXPECT_GT(at, previous) << usage;
    previous = at;
    const std::string firstLine(sub.helpLines.substr(0, sub.helpLines.find('\n')));
    EXPECT_NE(help.find(firstLine, at), std::string::npos) << firstLine;
  }
}

class CliHelpProcess : public ProcessTest {};

// Help that cannot be written is an error naming the subcommand.
TEST_F(CliHelpProcess, HelpThatCannotBeWrittenNamesTheSubcommand) {
  for (const cli::Subcommand& sub : cli::subcommands()) {
    const std::string name(sub.name);
    const std::string command = quote(binary_) + " " + name + " --help > /dev/full 2> " + quote((dir_ / "err").string());
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << name;
    EXPECT_EQ(read(dir_ / "err"), "meridex " + name + ": cannot write the output: No space left on device\n");
  }
}

}  // namespace
}  // namespace meridex::testing
