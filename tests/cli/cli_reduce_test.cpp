// `meridex reduce` against the console program: the same sight worked by a
// scripted console command and by the subcommand gives the same lines, and
// its JSON holds the very values the console shows. Then the error lines
// and the sights read from a file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "console/OffscreenConsole.h"
#include "program/shell/Menus.h"
#include "program/commands/ObservationEntry.h"
#include "forms/WorkForm.h"
#include "program/commands/WorkedExamples.h"
#include "program/commands/TableCommands.h"
#include "tests/support/Session.h"
#include "tests/support/CliRun.h"

namespace meridex::testing {
namespace {

std::vector<std::string> withReduce(std::vector<std::string> args) {
  args.insert(args.begin(), "reduce");
  return args;
}

// One sight, worked at the console and by the subcommand.
struct Case {
  const char* name;
  // Settings and loaded problems, made through the console's own commands.
  std::function<void(Session&)> setUp;
  std::function<void(Console&, ProgramState&)> command;
  int commandNumber;
  // What is typed at the command's prompts (an empty text is Enter alone).
  std::vector<std::string> entries;
  std::vector<std::string> args;
};

const std::vector<std::string> enters(int n) { return std::vector<std::string>(static_cast<std::size_t>(n), ""); }

void nothing(Session&) {}

// Runs a console command of the session, typing the lines first.
void runConsoleCommand(Session& s, const std::function<void(Console&, ProgramState&)>& command,
                       const std::vector<std::string>& lines) {
  for (const std::string& line : lines) s.terminal.typeLine(line);
  s.runCommand(command);
}

const std::vector<std::string> kDefaultCommand1 = {"--lat", "30 33 N", "--dec", "15 22 N", "--ho", "50 00",
                                                   "--gha", "110 11", "--lon", "150 44 W"};

// Command 1 asks 14 numbers and names, command 2 nine, command 3 eight.
std::vector<Case> cases() {
  return {
      {"command 1, start-up defaults", nothing, lopSightReduction, 1, enters(14), kDefaultCommand1},
      {"command 2, start-up defaults", nothing, sightReductionUsingT, 2, enters(9),
       {"--lat", "30 33 N", "--dec", "15 22 N", "--t", "40 33 E"}},
      {"command 3, start-up defaults", nothing, sightReductionUsingLha, 3, enters(8),
       {"--lat", "30°33'N", "--dec", "15°22'N", "--lha", "319°27'"}},
      {"problem 1", [](Session& s) { loadProblem(s.state, 1); }, lopSightReduction, 1, enters(14),
       {"--lat", "42 10.5 S", "--dec", "23 07 S", "--ho", "35 57", "--gha", "7 03.9", "--lon", "68 37.7 W"}},
      {"problem 2", [](Session& s) { loadProblem(s.state, 2); }, lopSightReduction, 1, enters(14),
       {"--lat", "40 43 N", "--dec", "38 42.9 N", "--ho", "14 36.3", "--gha", "323 13", "--lon", "68 30 W"}},
      {"problem 3", [](Session& s) { loadProblem(s.state, 3); }, lopSightReduction, 1, enters(14),
       {"--lat", "20 10 N", "--dec", "-23 21.9", "--ho", "+43 36", "--gha", "147 19.6", "--lon", "-163 33"}},
      {"problem 4", [](Session& s) { loadProblem(s.state, 4); }, lopSightReduction, 1, enters(14),
       {"--lat", "N 46 21", "--dec", "14 56.3 N", "--ho", "34 03.5", "--gha", "4 25.9", "--lon", "51 35 E"}},
      {"both interpolations on",
       [](Session& s) {
         toggleInterpolateR(s.state);
         toggleInterpolateHc(s.state);
       },
       lopSightReduction, 1, enters(14), [] {
         std::vector<std::string> a = kDefaultCommand1;
         a.insert(a.end(), {"--interpolate", "R,Hc"});
         return a;
       }()},
      {"four decimals and a whole-minute increment",
       [](Session& s) {
         runConsoleCommand(s, changeMaxDecimalPlaces, {"4"});
         runConsoleCommand(s, changeAngleIncrement, {"1"});
       },
       sightReductionUsingLha, 3, enters(8),
       {"--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319 27", "--places", "6,4", "--increment", "1"}},
      {"south latitude, contrary declination, t west", nothing, sightReductionUsingT, 2,
       {"35", "0", "S", "10", "0", "N", "30", "0", "W"},
       {"--lat", "35 00 S", "--dec", "10 N", "--t", "30 W"}},
      {"body below the horizon", nothing, sightReductionUsingLha, 3, {"60", "0", "N", "20", "0", "S", "150", "0"},
       {"--lat", "60 N", "--dec", "20 S", "--lha", "150"}},
  };
}

// The console's screen for the case: the rows down to the last line before
// the wait (command 1: 24 rows; commands 2 and 3: 23, then an empty row and
// the prompt).
std::vector<std::string> consoleRows(const Case& c) {
  Session s;
  c.setUp(s);
  for (const std::string& line : c.entries) s.terminal.typeLine(line);
  // The run ends at the wait for Y, when the script has no key left.
  s.runCommand(c.command);
  const int rows = c.commandNumber == 1 ? 24 : 23;
  std::vector<std::string> out;
  for (int r = 1; r <= rows; ++r) out.push_back(s.row(r));
  return out;
}

TEST(CliReduce, TextIsTheConsolesScreen) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> expected = consoleRows(c);
    ASSERT_EQ(expected.back().empty(), false) << "the console did not reach the ending";
    const CliRun run = runCli(withReduce(c.args));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(splitLines(run.out), expected);
  }
}

