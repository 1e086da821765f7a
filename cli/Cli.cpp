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
#include <utility>

#include <CLI/CLI.hpp>
#include <clocale>
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include "report/AccuracyReport.h"
#include "cli/Almanac.h"
#include "cli/Fix.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LoopOutput.h"
#include "cli/LineOptions.h"
#include "cli/LineWords.h"
#include "cli/Numbers.h"
#include "cli/OutputFile.h"
#include "console/OffscreenConsole.h"
#include "cli/Reduce.h"
#include "cli/Sight.h"
#include "cli/Commands.h"
#include "cli/Subcommand.h"
#include "cli/TableDump.h"
#include "report/ReduceReport.h"
#include "report/Warnings.h"
#include "cli/Threads.h"
#include "nav/table/TablePage.h"
#include "plot/AccuracyMap.h"
#include "console/Terminal.h"
#include "Version.h"
#include "report/JsonText.h"

namespace meridex::cli {

namespace {

constexpr std::string_view versionText = "meridex " MERIDEX_VERSION "\n";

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
  for (const Subcommand& sub : subcommands()) err << sub.name << " | ";
  err << "--resize | --help | --version] (unknown argument '" << shownInput(argument) << "')\n";
  return statusUsage;
}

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

// The program's command line made without CLI11's help flag, which its
// public constructor makes (an option costs some 10,000 instructions): the
// flag is made where it is read, on the subcommand named, or on the
// program when no subcommand is named.
class ProgramApp : public CLI::App {
 public:
  ProgramApp() : CLI::App("meridex", "meridex", nullptr) {}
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

// Works one sight and prints it; text results after the first are set off
// by an empty line. A sight from a line of --file (lineNumber above 0)
// begins with its line's number: "# line N", or "line" first in its JSON.
// The text is appended to `buffer`, ended by its line end.
void appendResult(std::string& buffer, const ReduceRequest& request, const Reduction& reduction,
                  const Warnings& warnings, bool json, bool jsonLines, bool first, OffscreenConsole& offscreen,
                  const report::Notation& notation, long lineNumber = 0) {
  if (json && !jsonLines) {
    buffer += report::jsonText(report::reduceJson(reduction, request.settings, warnings, notation), 2);
  } else if (json) {
    report::appendReduceJsonLine(reduction, request.settings, warnings, notation, buffer, lineNumber);
  } else {
    if (!first) buffer += '\n';
    if (lineNumber > 0) {
      char number[24];
      const auto written = std::to_chars(number, number + sizeof number, lineNumber);
      buffer += "# line ";
      buffer.append(number, written.ptr);
      buffer += '\n';
    }
    report::appendReduceLines(reduction, request.settings, notation, offscreen, buffer);
    return;
  }
  buffer += '\n';
}

// One --file line's own options, read from its words by a small reader of
// its own (a CLI11 command per line costs more than the sight's reduction;
// one reused for every line would keep growing). Each option takes the
// next word as its value, or the text after "=" ("--lat=30N"); each may be
// given once, but --interpolate, which also takes "R,Hc".
struct LineOptions {
  SightOptions sight;
  SettingOptions settings;
};

Parsed<LineOptions> lineOptions(const std::string& line) {
  const LineWords words = splitLineWords(line);
  if (words.status != LineWordsStatus::ok) return Parsed<LineOptions>::failed(words.error);
  LineOptions result;
  SightOptions& o = result.sight;
  SettingOptions& settings = result.settings;
  const LineOption valued[] = {
      {"--lat", &o.lat}, {"--dec", &o.dec}, {"--ho", &o.ho},
      {"--gha", &o.gha}, {"--lon", &o.lon}, {"--t", &o.t},
      {"--lha", &o.lha}, {"--increment", &settings.incrementMinutes}, {"--places", &settings.places},
  };
  std::string error = readLineOptions(words.words, valued, settings.interpolate, "meridex reduce");
  if (!error.empty()) return Parsed<LineOptions>::failed(std::move(error));
  return Parsed<LineOptions>::ok(std::move(result));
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
               bool json, std::ostream& out, std::ostream& err, const report::Notation& notation) {
  OffscreenConsole offscreen;
  int status = statusOk;
  bool first = true;
  std::string line;
  LoopOutput output(out, input);
  for (long number = 1; std::getline(input, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') {
      if (!output.lineDone()) return statusBadInput;
      continue;
    }

    const Parsed<LineOptions> own = lineOptions(line);
    std::string error = own.error;
    if (own) {
      SightOptions sight = baseSight;
      takeLineValue(sight.lat, own->sight.lat);
      takeLineValue(sight.dec, own->sight.dec);
      takeLineValue(sight.ho, own->sight.ho);
      takeLineValue(sight.gha, own->sight.gha);
      takeLineValue(sight.lon, own->sight.lon);
      takeLineValue(sight.t, own->sight.t);
      takeLineValue(sight.lha, own->sight.lha);
      SettingOptions settings = baseSettings;
      if (!own->settings.interpolate.empty()) settings.interpolate = own->settings.interpolate;
      takeLineValue(settings.incrementMinutes, own->settings.incrementMinutes);
      takeLineValue(settings.places, own->settings.places);
      const Parsed<ReduceRequest> build = buildRequest(sight, settings);
      if (build) {
        const Reduction reduction = reduceRequest(*build);
        const Warnings warnings = reductionWarnings(reduction);
        appendResult(output.buffer(), *build, reduction, warnings, json, true, first, offscreen, notation,
                     number);
        first = false;
        // Output that cannot be written ends the run; where every command
        // ends, the program says so. The warnings follow what was written.
        if (!output.lineDone()) return statusBadInput;
        if (!warnings.empty()) {
          report::printWarnings(err, "meridex reduce", warnings, notation, "line " + std::to_string(number) + ": ");
        }
        continue;
      }
      error = build.error;
    }
    printLineMessage(err, number, error);
    status = statusBadInput;
    if (!output.lineDone()) return statusBadInput;
  }
  if (!output.finish()) return statusBadInput;
  return status;
}

int runReduce(CLI::App& command, const ReduceArguments& a, std::istream& in, std::ostream& out,
              std::ostream& err, const report::Notation& notation) {
  const SightOptions sight = sightOptionsOf(command, a);
  const SettingOptions settings = settingOptionsOf(command, a.interpolate, a.increment, a.places);
  if (command.count("--file") > 0) {
    return readInputFile(a.file, in, err, "meridex reduce",
                         [&](std::istream& input) {
                           return reduceFile(input, sight, settings, a.json, out, err, notation);
                         });
  }
  const Parsed<ReduceRequest> build = buildRequest(sight, settings);
  if (!build) {
    err << "meridex reduce: " << build.error << '\n';
    return statusUsage;
  }
  OffscreenConsole offscreen;
  std::string buffer;
  const Reduction reduction = reduceRequest(*build);
  const Warnings warnings = reductionWarnings(reduction);
  appendResult(buffer, *build, reduction, warnings, a.json, false, true, offscreen, notation);
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  report::printWarnings(err, "meridex reduce", warnings, notation);
  return statusOk;
}

struct TableArguments {
  std::string layout = "third-edition";
  bool csv = false;
  std::string degree;
  std::string increment, places;
};

int runTable(CLI::App& command, const TableArguments& a, std::ostream& out, std::ostream& err,
             const report::Notation& notation) {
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

  TableSetup cliSettings;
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
    // Any degree below 180: 179.5 is on the page of 179.
    const Parsed<double> entered = readNumber("--degree", a.degree, 0, std::nextafter(180.0, 0.0), "a degree",
                                              {.plusSign = false, .blanksAround = true});
    if (!entered) {
      return usage("--degree: expected a degree 0 to 179 such as 30 (30.5 is the page of 30; above 90 the page "
                   "of its supplement), got " +
                   quotedInput(a.degree));
    }
    pages.push_back(pageDegreeFor(*entered));
  } else {
    for (int d = 0; d <= 90; ++d) pages.push_back(d);
  }
  writeTablePages(out, pages, adjustable, cliSettings, report::glyphsOf(notation));
  return statusOk;
}

struct AccuracyArguments {
  std::string sights = "100000";
  std::string sampling = "published";
  std::string seed = "1";
  std::string svg;
  std::string increment, places;
};

constexpr long mostSights = 10000000;

int runAccuracyCommand(CLI::App& command, const AccuracyArguments& a, std::ostream& out, std::ostream& err,
                       const report::Notation& notation) {
  auto usage = [&](const std::string& message) {
    err << "meridex accuracy: " << message << '\n';
    return statusUsage;
  };
  AccuracyOptions options;
  const Parsed<double> sights = readNumber("--sights", a.sights, 1, static_cast<double>(mostSights), "a whole number of sights",
                                           {.plusSign = false, .whole = true});
  if (!sights) return usage(sights.error);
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
  TableSetup cliSettings;
  SettingOptions settings;
  settings.incrementMinutes = given(command, "--increment", a.increment);
  settings.places = given(command, "--places", a.places);
  const std::string error = applySettings(settings, cliSettings);
  if (!error.empty()) return usage(error);
  options.settings = cliSettings.table;
  if (a.sampling == "altaz") {
    options.sampling = Sampling::altitudeAzimuth;
  } else if (a.sampling != "published") {
    return usage("--sampling: expected published or altaz, got " + quotedInput(a.sampling));
  }
  options.threads = usableProcessors();

  const AccuracyReport report = runAccuracy(options);
  // `--svg -`: the picture alone on standard output.
  if (command.count("--svg") > 0 && a.svg == "-") {
    out << accuracySvg(report);
    return statusOk;
  }
  out << report::accuracyText(report, notation);
  if (command.count("--svg") > 0) {
    const std::string written = writeOutputFile(a.svg, accuracySvg(report));
    if (!written.empty()) {
      err << "meridex accuracy: --svg: cannot write " << quotedInput(a.svg, fileNameCharacters) << ": " << written
          << "\n";
      return statusBadInput;
    }
  }
  return statusOk;
}

}  // namespace

