#include "cli/Cli.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <unistd.h>

#include "cli/Accuracy.h"
#include "cli/Almanac.h"
#include "cli/Fix.h"
#include "cli/Plan.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LineOptions.h"
#include "cli/LineWords.h"
#include "cli/OutputFile.h"
#include "console/OffscreenConsole.h"
#include "cli/Reduce.h"
#include "cli/Sight.h"
#include "cli/TableDump.h"
#include "cli/Threads.h"
#include "nav/table/TablePage.h"
#include "plot/AccuracyMap.h"
#include "console/Terminal.h"
#include "Version.h"

namespace meridex::cli {

namespace {

constexpr std::string_view versionText = "meridex " MERIDEX_VERSION "\n";

// The subcommands, in the order the usage line names them.
constexpr std::array<std::string_view, 7> subcommandNames{"reduce", "sight", "fix",     "table",
                                                          "accuracy", "almanac", "plan"};

// Ends a command: when what it printed has not all arrived (a full disk, a
// closed pipe), one line saying so and status 1, whatever the command's own
// status was. The commands themselves only stop writing.
int finishOutput(int status, std::ostream& out, std::ostream& err, const std::string& commandName) {
  const std::string error = outputError(out);
  if (error.empty()) return status;
  err << commandName << ": cannot write the output: " << error << '\n';
  return statusBadInput;
}

int writeOut(std::ostream& out, std::ostream& err, std::string_view text) {
  out << text;
  return finishOutput(statusOk, out, err, "meridex");
}

// The one line for a command line that names no subcommand or option of the
// program, with the argument it could not take.
int usageLine(const std::string& argument, std::ostream& err) {
  err << "usage: meridex [";
  for (std::string_view name : subcommandNames) err << name << " | ";
  err << "--resize | --help | --version] (unknown argument '" << shownInput(argument) << "')\n";
  return statusUsage;
}

// The text of `meridex --help`: the console program and the subcommands.
constexpr std::string_view helpText =
    "meridex - celestial navigation by Ageton's method (H.O. 211)\n"
    "\n"
    "Usage: meridex                run the program in this terminal\n"
    "       meridex --resize       the same, asking a smaller window for 80 x 25\n"
    "       meridex reduce OPTIONS work one sight, or a file of sights, and print\n"
    "                              the work form (or --json)\n"
    "       meridex sight OPTIONS  correct a sextant altitude, take the almanac\n"
    "                              at its time and work the sight (or --json)\n"
    "       meridex fix OPTIONS    the fix from a log of sights, its uncertainty\n"
    "                              and a plotting sheet (or --json)\n"
    "       meridex table OPTIONS  print the table: the third-edition pages, the\n"
    "                              adjustable pages, or --csv\n"
    "       meridex accuracy       compare the method with direct trigonometry\n"
    "                              over random sights\n"
    "       meridex almanac OPTIONS\n"
    "                              the almanac: GHA, declination, SD and HP of\n"
    "                              the bodies at an instant, or a day's pages\n"
    "       meridex plan OPTIONS   the day's twilight, noon, rising and setting\n"
    "                              at the DR, and the stars to observe\n"
    "       meridex --help         show this text\n"
    "       meridex --version      show the version\n"
    "\n"
    "The program is a full-screen console program for a window of at least\n"
    "80 x 25 (most windows open at 80 x 24: make yours one row taller, or use\n"
    "--resize where the terminal takes the xterm window-size request): the\n"
    "Ageton table (A and B logs, lookups, table pages) and sight reduction by\n"
    "intercept with its work form. Every entry is a typed line ended by Enter,\n"
    "with the value entered before offered as the default in [ ]; Backspace\n"
    "erases the last character, Ctrl+U the line and Ctrl+W the last word.\n"
    "Escape stops a scrolling table page. Ctrl+Z suspends the program and fg\n"
    "brings its screen back. Main-menu entry 3, EXIT, ends the program.\n"
    "\n"
    "The subcommands print to standard output and need no terminal; each has\n"
    "its own --help, for example meridex reduce --help. See meridex(1).\n"
    "\n"
    "Exit status of the program:\n"
    "  0        ended by EXIT\n"
    "  1        the terminal went away (end of input)\n"
    "  2        wrong arguments, or no terminal on standard input and output\n"
    "  128+n    ended by signal n (130 for Ctrl+C, 129 when the terminal hangs\n"
    "           up, 143 for SIGTERM)\n"
    "Exit status of a subcommand:\n"
    "  0        done\n"
    "  1        a bad line in --file input, or output or a file that cannot be\n"
    "           written (a full disk)\n"
    "  2        an unknown option, a missing, malformed or out-of-range value, or\n"
    "           a --file that cannot be read\n";

constexpr const char* reduceFooter =
    "Angles are written as a navigator writes them: \"30 33 N\", \"30°33'N\",\n"
    "\"30 33.0 N\", \"30.55N\", \"-30.55\" (a minus sign for S, for W in a longitude,\n"
    "for E in a meridian angle). Latitude, declination, longitude and t need\n"
    "their name letter or a sign, except a latitude or declination of 0 and a\n"
    "t of 0 or 180; Ho takes a sign only; GHA and LHA neither.\n"
    "The options given choose the command: --ho --gha --lon work a sight by\n"
    "intercept, --t or --lha work it from the meridian angle or the LHA and\n"
    "check it by direct trigonometry.\n"
    "--file F reads one sight per line, written with the same options and\n"
    "quoted as in a shell ('...', \"...\", \\); a # at the start of a word begins\n"
    "a comment, and empty and comment lines are skipped. Options given on the\n"
    "command line apply to every line that does not give its own. Each result\n"
    "begins with the number of its line (# line N, or \"line\" in JSON).\n"
    "Examples:\n"
    "  meridex reduce --lat \"30 33 N\" --dec \"15 22 N\" --ho \"50 00\" \\\n"
    "                 --gha \"110 11\" --lon \"150 44 W\"\n"
    "  meridex reduce --lat 30.55N --dec \"15 22 N\" --lha \"319 27\" --json\n"
    "  meridex reduce --interpolate R --file docs/examples/sights.txt";

constexpr const char* sightFooter =
    "Hs is corrected to Ho as the Nautical Almanac does (index correction, dip,\n"
    "refraction with its temperature and pressure factor, semi-diameter,\n"
    "parallax, the additional correction of Venus and Mars), the body's GHA and\n"
    "declination are taken at the time, and the sight is worked by the table for\n"
    "the DR as `meridex reduce` works it. Angles as for reduce; times ISO 8601\n"
    "with their zone.\n"
    "--file F reads one sight per line, written with the same options and\n"
    "quoted as in a shell ('...', \"...\", \\); a # at the start of a word begins\n"
    "a comment, and empty and comment lines are skipped. Options given on the\n"
    "command line apply to every line unless the line gives its own.\n"
    "Examples:\n"
    "  meridex sight --body Sun --hs \"30 33.4\" --ie 2.4 --height 2.5 \\\n"
    "      --time 2026-12-24T15:32:10Z --lat \"30 33 N\" --lon \"150 44 W\"\n"
    "  meridex sight --body \"Rigil Kent.\" --hs 41.2 --height 8ft \\\n"
    "      --time 2026-12-24T05:10-05:00 --lat 12S --lon 80W --json\n"
    "  meridex sight --height 3 --lat \"30 33 N\" --lon \"150 44 W\" --file sights.txt";

constexpr const char* fixFooter =
    "The log holds one sight per line in the words of `meridex sight` (body, --hs\n"
    "or --ho, --time, limb, index error, height, air); blank lines and # comments\n"
    "are skipped, and options on the command line apply to every line that does not\n"
    "give its own. Each sight is worked from the DR run along --course at --speed\n"
    "to its time; the fix is the Nautical Almanac's least squares at --at, with the\n"
    "1-sigma error ellipse, and again by direct trigonometry. A bad line is\n"
    "reported with its number and left out (status 1).\n"
    "Examples:\n"
    "  meridex fix --lat \"41 25 N\" --lon \"52 20 W\" --height 3 --file twilight.log \\\n"
    "      --svg sheet.svg\n"
    "  meridex fix --lat 38.8N --lon 70.4W --course 65 --speed 12 \\\n"
    "      --at 2026-06-21T16:00Z --json < sun.log";

constexpr const char* tableFooter =
    "The third-edition pages always use the published table's half-minute\n"
    "increment and rounding.\n"
    "Examples:\n"
    "  meridex table > ho211.txt\n"
    "  meridex table --degree 30\n"
    "  meridex table --layout adjustable --increment 0.2 --places 6,2 --degree 5\n"
    "  meridex table --csv > ho211.csv";

constexpr const char* accuracyFooter =
    "By default observers lie evenly over the Earth to latitude 70 N and S,\n"
    "bodies evenly over the sky, and the sights at true altitudes 5 to 80\n"
    "degrees are kept (the sampling of the published study); --sampling altaz\n"
    "draws latitude, altitude and azimuth each evenly over its range. Latitude,\n"
    "declination and LHA are written to 0.1'. The sights come in blocks, each\n"
    "from its own seeded std::mt19937_64, so the same --sights and --seed give\n"
    "the same figures on any number of processors.\n"
    "Examples:\n"
    "  meridex accuracy\n"
    "  meridex accuracy --sights 20000 --seed 7 --svg hc-error.svg";

constexpr const char* almanacFooter =
    "Times are ISO 8601 with their zone (Z or an offset such as +02:00), from 1900\n"
    "to 2100. Before 1960 the time is taken as UT1. Bodies: Aries, Sun, Moon,\n"
    "Venus, Mars, Jupiter, Saturn, the 57 navigational stars and Polaris, by name\n"
    "(any case, usual spellings: \"Rigil Kent.\", Alnair) or number (Polaris 0).\n"
    "Examples:\n"
    "  meridex almanac --time 2026-12-24T15:32:10Z\n"
    "  meridex almanac --time 2026-12-24T17:32+02:00 --body Sun,Moon,Kochab --json\n"
    "  meridex almanac --date 2026-12-24 > 2026-12-24.txt\n"
    "  meridex almanac --date 2026-12-24 --csv";
constexpr const char* planFooter =
    "The day runs from 00:00 to 24:00 zone time of --date, in the zone of --zone\n"
    "or, without it, the zone of the DR's longitude; --zone also prints zone times\n"
    "beside UT. The DR given is that at the start of the day, moving on --course\n"
    "at --speed. Twilight sights are listed for the middle of the Sun's passage\n"
    "from 12 to 3 degrees below the horizon (on a white night, from its lowest to\n"
    "3 below). --time T (ISO 8601 with Z or an offset) lists the bodies at that\n"
    "instant instead.\n"
    "Examples:\n"
    "  meridex plan --lat \"41 30 N\" --lon \"70 40 W\" --date 2026-12-24 --zone -5\n"
    "  meridex plan --lat 41.5N --lon 70.67W --date 2026-12-24 --course 090 \\\n"
    "               --speed 12 --json\n"
    "  meridex plan --lat \"41 30 N\" --lon \"70 40 W\" --time 2026-12-24T22:00:00Z \\\n"
    "               --min 20";
// Option descriptions wrapped to the 80 columns of a terminal, under the
// column CLI11 starts them in.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_desc(const CLI::Option* option) const override {
    return wrapped(CLI::Formatter::make_option_desc(option), helpColumns - get_column_width());
  }