// The JSON values, printed back by the console's printing functions, give
// the console's screen: the sight its echo lines, the solution its work
// form, the line of position its intercept and estimated-position lines,
// and the check the verification line. Doubles are compared through the
// printed screen, which shows every value the console shows.
TEST(CliReduce, JsonHoldsTheValuesTheConsoleShows) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Session console;
    c.setUp(console);
    for (const std::string& line : c.entries) console.terminal.typeLine(line);
    console.runCommand(c.command);
    const int rows = c.commandNumber == 1 ? 24 : 23;
    std::vector<std::string> expected;
    for (int r = 1; r <= rows; ++r) expected.push_back(console.row(r));

    std::vector<std::string> args = withReduce(c.args);
    args.push_back("--json");
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["command"].get<int>(), c.commandNumber);

    const nlohmann::json& js = j["sight"];
    Sight sight;
    sight.lat = js["lat"];
    sight.latName = js["latName"];
    sight.dec = js["dec"];
    sight.decName = js["decName"];
    sight.localHourAngle = js["localHourAngle"];
    sight.t = js["t"];
    sight.tName = js["tName"];
    if (c.commandNumber == 1) {
      sight.ho = js["ho"];
      sight.greenwichHourAngle = js["greenwichHourAngle"];
      sight.lon = js["lon"];
      sight.lonName = js["lonName"];
    }
    const nlohmann::json& ja = j["solution"];
    AgetonSolution a;
    a.aT = ja["aT"];
    a.aDec = ja["aDec"];
    a.bDec = ja["bDec"];
    a.aR = ja["aR"];
    a.bR = ja["bR"];
    a.aK = ja["aK"];
    a.k = ja["k"];
    a.kName = ja["kName"];
    a.kl = ja["kl"];
    a.klQuadrant = ja["klQuadrant"];
    a.bKL = ja["bKL"];
    a.aHc = ja["aHc"];
    a.hc = ja["hc"];
    a.hcBelow = ja["hcBelow"];
    a.bHc = ja["bHc"];
    a.aZ = ja["aZ"];
    a.zTable = ja["zTable"];
    a.z = ja["z"];
    a.zn = ja["zn"];

    // To the bit: the angles are those the console forms from the numbers
    // left in its state by the entry, and the solution is the table's for
    // that sight.
    const ProgramState& st = console.state;
    EXPECT_EQ(sight.lat, angleFromEntry(st.latitude.degrees, st.latitude.minutes));
    EXPECT_EQ(sight.dec, angleFromEntry(st.declination.degrees, st.declination.minutes));
    if (c.commandNumber == 1) {
      EXPECT_EQ(sight.greenwichHourAngle, angleFromEntry(st.gha.degrees, st.gha.minutes));
      EXPECT_EQ(std::fabs(sight.lon), angleFromEntry(st.longitude.degrees, st.longitude.minutes));
      EXPECT_EQ(std::fabs(sight.ho), angleFromEntry(st.observedAltitude.degrees, st.observedAltitude.minutes));
    } else if (c.commandNumber == 2) {
      EXPECT_EQ(sight.t, angleFromEntry(st.meridianAngle.degrees, st.meridianAngle.minutes));
    } else {
      EXPECT_EQ(sight.localHourAngle, angleFromEntry(st.lha.degrees, st.lha.minutes));
    }
    const AgetonSolution table = solveAgeton(sight, st.setup.table, st.setup.interpolate);
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
             {"aT", table.aT}, {"aDec", table.aDec}, {"bDec", table.bDec}, {"aR", table.aR},
             {"bR", table.bR}, {"aK", table.aK}, {"k", table.k}, {"kl", table.kl}, {"bKL", table.bKL},
             {"aHc", table.aHc}, {"hc", table.hc}, {"bHc", table.bHc}, {"aZ", table.aZ},
             {"zTable", table.zTable}, {"z", table.z}, {"zn", table.zn}}) {
      EXPECT_EQ(ja[key].get<double>(), value) << key;
    }

    const nlohmann::json& jv = j["verification"];
    const Verification check = verifySight(sight);
    EXPECT_EQ(jv["hc"].get<double>(), check.hc);
    EXPECT_EQ(jv["z"].get<double>(), check.z);
    EXPECT_EQ(jv["zn"].get<double>(), check.zn);

    OffscreenConsole offscreen;
    const std::vector<std::string> printed = offscreen.lines([&](Console& out) {
      printEchoLines(out, sight, static_cast<SightKind>(c.commandNumber));
      printWorkForm(out, console.state.setup.table, console.state.setup.interpolate, sight, a);
      if (c.commandNumber == 1) {
        const nlohmann::json& jl = j["lineOfPosition"];
        LineOfPosition lop;
        lop.intercept = jl["intercept"];
        lop.toward = jl["toward"];
        lop.epLatitude = jl["epLatitude"];
        lop.epLatName = jl["epLatName"];
        lop.epLongitude = jl["epLongitude"];
        lop.epLonName = jl["epLonName"];
        lop.lopError = jl["lopError"];
        EXPECT_EQ(jl["interceptMiles"].get<double>(), lop.intercept * 60);
        EXPECT_EQ(jl["direction"].get<std::string>(), lop.toward ? "Toward" : "Away");
        printInterceptLine(out, lop);
        printEstimatedPosition(out, lop);
      } else {
        printVerification(out, verifySight(sight));
      }
    });
    EXPECT_EQ(printed, expected);

    const nlohmann::json& settings = j["settings"];
    EXPECT_EQ(settings["angleIncrementMinutes"].get<double>(), console.state.setup.angleIncrementMinutes);
    EXPECT_EQ(settings["significantPlaces"].get<double>(), console.state.setup.table.significantPlaces);
    EXPECT_EQ(settings["maxDecimalPlaces"].get<double>(), console.state.setup.table.maxDecimalPlaces);
    EXPECT_EQ(settings["interpolateR"].get<bool>(), console.state.setup.interpolate.r);
    EXPECT_EQ(settings["interpolateHc"].get<bool>(), console.state.setup.interpolate.hc);
  }
}