namespace {

// The options of `meridex table` and `accuracy`, bound to their
// commands; each returns what runs the command once they are parsed.
CommandRun defineTableCommand(CLI::App& table) {
  auto a = std::make_shared<TableArguments>();
  table.add_option("--layout", a->layout, "third-edition (the published pages, 0 to 90 degrees) or adjustable")
      ->type_name("LAYOUT");
  table.add_option("--degree", a->degree, "print the page of this degree only (0 to 179; a fraction is dropped)")
      ->type_name("DEGREE");
  table.add_flag("--csv", a->csv, "print one row per table angle, 0 to 90 degrees: degrees,minutes,A,B");
  table.add_option("--increment", a->increment, "table angle increment in minutes (adjustable pages, CSV)")
      ->type_name("MINUTES");
  table.add_option("--places", a->places, "log rounding, significant and decimal places (adjustable pages, CSV)")
      ->type_name("SIGNIFICANT,DECIMALS");
  return [a, &table](CommandStreams& io) { return runTable(table, *a, io.out, io.err, io.notation); };
}

CommandRun defineAccuracyCommand(CLI::App& accuracy) {
  auto a = std::make_shared<AccuracyArguments>();
  accuracy.add_option("--sights", a->sights, "number of random sights (default 100000)")->type_name("N");
  accuracy.add_option("--seed", a->seed, "seed of the random sights (default 1)")->type_name("S");
  accuracy.add_option("--sampling", a->sampling, "published (the default) or altaz")->type_name("HOW");
  accuracy.add_option("--svg", a->svg, "also write a picture of the Hc error over t and K")->type_name("FILE");
  accuracy.add_option("--increment", a->increment, "table angle increment in minutes (default 0.5)")
      ->type_name("MINUTES");
  accuracy.add_option("--places", a->places, "log rounding, significant and decimal places")
      ->type_name("SIGNIFICANT,DECIMALS");
  return [a, &accuracy](CommandStreams& io) { return runAccuracyCommand(accuracy, *a, io.out, io.err, io.notation); };
}

}  // namespace


