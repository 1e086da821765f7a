#include "cli/Cli.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>

#include "cli/Accuracy.h"
#include "console/OffscreenConsole.h"
#include "cli/Reduce.h"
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
constexpr std::array<std::string_view, 3> subcommandNames{"reduce", "table", "accuracy"};

int writeOut(std::ostream& out, std::string_view text) {
  out << text;
  out.flush();
  return out ? statusOk : statusBadInput;
}

// The one line for a command line that names no subcommand or option of the
// program, with the argument it could not take.
int usageLine(const std::string& argument, std::ostream& err) {
  err << "usage: meridex [";
  for (std::string_view name : subcommandNames) err << name << " | ";
  err << "--help | --version] (unknown argument '" << argument << "')\n";
  return statusUsage;
}

// The text of `meridex --help`: the console program and the subcommands.
constexpr std::string_view helpText =
    "meridex - celestial navigation by Ageton's method (H.O. 211)\n"
    "\n"
    "Usage: meridex                run the program in this terminal\n"
    "       meridex reduce OPTIONS work one sight, or a file of sights, and print\n"
    "                              the work form (or --json)\n"
    "       meridex table OPTIONS  print the table: the third-edition pages, the\n"
    "                              adjustable pages, or --csv\n"
    "       meridex accuracy       compare the method with direct trigonometry\n"
    "                              over random sights\n"
    "       meridex --help         show this text\n"
    "       meridex --version      show the version\n"
    "\n"
    "The program is a full-screen console program for a terminal of at least\n"
    "80 x 25: the Ageton table (A and B logs, lookups, table pages) and sight\n"
    "reduction by intercept with its work form. Every entry is a typed line\n"
    "ended by Enter, with the value entered before offered as the default in\n"
    "[ ]; Backspace erases the last character. Escape stops a scrolling table\n"
    "page. Ctrl+Z suspends the program and fg brings its screen back. Main-menu\n"
    "entry 3, EXIT, ends the program.\n"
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
    "  1        a bad line in --file input, or a file that cannot be written\n"
    "  2        an unknown option, or a missing, malformed or out-of-range value\n";

constexpr const char* reduceFooter =
    "Angles are written as a navigator writes them: \"30 33 N\", \"30°33'N\", \"30 33.0 N\", \"30.55N\",\n"
    "\"-30.55\" (a minus sign for S, for W in a longitude, for E in a meridian angle). Latitude,\n"
    "declination, longitude and t need their name letter or a sign; Ho takes a sign only; GHA and\n"
    "LHA neither. The options given choose the command: --ho --gha --lon work a sight by intercept,\n"
    "--t or --lha work it from the meridian angle or the LHA and check it by direct trigonometry.\n"
    "--file F reads one sight per line, written with the same options (quotes as in a shell;\n"
    "empty lines and lines starting with # are skipped; options given on the command line apply\n"
    "to every line unless the line gives its own).\n"
    "Examples:\n"
    "  meridex reduce --lat \"30 33 N\" --dec \"15 22 N\" --ho \"50 00\" --gha \"110 11\" --lon \"150 44 W\"\n"
    "  meridex reduce --lat 30.55N --dec \"15 22 N\" --lha \"319 27\" --json\n"
    "  meridex reduce --interpolate R --file sights.txt";

constexpr const char* tableFooter =
    "The third-edition pages always use the published table's half-minute increment and rounding.\n"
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
    return "unknown option " + first + " (" + command + " --help lists the options)";
  }
  return "unexpected argument \"" + first + "\" (" + command + " --help lists the options)";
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
// by an empty line.
void printResult(std::ostream& out, const ReduceRequest& request, bool json, bool jsonLines,
                 bool first, OffscreenConsole& offscreen) {
  if (json) {
    out << reduceJson(request).dump(jsonLines ? -1 : 2) << '\n';
    return;
  }
  if (!first) out << '\n';
  printLines(out, reduceLines(request, offscreen));
}