  // The words of `text` in lines of at most `width` characters, joined by
  // line feeds (CLI11 indents each new line).
  static std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t i = 0;
    while (i < text.size()) {
      std::size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      const std::string word = text.substr(i, end - i);
      if (lineLength > 0 && lineLength + 1 + word.size() > width) {
        out += '\n';
        lineLength = 0;
      } else if (lineLength > 0) {
        out += ' ';
        ++lineLength;
      }
      out += word;
      lineLength += word.size();
      i = end + 1;
    }
    return out;
  }

  static constexpr std::size_t helpColumns = 80;
};

// The options of one sight and the settings, bound to a CLI11 command.
struct ReduceArguments {
  std::string lat, dec, ho, gha, lon, t, lha;
  std::vector<std::string> interpolate;
  std::string increment, places;
  std::string file;
  bool json = false;
};

void addSettingOptions(CLI::App& app, std::vector<std::string>& interpolate, std::string& increment,
                       std::string& places) {
  app.add_option("--interpolate", interpolate,
                 "interpolate B(R) (R) or B(Hc) (Hc) between the two table rows")
      ->type_name("R|Hc")
      ->delimiter(',');
  app.add_option("--increment", increment, "table angle increment in minutes (0.5: the published table)")
      ->type_name("MINUTES");
  app.add_option("--places", places, "log rounding (0 decimals: the published rule)")
      ->type_name("SIGNIFICANT,DECIMALS");
}