CommandRun defineReduce(CLI::App& reduce) {
  auto a = std::make_shared<ReduceArguments>();
  addSightOptions(reduce, *a);
  reduce.add_flag("--json", a->json, "every value of the solution as JSON (JSON Lines with --file)");
  reduce.add_option("--file", a->file, "read one sight per line from FILE, or standard input for -")
      ->type_name("FILE");
  return [a, &reduce](CommandStreams& io) { return runReduce(reduce, *a, io.in, io.out, io.err, io.notation); };
}

CommandRun defineSight(CLI::App& sight) {
  auto a = std::make_shared<SightArguments>();
  addSightCommandOptions(sight, *a);
  return [a, &sight](CommandStreams& io) { return runSight(sight, *a, io.in, io.out, io.err, io.notation); };
}

CommandRun defineFix(CLI::App& fix) {
  auto a = std::make_shared<FixArguments>();
  addFixCommandOptions(fix, *a);
  return [a, &fix](CommandStreams& io) { return runFix(fix, *a, io); };
}

CommandRun defineTable(CLI::App& table) { return defineTableCommand(table); }
CommandRun defineAccuracy(CLI::App& accuracy) { return defineAccuracyCommand(accuracy); }

CommandRun defineAlmanac(CLI::App& almanac) {
  auto a = std::make_shared<AlmanacArguments>();
  addAlmanacOptions(almanac, *a);
  return [a, &almanac](CommandStreams& io) { return runAlmanac(almanac, *a, io.out, io.err, io.notation); };
}