// R is the table angle of A(R): with the defaults A(R) 20282 lies at
// 38°49.0' of the published table (38.816667 degrees, the snap rounding the
// fraction to six decimals).
TEST(CliReduce, JsonGivesTheTableAngleOfR) {
  std::vector<std::string> args = withReduce(kDefaultCommand1);
  args.push_back("--json");
  const nlohmann::json j = nlohmann::json::parse(runCli(args).out);
  EXPECT_EQ(j["solution"]["r"].get<double>(), 38 + 0.816667);
  EXPECT_EQ(j["solution"]["aR"].get<double>(), 20282);
}

bool allFinite(const nlohmann::json& j) {
  if (j.is_object() || j.is_array()) {
    for (const auto& item : j) {
      if (!allFinite(item)) return false;
    }
    return true;
  }
  if (j.is_number()) return std::isfinite(j.get<double>());
  return !j.is_null();
}

// At the ends of the ranges the logs reach a million and the fields widen;
// a subcommand prints such a number whole, without the console's "%"
// marker. The estimated-position line wraps where the console's screen
// wraps it, and the output runs to 25 lines, every value still finite.
TEST(CliReduce, SightsAtTheEndsOfTheRangesStayFinite) {
  const std::vector<std::string> args = {"reduce", "--lat", "90 S", "--dec", "90 N", "--ho", "-90",
                                         "--gha", "0", "--lon", "0 E"};
  const CliRun text = runCli(args);
  EXPECT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = splitLines(text.out);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[18], " A(R)  =1751624.0");
  EXPECT_EQ(lines[23], "LOP EP: Lat = -270°00.0' S,  Lon =- 20°57.8' W,  LOP to body error =-10800.0");
  EXPECT_EQ(lines[24], " NM");

  std::vector<std::string> json = args;
  json.push_back("--json");
  const CliRun values = runCli(json);
  EXPECT_EQ(values.status, 0) << values.err;
  EXPECT_TRUE(allFinite(nlohmann::json::parse(values.out))) << values.out;
}

