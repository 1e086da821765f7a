// The manual page and the help texts agree: every option that a
// subcommand's --help lists is described in meridex(1), and the program's
// own --help names the subcommands the manual page describes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace meridex::cli {
namespace {

std::string manualPage() {
  std::ifstream file(MERIDEX_MANUAL_PAGE);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The long options named in a help text.
std::set<std::string> optionsIn(const std::string& help) {
  std::set<std::string> options;
  auto isNameChar = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    if (end >= help.size() || help[end] < 'a' || help[end] > 'z') continue;
    while (end < help.size() && isNameChar(help[end])) ++end;
    options.insert(help.substr(at, end - at));
  }
  return options;
}

// A long option as roff writes it: each hyphen escaped.
std::string inRoff(const std::string& option) {
  std::string out;
  for (char c : option) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

TEST(CliManual, EveryOptionOfEverySubcommandIsInTheManualPage) {
  const std::string page = manualPage();
  ASSERT_FALSE(page.empty()) << "no manual page at " << MERIDEX_MANUAL_PAGE;
  for (const std::string& subcommand : subcommandNameList()) {
    SCOPED_TRACE(subcommand);
    EXPECT_NE(page.find(std::string(".SS meridex ") + subcommand), std::string::npos);
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(runSubcommand({subcommand, "--help"}, in, out, err), 0);
    const std::set<std::string> options = optionsIn(out.str());
    EXPECT_GE(options.size(), 4u) << out.str();
    for (const std::string& option : options) {
      EXPECT_NE(page.find(inRoff(option)), std::string::npos) << option << " is not in meridex(1)";
    }
  }
}

// The program's --help, from the built program itself.
TEST(CliManual, ProgramHelpNamesTheSubcommands) {
  const char* binary = std::getenv("MERIDEX_BINARY");
  if (binary == nullptr) GTEST_SKIP() << "MERIDEX_BINARY is not set: run through ctest, which names the program";
  FILE* pipe = popen((std::string("'") + binary + "' --help").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string help;
  char buffer[512];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) help.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_NE(help.find("meridex(1)"), std::string::npos) << help;
  for (const std::string& subcommand : subcommandNameList()) {
    const std::string name = "meridex " + subcommand;
    EXPECT_NE(help.find(name), std::string::npos) << name << " missing from:\n" << help;
    EXPECT_NE(manualPage().find(".B " + name), std::string::npos) << name << " missing from the synopsis";
  }
  // The exit statuses of the manual page's console program.
  for (const char* status : {"ended by EXIT", "the terminal went away"}) {
    EXPECT_NE(help.find(status), std::string::npos) << status;
    EXPECT_NE(manualPage().find(status), std::string::npos) << status;
  }
}

}  // namespace
}  // namespace meridex::cli