void addSightOptions(CLI::App& app, ReduceArguments& a) {
  app.add_option("--lat", a.lat, "DR latitude, e.g. \"30 33 N\"")->type_name("ANGLE");
  app.add_option("--dec", a.dec, "declination of the body, e.g. \"15 22 N\"")->type_name("ANGLE");
  app.add_option("--ho", a.ho, "observed altitude Ho, e.g. \"50 00\" (by intercept)")->type_name("ANGLE");
  app.add_option("--gha", a.gha, "Greenwich hour angle, e.g. \"110 11\" (by intercept)")->type_name("ANGLE");
  app.add_option("--lon", a.lon, "DR longitude, e.g. \"150 44 W\" (by intercept)")->type_name("ANGLE");
  app.add_option("--t", a.t, "meridian angle t, e.g. \"40 33 E\"")->type_name("ANGLE");
  app.add_option("--lha", a.lha, "local hour angle, e.g. \"319 27\"")->type_name("ANGLE");
  addSettingOptions(app, a.interpolate, a.increment, a.places);
}

std::optional<std::string> given(const CLI::App& app, const char* name, const std::string& value) {
  if (app.count(name) == 0) return std::nullopt;
  return value;
}

SightOptions sightOptionsOf(const CLI::App& app, const ReduceArguments& a) {
  SightOptions o;
  o.lat = given(app, "--lat", a.lat);
  o.dec = given(app, "--dec", a.dec);
  o.ho = given(app, "--ho", a.ho);
  o.gha = given(app, "--gha", a.gha);
  o.lon = given(app, "--lon", a.lon);
  o.t = given(app, "--t", a.t);
  o.lha = given(app, "--lha", a.lha);
  return o;
}