struct ErrorCase {
  std::vector<std::string> args;
  const char* expected;  // the one line on standard error
};

TEST(CliReduce, EachErrorIsOneLineNamingTheOptionWithStatusTwo) {
  const ErrorCase cases[] = {
      {{"reduce", "--foo"}, "meridex reduce: unknown option --foo (meridex reduce --help lists the options)"},
      {{"reduce", "--lat", "30 33 N", "extra"},
       "meridex reduce: unexpected argument \"extra\" (meridex reduce --help lists the options)"},
      {{"reduce", "--dec", "15 22 N", "--lha", "319 27"},
       "meridex reduce: --lat: missing; expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55"},
      {{"reduce", "--lat", "thirty", "--dec", "15 22 N", "--lha", "319 27"},
       "meridex reduce: --lat: expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got "
       "\"thirty\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 E", "--lha", "319 27"},
       "meridex reduce: --dec: the name letter must be N or S, got \"15 22 E\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--t", "40 33"},
       "meridex reduce: --t: needs its name letter W or E (or a minus sign for E), got \"40 33\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "400"},
       "meridex reduce: --lha: must be 0° to 360°, got \"400\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--ho", "50", "--gha", "110 11", "--lon", "190 W"},
       "meridex reduce: --lon: must be 0° to 180°, got \"190 W\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--ho", "50", "--gha", "110 11"},
       "meridex reduce: --lon: missing; expected an angle such as 150 44 W, 150°44'W, 150 44.0 W, 150.73W or "
       "-150.73"},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N"},
       "meridex reduce: missing the hour angle: give --ho, --gha and --lon (by intercept), --t (meridian angle) "
       "or --lha"},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--t", "40 E", "--lha", "319 27"},
       "meridex reduce: --t, --lha: give one hour angle, --t (meridian angle) or --lha, not both"},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--gha", "110", "--lha", "319 27"},
       "meridex reduce: --lha: not with --ho, --gha and --lon, which work a sight by intercept"},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319", "--interpolate", "Z"},
       "meridex reduce: --interpolate: expected R (A(R) to B(R)) or Hc (A(Hc) to B(Hc)), got \"Z\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319", "--increment", "0"},
       "meridex reduce: --increment: expected the table angle increment in minutes, 0.001 to 60, got \"0\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319", "--increment", "half"},
       "meridex reduce: --increment: expected the table angle increment in minutes, 0.001 to 60, got \"half\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319", "--places", "6"},
       "meridex reduce: --places: expected SIGNIFICANT,DECIMALS such as 6,2 (significant places 1 to 15, "
       "decimal places -5 to 7, 0 for the published rule), got \"6\""},
      {{"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319", "--places", "20,2"},
       "meridex reduce: --places: expected SIGNIFICANT,DECIMALS such as 6,2 (significant places 1 to 15, "
       "decimal places -5 to 7, 0 for the published rule), got \"20,2\""},
      // The option library's own failures, in the program's words.
      {{"reduce", "--lat"}, "meridex reduce: --lat: needs a value (meridex reduce --help lists the options)"},
      {{"reduce", "--interpolate"},
       "meridex reduce: --interpolate: needs a value (meridex reduce --help lists the options)"},
      {{"reduce", "--lat", "1N", "--lat", "2N"}, "meridex reduce: --lat: given more than once; give it once"},
      {{"reduce", "--file", "/nonexistent/sights.txt"},
       "meridex reduce: --file: cannot read \"/nonexistent/sights.txt\": No such file or directory"},
  };
  for (const ErrorCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += " [" + a + "]";
    SCOPED_TRACE(joined);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.expected) + "\n");
  }
}

