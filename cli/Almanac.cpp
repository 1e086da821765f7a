#include "cli/Almanac.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "cli/Cli.h"
#include "cli/InputText.h"
#include "cli/Threads.h"
#include "nav/Angles.h"
#include "nav/plan/PhenomenaTable.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace meridex::cli {

namespace {

constexpr const char* almanacName = "meridex almanac";

// The limits of --dut1 and --delta-t, seconds: far beyond any value of
// 1900–2100, so only a mistyped number is refused.
constexpr double largestSeconds = 1000.0;

// A number of seconds given to --dut1 or --delta-t.
bool secondsFrom(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  return first != last && ec == std::errc() && end == last && std::isfinite(value) &&
         std::fabs(value) <= largestSeconds;
}

// One day of the pages: the hourly values and the phenomena table.
struct PageDay {
  DailyPage page;
  PhenomenaTable phenomena;
};

// The days from `first` on: their pages (computeDailyPages, which shares
// the exact places of consecutive days), then each day's phenomena table,
// on as many threads as the affinity mask allows, in the order of the days.
std::vector<PageDay> computeDays(const UtcInstant& first, int count, const TimeScaleOverrides& overrides) {
  const int threads = usableProcessors();
  std::vector<DailyPage> pages = computeDailyPages(first, count, overrides, threads);
  std::vector<PageDay> days(pages.size());
  std::atomic<int> next{0};
  auto work = [&] {
    for (int d = next++; d < count; d = next++) {
      PageDay& day = days[static_cast<std::size_t>(d)];
      day.page = std::move(pages[static_cast<std::size_t>(d)]);
      if (day.page.status == AlmanacStatus::ok) day.phenomena = phenomenaTable(day.page);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < std::min(count, threads); ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  return days;
}

}  // namespace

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
  command.add_flag("--csv", a.csv, "with --date: the hourly values and the phenomena table as CSV");
  command.add_flag("--decimal", a.decimal, "angles in decimal degrees, not degrees and minutes");
  command.add_option("--dut1", a.dut1, "UT1 - UTC in seconds, in place of the built-in value")->type_name("S");
  command.add_option("--delta-t", a.deltaT, "Delta T = TT - UT1 in seconds, in place of the built-in value")
      ->type_name("S");
}

int runAlmanac(const CLI::App& command, const AlmanacArguments& a, std::ostream& out, std::ostream& err,
               const report::Notation& notation) {
  auto usage = [&](const std::string& message) {
    err << almanacName << ": " << message << '\n';
    return statusUsage;
  };
  const bool timeGiven = command.count("--time") > 0;
  const bool dateGiven = command.count("--date") > 0;
  if (!timeGiven && !dateGiven) return usage("--time or --date: expected one of them (meridex almanac --help)");
  if (timeGiven && dateGiven) return usage("--date: not with --time; expected one of them");
  if (a.csv && !dateGiven) return usage("--csv: only with --date (the hourly values of a day)");
  if (a.json && !timeGiven) return usage("--json: only with --time (the daily pages print as text or --csv)");
  if (a.json && a.decimal) return usage("--decimal: not with --json, which gives decimal degrees");
  const bool daysGiven = command.count("--days") > 0;
  if (daysGiven && !dateGiven) return usage("--days: only with --date (the daily pages of several days)");
  int dayCount = 1;
  if (daysGiven) {
    const char* first = a.days.data();
    const char* last = first + a.days.size();
    const auto [end, ec] = std::from_chars(first, last, dayCount);
    if (first == last || ec != std::errc() || end != last || dayCount < 1 || dayCount > mostAlmanacDays)
      return usage("--days: expected a whole number of days, 1 to " + std::to_string(mostAlmanacDays) + ", got " +
                   quotedInput(a.days));
  }
  const bool bodiesGiven = command.count("--body") > 0;
  if (bodiesGiven && !timeGiven) return usage("--body: only with --time (the daily pages hold every body)");
  if (bodiesGiven && a.bodies.empty())
    return usage("--body: expected almanac bodies or star numbers, as Sun,Kochab,38");

  TimeScaleOverrides overrides;
  if (command.count("--dut1") > 0) {
    double value = 0.0;
    if (!secondsFrom(a.dut1, value))
      return usage("--dut1: expected UT1 - UTC in seconds, -1000 to 1000, got " + quotedInput(a.dut1));
    overrides.dut1Seconds = value;
  }
  if (command.count("--delta-t") > 0) {
    double value = 0.0;
    if (!secondsFrom(a.deltaT, value))
      return usage("--delta-t: expected TT - UT1 in seconds, -1000 to 1000, got " + quotedInput(a.deltaT));
    overrides.deltaTSeconds = value;
  }

  std::vector<std::string> lines;
  if (timeGiven) {
    const ParsedTime t = parseUtcTime(a.time);
    if (t.status != TimeStatus::ok) return usage("--time: " + t.error + ", got " + quotedInput(a.time));
    std::vector<int> bodies;
    if (a.bodies.empty()) {
      for (int i = 0; i < bodyCount; ++i) bodies.push_back(i);
    }
    for (const std::string& name : a.bodies) {
      const BodyLookup found = findBody(name);
      if (found.status != BodyLookupStatus::found) {
        std::string nearest;
        for (const std::string& n : found.nearestNames) nearest += (nearest.empty() ? "" : ", ") + n;
        return usage("--body: expected an almanac body or star number (as Sun, Kochab, 38), got " +
                     quotedInput(name) + "; nearest: " + nearest);
      }
      bool listed = false;
      for (int b : bodies) listed = listed || b == found.bodyIndex;
      if (!listed) bodies.push_back(found.bodyIndex);
    }
    const TimeScales scales = timeScalesFor(t.utc, overrides);
    if (scales.status != TimeStatus::ok) return usage("--time: " + scales.error);
    const AlmanacInstant almanac(scales);
    if (a.json) {
      lines.push_back(report::instantJson(almanac, t.utc, bodies).dump(2));
    } else {
      lines = report::instantLines(almanac, t.utc, bodies, a.decimal, notation);
    }
  } else {
    const ParsedTime d = parseUtcDate(a.date);
    if (d.status != TimeStatus::ok) return usage("--date: " + d.error + ", got " + quotedInput(a.date));
    const std::vector<PageDay> days = computeDays(d.utc, dayCount, overrides);
    for (std::size_t i = 0; i < days.size(); ++i) {
      const PageDay& day = days[i];
      if (day.page.status == AlmanacStatus::ok && day.phenomena.status == PhenomenaStatus::ok) continue;
      const std::string error = day.page.status != AlmanacStatus::ok ? day.page.error : "outside the almanac's years";
      if (i == 0) return usage("--date: " + error);
      return usage("--days: day " + std::to_string(i + 1) + ", " + isoText(day.page.date).substr(0, 10) + ": " +
                   error);
    }
    if (a.csv) {
      // The hourly values of every day, a blank line, then the phenomena
      // table of every day: each table with its one header.
      for (std::size_t i = 0; i < days.size(); ++i) {
        for (std::string& line : report::dailyPageCsv(days[i].page, i == 0)) lines.push_back(std::move(line));
      }
      lines.emplace_back();
      lines.push_back(report::phenomenaCsvHeader());
      for (const PageDay& day : days) {
        for (std::string& line : report::phenomenaCsv(day.page.date, day.phenomena)) lines.push_back(std::move(line));
      }
    } else {
      for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0) lines.emplace_back();
        for (std::string& line : report::dailyPageLines(days[i].page, a.decimal, notation))
          lines.push_back(std::move(line));
        lines.emplace_back();
        for (std::string& line : report::phenomenaLines(days[i].phenomena, notation)) lines.push_back(std::move(line));
      }
    }
  }
  for (const std::string& line : lines) out << line << '\n';
  // What cannot be written is said where every subcommand ends.
  return statusOk;
}

}  // namespace meridex::cli