SettingOptions settingOptionsOf(const CLI::App& app, const std::vector<std::string>& interpolate,
                                const std::string& increment, const std::string& places) {
  SettingOptions o;
  o.interpolate = interpolate;
  o.incrementMinutes = given(app, "--increment", increment);
  o.places = given(app, "--places", places);
  return o;
}

// What a line of a file gives overrides what the command line gives.
template <typename T>
void takeLineValue(std::optional<T>& base, const std::optional<T>& line) {
  if (line) base = line;
}

// The first argument left over after parsing, as one error line.
std::string leftoverError(const std::vector<std::string>& rest, const std::string& command) {
  const std::string& first = rest.front();
  if (!first.empty() && first[0] == '-') {
    return "unknown option " + shownInput(first) + " (" + command + " --help lists the options)";
  }
  return "unexpected argument " + quotedInput(first) + " (" + command + " --help lists the options)";
}

// A CLI11 parse error in the program's own words: the option and what is
// wrong with it, never the library's text.
std::string parseErrorText(const CLI::ParseError& e, const std::string& command) {
  const std::string what = e.what();
  std::string option;
  if (what.rfind("-", 0) == 0) option = what.substr(0, what.find(':'));
  const std::string named = option.empty() ? std::string() : shownInput(option) + ": ";
  if (what.find("required") != std::string::npos && what.find("missing") != std::string::npos) {
    return named + "needs a value (" + command + " --help lists the options)";
  }
  if (what.find("At Most") != std::string::npos || what.find("received") != std::string::npos) {
    return named + "given more than once; give it once";
  }
  return named + "cannot be read as given (" + command + " --help lists the options)";
}

// The words of a command line, for CLI11, which takes them last first.
std::vector<std::string> reversed(std::vector<std::string> args) {
  std::reverse(args.begin(), args.end());
  return args;
}

void printLines(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out << line << '\n';
}

