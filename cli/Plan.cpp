/*
 * Turns the options of `meridex plan` into a request for the planning core, runs it and writes the
 * outcome as text, CSV or JSON, with an SVG plot of the sky on request. definePlan binds the
 * options and returns the closure that later calls runPlanCommand, which copies what was given
 * into PlanOptions, has buildPlanRequest check it and passes the request to computePassage. The
 * readers fill one shared PlanRequest in a fixed order, position, then track and limits, then
 * time, because the zone, the day's window and the passage are worked from the longitude, track
 * and day count already stored. The first error line ends the reading.
 */
#include "cli/Plan.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <memory>
#include <utility>

#include <CLI/CLI.hpp>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/InputText.h"
#include "cli/Numbers.h"
#include "cli/OutputFile.h"
#include "cli/Reduce.h"
#include "nav/Angles.h"
#include "nav/NamedAngle.h"
#include "nav/plan/AlmanacSky.h"
#include "nav/plan/PlanDay.h"
#include "plot/SkyPlot.h"
#include "report/JsonText.h"

namespace meridex::cli {

namespace {

// The help of --speed in definePlan writes this limit out as words, so the two have to change
// together.
constexpr double highestSpeedKnots = 60;
// Both ends are allowed. The error line in readZone spells out -12 and +14 itself and does not
// follow these constants.
constexpr double westmostZone = -12;
constexpr double eastmostZone = 14;

// An option's value as an error line shows it, escaped: "nothing" for a
// blank one, as the angle reader says it.
std::string gotText(std::string_view text) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return "nothing";
  return quotedInput(text);
}

// A parsed angle as signed decimal degrees: south and west negative.
double signedDegrees(const SignedAngle& a) { return meridex::signedDegrees(a.degrees, a.minutes, a.name); }

// Hours east of Greenwich without their sign: whole or decimal hours, or
// one or two digits of hours, a colon and two digits of minutes below 60.
std::optional<double> unsignedZoneHours(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon the text is a plain number. The caller has already taken one sign off, so a
  // plus here would be a second one and is ruled out.
  if (colon == std::string_view::npos) return numberIn(text, {.plusSign = false});
  const std::string_view h = text.substr(0, colon);
  const std::string_view m = text.substr(colon + 1);
  auto digits = [](std::string_view d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // With digits alone and at most two of them on each side, the conversions below can neither fail
  // nor overflow, which is why their results go unchecked. "5:3" and "5:030" are refused here.
  if (!digits(h) || h.size() > 2 || !digits(m) || m.size() != 2) return std::nullopt;
  int wholeHours = 0;
  int minutes = 0;
  std::from_chars(h.data(), h.data() + h.size(), wholeHours);
  std::from_chars(m.data(), m.data() + m.size(), minutes);
  if (minutes >= 60) return std::nullopt;
  // Dividing by 60.0 keeps the fraction that whole-number division would drop: "5:30" gives 5 +
  // 0.5 = 5.5.
  return wholeHours + minutes / 60.0;
}

// A zone's signed hours (-5, +5:30, 9.5) within the zones kept.
std::optional<double> signedZoneHours(std::string_view text) {
  double sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  // A bare sign leaves nothing to read, and a second sign, as in "+-5", is refused before the
  // number is looked at.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  const std::optional<double> hours = unsignedZoneHours(text);
  if (!hours) return std::nullopt;
  // Zero times -1 is negative zero, and adding 0.0 makes it plain zero, so no minus sign can show
  // up when the zone is printed.
  const double zone = *hours * sign + 0.0;  // "-0" is zone 0
  // The range is not symmetric, so it is tested after the sign is applied: 13 is kept, -13 is not.
  if (zone < westmostZone || zone > eastmostZone) return std::nullopt;
  return zone;
}

// The zone description the plan prints, read back: "ZD +5" (or "ZD+5")
// is zone -5, the description with its sign turned.
std::optional<double> describedZone(std::string_view rest) {
  // One blank after "ZD" is dropped, no more.
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // Keeps "ZD auto" and a doubled "ZD ZD +5" from being taken as descriptions.
  if (rest == "auto" || rest.rfind("ZD", 0) == 0) return std::nullopt;
  std::string zone(rest);
  if (!zone.empty() && (zone.front() == '+' || zone.front() == '-')) {
    // The sign is turned in the text, so that signedZoneHours does the reading and the range check
    // for both notations. "+5" becomes "-5", zone -5, and "-5:30" becomes "+5:30", zone 5.5. The
    // range applies to the turned value: "ZD -14" is zone 14 and passes, "ZD +13" is zone -13 and
    // fails.
    zone.front() = zone.front() == '+' ? '-' : '+';
  } else {
    // A description without a sign counts as positive, so "ZD 5" is zone -5 as well. An empty one
    // becomes a bare "-", which signedZoneHours refuses.
    zone.insert(0, "-");
  }
  const std::optional<double> hours = signedZoneHours(zone);
  if (!hours) return std::nullopt;
  return *hours + 0.0;
}

}  // namespace

Parsed<PlanZone> readZone(std::string_view text) {
  // The hours of an automatic zone are a placeholder; readWhen tests the flag and keeps the zone
  // it worked out from the longitude.
  if (text == "auto") return Parsed<PlanZone>::ok({true, 0});
  const std::optional<double> hours = text.rfind("ZD", 0) == 0 ? describedZone(text.substr(2)) : signedZoneHours(text);
  if (hours) return Parsed<PlanZone>::ok({false, *hours});
  return Parsed<PlanZone>::failed(
      "--zone: expected hours east of Greenwich, -12 to +14 (such as -5, +5:30 or 9.5), auto, or a zone "
      "description as ZD +5, got " +
      gotText(text));
}

namespace {

// Each reader fills its part of the request and returns the error line,
// empty when the options are good.

// --lat and --lon, the DR.
std::string readPosition(const PlanOptions& o, PlanRequest& r) {
  if (!o.lat) return "--lat: missing; expected the DR latitude, " + angleExamples(AngleKind::latitude);
  const Parsed<SignedAngle> lat = parseAngle(*o.lat, AngleKind::latitude);
  if (!lat) return "--lat: " + lat.error;
  if (!o.lon) return "--lon: missing; expected the DR longitude, " + angleExamples(AngleKind::longitude);
  const Parsed<SignedAngle> lon = parseAngle(*o.lon, AngleKind::longitude);
  if (!lon) return "--lon: " + lon.error;
  r.track.latitude = signedDegrees(*lat);
  r.track.longitude = signedDegrees(*lon);
  return {};
}

// The options that go together and those that do not.
std::string checkCombinations(const PlanOptions& o) {
  if (o.date && o.time) return "--time: not with --date (--time lists the bodies at one instant)";
  if (o.after && (o.date || o.time)) {
    return std::string("--after: not with ") + (o.date ? "--date" : "--time") +
           " (--after plans the 24 hours from that time)";
  }
  // Past this test exactly one of --date, --time and --after is given. readWhen relies on that:
  // when neither of the other two is set it goes to readDate, which dereferences the date without
  // a test of its own.
  if (!o.date && !o.time && !o.after) {
    return "--date: missing; expected the day to plan as YYYY-MM-DD (or --after T, or --time for one instant)";
  }
  // checkPassage quotes the text of --days in its errors, and it is reached from readDate alone,
  // so the pairing with --date matters there too.
  if (o.days && !o.date) return "--days: only with --date (one plan a day from that date)";
  if (o.drTime && o.time) return "--dr-time: not with --time, which lists the bodies at the DR at that instant";
  if (o.time && (o.course || o.speed)) {
    return std::string(o.course ? "--course" : "--speed") +
           ": not with --time, which lists the bodies at the DR at that instant";
  }
  // Either one alone is an error, and the line names the option that is absent, not the one that
  // was typed.
  if (o.course.has_value() != o.speed.has_value()) {
    return o.course ? "--speed: missing; --course needs the speed in knots"
                    : "--course: missing; --speed needs the true course in degrees";
  }
  return {};
}

// --course and --speed (both or neither, not with --time), --min and
// --max, --days; --precise.
std::string readTrackAndLimits(const PlanOptions& o, PlanRequest& r) {
  if (std::string error = checkCombinations(o); !error.empty()) return error;
  // A course reads back as the plan prints it, "090°".
  const NumberRules course{.degreeMark = true};
  // Each row ties an option's text to its range, its wording and the field of the request it
  // fills. The rows hold a reference into the options and a pointer into the request, so a good
  // value is stored directly.
  const struct {
    const std::optional<std::string>& text;
    const char* option;
    double lowest, highest;
    const char* what;
    NumberRules rules;
    double* value;
  } numbers[] = {
      {o.course, "--course", 0, 360, "the true course in degrees", course, &r.track.courseDegrees},
      {o.speed, "--speed", 0, highestSpeedKnots, "the speed in knots", {}, &r.track.speedKnots},
      {o.min, "--min", 0, 90, "the lowest altitude in degrees", {}, &r.limits.lowest},
      {o.max, "--max", 0, 90, "the highest altitude in degrees", {}, &r.limits.highest},
  };
  for (const auto& n : numbers) {
    // An option that was not given leaves the request's starting value as it is.
    if (!n.text) continue;
    const Parsed<double> v = readNumber(n.option, *n.text, n.lowest, n.highest, n.what, n.rules);
    if (!v) return v.error;
    *n.value = *v;
  }
  // 360 and 0 are the same course; storing one of them spares later code the second form.
  if (r.track.courseDegrees == 360) r.track.courseDegrees = 0;
  r.limits.starsInDaylight = o.starsInDaylight;
  if (o.precise) r.model = AlmanacModel::precise;
  if (o.days) {
    // A whole number from 1 to mostPlanDays is asked for, so the cast to int below has no fraction
    // to drop.
    const Parsed<double> days = readNumber("--days", *o.days, 1, mostPlanDays, "a whole number of days", {.whole = true});
    if (!days) return days.error;
    r.days = static_cast<int>(*days);
  }
  // Compared after both have been read, so a single option is held against the other's starting
  // value: with the highest at 70, --min 75 alone is refused. Equal limits are refused as well.
  // The line names --max if it was given, otherwise --min.
  if (r.limits.lowest >= r.limits.highest) {
    return std::string(o.max ? "--max" : "--min") + ": the lowest altitude (--min " +
           report::numberText(r.limits.lowest, 1) + ") must be below the highest (--max " +
           report::numberText(r.limits.highest, 1) + ")";
  }
  return {};
}

// A time option: its instant, or the error line naming it.
Parsed<Instant> readInstant(const char* option, const std::string& text) {
  // There are two ways to fail: the text does not parse as a time, or it parses but no Instant can
  // be made from it. Each brings its own reason, and both get the option's name and the typed
  // text.
  const ParsedTime t = parseUtcTime(text);
  if (t.status != TimeStatus::ok) return Parsed<Instant>::failed(std::string(option) + ": " + t.error + ", got " + gotText(text));
  const Instant at = Instant::at(t.utc);
  if (at.status() != TimeStatus::ok) {
    return Parsed<Instant>::failed(std::string(option) + ": " + at.error() + ", got " + gotText(text));
  }
  return Parsed<Instant>::ok(at);
}

// --dr-time: the DR given holds at that time, within two days of the
// start; the track is run back (or on) to the start. The window is found
// again from the DR at the start (a pole within the day).
std::string readDrTime(const PlanOptions& o, PlanRequest& r) {
  if (!o.drTime) return {};
  const Parsed<Instant> at = readInstant("--dr-time", *o.drTime);
  if (!at) return at.error;
  constexpr double mostHours = 48;
  // Needs r.start, so the callers set it first. The hours are positive when the DR's time is later
  // than the start.
  const double hours = secondsBetween(r.start, *at) / 3600;
  if (std::fabs(hours) > mostHours) {
    return "--dr-time: expected a time within 48 hours of the plan's start, " + isoText(r.start.utc) +
           ", got " + gotText(*o.drTime);
  }
  // The run has the opposite sign to the hours. With a start at 00:00, a DR for 06:00 and 10
  // knots, hours is 6 and the track is run -6 hours, 60 miles back along the course.
  const SailingRun run = positionAfter(r.track, -hours);
  if (run.status != DeadReckoningStatus::ok) {
    return "--dr-time: on this course the DR comes within 0.01\xC2\xB0 of a pole before it";
  }
  r.drTimeShown = true;
  r.drTime = *at;
  // The DR as typed has to be saved before the next two lines replace the track's position with
  // the one at the start.
  r.drGiven = {r.track.latitude, r.track.longitude};
  r.track.latitude = run.position.lat;
  r.track.longitude = run.position.lon;
  // The start has moved, so a check made from the typed DR no longer covers the day; the 24 hours
  // are tried again from the new position.
  if (positionAfter(r.track, 24).status != DeadReckoningStatus::ok) {
    return "--speed: on this course the DR comes within 0.01\xC2\xB0 of a pole within the day";
  }
  return {};
}

// --after: the 24 hours from it, within the almanac's years with the
// Moon's table a step either side.
std::string readAfter(const PlanOptions& o, PlanRequest& r) {
  const ParsedTime t = parseUtcTime(*o.after);
  if (t.status != TimeStatus::ok) return "--after: " + t.error + ", got " + gotText(*o.after);
  // The years are checked on the parsed time before readInstant makes an Instant of it, so a time
  // too near the edge gets this fuller explanation.
  if (hoursFromStatus(t.utc) == PlanDayStatus::outsideAlmanacYears) {
    return "--after: the 24 hours from it, with the hours either side the plan needs, run outside the "
           "almanac's years " +
           std::to_string(firstAlmanacYear) + " to " + std::to_string(lastAlmanacYear) + ", got " +
           gotText(*o.after);
  }
  const Parsed<Instant> start = readInstant("--after", *o.after);
  if (!start) return start.error;
  r.fromInstant = true;
  r.start = *start;
  r.daySeconds = 86400;
  // The start has to be stored by now, since readDrTime measures its 48 hours from it.
  return readDrTime(o, r);
}

// --days: the passage's last day within the almanac's years, its DR clear
// of the poles to the end.
std::string checkPassage(const PlanOptions& o, const PlanRequest& r) {
  // Works from the track as readDrTime left it, with the position at the start of the first day,
  // so it must run after that reader.
  const PlanDayStatus status = passageStatus(r.dateUtc, r.zoneHours, r.track, r.days);
  if (status == PlanDayStatus::outsideAlmanacYears) {
    return "--days: the passage's last day runs outside the almanac's years " + std::to_string(firstAlmanacYear) +
           " to " + std::to_string(lastAlmanacYear) + ", got " + gotText(*o.days);
  }
  if (status == PlanDayStatus::reachesPole) {
    return "--days: on this course the DR comes within 0.01\xC2\xB0 of a pole within the passage, got " +
           gotText(*o.days);
  }
  return {};
}

// --date: the day's window from the core, the DR at its time, a passage.
std::string readDate(const PlanOptions& o, PlanRequest& r) {
  const ParsedTime d = parseUtcDate(*o.date);
  if (d.status != TimeStatus::ok) return "--date: " + d.error + ", got " + gotText(*o.date);
  // YYYY-MM-DD is ten characters, and the text has already passed parseUtcDate, so this keeps the
  // date part as typed.
  r.date = o.date->substr(0, 10);
  r.dateUtc = d.utc;
  const PlanWindow window = planWindow(d.utc, r.zoneHours, r.track);
  switch (window.status) {
    case PlanDayStatus::ok: break;
    case PlanDayStatus::outsideAlmanacYears:
      return "--date: the day in " + report::zoneDescriptionText(r.zoneHours) +
             ", with the hours either side the plan needs, runs outside the almanac's years " +
             std::to_string(firstAlmanacYear) + " to " + std::to_string(lastAlmanacYear) + ", got " +
             gotText(*o.date);
    case PlanDayStatus::reachesPole:
      return "--speed: on this course the DR comes within 0.01\xC2\xB0 of a pole within the day";
  }
  r.start = window.start;
  r.daySeconds = window.daySeconds;
  const std::string drError = readDrTime(o, r);
  // A single day has been covered by planWindow and readDrTime; the passage check is for the days
  // beyond it.
  if (!drError.empty() || r.days == 1) return drError;
  return checkPassage(o, r);
}

// --zone (or the zone of the DR), then --time, --after or --date.
std::string readWhen(const PlanOptions& o, PlanRequest& r) {
  // Every time in UT and in zone time, the zone of the DR's longitude
  // unless --zone names another.
  r.zoneHours = zoneOfLongitude(r.track.longitude);
  r.zoneShown = true;
  if (o.zone) {
    const Parsed<PlanZone> z = readZone(*o.zone);
    if (!z) return z.error;
    // With auto, the zone of the longitude set above stays in force.
    if (!z->automatic) r.zoneHours = z->hours;
  }
  // An instant has no day window, so this path ends without the DR time, pole or passage checks;
  // checkCombinations has already refused the options that would need them.
  if (o.time) {
    const Parsed<Instant> at = readInstant("--time", *o.time);
    if (!at) return at.error;
    r.atInstant = true;
    r.start = *at;
    return {};
  }
  if (o.after) return readAfter(o, r);
  return readDate(o, r);
}

}  // namespace

Parsed<PlanRequest> buildPlanRequest(const PlanOptions& o) {
  PlanRequest request;
  for (auto read : {readPosition, readTrackAndLimits, readWhen}) {
    std::string error = read(o, request);
    // A request that was only partly filled is dropped here and does not reach the caller.
    if (!error.empty()) return Parsed<PlanRequest>::failed(std::move(error));
  }
  return Parsed<PlanRequest>::ok(std::move(request));
}

}  // namespace meridex::cli