// A bad line among good ones: the good lines are worked in order, the bad
// one is reported with its line number (empty and comment lines count as
// lines), and the run ends with status 1.
TEST(CliReduce, FileWithABadLineInTheMiddle) {
  const std::string input =
      "# the default sight by LHA, then by t\n"
      "--lat \"30 33 N\" --dec \"15 22 N\" --lha \"319 27\"\n"
      "\n"
      "--lat \"30 33 X\" --dec \"15 22 N\" --lha \"319 27\"\n"
      "--lat '30 33 N' --dec '15 22 N' --t '40 33 E'\r\n";
  const CliRun run = runCli({"reduce", "--file", "-"}, input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "meridex reduce: line 4: --lat: the name letter must be N or S, got \"30 33 X\"\n");

  const CliRun byLha = runCli({"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319 27"});
  const CliRun byT = runCli({"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--t", "40 33 E"});
  // Each result begins with the number of its line.
  EXPECT_EQ(run.out, "# line 2\n" + byLha.out + "\n# line 5\n" + byT.out);
}

// Options on the command line stand for every line that does not give its
// own; with --json each sight is one JSON object on one line.
TEST(CliReduce, FileLinesTakeTheCommandLineOptionsAndJsonLines) {
  const std::string input =
      "--lha \"319 27\"\n"
      "--lha \"319 27\" --lat \"35 S\"\n"
      "--lha \"319 27\" --foo\n";
  const CliRun run = runCli({"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--json", "--file", "-"}, input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "meridex reduce: line 3: unknown option --foo (meridex reduce --help lists the options)\n");
  const std::vector<std::string> lines = splitLines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  nlohmann::json first = nlohmann::json::parse(lines[0]);
  const nlohmann::json second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(first["line"], 1);
  EXPECT_EQ(second["line"], 2);
  EXPECT_EQ(first["sight"]["latName"], "N");
  EXPECT_EQ(second["sight"]["latName"], "S");
  EXPECT_EQ(second["sight"]["lat"].get<double>(), 35);

  const CliRun single = runCli({"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319 27", "--json"});
  first.erase("line");
  EXPECT_EQ(nlohmann::json::parse(single.out), first);
}

// A --file that cannot be read is one line naming it and why, status 2,
// never an empty run that succeeds.
TEST(CliReduce, FileThatCannotBeReadIsAnError) {
  const std::string folder = MERIDEX_SOURCE_DIR "/docs";
  struct FileCase {
    std::string file;
    std::string expected;
  };
  const FileCase cases[] = {
      {folder, "meridex reduce: --file: cannot read \"" + folder + "\": it is a folder\n"},
  };
  for (const FileCase& c : cases) {
    const CliRun run = runCli({"reduce", "--lat", "30N", "--file", c.file});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.expected);
  }
}

