/*
 * Checks the options of the almanac command, computes either the bodies at one instant or the
 * pages of a run of days, and prints the result. Control passes from runAlmanac through the option
 * checks to instantOutput or pagesOutput, which return finished lines or one error message.
 * Nothing reaches the output stream until every line is ready, so a refused value leaves it empty.
 * The pages are made and formatted day by day on worker threads, then joined in date order on the
 * calling thread.
 */
#include "cli/Almanac.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/InputText.h"
#include "cli/Numbers.h"
#include "cli/Parsed.h"
#include "cli/Threads.h"
#include "nav/plan/PhenomenaTable.h"
#include "report/JsonText.h"

namespace meridex::cli {

namespace {

constexpr const char* almanacName = "meridex almanac";

// The limits of --dut1 and --delta-t, seconds: far beyond any value of
// 1900–2100, so only a mistyped number is refused.
constexpr double largestSeconds = 1000.0;

// One day of the pages: the hourly values, the phenomena table, and the
// day's lines as they will be printed (text, or the CSV's three tables).
struct PageDay {
  DailyPage page;
  PhenomenaTable phenomena;
  // For text, the page, an empty line and the phenomena; for CSV, only the hourly rows. The two
  // vectors below stay empty for text.
  std::vector<std::string> lines;
  std::vector<std::string> phenomenaRows;
  std::vector<std::string> starRows;
};

// How the pages are written.
struct PageForm {
  bool csv = false;
  bool decimal = false;
  // Must be set before a text page is finished, since finishDay dereferences it; the CSV branch
  // does not read it.
  const report::Notation* notation = nullptr;
};

// A day's phenomena table and its lines, on the thread that made its page.
void finishDay(int d, DailyPage& page, const PageForm& form, PageDay& day) {
  // Moved first because everything after reads day.page, and pagesOutput takes the status and
  // error from it when the day fails.
  day.page = std::move(page);
  if (day.page.status != AlmanacStatus::ok) return;
  day.phenomena = phenomenaTable(day.page);
  if (day.phenomena.status != PhenomenaStatus::ok) return;
  if (form.csv) {
    // Only day 0 asks for the header, so the days joined one after another form a single table.
    day.lines = report::dailyPageCsv(day.page, d == 0);
    day.phenomenaRows = report::phenomenaCsv(day.page.date, day.phenomena);
    day.starRows = report::starsCsv(day.page);
    return;
  }
  day.lines = report::dailyPageLines(day.page, form.decimal, *form.notation);
  day.lines.emplace_back();
  for (std::string& line : report::phenomenaLines(day.phenomena, *form.notation)) day.lines.push_back(std::move(line));
}

// The days from `first` on, each finished as its page is made
// (computeDailyPages: the days on as many threads as the affinity mask
// allows), in the order of the days.
std::vector<PageDay> computeDays(const UtcInstant& first, int count, const TimeScaleOverrides& overrides,
                                 AlmanacModel model, const PageForm& form) {
  // Made at full size before the work starts: each call then writes only the element of its own
  // day, so the threads need no lock, and a day that finishes early still lands in its place.
  // Growing the vector from the callback would break this.
  std::vector<PageDay> days(static_cast<std::size_t>(count));
  computeDailyPages(first, count, overrides, usableProcessors(), model, [&](int d, DailyPage& page) {
    finishDay(d, page, form, days[static_cast<std::size_t>(d)]);
  });
  return days;
}

// The options that go together: one line for the first that does not.
std::string combinationError(const CLI::App& command, const AlmanacArguments& a) {
  // Asks whether the option was given, not whether its text is empty, so an empty value is still
  // passed on and judged by its own parser.
  const bool timeGiven = command.count("--time") > 0;
  const bool dateGiven = command.count("--date") > 0;
  // These two checks come first: past them exactly one of --time and --date is given, which the
  // later checks and runAlmanac's choice of output rely on.
  if (!timeGiven && !dateGiven) return "--time or --date: expected one of them (meridex almanac --help)";
  if (timeGiven && dateGiven) return "--date: not with --time; expected one of them";
  if (a.csv && !dateGiven) return "--csv: only with --date (the hourly values of a day)";
  if (a.json && !timeGiven) return "--json: only with --time (the daily pages print as text or --csv)";
  if (a.json && a.decimal) return "--decimal: not with --json, which gives decimal degrees";
  if (command.count("--days") > 0 && !dateGiven) return "--days: only with --date (the daily pages of several days)";
  const bool bodiesGiven = command.count("--body") > 0;
  if (bodiesGiven && !timeGiven) return "--body: only with --time (the daily pages hold every body)";
  // An empty list would otherwise pass for no --body at all, and bodiesFrom would return every
  // body.
  if (bodiesGiven && a.bodies.empty()) return "--body: expected almanac bodies or star numbers, as Sun,Kochab,38";
  return {};
}

// --dut1 and --delta-t, where given.
Parsed<TimeScaleOverrides> overridesFrom(const CLI::App& command, const AlmanacArguments& a) {
  // An option not given leaves its field as constructed, so only a value the user typed replaces a
  // built-in one.
  TimeScaleOverrides overrides;
  if (command.count("--dut1") > 0) {
    const Parsed<double> dut1 = readNumber("--dut1", a.dut1, -largestSeconds, largestSeconds, "UT1 - UTC in seconds");
    if (!dut1) return Parsed<TimeScaleOverrides>::failed(dut1.error);
    overrides.dut1Seconds = *dut1;
  }
  if (command.count("--delta-t") > 0) {
    const Parsed<double> deltaT =
        readNumber("--delta-t", a.deltaT, -largestSeconds, largestSeconds, "TT - UT1 in seconds");
    if (!deltaT) return Parsed<TimeScaleOverrides>::failed(deltaT.error);
    overrides.deltaTSeconds = *deltaT;
  }
  return Parsed<TimeScaleOverrides>::ok(overrides);
}

// The bodies of --body, in the order given, each once; every body when
// none is named.
Parsed<std::vector<int>> bodiesFrom(const AlmanacArguments& a) {
  std::vector<int> bodies;
  if (a.bodies.empty()) {
    for (int i = 0; i < bodyCount; ++i) bodies.push_back(i);
  }
  for (const std::string& name : a.bodies) {
    const BodyLookup found = findBody(name);
    if (found.status != BodyLookupStatus::found) {
      std::string nearest;
      // The separator goes before every name but the first, giving "A, B, C".
      for (const std::string& n : found.nearestNames) nearest += (nearest.empty() ? "" : ", ") + n;
      return Parsed<std::vector<int>>::failed(
          "--body: expected an almanac body or star number (as Sun, Kochab, 38), got " + quotedInput(name) +
          "; nearest: " + nearest);
    }
    // Compared by index, not by text, so two spellings that findBody resolves to one body are
    // listed once, at the place of the first. The search is linear, which is enough for a list
    // typed by hand.
    if (std::find(bodies.begin(), bodies.end(), found.bodyIndex) == bodies.end()) bodies.push_back(found.bodyIndex);
  }
  return Parsed<std::vector<int>>::ok(bodies);
}

// The lines of --time: the bodies at the instant, text or JSON.
Parsed<std::vector<std::string>> instantOutput(const AlmanacArguments& a, const TimeScaleOverrides& overrides,
                                               AlmanacModel model, const report::Notation& notation) {
  using Lines = Parsed<std::vector<std::string>>;
  // The time's text is judged first, then the bodies, then the time scales; the first failure is
  // the one reported.
  const ParsedTime t = parseUtcTime(a.time);
  if (t.status != TimeStatus::ok) return Lines::failed("--time: " + t.error + ", got " + quotedInput(a.time));
  const Parsed<std::vector<int>> bodies = bodiesFrom(a);
  if (!bodies) return Lines::failed(bodies.error);
  const TimeScales scales = timeScalesFor(t.utc, overrides);
  if (scales.status != TimeStatus::ok) return Lines::failed("--time: " + scales.error);
  const AlmanacInstant almanac(scales, model);
  if (a.json) return Lines::ok({report::jsonText(report::instantJson(almanac, t.utc, *bodies), 2)});
  return Lines::ok(report::instantLines(almanac, t.utc, *bodies, a.decimal, notation));
}

// The lines of --date: the pages of the days as text, or the CSV's hourly
// values of every day, then after a blank line the phenomena tables, then
// the stars, each table with its one header.
Parsed<std::vector<std::string>> pagesOutput(const AlmanacArguments& a, int dayCount,
                                             const TimeScaleOverrides& overrides, AlmanacModel model,
                                             const report::Notation& notation) {
  using Lines = Parsed<std::vector<std::string>>;
  const ParsedTime d = parseUtcDate(a.date);
  if (d.status != TimeStatus::ok) return Lines::failed("--date: " + d.error + ", got " + quotedInput(a.date));
  const PageForm form{a.csv, a.decimal, &notation};
  // Every day is computed before the first is checked, so a failure on a late day still costs the
  // whole run but prints no partial pages.
  std::vector<PageDay> days = computeDays(d.utc, dayCount, overrides, model, form);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const PageDay& day = days[i];
    if (day.page.status == AlmanacStatus::ok && day.phenomena.status == PhenomenaStatus::ok) continue;
    const std::string error = day.page.status != AlmanacStatus::ok ? day.page.error : "outside the almanac's years";
    // A failure on the first day is blamed on --date; a later one on --days, because the start
    // date itself was accepted. For i = 2 the message says "day 3" and the first ten characters of
    // the ISO text, the date without its time.
    if (i == 0) return Lines::failed("--date: " + error);
    return Lines::failed("--days: day " + std::to_string(i + 1) + ", " + isoText(day.page.date).substr(0, 10) +
                         ": " + error);
  }
  std::vector<std::string> lines;
  // Moves the strings out and leaves the source's lines hollow, so each vector may be appended
  // only once.
  auto append = [&lines](std::vector<std::string>& more) {
    for (std::string& line : more) lines.push_back(std::move(line));
  };
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Text pages are set apart by an empty line; CSV rows run on, since an empty line there marks
    // the start of the next table.
    if (i > 0 && !a.csv) lines.emplace_back();
    append(days[i].lines);
  }
  if (a.csv) {
    lines.emplace_back();
    lines.push_back(report::phenomenaCsvHeader());
    for (PageDay& day : days) append(day.phenomenaRows);
    lines.emplace_back();
    lines.push_back(report::starsCsvHeader());
    for (PageDay& day : days) append(day.starRows);
  }
  return Lines::ok(std::move(lines));
}

}  // namespace