namespace meridex::cli {

namespace {

// CLI11 writes the parsed texts into these members, so the object must stay at one address from
// definePlan until the command has run. An empty string here may mean absent or given as empty;
// given() tells them apart.
struct PlanArguments {
  std::string lat, lon, date, time, course, speed, zone, min, max, after, drTime, days, svg;
  bool json = false;
  bool csv = false;
  bool starsInDaylight = false;
  bool precise = false;
};

std::optional<std::string> given(const CLI::App& app, const char* name, const std::string& value) {
  // The count, not the text, decides: --date "" is passed on as an empty text and gets an error
  // from its reader instead of passing for a missing option. CLI11 throws on a name it does not
  // know, so the names here must match those in definePlan.
  if (app.count(name) == 0) return std::nullopt;
  return value;
}

// The list the sky plot draws: the instant's, or the evening twilight's
// of the (first) day, else the morning's; null when there is none.
const SkyList* plottedList(const PlanResult& result, std::string& which) {
  // The pointer returned leads into `result`, which must outlive it. `which` is set only when a
  // list is returned, and its words go on to the plot's title texts.
  if (result.request.atInstant) {
    which = "instant";
    return &result.instant;
  }
  for (const Twilight* t : {&result.plan.evening, &result.plan.morning}) {
    if (!t->found) continue;
    which = t->kind == TwilightKind::evening ? "evening" : "morning";
    return &t->sky;
  }
  return nullptr;
}

SkyMarkKind markKind(SkyBodyKind kind) {
  // There is no default case, so compilers that check enum switches can point at a kind added
  // later. The return below covers a value outside the list.
  switch (kind) {
    case SkyBodyKind::star: return SkyMarkKind::star;
    case SkyBodyKind::planet:
    case SkyBodyKind::daytimePlanet: return SkyMarkKind::planet;
    case SkyBodyKind::sun: return SkyMarkKind::sun;
    case SkyBodyKind::moon: return SkyMarkKind::moon;
  }
  return SkyMarkKind::star;
}

// The plot of a list: every body of it, the best four marked (the best
// three where there is no set of four).
std::string skyPlotOf(const PlanResult& result, const SkyList& list, const std::string& which,
                      const report::Notation& notation) {
  std::vector<SkyMark> marks;
  const BodySet& best = list.best4.found ? list.best4 : list.best3;
  for (std::size_t i = 0; i < list.bodies.size(); ++i) {
    const SkyBody& b = list.bodies[i];
    bool inBest = false;
    // The members of a set are positions in list.bodies, so the index is compared and not the
    // name.
    for (std::size_t m : best.members) inBest = inBest || m == i;
    marks.push_back({b.name, markKind(b.kind), b.hc, b.zn, b.magnitude, inBest});
  }
  const report::SkyPlotWords words = report::skyPlotWords(result, list, which, notation);
  return skyPlotSvg(marks, {words.title, words.subtitle});
}

// Returns the exit status. Usage errors are reported before anything goes to io.out. The plan is
// printed before the plot is attempted, so a failed --svg still leaves the whole plan on the
// output, with statusBadInput as the result.
int runPlanCommand(const CLI::App& command, const PlanArguments& a, CommandStreams& io) {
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
  o.after = given(command, "--after", a.after);
  o.drTime = given(command, "--dr-time", a.drTime);
  o.days = given(command, "--days", a.days);
  o.starsInDaylight = a.starsInDaylight;
  o.precise = a.precise;
  if (a.json && a.csv) {
    io.err << "meridex plan: --csv: not with --json\n";
    return statusUsage;
  }
  const Parsed<PlanRequest> build = buildPlanRequest(o);
  if (!build) {
    io.err << "meridex plan: " << build.error << '\n';
    return statusUsage;
  }
  // One result a day, in one vector even for a single day or an instant; the uses of days.front()
  // below count on it not being empty.
  const std::vector<PlanResult> days = computePassage(*build);
  if (a.json) {
    // The shape depends on the days asked for: a single day is written as planJson gives it,
    // several go through passageJson together.
    if (build->days > 1) {
      io.out << report::jsonText(report::passageJson(days), 2) << '\n';
    } else {
      io.out << report::jsonText(planJson(days.front()), 2) << '\n';
    }
  } else if (a.csv) {
    for (const std::string& line : report::planCsv(days)) io.out << line << '\n';
  } else {
    for (std::size_t k = 0; k < days.size(); ++k) {
      // The blank line goes between days, so there is none before the first or after the last.
      if (k > 0) io.out << '\n';
      for (const std::string& line : planLines(days[k], io.notation)) io.out << line << '\n';
    }
  }
  if (command.count("--svg") > 0) {
    std::string which;
    // With --days the plot shows the first day alone.
    const SkyList* list = plottedList(days.front(), which);
    if (list == nullptr) {
      io.err << "meridex plan: --svg: no twilight list this day to draw\n";
      return statusBadInput;
    }
    const std::string error = writeOutputFile(a.svg, skyPlotOf(days.front(), *list, which, io.notation));
    if (!error.empty()) {
      io.err << "meridex plan: --svg: cannot write " << quotedInput(a.svg, fileNameCharacters) << ": " << error
             << "\n";
      return statusBadInput;
    }
  }
  // What cannot be written is said where every subcommand ends.
  return statusOk;
}

}  // namespace

// CLI11 fills the shared arguments when it parses, after this function has returned, so the
// closure holds a share of them to keep them alive. The subcommand is captured by reference and
// must outlive the closure.
CommandRun definePlan(CLI::App& plan) {
  auto a = std::make_shared<PlanArguments>();
  // Values are bound as text, so CLI11 converts nothing and a malformed one reaches
  // buildPlanRequest, which words the error.
  plan.add_option("--lat", a->lat, "DR latitude, e.g. \"41 30 N\"")->type_name("ANGLE");
  plan.add_option("--lon", a->lon, "DR longitude, e.g. \"70 40 W\"")->type_name("ANGLE");
  plan.add_option("--date", a->date, "the day to plan, YYYY-MM-DD (in zone time)")->type_name("DATE");
  plan.add_option("--after", a->after, "plan the 24 hours from this time instead, e.g. 2026-12-24T21:00-05:00")
      ->type_name("TIME");
  plan.add_option("--time", a->time, "list the bodies at this instant instead, e.g. 2026-12-24T22:00:00Z")
      ->type_name("TIME");
  plan.add_option("--course", a->course, "true course in degrees, with --speed: the DR moves through the day")
      ->type_name("DEGREES");
  plan.add_option("--speed", a->speed, "speed in knots, 0 to 60, with --course")->type_name("KNOTS");
  plan.add_option("--dr-time", a->drTime, "the time the DR holds (default: the start of the day)")
      ->type_name("TIME");
  // The 366 is help text; the limit enforced is mostPlanDays.
  plan.add_option("--days", a->days, "plan this many days from --date, 1 to 366, along the course")
      ->type_name("N");
  plan.add_option("--zone", a->zone, "zone time = UT + HOURS (e.g. -5, +5:30), or auto for the DR's")
      ->type_name("HOURS|auto");
  // The defaults 15 and 70 are stated here as words. The values used are those the request's
  // limits start with.
  plan.add_option("--min", a->min, "lowest altitude of a listed body, degrees (default 15)")->type_name("DEGREES");
  plan.add_option("--max", a->max, "highest altitude of a listed body, degrees (default 70)")->type_name("DEGREES");
  plan.add_flag("--stars-in-daylight", a->starsInDaylight, "list the stars, Mars and Saturn while the Sun is up");
  plan.add_flag("--precise", a->precise, preciseHelp);
  plan.add_option("--svg", a->svg, "also draw the twilight sky (the evening's with --date) as SVG")
      ->type_name("FILE");
  plan.add_flag("--csv", a->csv, "one row per event and per listed body, for a spreadsheet");
  plan.add_flag("--json", a->json, "every value as JSON (one object a day with --days)");
  return [a, &plan](CommandStreams& io) { return runPlanCommand(plan, *a, io); };
}

}  // namespace meridex::cli