namespace {

// The subcommand `name` of the table, or null.
const Subcommand* subcommandNamed(std::string_view name) {
  for (const Subcommand& sub : subcommands()) {
    if (sub.name == name) return &sub;
  }
  return nullptr;
}

}  // namespace

namespace {

// The subcommands made on the app, each with its run.
using CommandList = std::vector<std::pair<CLI::App*, CommandRun>>;

// Only the subcommand named is given its options (registering every
// subcommand's would cost more than most commands' work); a name that is
// none of them gets the whole table, for the error.
CommandList addSubcommands(CLI::App& app, const std::vector<std::string>& args) {
  const Subcommand* named = args.empty() ? nullptr : subcommandNamed(args.front());
  // After a subcommand's name only its own help flag is read.
  if (named == nullptr) app.set_help_flag("-h,--help", "Print this help message and exit");
  CommandList commands;
  for (const Subcommand& sub : subcommands()) {
    if (named != nullptr && &sub != named) continue;
    CLI::App* command = app.add_subcommand(std::string(sub.name), std::string(sub.summary));
    command->footer(std::string(sub.footer));
    command->allow_extras();
    command->set_help_flag("-h,--help", "show this help");
    commands.emplace_back(command, sub.define(*command));
  }
  return commands;
}

// --help anywhere after a subcommand shows its help, whatever else is
// given (even an option left without its value): the status, or nothing
// when no help is asked for.
std::optional<int> subcommandHelp(const std::vector<std::string>& args, const CommandList& commands,
                                  std::ostream& out, std::ostream& err) {
  const auto isHelp = [](const std::string& arg) { return arg == "--help" || arg == "-h"; };
  if (args.empty() || std::find_if(args.begin() + 1, args.end(), isHelp) == args.end()) return std::nullopt;
  for (const auto& [command, run] : commands) {
    if (command->get_name() == args.front()) {
      // "Usage: meridex NAME [OPTIONS]", alike for every subcommand.
      out << command->help("meridex");
      return finishOutput(statusOk, out, err, "meridex " + command->get_name());
    }
  }
  return std::nullopt;
}

// Parses the arguments: the status when they end the run (the program's
// help, or an error line), or nothing when a subcommand is to run.
std::optional<int> parseArguments(CLI::App& app, const std::vector<std::string>& args, const CommandList& commands,
                                  std::ostream& out, std::ostream& err) {
  std::string commandName = "meridex";
  try {
    app.parse(reversed(args));
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return finishOutput(statusOk, out, err, commandName);
  } catch (const CLI::CallForAllHelp&) {
    out << app.help();
    return finishOutput(statusOk, out, err, commandName);
  } catch (const CLI::ParseError& e) {
    for (const auto& [command, run] : commands) {
      if (command->parsed()) commandName = "meridex " + command->get_name();
    }
    err << commandName << ": " << parseErrorText(e, commandName) << '\n';
    return statusUsage;
  }
  return std::nullopt;
}

}  // namespace

int runSubcommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err, report::Notation notation) {
  ProgramApp app;
  app.allow_extras();
  app.require_subcommand(0, 1);
  // Subcommands made below take the formatter of the app.
  app.formatter(std::make_shared<HelpFormatter>());
  const CommandList commands = addSubcommands(app, args);
  if (const std::optional<int> help = subcommandHelp(args, commands, out, err)) return *help;
  if (const std::optional<int> ended = parseArguments(app, args, commands, out, err)) return *ended;

  std::string commandName = "meridex";
  const CommandRun* chosen = nullptr;
  for (const auto& [command, run] : commands) {
    if (command->parsed()) {
      chosen = &run;
      commandName = "meridex " + command->get_name();
    }
  }
  const std::vector<std::string> rest = app.remaining(true);
  if (chosen == nullptr) return usageLine(args.empty() ? std::string() : args.front(), err);
  if (!rest.empty()) {
    err << commandName << ": " << leftoverError(rest, commandName) << '\n';
    return statusUsage;
  }
  CommandStreams streams{in, out, err, notation};
  const int status = (*chosen)(streams);
  return finishOutput(status, out, err, commandName);
}

int runSubcommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  return runSubcommand(args, in, out, err, report::Notation{});
}

std::vector<std::string> subcommandNameList() {
  std::vector<std::string> names;
  for (const Subcommand& sub : subcommands()) names.emplace_back(sub.name);
  return names;
}

bool isSubcommand(std::string_view name) { return subcommandNamed(name) != nullptr; }

// The notation the environment's locale can show: UTF-8, or ASCII where
// the character set of LC_CTYPE is not UTF-8.
report::Notation environmentNotation() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  std::setlocale(LC_CTYPE, "");
  const char* codeset = ::nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  std::setlocale(LC_CTYPE, saved.c_str());
  return report::Notation{utf8 ? report::Charset::utf8 : report::Charset::ascii};
}

// The front door of the command line. A subcommand whose printing waits for
// a key (none does) ends with the status the offscreen terminal gives.
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  return runCommandLine(args, in, out, err, report::Notation{});
}

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, report::Notation notation) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return writeOut(out, err, programHelpText());
  if (args.size() == 1 && args[0] == "--version") return writeOut(out, err, versionText);
  if (args.empty()) return usageLine(std::string(), err);
  if (!isSubcommand(args[0])) {
    const bool knownOption =
        args[0] == "--help" || args[0] == "-h" || args[0] == "--version" || args[0] == "--resize";
    return usageLine(knownOption && args.size() > 1 ? args[1] : args[0], err);
  }
  try {
    return runSubcommand(args, in, out, err, notation);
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
  // The locale is asked only by what prints navigation (--version and
  // --help print ASCII alone).
  const bool plain = args.size() == 1 && (args[0] == "--version" || args[0] == "--help" || args[0] == "-h");
  int status = runCommandLine(args, std::cin, std::cout, std::cerr, plain ? report::Notation{} : environmentNotation());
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
