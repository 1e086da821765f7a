// `meridex compass` run in-process: the examples of the README, the
// manual page and the help, the JSON of each form, the swing file, the
// --svg file, and the refusals as a table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Compass.h"
#include "tests/support/CliRun.h"

namespace meridex::testing {
namespace {

using json = nlohmann::json;

// The path starts from the MERIDEX_SOURCE_DIR macro instead of the working directory. It must stay
// above swingExample, which copies it while the globals of this file are being constructed.
const std::string swingFile = std::string(MERIDEX_SOURCE_DIR) + "/docs/examples/swing.txt";

// Shared and const: a test that needs further options copies the vector and appends to the copy.
// The figures expected below hang on these values, so a change of time, place or bearing here
// changes the expected text and the JSON checks with it.
const std::vector<std::string> checkExample = {"compass", "--body", "Sun", "--time", "2026-06-21T22:00Z",
                                               "--lat", "41 30 N", "--lon", "70 40 W", "--bearing", "293",
                                               "--heading", "045"};
// Without --variation here, so the run has to find the variation itself; the JSON test appends one
// to a copy to get the other source.
const std::vector<std::string> amplitudeExample = {"compass", "--amplitude", "--body", "Sun", "--date",
                                                   "2026-12-24", "--lat", "41 30 N", "--lon", "70 40 W",
                                                   "--bearing", "133", "--height", "3"};
// Globals in one file are constructed in the order they are defined, so moving this above
// swingFile would copy a string that does not exist yet.
const std::vector<std::string> swingExample = {"compass", "--swing", "--body", "Sun", "--lat", "41 30 N",
                                               "--lon", "70 40 W", "--file", swingFile};

// Counts characters, not bytes, because the output is full of degree and minute signs that take
// several bytes in UTF-8. It takes one column for each code point, so it would not measure wide or
// combining characters rightly.
void expectLinesFit(const std::string& text) {
  for (const std::string& line : splitLines(text)) {
    std::size_t columns = 0;
    // A UTF-8 continuation byte has 10 as its top two bits and adds 0; the others add 1. The
    // degree sign (C2 B0) thus counts 1 column, and the minute sign (E2 80 B2) also 1.
    for (const unsigned char c : line) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
  }
}

// Compares the whole text, so labels, spacing and order are pinned as well as the figures. West
// counts as negative: 281.3 - 293.0 is -11.7, shown as 11.7 W. The deviation is -11.66 - (-13.93)
// = 2.27, shown as 2.3 E, while the rounded figures would have given 2.2. Then 45.0 + 2.3 makes
// the magnetic heading 47.3.
TEST(CliCompass, CheckByAzimuthShowsEachStep) {
  const CliRun run = runCli(checkExample);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Compass check: Sun at 2026-06-21T22:00:00Z\n"
            "Position           41\u00b030.0\u2032N 070\u00b040.0\u2032W\n"
            "Hc                 23\u00b021.0\u2032  true altitude of the centre\n"
            "Zn                 281.3\u00b0    true azimuth\n"
            "Compass bearing    293.0\u00b0\n"
            "Compass error      11.7\u00b0W    Zn - compass bearing\n"
            "Variation          13.9\u00b0W    WMM2025 at the position and date\n"
            "Deviation          2.3\u00b0E     compass error - variation\n"
            "Compass heading    045.0\u00b0\n"
            "Magnetic heading   047.3\u00b0    compass heading + deviation\n");
  // Each figure is rounded from the full value (11.66 W and 13.93 W make
  // 2.27 E), not worked from the rounded ones.
}

TEST(CliCompass, ExamplesWarnOfNothingAndFitTheTerminal) {
  for (const auto& args : {checkExample, amplitudeExample, swingExample}) {
    const CliRun run = runCli(args);
    // The second argument labels a failure, since it differs between the three: --body,
    // --amplitude or --swing.
    EXPECT_EQ(run.status, 0) << args[1] << run.err;
    EXPECT_EQ(run.err, "") << args[1];
    expectLinesFit(run.out);
    // A plain substring search, so a new label or note containing "inf" or "nan" within a longer
    // word would fail here too.
    for (const char* bad : {"nan", "inf", "-0.0"}) EXPECT_EQ(run.out.find(bad), std::string::npos) << bad;
  }
  const CliRun help = runCli({"compass", "--help"});
  EXPECT_EQ(help.status, 0);
  expectLinesFit(help.out);
}

// Calls the two parsers directly instead of going through runCli, so the exact number read can be
// compared. A result tests true when the text was accepted and otherwise carries its reason in
// `error`.
TEST(CliCompass, PrintedValuesReadBack) {
  // What the text shows of a bearing, a heading and a variation is taken
  // back by the options that read them.
  struct Case {
    std::string text;
    double value;
  };
  // The degree sign may be left out, and 360 comes back as 0, the same direction.
  for (const Case& c : std::vector<Case>{{"293.0\u00b0", 293}, {"045", 45}, {"360", 0}, {"000.0\u00b0", 0}}) {
    const auto v = cli::parseCompassDegrees("--bearing", c.text, "a bearing");
    // ASSERT and not EXPECT, because the next line dereferences the value.
    ASSERT_TRUE(v) << c.text << " " << v.error;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
  // East is positive and west negative, whether given by letter or by sign. With minutes, 14
  // degrees 30' W is -(14 + 30/60) = -14.5. The last row uses the Unicode minus U+2212, not the
  // ASCII hyphen.
  for (const Case& c : std::vector<Case>{{"13.9\u00b0W", -13.9}, {"6.5 W", -6.5}, {"6.5E", 6.5}, {"-6.5", -6.5},
                                         {"+2", 2}, {"0.0\u00b0", 0}, {"2.2 e", 2.2},
                                         // As a compass rose prints it, and with the minus sign.
                                         {"14\u00b030'W", -14.5}, {"6 30 E", 6.5}, {"\u22126.5", -6.5}}) {
    const auto v = cli::parseEastWest("--variation", c.text, 180);
    ASSERT_TRUE(v) << c.text << " " << v.error;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
  // A sign and a name together, a name in front, minutes of 60 and more,
  // and more than the most are refused.
  for (const char* text : {"+6.5E", "-6.5 W", "W6", "6 60 E", "180.5", "6.5X", "", "6..5"}) {
    // The 180 is the largest size accepted, which is why 180.5 is among the refused texts.
    const auto v = cli::parseEastWest("--variation", text, 180);
    EXPECT_FALSE(v) << text << " read as " << (v ? *v : 0);
  }
}

TEST(CliCompass, JsonOfEachForm) {
  {
    std::vector<std::string> args = checkExample;
    args.push_back("--json");
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const json j = json::parse(run.out);
    EXPECT_EQ(j["body"], "Sun");
    EXPECT_EQ(j["time"], "2026-06-21T22:00:00Z");
    // Within 0.05, half of the last digit the text form prints.
    EXPECT_NEAR(j["zn"].get<double>(), 281.3, 0.05);
    // The amplitude fields must be present and null in this form, not left out: `j` is const, and
    // operator[] on a const object requires that the key exists.
    EXPECT_TRUE(j["amplitude"].is_null());
    EXPECT_TRUE(j["celestialHorizonTime"].is_null());
    EXPECT_TRUE(j["visibleHorizonTime"].is_null());
    EXPECT_EQ(j["bearing"], 293.0);
    EXPECT_EQ(j["variationSource"], "WMM2025");
    // The tolerance of 1e-9 shows that the JSON carries unrounded values: an error rounded to
    // -11.7 beside a full azimuth would miss by some hundredths.
    EXPECT_NEAR(j["compassError"].get<double>(), j["zn"].get<double>() - 293, 1e-9);
    EXPECT_NEAR(j["deviation"].get<double>(), j["compassError"].get<double>() - j["variation"].get<double>(), 1e-9);
    EXPECT_EQ(j["heading"], 45.0);
    EXPECT_TRUE(j["warnings"].is_array() && j["warnings"].empty());
  }
  {
    std::vector<std::string> args = amplitudeExample;
    // A variation on the command line takes the place of the model's, and the source changes from
    // "WMM2025" to "given".
    args.insert(args.end(), {"--variation", "14W", "--json"});
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const json j = json::parse(run.out);
    EXPECT_EQ(j["variationSource"], "given");
    EXPECT_EQ(j["variation"], -14.0);
    EXPECT_EQ(j["time"], j["visibleHorizonTime"]);
    EXPECT_LT(j["amplitude"].get<double>(), 0);  // south of east in December
    // Comparing as text works because both times have the same fixed-width form, year first. At a
    // rising, refraction and dip bring the Sun to the visible horizon before its centre reaches
    // the celestial one.
    EXPECT_LT(j["visibleHorizonTime"].get<std::string>(), j["celestialHorizonTime"].get<std::string>());
  }
  {
    std::vector<std::string> args = swingExample;
    args.push_back("--json");
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const json j = json::parse(run.out);
    // The size is asserted first, since the checks below index into the array.
    ASSERT_EQ(j["headings"].size(), 8u);
    EXPECT_EQ(j["headings"][0]["line"], 3);
    for (const char* key : {"compassHeading", "zn", "bearing", "compassError", "variation", "deviation", "residual"}) {
      EXPECT_TRUE(j["headings"][0].contains(key)) << key;
    }
    // The example swing was made from A 0.5, B 3.0, C -2.0, D 0.8, E -0.4
    // with bearings to the half degree.
    EXPECT_NEAR(j["coefficients"]["A"].get<double>(), 0.5, 0.2);
    // B to E get a wider tolerance than A. Over evenly spaced headings A is the plain mean of the
    // deviations, while the others weight them by sines and cosines and pass on more of the
    // half-degree rounding.
    EXPECT_NEAR(j["coefficients"]["B"].get<double>(), 3.0, 0.3);
    EXPECT_NEAR(j["coefficients"]["C"].get<double>(), -2.0, 0.3);
    EXPECT_NEAR(j["coefficients"]["D"].get<double>(), 0.8, 0.3);
    EXPECT_NEAR(j["coefficients"]["E"].get<double>(), -0.4, 0.3);
    // One row for each 15 degrees of compass heading, 360 / 15 = 24, so row 1 is at 15.
    ASSERT_EQ(j["card"].size(), 24u);
    EXPECT_EQ(j["card"][1]["compassHeading"], 15.0);
  }
}

TEST(CliCompass, SwingFileLinesAndTheirFaults) {
  const std::string input =
      "# a short swing\n"
      "--heading 000 --deviation 2.5W\n"
      "\n"
      "--heading 090 --deviation 1E\n"
      "--heading 180 --deviation=0.5E\n"
      "--heading 400 --deviation 1E\n"
      "--heading 270 --deviation 1E --body Sun\n"
      "--heading 270 --bearing 12\n"
      "--heading 270 --frobnicate 1\n"
      "--heading 270 --deviation '1E\n";
  const CliRun run = runCli({"compass", "--swing", "--file", "-"}, input);
  // Status 1 although a result is printed, unlike the refusals of the command line below, which
  // give 2.
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> err = splitLines(run.err);
  // Five faulty lines and one warning; asserted because err[5] is read below.
  ASSERT_EQ(err.size(), 6u) << run.err;
  // rfind with position 0 can match only at the start, so this tests a prefix and leaves the rest
  // of the wording free.
  EXPECT_EQ(err[0].rfind("meridex compass: line 6: --heading: expected", 0), 0u) << err[0];
  EXPECT_NE(err[0].find("\"400\""), std::string::npos);
  EXPECT_EQ(err[1], "meridex compass: line 7: --body: not with --deviation (a deviation found otherwise needs no body)");
  EXPECT_EQ(err[2].rfind("meridex compass: line 8: --body: missing", 0), 0u) << err[2];
  EXPECT_EQ(err[3].rfind("meridex compass: line 9: unknown option --frobnicate", 0), 0u) << err[3];
  EXPECT_EQ(err[4].rfind("meridex compass: line 10: ", 0), 0u) << err[4];
  // Three headings: A, B and C, and the warning says so.
  EXPECT_EQ(err[5],
            "meridex compass: warning: 3 headings: the five coefficients A to E need 5 or more; 3 fitted (A, B, C)");
  EXPECT_NE(run.out.find("Swing: 3 headings"), std::string::npos);
  // The leading newline ties the letter to the start of a row. C must have a row and D none, as
  // only three coefficients were fitted.
  EXPECT_NE(run.out.find("\nC   "), std::string::npos);
  EXPECT_EQ(run.out.find("\nD   "), std::string::npos);
}

TEST(CliCompass, SvgIsWrittenWholeAndNeverOverALink) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("meridex-compass-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string svg = (folder / "card.svg").string();
  std::vector<std::string> args = swingExample;
  // The path has to stay the last argument, because the second run swaps it through args.back().
  args.insert(args.end(), {"--svg", svg});
  const CliRun run = runCli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(svg);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<svg"), std::string::npos);
  // The closing tag shows that the file was written to its end.
  EXPECT_NE(text.str().find("</svg>"), std::string::npos);

  const std::string target = (folder / "target").string();
  { std::ofstream(target) << "keep"; }
  const std::string link = (folder / "link.svg").string();
  std::filesystem::create_symlink(target, link);
  args.back() = link;
  const CliRun refused = runCli(args);
  // Status 1, not 2: the options themselves are valid, and it is the writing that is refused.
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("--svg: "), std::string::npos) << refused.err;
  // The link must survive as a link, and the target must still hold its word: neither replaced nor
  // written through.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  std::ifstream kept(target);
  std::string word;
  kept >> word;
  EXPECT_EQ(word, "keep");
  std::filesystem::remove_all(folder);
}

// Each row must give status 2, nothing on standard output and exactly one line of error.
TEST(CliCompass, Refusals) {
  const std::vector<std::string> place = {"--lat", "41 30 N", "--lon", "70 40 W"};
  struct Case {
    std::vector<std::string> args;
    std::string start;   // the error line begins so
    std::string shown;   // and shows what was given
  };
  // Adds the subcommand in front and the common position behind. The rows at 80N are written out
  // in full instead, as they need a latitude of their own.
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "compass");
    args.insert(args.end(), place.begin(), place.end());
    return args;
  };
  // Some rows rest on the sky: at 70 40 W, 05:00Z is about 00:17 local time (70.67 / 15 = 4.71
  // hours behind), so the Sun is down. At 80N it stays below the horizon in late December and
  // above it in late June. The last row passes a real escape byte and expects it back as the four
  // characters \x1b.
  const Case cases[] = {
      {with({"--body", "Sunn", "--time", "2026-06-21T22:00Z"}), "meridex compass: --body: expected", "\"Sunn\""},
      {with({"--body", "Aries", "--time", "2026-06-21T22:00Z"}), "meridex compass: --body: Aries", "\"Aries\""},
      {with({"--time", "2026-06-21T22:00Z"}), "meridex compass: --body: missing", ""},
      {with({"--body", "Sun"}), "meridex compass: --time: missing", ""},
      {with({"--body", "Sun", "--time", "2026-06-21 22:00"}), "meridex compass: --time: ", ""},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--bearing", "400"}),
       "meridex compass: --bearing: expected", "\"400\""},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--bearing", "nan"}),
       "meridex compass: --bearing: expected", "\"nan\""},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--bearing", "290", "--variation", "6.5X"}),
       "meridex compass: --variation: expected", "\"6.5X\""},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--bearing", "290", "--variation", "-6.5W"}),
       "meridex compass: --variation: expected", "\"-6.5W\""},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--heading", "045"}),
       "meridex compass: --heading: only with --bearing", ""},
      {with({"--body", "Sun", "--time", "2024-06-21T22:00Z", "--bearing", "290"}),
       "meridex compass: --variation: needed: the World Magnetic Model 2025", "2025-01-01 to 2029-12-31"},
      {with({"--body", "Sun", "--time", "2026-06-21T05:00Z", "--bearing", "290"}),
       "meridex compass: the Sun is below the horizon", "Hc -"},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--date", "2026-06-21"}),
       "meridex compass: --date: only with --amplitude", ""},
      {with({"--amplitude", "--body", "Sun", "--date", "2026-13-01"}), "meridex compass: --date: ", ""},
      {with({"--amplitude", "--body", "Sun", "--date", "2026-06-21", "--rising", "--setting"}),
       "meridex compass: --setting: not with --rising", ""},
      {with({"--amplitude", "--body", "Sun", "--date", "2026-06-21", "--height", "-3"}),
       "meridex compass: --height: expected", "\"-3\""},
      {with({"--amplitude", "--body", "Sun", "--time", "2026-06-21T22:00Z"}),
       "meridex compass: --time: not with --amplitude", ""},
      {{"compass", "--amplitude", "--body", "Sun", "--date", "2026-12-21", "--lat", "80N", "--lon", "0"},
       "meridex compass: the Sun does not rise on 2026-12-21 (zone date) at 80\u00b000.0\u2032N", ""},
      {{"compass", "--amplitude", "--setting", "--body", "Sun", "--date", "2026-06-21", "--lat", "80N", "--lon",
        "0"},
       "meridex compass: the Sun does not set on 2026-06-21", ""},
      {with({"--swing", "--body", "Sun"}), "meridex compass: --file: missing", ""},
      {with({"--swing", "--amplitude", "--file", "-"}), "meridex compass: --swing: not with --amplitude", ""},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--svg", "x.svg"}),
       "meridex compass: --svg: only with --swing", ""},
      {with({"--swing", "--file", "-", "--bearing", "1"}), "meridex compass: --bearing: not with --swing", ""},
      {with({"--body", "Sun", "--time", "2026-06-21T22:00Z", "--bearing", "290\x1b[2J"}),
       "meridex compass: --bearing: expected", "\\x1b"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    // The joined command line, used only to label failures; c.shown is the text looked for in the
    // error.
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(run.status, 2) << shown << "\n" << run.err;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind(c.start, 0), 0u) << shown << "\n" << run.err;
    // A row whose `shown` is empty passes here, since find returns 0 for an empty string.
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << shown << "\n" << run.err;
    EXPECT_EQ(splitLines(run.err).size(), 1u) << run.err;
    // Input is echoed in the message, so a raw escape byte would act on the user's terminal.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << shown;
  }
}

// If the page cannot be opened the text stays empty, and the searches below fail instead of
// passing silently.
TEST(CliCompass, EveryOptionIsInTheManualPage) {
  std::ifstream file(MERIDEX_MANUAL_PAGE);
  std::stringstream page;
  page << file.rdbuf();
  EXPECT_NE(page.str().find(".SS meridex compass"), std::string::npos);
  // Roff writes a literal hyphen as \-, and the backslash is doubled again for C++. The list is
  // kept by hand, so a new option is covered only once it is added here.
  for (const char* option : {"\\-\\-body", "\\-\\-bearing", "\\-\\-heading", "\\-\\-variation", "\\-\\-amplitude",
                             "\\-\\-rising", "\\-\\-setting", "\\-\\-swing", "\\-\\-deviation", "\\-\\-svg"}) {
    EXPECT_NE(page.str().find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace meridex::testing