// --file: one sight per line.
int reduceFile(std::istream& input, const SightOptions& baseSight, const SettingOptions& baseSettings,
               bool json, std::ostream& out, std::ostream& err) {
  CLI::App lineApp{"a line of sights", "line"};
  lineApp.allow_extras();
  ReduceArguments a;
  addSightOptions(lineApp, a);
  lineApp.set_help_flag();

  OffscreenConsole offscreen;
  int status = statusOk;
  bool first = true;
  std::string line;
  for (long number = 1; std::getline(input, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;

    a = ReduceArguments{};
    lineApp.clear();
    std::string error;
    try {
      lineApp.parse(line, false);
      if (!lineApp.remaining().empty()) error = leftoverError(lineApp.remaining(), "meridex reduce");
    } catch (const CLI::ParseError& e) {
      error = e.what();
    }
    if (error.empty()) {
      SightOptions sight = baseSight;
      const SightOptions own = sightOptionsOf(lineApp, a);
      takeLineValue(sight.lat, own.lat);
      takeLineValue(sight.dec, own.dec);
      takeLineValue(sight.ho, own.ho);
      takeLineValue(sight.gha, own.gha);
      takeLineValue(sight.lon, own.lon);
      takeLineValue(sight.t, own.t);
      takeLineValue(sight.lha, own.lha);
      SettingOptions settings = baseSettings;
      const SettingOptions ownSettings = settingOptionsOf(lineApp, a.interpolate, a.increment, a.places);
      if (!ownSettings.interpolate.empty()) settings.interpolate = ownSettings.interpolate;
      takeLineValue(settings.incrementMinutes, ownSettings.incrementMinutes);
      takeLineValue(settings.places, ownSettings.places);
      const RequestBuild build = buildRequest(sight, settings);
      if (build.ok) {
        printResult(out, build.request, json, true, first, offscreen);
        first = false;
        continue;
      }
      error = build.error;
    }
    err << "meridex reduce: line " << number << ": " << error << '\n';
    status = statusBadInput;
  }
  return status;
}

int runReduce(CLI::App& command, const ReduceArguments& a, std::istream& in, std::ostream& out,
              std::ostream& err) {
  const SightOptions sight = sightOptionsOf(command, a);
  const SettingOptions settings = settingOptionsOf(command, a.interpolate, a.increment, a.places);
  if (command.count("--file") > 0) {
    if (a.file == "-") return reduceFile(in, sight, settings, a.json, out, err);
    std::ifstream file(a.file);
    if (!file) {
      err << "meridex reduce: --file: cannot read \"" << a.file << "\"\n";
      return statusUsage;
    }
    return reduceFile(file, sight, settings, a.json, out, err);
  }
  const RequestBuild build = buildRequest(sight, settings);
  if (!build.ok) {
    err << "meridex reduce: " << build.error << '\n';
    return statusUsage;
  }
  OffscreenConsole offscreen;
  printResult(out, build.request, a.json, false, true, offscreen);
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
    return usage("--layout: expected third-edition or adjustable, got \"" + a.layout + "\"");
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
    const std::optional<double> entered = numberFrom(a.degree);
    if (!entered || std::trunc(*entered) < 0 || std::trunc(*entered) > 179) {
      return usage("--degree: expected a whole degree 0 to 179 (above 90 the page of its supplement), got \"" +
                   a.degree + "\"");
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
    return usage("--sights: expected a whole number of sights, 1 to 10000000, got \"" + a.sights + "\"");
  }
  options.sights = static_cast<long>(*sights);
  {
    std::uint64_t seed = 0;
    const char* first = a.seed.data();
    const char* last = first + a.seed.size();
    const auto [end, ec] = std::from_chars(first, last, seed);
    if (first == last || ec != std::errc() || end != last) {
      return usage("--seed: expected a whole number 0 to 18446744073709551615, got \"" + a.seed + "\"");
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
    std::ofstream file(a.svg);
    file << accuracySvg(report);
    file.close();
    if (!file) {
      err << "meridex accuracy: --svg: cannot write \"" << a.svg << "\"\n";
      return statusBadInput;
    }
  }
  return statusOk;
}

}  // namespace

int runSubcommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  CLI::App app{"meridex", "meridex"};
  app.allow_extras();
  app.require_subcommand(0, 1);

  ReduceArguments reduceArgs;
  CLI::App* reduce = app.add_subcommand("reduce", "work one sight, or one sight per line of --file");
  reduce->footer(reduceFooter);
  reduce->allow_extras();
  addSightOptions(*reduce, reduceArgs);
  reduce->add_flag("--json", reduceArgs.json, "every value of the solution as JSON (JSON Lines with --file)");
  reduce->add_option("--file", reduceArgs.file, "read one sight per line from FILE, or standard input for -")
      ->type_name("FILE");

  TableArguments tableArgs;
  CLI::App* table = app.add_subcommand("table", "print the table of A and B logs, without pacing or waits");
  table->footer(tableFooter);
  table->allow_extras();
  table->add_option("--layout", tableArgs.layout, "third-edition (the published pages, 0 to 90 degrees) or adjustable")
      ->type_name("LAYOUT");
  table->add_option("--degree", tableArgs.degree, "print the page of this degree only (0 to 179)")->type_name("DEGREE");
  table->add_flag("--csv", tableArgs.csv, "print one row per table angle, 0 to 90 degrees: degrees,minutes,A,B");
  table->add_option("--increment", tableArgs.increment, "table angle increment in minutes (adjustable pages, CSV)")
      ->type_name("MINUTES");
  table->add_option("--places", tableArgs.places, "log rounding, significant and decimal places (adjustable pages, CSV)")
      ->type_name("SIGNIFICANT,DECIMALS");

  AccuracyArguments accuracyArgs;
  CLI::App* accuracy = app.add_subcommand("accuracy", "errors of Hc and Zn against direct trigonometry over random sights");
  accuracy->footer(accuracyFooter);
  accuracy->allow_extras();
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

  std::string commandName = "meridex";
  try {
    app.parse(reversed(args));
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return statusOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help();
    return statusOk;
  } catch (const CLI::ParseError& e) {
    for (CLI::App* sub : {reduce, table, accuracy}) {
      if (sub->parsed()) commandName = "meridex " + sub->get_name();
    }
    err << commandName << ": " << e.what() << '\n';
    return statusUsage;
  }

  CLI::App* chosen = nullptr;
  for (CLI::App* sub : {reduce, table, accuracy}) {
    if (sub->parsed()) chosen = sub;
  }
  if (chosen != nullptr) commandName = "meridex " + chosen->get_name();
  const std::vector<std::string> rest = app.remaining(true);
  if (chosen == nullptr) return usageLine(args.empty() ? std::string() : args.front(), err);
  if (!rest.empty()) {
    err << commandName << ": " << leftoverError(rest, commandName) << '\n';
    return statusUsage;
  }
  if (chosen == reduce) return runReduce(*reduce, reduceArgs, in, out, err);
  if (chosen == table) return runTable(*table, tableArgs, out, err);
  return runAccuracyCommand(*accuracy, accuracyArgs, out, err);
}

bool isSubcommand(std::string_view name) {
  return std::find(subcommandNames.begin(), subcommandNames.end(), name) != subcommandNames.end();
}

// The front door of the command line. A subcommand whose printing waits for
// a key (none does) ends with the status the offscreen terminal gives.
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return writeOut(out, helpText);
  if (args.size() == 1 && args[0] == "--version") return writeOut(out, versionText);
  if (args.empty()) return usageLine(std::string(), err);
  if (!isSubcommand(args[0])) {
    const bool knownOption = args[0] == "--help" || args[0] == "-h" || args[0] == "--version";
    return usageLine(knownOption && args.size() > 1 ? args[1] : args[0], err);
  }
  try {
    return runSubcommand(args, in, out, err);
  } catch (const SessionEnd& end) {
    return end.exitStatus;
  }
}

int runCommandLine(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return runCommandLine(args, std::cin, std::cout, std::cerr);
}

}  // namespace meridex::cli