// CLI11 keeps references to the fields of `a` and fills them when it parses, so `a` must outlive
// the command. Numbers are bound as strings so that runAlmanac can word the errors itself.
void addAlmanacOptions(CLI::App& command, AlmanacArguments& a) {
  command.add_option("--time", a.time, "the instant, ISO 8601 with its zone, e.g. 2026-12-24T15:32:10Z")
      ->type_name("TIME");
  command.add_option("--date", a.date, "print the daily pages of this UTC date, e.g. 2026-12-24")->type_name("DATE");
  command.add_option("--body", a.bodies, "only these bodies (with --time): names or star numbers, e.g. Sun,Kochab,38")
      ->type_name("NAME[,NAME...]")
      ->delimiter(',');
  command.add_option("--days", a.days, "with --date: the pages of this many days from it, 1 to 366 (3: the book's page)")
      ->type_name("N");
  command.add_flag("--json", a.json, "with --time: one JSON object with every value");
  command.add_flag("--csv", a.csv, "with --date: the hourly values, the phenomena table and the stars as CSV");
  command.add_flag("--decimal", a.decimal, "angles in decimal degrees, not degrees and minutes");
  command.add_flag("--precise", a.precise, preciseHelp);
  command.add_option("--dut1", a.dut1, "UT1 - UTC in seconds, in place of the built-in value")->type_name("S");
  command.add_option("--delta-t", a.deltaT, "Delta T = TT - UT1 in seconds, in place of the built-in value")
      ->type_name("S");
}