// Works one sight and prints it; text results after the first are set off
// by an empty line. A sight from a line of --file (lineNumber above 0)
// begins with its line's number: "# line N", or "line" first in its JSON.
// The text is made in `buffer` (reused from sight to sight) and written
// once.
void printResult(std::ostream& out, const ReduceRequest& request, bool json, bool jsonLines,
                 bool first, OffscreenConsole& offscreen, std::string& buffer, long lineNumber = 0) {
  buffer.clear();
  if (json && !jsonLines) {
    buffer = reduceJson(request).dump(2);
  } else if (json) {
    appendReduceJsonLine(request, buffer, lineNumber);
  } else {
    if (!first) buffer += '\n';
    if (lineNumber > 0) {
      char number[24];
      const auto written = std::to_chars(number, number + sizeof number, lineNumber);
      buffer += "# line ";
      buffer.append(number, written.ptr);
      buffer += '\n';
    }
    appendReduceLines(request, offscreen, buffer);
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return;
  }
  buffer += '\n';
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

// One --file line's own options, read from its words by a small reader of
// its own (a CLI11 command per line costs more than the sight's reduction;
// one reused for every line would keep growing). Each option takes the
// next word as its value, or the text after "=" ("--lat=30N"); each may be
// given once, but --interpolate, which also takes "R,Hc".
struct LineOptions {
  bool ok = false;
  SightOptions sight;
  SettingOptions settings;
  std::string error;
};

LineOptions lineOptions(const std::string& line) {
  LineOptions result;
  const LineWords words = splitLineWords(line);
  if (words.status != LineWordsStatus::ok) {
    result.error = words.error;
    return result;
  }
  SightOptions& o = result.sight;
  SettingOptions& settings = result.settings;
  const LineOption valued[] = {
      {"--lat", &o.lat}, {"--dec", &o.dec}, {"--ho", &o.ho},
      {"--gha", &o.gha}, {"--lon", &o.lon}, {"--t", &o.t},
      {"--lha", &o.lha}, {"--increment", &settings.incrementMinutes}, {"--places", &settings.places},
  };
  result.error = readLineOptions(words.words, valued, settings.interpolate, "meridex reduce");
  if (!result.error.empty()) return result;
  result.ok = true;
  return result;
}

// "meridex reduce: line N: message" on the error stream, in one write (the
// stream is unbuffered; one write a line keeps the lines whole).
void printLineMessage(std::ostream& err, long number, const std::string& message) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  std::string line = "meridex reduce: line ";
  line.append(digits, written.ptr);
  line += ": ";
  line += message;
  line += '\n';
  err.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// --file: one sight per line. Lines are read one at a time and each is
// parsed afresh, so the memory taken does not grow with the file.
int reduceFile(std::istream& input, const SightOptions& baseSight, const SettingOptions& baseSettings,
               bool json, std::ostream& out, std::ostream& err) {
  OffscreenConsole offscreen;
  int status = statusOk;
  bool first = true;
  std::string line;
  std::string buffer;
  for (long number = 1; std::getline(input, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;

    const LineOptions own = lineOptions(line);
    std::string error = own.error;
    if (own.ok) {
      SightOptions sight = baseSight;
      takeLineValue(sight.lat, own.sight.lat);
      takeLineValue(sight.dec, own.sight.dec);
      takeLineValue(sight.ho, own.sight.ho);
      takeLineValue(sight.gha, own.sight.gha);
      takeLineValue(sight.lon, own.sight.lon);
      takeLineValue(sight.t, own.sight.t);
      takeLineValue(sight.lha, own.sight.lha);
      SettingOptions settings = baseSettings;
      if (!own.settings.interpolate.empty()) settings.interpolate = own.settings.interpolate;
      takeLineValue(settings.incrementMinutes, own.settings.incrementMinutes);
      takeLineValue(settings.places, own.settings.places);
      const RequestBuild build = buildRequest(sight, settings);
      if (build.ok) {
        printResult(out, build.request, json, true, first, offscreen, buffer, number);
        first = false;
        const std::string warning = interceptWarning(build.request);
        if (!warning.empty()) printLineMessage(err, number, warning);
        // Output that cannot be written ends the run; where every command
        // ends, the program says so.
        if (!outputError(out).empty()) return statusBadInput;
        continue;
      }
      error = build.error;
    }
    printLineMessage(err, number, error);
    status = statusBadInput;
  }
  return status;
}

int runReduce(CLI::App& command, const ReduceArguments& a, std::istream& in, std::ostream& out,
              std::ostream& err) {
  const SightOptions sight = sightOptionsOf(command, a);
  const SettingOptions settings = settingOptionsOf(command, a.interpolate, a.increment, a.places);
  if (command.count("--file") > 0) {
    return readInputFile(a.file, in, err, "meridex reduce",
                         [&](std::istream& input) { return reduceFile(input, sight, settings, a.json, out, err); });
  }
  const RequestBuild build = buildRequest(sight, settings);
  if (!build.ok) {
    err << "meridex reduce: " << build.error << '\n';
    return statusUsage;
  }
  OffscreenConsole offscreen;
  std::string buffer;
  printResult(out, build.request, a.json, false, true, offscreen, buffer);
  const std::string warning = interceptWarning(build.request);
  if (!warning.empty()) err << "meridex reduce: " << warning << '\n';
  return statusOk;
}

struct TableArguments {
  std::string layout = "third-edition";
  bool csv = false;
  std::string degree;
  std::vector<std::string> interpolate;
  std::string increment, places;
};

int runTable(CLI::App& command, const TableArguments& a, std::ostream& out, std::ostream& err) {
  auto usage = [&](const std::string& message) {
    err << "meridex table: " << message << '\n';
    return statusUsage;
  };
  const bool adjustable = a.layout == "adjustable";
  if (!adjustable && a.layout != "third-edition") {
    return usage("--layout: expected third-edition or adjustable, got " + quotedInput(a.layout));
  }
  if (a.csv && command.count("--layout") > 0) return usage("--layout: not with --csv, which prints rows, not pages");
  if (a.csv && command.count("--degree") > 0) return usage("--degree: not with --csv, which prints 0° to 90°");
  const bool settingsGiven = command.count("--increment") > 0 || command.count("--places") > 0;
  if (!a.csv && !adjustable && settingsGiven) {
    return usage(std::string(command.count("--increment") > 0 ? "--increment" : "--places") +
                 ": the third-edition pages are always the published table; use --layout adjustable or --csv");
  }

  CliSettings cliSettings;
  SettingOptions settings;
  settings.incrementMinutes = given(command, "--increment", a.increment);
  settings.places = given(command, "--places", a.places);
  const std::string error = applySettings(settings, cliSettings);
  if (!error.empty()) return usage(error);

  if (a.csv) {
    writeTableCsv(out, cliSettings);
    return statusOk;
  }
  std::vector<double> pages;
  if (command.count("--degree") > 0) {
    const std::size_t first = a.degree.find_first_not_of(" \t");
    const std::size_t last = a.degree.find_last_not_of(" \t");
    const std::optional<double> entered =
        first == std::string::npos ? std::nullopt
                                   : numberFrom(std::string_view(a.degree).substr(first, last - first + 1));
    if (!entered || *entered < 0 || std::trunc(*entered) > 179) {
      return usage("--degree: expected a degree 0 to 179 such as 30 (30.5 is the page of 30; above 90 the page "
                   "of its supplement), got " +
                   quotedInput(a.degree));
    }
    pages.push_back(pageDegreeFor(*entered));
  } else {
    for (int d = 0; d <= 90; ++d) pages.push_back(d);
  }
  writeTablePages(out, pages, adjustable, cliSettings);
  return statusOk;
}

struct AccuracyArguments {
  std::string sights = "100000";
  std::string sampling = "published";
  std::string seed = "1";
  std::string svg;
  std::vector<std::string> interpolate;
  std::string increment, places;
};

constexpr long mostSights = 10000000;

int runAccuracyCommand(CLI::App& command, const AccuracyArguments& a, std::ostream& out, std::ostream& err) {
  auto usage = [&](const std::string& message) {
    err << "meridex accuracy: " << message << '\n';
    return statusUsage;
  };
  AccuracyOptions options;
  const std::optional<double> sights = numberFrom(a.sights);
  if (!sights || *sights != std::floor(*sights) || *sights < 1 || *sights > mostSights) {
    return usage("--sights: expected a whole number of sights, 1 to 10000000, got " + quotedInput(a.sights));
  }
  options.sights = static_cast<long>(*sights);
  {
    std::uint64_t seed = 0;
    const char* first = a.seed.data();
    const char* last = first + a.seed.size();
    const auto [end, ec] = std::from_chars(first, last, seed);
    if (first == last || ec != std::errc() || end != last) {
      return usage("--seed: expected a whole number 0 to 18446744073709551615, got " + quotedInput(a.seed));
    }
    options.seed = seed;
  }
  CliSettings cliSettings;
  SettingOptions settings;
  settings.incrementMinutes = given(command, "--increment", a.increment);
  settings.places = given(command, "--places", a.places);
  const std::string error = applySettings(settings, cliSettings);
  if (!error.empty()) return usage(error);
  options.settings = cliSettings.table;
  if (a.sampling == "altaz") {
    options.sampling = Sampling::altitudeAzimuth;
  } else if (a.sampling != "published") {
    return usage("--sampling: expected published or altaz, got \"" + a.sampling + "\"");
  }
  options.threads = usableProcessors();

  const AccuracyReport report = runAccuracy(options);
  out << accuracyText(report);
  if (command.count("--svg") > 0) {
    const std::string error = replaceFile(a.svg, accuracySvg(report));
    if (!error.empty()) {
      err << "meridex accuracy: --svg: cannot write " << quotedInput(a.svg, fileNameCharacters) << "\n";
      return statusBadInput;
    }
  }
  return statusOk;
}

struct PlanArguments {
  std::string lat, lon, date, time, course, speed, zone, min, max;
  bool json = false;
};

int runPlanCommand(CLI::App& command, const PlanArguments& a, std::ostream& out, std::ostream& err) {
  PlanOptions o;
  o.lat = given(command, "--lat", a.lat);
  o.lon = given(command, "--lon", a.lon);
  o.date = given(command, "--date", a.date);
  o.time = given(command, "--time", a.time);
  o.course = given(command, "--course", a.course);
  o.speed = given(command, "--speed", a.speed);
  o.zone = given(command, "--zone", a.zone);
  o.min = given(command, "--min", a.min);
  o.max = given(command, "--max", a.max);
  const PlanBuild build = buildPlanRequest(o);
  if (!build.ok) {
    err << "meridex plan: " << build.error << '\n';
    return statusUsage;
  }
  const PlanResult result = computePlan(build.request);
  if (a.json) {
    out << planJson(result).dump(2) << '\n';
  } else {
    printLines(out, planLines(result));
  }
  // What cannot be written is said where every subcommand ends.
  return statusOk;
}

}  // namespace

int runSubcommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  CLI::App app{"meridex", "meridex"};
  app.allow_extras();
  app.require_subcommand(0, 1);
  // Subcommands made below take the formatter of the app.
  app.formatter(std::make_shared<HelpFormatter>());

  ReduceArguments reduceArgs;
  CLI::App* reduce = app.add_subcommand("reduce", "work one sight, or one sight per line of --file");
  reduce->footer(reduceFooter);
  reduce->allow_extras();
  reduce->set_help_flag("-h,--help", "show this help");
  addSightOptions(*reduce, reduceArgs);
  reduce->add_flag("--json", reduceArgs.json, "every value of the solution as JSON (JSON Lines with --file)");
  reduce->add_option("--file", reduceArgs.file, "read one sight per line from FILE, or standard input for -")
      ->type_name("FILE");

  SightArguments sightArgs;
  CLI::App* sight = app.add_subcommand("sight", "correct a sextant altitude, take the almanac at its time, work it");
  sight->footer(sightFooter);
  sight->allow_extras();
  sight->set_help_flag("-h,--help", "show this help");
  addSightCommandOptions(*sight, sightArgs);

  FixArguments fixArgs;
  CLI::App* fix = app.add_subcommand("fix", "the fix from a log of sights, one per line in the words of sight");
  fix->footer(fixFooter);
  fix->allow_extras();
  addFixCommandOptions(*fix, fixArgs);

  TableArguments tableArgs;
  CLI::App* table = app.add_subcommand("table", "print the table of A and B logs, without pacing or waits");
  table->footer(tableFooter);
  table->allow_extras();
  table->set_help_flag("-h,--help", "show this help");
  table->add_option("--layout", tableArgs.layout, "third-edition (the published pages, 0 to 90 degrees) or adjustable")
      ->type_name("LAYOUT");
  table->add_option("--degree", tableArgs.degree, "print the page of this degree only (0 to 179; a fraction is dropped)")
      ->type_name("DEGREE");
  table->add_flag("--csv", tableArgs.csv, "print one row per table angle, 0 to 90 degrees: degrees,minutes,A,B");
  table->add_option("--increment", tableArgs.increment, "table angle increment in minutes (adjustable pages, CSV)")
      ->type_name("MINUTES");
  table->add_option("--places", tableArgs.places, "log rounding, significant and decimal places (adjustable pages, CSV)")
      ->type_name("SIGNIFICANT,DECIMALS");

  AccuracyArguments accuracyArgs;
  CLI::App* accuracy = app.add_subcommand("accuracy", "errors of Hc and Zn against direct trigonometry over random sights");
  accuracy->footer(accuracyFooter);
  accuracy->allow_extras();
  accuracy->set_help_flag("-h,--help", "show this help");
  accuracy->add_option("--sights", accuracyArgs.sights, "number of random sights (default 100000)")->type_name("N");
  accuracy->add_option("--seed", accuracyArgs.seed, "seed of the random sights (default 1)")->type_name("S");
  accuracy->add_option("--sampling", accuracyArgs.sampling,
                       "published (the default) or altaz")
      ->type_name("HOW");
  accuracy->add_option("--svg", accuracyArgs.svg, "also write a picture of the Hc error over t and K")->type_name("FILE");
  accuracy->add_option("--increment", accuracyArgs.increment, "table angle increment in minutes (default 0.5)")
      ->type_name("MINUTES");
  accuracy->add_option("--places", accuracyArgs.places, "log rounding, significant and decimal places")
      ->type_name("SIGNIFICANT,DECIMALS");

  AlmanacArguments almanacArgs;
  CLI::App* almanac = app.add_subcommand("almanac", "the almanac's values at an instant, or the daily pages of a date");
  almanac->footer(almanacFooter);
  almanac->allow_extras();
  addAlmanacOptions(*almanac, almanacArgs);
  PlanArguments planArgs;
  CLI::App* plan = app.add_subcommand("plan", "twilight, noon, sunrise and sunset, moonrise and moonset at the DR,\n"
                                      "and the bodies to observe in twilight");
  plan->footer(planFooter);
  plan->allow_extras();
  plan->add_option("--lat", planArgs.lat, "DR latitude, e.g. \"41 30 N\"")->type_name("ANGLE");
  plan->add_option("--lon", planArgs.lon, "DR longitude, e.g. \"70 40 W\"")->type_name("ANGLE");
  plan->add_option("--date", planArgs.date, "the day to plan, YYYY-MM-DD (in zone time)")->type_name("DATE");
  plan->add_option("--time", planArgs.time, "list the bodies at this instant instead, e.g. 2026-12-24T22:00:00Z")
      ->type_name("TIME");
  plan->add_option("--course", planArgs.course, "true course in degrees, with --speed: the DR moves through the day")
      ->type_name("DEGREES");
  plan->add_option("--speed", planArgs.speed, "speed in knots, 0 to 60, with --course")->type_name("KNOTS");
  plan->add_option("--zone", planArgs.zone, "zone time = UT + HOURS (e.g. -5, +5:30), or auto; prints zone times")
      ->type_name("HOURS|auto");
  plan->add_option("--min", planArgs.min, "lowest altitude of a listed body, degrees (default 15)")->type_name("DEGREES");
  plan->add_option("--max", planArgs.max, "highest altitude of a listed body, degrees (default 70)")->type_name("DEGREES");
  plan->add_flag("--json", planArgs.json, "every value as JSON");

  std::string commandName = "meridex";
  // --help anywhere after a subcommand shows its help, whatever else is
  // given (even an option left without its value).
  const auto isHelp = [](const std::string& arg) { return arg == "--help" || arg == "-h"; };
  if (!args.empty() && std::find_if(args.begin() + 1, args.end(), isHelp) != args.end()) {
    for (CLI::App* sub : {reduce, sight, table, accuracy}) {
      if (sub->get_name() == args.front()) {
        out << sub->help();
        return finishOutput(statusOk, out, err, "meridex " + sub->get_name());
      }
    }
  }
  try {
    app.parse(reversed(args));
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return finishOutput(statusOk, out, err, commandName);
  } catch (const CLI::CallForAllHelp&) {
    out << app.help();
    return finishOutput(statusOk, out, err, commandName);
  } catch (const CLI::ParseError& e) {
    for (CLI::App* sub : {reduce, sight, fix, table, accuracy, almanac, plan}) {
      if (sub->parsed()) commandName = "meridex " + sub->get_name();
    }
    err << commandName << ": " << parseErrorText(e, commandName) << '\n';
    return statusUsage;
  }

  CLI::App* chosen = nullptr;
  for (CLI::App* sub : {reduce, sight, fix, table, accuracy, almanac, plan}) {
    if (sub->parsed()) chosen = sub;
  }
  if (chosen != nullptr) commandName = "meridex " + chosen->get_name();
  const std::vector<std::string> rest = app.remaining(true);
  if (chosen == nullptr) return usageLine(args.empty() ? std::string() : args.front(), err);
  if (!rest.empty()) {
    err << commandName << ": " << leftoverError(rest, commandName) << '\n';
    return statusUsage;
  }
  int status = statusOk;
  if (chosen == reduce) {
    status = runReduce(*reduce, reduceArgs, in, out, err);
  } else if (chosen == sight) {
    status = runSight(*sight, sightArgs, in, out, err);
  } else if (chosen == fix) {
    status = runFix(*fix, fixArgs, in, out, err);
  } else if (chosen == table) {
    status = runTable(*table, tableArgs, out, err);
  } else if (chosen == almanac) {
    status = runAlmanac(*almanac, almanacArgs, out, err);
  } else if (chosen == plan) {
    status = runPlanCommand(*plan, planArgs, out, err);
  } else {
    status = runAccuracyCommand(*accuracy, accuracyArgs, out, err);
  }
  return finishOutput(status, out, err, commandName);
}