// --help anywhere after the subcommand shows its help, even after an
// option left without its value.
TEST(CliReduce, HelpAnywhereShowsTheHelp) {
  const CliRun plain = runCli({"reduce", "--help"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_NE(plain.out.find("--lat ANGLE"), std::string::npos) << plain.out;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"reduce", "--help", "--lat"},
                                               std::vector<std::string>{"reduce", "--lat", "--help"},
                                               std::vector<std::string>{"reduce", "--json", "--help", "extra"}}) {
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.err, "");
  }
}

// Every line of every help text fits a terminal of 80 columns.
TEST(CliReduce, EveryLineOfTheHelpFitsEightyColumns) {
  std::vector<std::vector<std::string>> commandLines{{"--help"}};
  for (const std::string& name : cli::subcommandNameList()) commandLines.push_back({name, "--help"});
  ASSERT_GE(commandLines.size(), 4u);
  for (const std::vector<std::string>& args : commandLines) {
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(cli::runCommandLine(args, in, out, err), 0) << args[0];
    for (const std::string& line : splitLines(out.str())) {
      std::size_t columns = 0;
      for (unsigned char c : line) columns += (c & 0xC0) != 0x80;  // one column a UTF-8 character
      EXPECT_LE(columns, 80u) << args[0] << ": " << line;
    }
  }
}

// A --file line is split as a shell splits it: quotes of either kind, a
// backslash, a trailing # comment; an unbalanced quote is reported as such
// with its line, and the lines after it still run.
TEST(CliReduce, FileLinesAreQuotedAsInAShell) {
  const std::string input =
      "--lat '30 33 N' --dec \"15 22 N\" --lha 319\\ 27   # the default sight\n"
      "--lat \"30 33 N --dec 15N --lha 3\n"
      "--lat 30\\°33\\'N --dec 15\\ 22\\ N --lha '319 27' #\n";
  const CliRun run = runCli({"reduce", "--file", "-"}, input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "meridex reduce: line 2: the \" opened at column 7 is not closed on the line\n");
  const CliRun single = runCli({"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319 27"});
  EXPECT_EQ(run.out, "# line 1\n" + single.out + "\n# line 3\n" + single.out);
}

// Blanks after the comma of --places are taken as they are in angles.
TEST(CliReduce, PlacesTakeBlanks) {
  const std::vector<std::string> sight = {"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319 27",
                                          "--json", "--places"};
  std::vector<std::string> tight = sight;
  tight.push_back("6,2");
  const CliRun expected = runCli(tight);
  ASSERT_EQ(expected.status, 0) << expected.err;
  for (const char* places : {"6, 2", " 6 ,2 ", "6 ,\t2"}) {
    std::vector<std::string> args = sight;
    args.push_back(places);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0) << places << ": " << run.err;
    EXPECT_EQ(run.out, expected.out) << places;
  }
}

// Counts print as JSON integers: "significantPlaces": 6, not 6.0.
TEST(CliReduce, JsonCountsAreIntegers) {
  const CliRun run =
      runCli({"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319 27", "--places", "6,2", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"significantPlaces\": 6,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"maxDecimalPlaces\": 2,"), std::string::npos) << run.out;
}