int runAlmanac(const CLI::App& command, const AlmanacArguments& a, std::ostream& out, std::ostream& err,
               const report::Notation& notation) {
  // Returns the status as well as printing the line, so each check can end the run with `return
  // usage(...)`.
  auto usage = [&](const std::string& message) {
    err << almanacName << ": " << message << '\n';
    return statusUsage;
  };
  if (const std::string error = combinationError(command, a); !error.empty()) return usage(error);
  int dayCount = 1;
  if (command.count("--days") > 0) {
    const Parsed<double> days = readNumber("--days", a.days, 1, mostAlmanacDays, "a whole number of days",
                                           {.plusSign = false, .whole = true});
    if (!days) return usage(days.error);
    // The cast loses nothing: the reader was asked for a whole number from 1 to 366.
    dayCount = static_cast<int>(*days);
  }
  const Parsed<TimeScaleOverrides> overrides = overridesFrom(command, a);
  if (!overrides) return usage(overrides.error);
  const AlmanacModel model = a.precise ? AlmanacModel::precise : AlmanacModel::navigational;
  // Testing --time alone is enough, as combinationError has already refused both and neither.
  const Parsed<std::vector<std::string>> lines = command.count("--time") > 0
                                                     ? instantOutput(a, *overrides, model, notation)
                                                     : pagesOutput(a, dayCount, *overrides, model, notation);
  if (!lines) return usage(lines.error);
  for (const std::string& line : *lines) out << line << '\n';
  // What cannot be written is said where every subcommand ends.
  return statusOk;
}

}  // namespace meridex::cli