std::vector<std::string> subcommandNameList() {
  return std::vector<std::string>(subcommandNames.begin(), subcommandNames.end());
}

bool isSubcommand(std::string_view name) {
  return std::find(subcommandNames.begin(), subcommandNames.end(), name) != subcommandNames.end();
}

// The front door of the command line. A subcommand whose printing waits for
// a key (none does) ends with the status the offscreen terminal gives.
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return writeOut(out, err, helpText);
  if (args.size() == 1 && args[0] == "--version") return writeOut(out, err, versionText);
  if (args.empty()) return usageLine(std::string(), err);
  if (!isSubcommand(args[0])) {
    const bool knownOption =
        args[0] == "--help" || args[0] == "-h" || args[0] == "--version" || args[0] == "--resize";
    return usageLine(knownOption && args.size() > 1 ? args[1] : args[0], err);
  }
  try {
    return runSubcommand(args, in, out, err);
  } catch (const SessionEnd& end) {
    return end.exitStatus;
  }
}

// Standard output is closed here, so that an error the last write reports
// only at its close (a full disk on some file systems) is still an error.
int runCommandLine(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // Standard input closed (<&-) reads as empty through std::cin; marked bad,
  // it is reported as input that cannot be read.
  if (::fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF) std::cin.setstate(std::ios::badbit);
  int status = runCommandLine(args, std::cin, std::cout, std::cerr);
  // A stream that failed has been reported where the command ended.
  const bool reported = std::cout.fail();
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  const bool closed = flushed && (::close(STDOUT_FILENO) == 0 || errno == EBADF);
  if ((!flushed || !closed) && !reported) {
    std::cerr << "meridex: cannot write the output: " << (errno != 0 ? std::strerror(errno) : "the write failed")
              << '\n';
    status = statusBadInput;
  }
  return status;
}

}  // namespace meridex::cli
