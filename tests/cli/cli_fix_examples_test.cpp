// The fix's shipped sextant logs and its examples. Each line of the logs in
// docs/examples/ must have been made from the position and time its header
// names: the Ho the program corrects its Hs to is the true altitude from
// there (the almanac's GHA and declination, the altitude from the dot
// product of the zenith's and the body's unit vectors) to the 0.05' of an
// Hs read to 0.1'. Then every `meridex fix` example of `fix --help`, the
// README and the manual page is run as written: each works and warns of
// nothing, and the logs' fixes land where the README says.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/LineWords.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/time/Time.h"
#include "tests/support/CliRun.h"
#include "tests/support/MidLatitude.h"

namespace meridex::testing {
namespace {

namespace fs = std::filesystem;
constexpr double rad = 3.14159265358979323846 / 180;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A shipped log: where it was made, and what the README says of its fix.
struct ShippedLog {
  const char* file;
  Point truthAtFix;
  double course, knots;
  const char* fixTime;
  std::vector<std::string> options;  // the log's sextant options
  std::vector<std::string> fixArgs;  // the DR and the run
  double tableMiles, directMiles;    // the fix from the truth, at most
};

const ShippedLog shipped[] = {
    {"docs/examples/twilight-sextant.log", {41.5, -52.25}, 0, 0, "2026-03-20T22:11:30Z",
     {"--ie", "1.2", "--height", "3"}, {"--lat", "41 25 N", "--lon", "52 20 W"}, 0.1, 0.05},
    {"docs/examples/sun-running.log", {38.9, -70.3}, 65, 12, "2026-06-21T20:00:00Z",
     {"--ie", "-0.8", "--height", "2.5"},
     {"--lat", "38 40 N", "--lon", "71 35 W", "--course", "65", "--speed", "12"}, 0.35, 0.06},
};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FixExamples, EachLineOfTheShippedLogsIsMadeFromItsPosition) {
  for (const ShippedLog& log : shipped) {
    std::istringstream lines(contentsOf(fs::path(MERIDEX_SOURCE_DIR) / log.file));
    int sights = 0;
    for (std::string line; std::getline(lines, line);) {
      const cli::LineWords words = cli::splitLineWords(line);
      ASSERT_EQ(words.status, cli::LineWordsStatus::ok) << line;
      if (words.words.empty()) continue;
      ++sights;
      std::string body, time;
      for (std::size_t i = 0; i + 1 < words.words.size(); ++i) {
        if (words.words[i] == "--body") body = words.words[i + 1];
        if (words.words[i] == "--time") time = words.words[i + 1];
      }
      const UtcInstant utc = parseUtcTime(time).utc;
      const double hours = (secondsSince2000(parseUtcTime(log.fixTime).utc) - secondsSince2000(utc)) / 3600;
      const Point there = sail(log.truthAtFix, log.course, -log.knots * hours);
      const BodyPosition b = bodyPosition(findBody(body).bodyIndex, timeScalesFor(utc));
      const double truth = std::asin(std::sin(there.lat * rad) * std::sin(b.dec * rad) +
                                     std::cos(there.lat * rad) * std::cos(b.dec * rad) *
                                         std::cos((b.gha + there.lon) * rad)) /
                           rad;
      const CliRun sight = runCli(std::vector<std::string>{"sight"} + words.words + log.options +
                                  std::vector<std::string>{"--lat", "0 N", "--lon", "0 E", "--json"});
      ASSERT_EQ(sight.status, 0) << line << sight.err;
      const nlohmann::json j = nlohmann::json::parse(sight.out);
      EXPECT_LE(std::fabs(j["corrections"]["ho"].get<double>() - truth) * 60, 0.05 + 1e-6) << line;
    }
    EXPECT_GE(sights, 3) << log.file;
  }
}

TEST(FixExamples, TheShippedLogsFixWhereTheReadmeSays) {
  for (const ShippedLog& log : shipped) {
    for (const char* method : {"table", "direct"}) {
      const std::string text = contentsOf(fs::path(MERIDEX_SOURCE_DIR) / log.file);
      const CliRun run = runCli(std::vector<std::string>{"fix", "--json", "--method", method} + log.fixArgs +
                                    log.options,
                                text);
      ASSERT_EQ(run.status, 0) << log.file << run.err;
      EXPECT_EQ(run.err, "") << log.file;
      const nlohmann::json j = nlohmann::json::parse(run.out);
      EXPECT_EQ(j["status"], "fix");
      EXPECT_TRUE(j["warnings"].empty());
      const double miles = milesApart({j["fix"]["lat"], j["fix"]["lon"]}, log.truthAtFix);
      EXPECT_LE(miles, std::string(method) == "table" ? log.tableMiles : log.directMiles) << log.file << method;
    }
  }
}

// The `meridex fix` command lines of a text: in the help and the README
// each begins "meridex fix" (after "$ " in a README example of output),
// in the manual page between .nf and .fi with roff's \- and \e; a line
// ending in a backslash goes on on the next.
std::vector<std::string> fixExamples(const std::string& text, bool roff) {
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string pending;
  bool inside = !roff;
  for (std::string line; std::getline(in, line);) {
    if (roff && line.rfind(".nf", 0) == 0) inside = true;
    if (roff && line.rfind(".fi", 0) == 0) inside = false;
    if (!inside) continue;
    if (roff) {
      for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
      for (std::size_t at; (at = line.find("\\e")) != std::string::npos;) line.replace(at, 2, "\\");
    }
    const std::size_t first = line.find_first_not_of(" $");
    if (first == std::string::npos) continue;
    std::string command = line.substr(first);
    if (pending.empty() && command.rfind("meridex fix ", 0) != 0) continue;
    pending += command;
    if (!pending.empty() && pending.back() == '\\') {
      pending.pop_back();
      pending += ' ';
      continue;
    }
    found.push_back(pending);
    pending.clear();
  }
  return found;
}

TEST(FixExamples, EveryExampleRunsAndWarnsOfNothing) {
  // Run where a copy of docs/ stands, so that an example's sheet is not
  // written into the source tree.
  const fs::path here = fs::current_path();
  const fs::path folder = fs::path(::testing::TempDir()) / "fix_examples";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(fs::path(MERIDEX_SOURCE_DIR) / "docs", folder / "docs", fs::copy_options::recursive);
  fs::current_path(folder);

  std::vector<std::string> examples;
  const CliRun help = runCli({"fix", "--help"});
  for (const auto& [text, roff] : {std::pair{help.out, false},
                                   std::pair{contentsOf(fs::path(MERIDEX_SOURCE_DIR) / "README.md"), false},
                                   std::pair{contentsOf(fs::path(MERIDEX_SOURCE_DIR) / "docs/meridex.1"), true}}) {
    const std::vector<std::string> some = fixExamples(text, roff);
    EXPECT_GE(some.size(), 1u);
    examples.insert(examples.end(), some.begin(), some.end());
  }
  for (const std::string& example : examples) {
    const cli::LineWords words = cli::splitLineWords(example);
    ASSERT_EQ(words.status, cli::LineWordsStatus::ok) << example;
    std::vector<std::string> args;
    std::string input;
    for (std::size_t i = 1; i < words.words.size(); ++i) {
      if (words.words[i] == "<" && i + 1 < words.words.size()) {
        input = contentsOf(words.words[++i]);
        EXPECT_FALSE(input.empty()) << example;
      } else {
        args.push_back(words.words[i]);
      }
    }
    const CliRun run = runCli(args, input);
    EXPECT_EQ(run.status, 0) << example << "\n" << run.err;
    EXPECT_EQ(run.err, "") << example;
    EXPECT_TRUE(run.out.find("Fix at") != std::string::npos || run.out.find("\"status\": \"fix\"") != std::string::npos)
        << example << "\n" << run.out;
  }
  fs::current_path(here);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace meridex::testing