// A line of position far from the DR (more than 60 NM) is worked and
// printed, with a warning line on standard error; status 0. The intercept
// in the warning is the one the JSON gives.
TEST(CliReduce, AFarInterceptGetsAWarningLine) {
  const std::vector<std::string> far = {"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--ho", "40 00",
                                        "--gha", "110 11", "--lon", "150 44 W"};
  std::vector<std::string> farJson = far;
  farJson.push_back("--json");
  const CliRun json = runCli(farJson);
  ASSERT_EQ(json.status, 0) << json.err;
  const double miles = std::fabs(nlohmann::json::parse(json.out)["lineOfPosition"]["interceptMiles"].get<double>());
  ASSERT_GT(miles, 60);
  char expected[128];
  std::snprintf(expected, sizeof expected,
                "meridex reduce: warning: intercept %.1f NM: check the DR, the time and the body\n", miles);
  EXPECT_EQ(json.err, expected);
  // The JSON says it too, its last member, with the words of the line.
  const nlohmann::ordered_json warnings = nlohmann::ordered_json::parse(json.out).back();
  ASSERT_EQ(warnings.size(), 1u) << json.out;
  EXPECT_EQ(warnings[0]["code"], "far-intercept");
  EXPECT_EQ("meridex reduce: warning: " + warnings[0]["message"].get<std::string>() + "\n", expected);
  const CliRun text = runCli(far);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, expected);
  EXPECT_NE(text.out.find("Intercept ="), std::string::npos);

  // From a file the warning names the line; a near sight (2 NM) gets none.
  const CliRun file = runCli({"reduce", "--file", "-"},
                             "--lat '30 33 N' --dec '15 22 N' --ho '50 00' --gha '110 11' --lon '150 44 W'\n"
                             "--lat '30 33 N' --dec '15 22 N' --ho '40 00' --gha '110 11' --lon '150 44 W'\n");
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(file.err, std::string(expected).insert(16, "line 2: "));
  const CliRun lines = runCli({"reduce", "--json", "--file", "-"},
                              "--lat '30 33 N' --dec '15 22 N' --ho '50 00' --gha '110 11' --lon '150 44 W'\n"
                              "--lat '30 33 N' --dec '15 22 N' --ho '40 00' --gha '110 11' --lon '150 44 W'\n");
  const std::vector<std::string> objects = splitLines(lines.out);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_TRUE(nlohmann::json::parse(objects[0])["warnings"].empty());
  EXPECT_EQ(nlohmann::json::parse(objects[1])["warnings"][0]["code"], "far-intercept");
}

// The example file the README and the manual name is worked whole, each
// sight after the number of its line.
TEST(CliReduce, TheShippedExampleFileRuns) {
  const CliRun run = runCli({"reduce", "--file", MERIDEX_SOURCE_DIR "/docs/examples/sights.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::size_t results = 0;
  for (const std::string& line : splitLines(run.out)) results += line.rfind("# line ", 0) == 0;
  EXPECT_EQ(results, 4u) << run.out;
}

// The options of a --file line: "--name value" or "--name=value", each once
// (--interpolate also as R,Hc); what a line gets wrong is one error line.
TEST(CliReduce, FileLineOptions) {
  const CliRun byOptions = runCli({"reduce", "--lat", "30 33 N", "--dec", "15 22 N", "--lha", "319 27",
                                   "--interpolate", "R", "--interpolate", "Hc", "--json"});
  ASSERT_EQ(byOptions.status, 0) << byOptions.err;
  nlohmann::json expected = nlohmann::json::parse(byOptions.out);
  for (const char* line : {"--lat='30 33 N' --dec '15 22 N' --lha=319\\ 27 --interpolate R,Hc",
                           "--interpolate Hc --lat '30 33 N' --dec '15 22 N' --lha '319 27' --interpolate=R"}) {
    const CliRun run = runCli({"reduce", "--json", "--file", "-"}, std::string(line) + "\n");
    ASSERT_EQ(run.status, 0) << line << ": " << run.err;
    nlohmann::json got = nlohmann::json::parse(run.out);
    got.erase("line");
    EXPECT_EQ(got, expected) << line;
  }
  struct LineCase {
    const char* line;
    const char* error;
  };
  const LineCase cases[] = {
      {"--lat 30N --lat 31N --dec 5N --lha 3", "--lat: given more than once; give it once"},
      {"--dec 5N --lha 3 --lat", "--lat: needs a value (meridex reduce --help lists the options)"},
      {"--lat 30N --dec 5N --lha 3 --help", "unknown option --help (meridex reduce --help lists the options)"},
      {"--lat 30N --dec 5N --lha 3 30", "unexpected argument \"30\" (meridex reduce --help lists the options)"},
      {"--lat 30N --dec 5N --lha 3 --json", "unknown option --json (meridex reduce --help lists the options)"},
  };
  for (const LineCase& c : cases) {
    const CliRun run = runCli({"reduce", "--file", "-"}, std::string(c.line) + "\n");
    EXPECT_EQ(run.status, 1) << c.line;
    EXPECT_EQ(run.err, std::string("meridex reduce: line 1: ") + c.error + "\n") << c.line;
  }
}

}  // namespace
}  // namespace meridex::testing
