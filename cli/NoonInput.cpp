/*
 * Turns the option texts of a noon or Polaris sight into typed requests, stopping at the first
 * refused value with a one-line error. One option table feeds the command line, the words of a
 * file line and the merging of the two. The sight's own values go through buildSightRequest first;
 * the zone, the run, the passage window and the times of noon follow, as the window needs the zone
 * and the noon times need the sight's watch error. For a log, the words of a line become a fresh
 * entry, merged over the command line's and handed to the caller's work function.
 */
#include "cli/NoonInput.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <cstdio>

#include "cli/AngleText.h"
#include "cli/FileLines.h"
#include "cli/Cli.h"
#include "cli/InputText.h"
#include "cli/LineOptions.h"
#include "cli/Numbers.h"
#include "cli/Reduce.h"
#include "cli/Sight.h"
#include "nav/almanac/Bodies.h"
#include "nav/plan/PlanDay.h"
#include "nav/sight/SightEntry.h"
#include "nav/time/WatchTime.h"

namespace meridex::cli {

namespace {

// The limit is inclusive: 60 is accepted by readRun, 60.5 is refused.
constexpr double highestSpeedKnots = 60;
// Equal altitudes are taken within this of each other, hours.
constexpr double longestEqualAltitudesHours = 12;

// A row added here reaches the command line, the file lines and mergedEntry together, but has no
// effect until a reader below uses its field. The last value decides whether a Polaris file line
// may give the option.
const NoonOption noonOptionList[] = {
    {"--body", &NoonEntry::body, "NAME", "the body (default the Sun): Moon, a planet, or a star", false},
    {"--hs", &NoonEntry::hs, "ANGLE", "sextant altitude at --time, e.g. \"49 55.6\"", true},
    {"--limb", &NoonEntry::limb, "lower|upper|centre", "limb of the Sun or Moon (default lower)", false},
    {"--ie", &NoonEntry::ie, "MINUTES", "index error, on the arc positive", true},
    {"--height", &NoonEntry::height, "METRES", "height of eye in metres, or feet as 8ft (default 0)", true},
    {"--horizon", &NoonEntry::horizon, "natural|artificial", "the sea horizon (default) or an artificial horizon",
     true},
    {"--temperature", &NoonEntry::temperature, "CELSIUS", "air temperature (default 10)", true},
    {"--pressure", &NoonEntry::pressure, "MILLIBARS", "air pressure (default 1010)", true},
    {"--time", &NoonEntry::time, "ISO8601", "time of the sight with its zone, e.g. 2026-12-24T15:32:10Z", true},
    {"--watch-error", &NoonEntry::watchError, "SECONDS", "watch error, watch fast positive", true},
    {"--dut1", &NoonEntry::dut1, "SECONDS", "UT1 - UTC in place of the built-in", true},
    {"--delta-t", &NoonEntry::deltaT, "SECONDS", "TT - UT1 in place of the built-in", true},
    {"--date", &NoonEntry::date, "YYYY-MM-DD", "the zone date whose meridian passage is predicted", false},
    {"--dr-time", &NoonEntry::drTime, "ISO8601", "when the DR holds (default the start of --date, or --time)",
     false},
    {"--course", &NoonEntry::course, "DEGREES", "true course of the run (with --speed)", false},
    {"--speed", &NoonEntry::speed, "KNOTS", "speed of the run (with --course)", false},
    {"--zone", &NoonEntry::zone, "N|auto", "zone description, +2 for 28 W (default: of the DR's longitude)", false},
    {"--lan-time", &NoonEntry::lanTime, "ISO8601", "observed time of the greatest altitude: the longitude", false},
    {"--equal-altitudes", &NoonEntry::equalAltitudes, "T1,T2", "times of equal altitudes before and after noon",
     false},
    {"--lat", &NoonEntry::lat, "ANGLE", "DR latitude, e.g. \"18 15 N\"", true},
    {"--lon", &NoonEntry::lon, "ANGLE", "DR longitude, e.g. \"68 14 W\"", true},
};


// Gives the time as written, without the watch error; a caller that reads a watch time must apply
// utcOfWatch itself.
Parsed<UtcInstant> readTime(const char* option, const std::string& text) {
  const ParsedTime t = parseUtcTime(text);
  if (t.status != TimeStatus::ok) {
    return Parsed<UtcInstant>::failed(std::string(option) + ": " + t.error + ", got " + quotedInput(text));
  }
  return Parsed<UtcInstant>::ok(t.utc);
}

// The sight's options as `meridex sight` reads them, with the body and
// the altitude put in where the noon form does without them.
struct SightPart {
  SightRequest request;
  GeoPoint dr;
};

// The time comes as its own argument, not from the entry, because a noon request made from --date
// alone has to supply one.
Parsed<SightPart> readSightPart(const NoonEntry& e, const std::string& body, const std::optional<std::string>& time) {
  SightEntryOptions o;
  o.body = body;
  // Without --hs the sextant's settings are still read (for the Hs to
  // expect): an altitude stands in for it.
  o.hs = e.hs ? *e.hs : std::string("45");
  o.limb = e.limb;
  o.ie = e.ie;
  o.height = e.height;
  o.horizon = e.horizon;
  o.temperature = e.temperature;
  o.pressure = e.pressure;
  o.time = time;
  o.watchError = e.watchError;
  o.dut1 = e.dut1;
  o.deltaT = e.deltaT;
  o.lat = e.lat;
  o.lon = e.lon;
  const Parsed<SightRequest> build = buildSightRequest(o, SettingOptions{});
  if (!build) return Parsed<SightPart>::failed(build.error);
  return Parsed<SightPart>::ok({*build, build->dr});
}

// The zone date, when the passage is predicted for a day (nothing when
// the sight's --time is the instant).
Parsed<std::optional<UtcInstant>> readDay(const NoonEntry& e) {
  using Result = Parsed<std::optional<UtcInstant>>;
  // These two checks leave exactly one of --date and --time set, which readNoonRequest relies on
  // when it dereferences the date.
  if (e.date && e.time) return Result::failed("--date, --time: give the zone date or the time of the sight, not both");
  if (!e.date && !e.time) {
    return Result::failed("--date: missing; expected the zone date, as 2026-12-24 (or --time, an instant)");
  }
  // An empty day in a successful result means that --time is the instant; it is not a failure.
  std::optional<UtcInstant> day;
  if (e.date) {
    const ParsedTime date = parseUtcDate(*e.date);
    if (date.status != TimeStatus::ok) return Result::failed("--date: " + date.error + ", got " + quotedInput(*e.date));
    day = date.utc;
  }
  // Reached with --hs beside --date: the date only says which passage to predict, not when the
  // altitude was taken.
  if (e.hs && !e.time) return Result::failed("--hs: needs --time, the time of the sight");
  return Result::ok(day);
}

// The zone description: --zone ("+2" as the form writes it reads back),
// or that of the DR's longitude.
Parsed<int> readZone(const NoonEntry& e, const GeoPoint& dr) {
  // Leaving --zone out and writing "auto" give the same result, the zone of the DR's longitude.
  if (!e.zone || withoutBlanks(*e.zone) == "auto") {
    return Parsed<int>::ok(static_cast<int>(zoneDescriptionOf(zoneOfLongitude(dr.lon))));
  }
  // Whole numbers alone pass, so the cast below loses nothing: "+2", " 2 " and "2.0" give 2, while
  // "2.5" and "13" are refused.
  const Parsed<double> z = readNumber("--zone", *e.zone, -12, 12, "the zone description in whole hours, or auto",
                                      {.plusSign = true, .blanksAround = true, .whole = true});
  if (!z) return Parsed<int>::failed(z.error);
  return Parsed<int>::ok(static_cast<int>(*z));
}

// The run of the DR: --course and --speed together, or neither.
Parsed<DrTrack> readRun(const NoonEntry& e, const GeoPoint& dr) {
  using Result = Parsed<DrTrack>;
  // True when just one of the two is given, and the message names the other: --course alone
  // reports --speed as missing.
  if (e.course.has_value() != e.speed.has_value()) {
    return Result::failed(std::string(e.course ? "--speed" : "--course") +
                          ": missing; the run needs both --course and --speed");
  }
  DrTrack track;
  track.at = dr;
  // Without a run the track keeps its default course and speed. Its fixTime is not set here in
  // either case; readNoonRequest fills it in afterwards.
  if (!e.course) return Result::ok(track);
  // A leading '+' is refused for both values. A '-' is still read as a sign, so "-5" fails on the
  // lower limit of 0 instead.
  constexpr NumberRules plain{.plusSign = false};
  const Parsed<double> c = readNumber("--course", *e.course, 0, 360, "the true course in degrees", plain);
  if (!c) return Result::failed(c.error);
  const Parsed<double> v = readNumber("--speed", *e.speed, 0, highestSpeedKnots, "the speed in knots", plain);
  if (!v) return Result::failed(v.error);
  track.course = *c;
  track.speedKnots = *v;
  return Result::ok(track);
}

// The observed times of noon, off the watch error as the sight's time is:
// the time of the greatest altitude, or two of equal altitudes.
Parsed<NoonRequest> withNoonTimes(NoonRequest r, const NoonEntry& e, double watchErrorSeconds) {
  using Result = Parsed<NoonRequest>;
  // The two options are alternatives; with neither given the request passes through unchanged.
  if (e.lanTime && e.equalAltitudes) {
    return Result::failed("--lan-time, --equal-altitudes: give the time of the greatest altitude or the equal "
                          "altitudes, not both");
  }
  if (e.lanTime) {
    const Parsed<UtcInstant> t = readTime("--lan-time", *e.lanTime);
    if (!t) return Result::failed(t.error);
    r.lanTime = utcOfWatch(*t, watchErrorSeconds);
  }
  if (e.equalAltitudes) {
    const std::string& text = *e.equalAltitudes;
    // The text is split at the first comma, so whatever follows it, further commas included, goes
    // to the parser as the second time.
    const std::size_t comma = text.find(',');
    const std::string expected =
        "--equal-altitudes: expected two times T1,T2 with their zone, the second later, within 12 hours, got " +
        quotedInput(text);
    if (comma == std::string::npos) return Result::failed(expected);
    const ParsedTime t1 = parseUtcTime(text.substr(0, comma));
    const ParsedTime t2 = parseUtcTime(text.substr(comma + 1));
    if (t1.status != TimeStatus::ok || t2.status != TimeStatus::ok) return Result::failed(expected);
    // The interval is taken between the times as written, before the watch error, which is the
    // same for both. 15:00:00Z and 17:10:00Z on one day are 7800 s apart and pass.
    const double between = secondsSince2000(t2.utc) - secondsSince2000(t1.utc);
    // Equal or reversed times are refused, and exactly 12 hours (43200 s) is still accepted. The
    // negated comparison also refuses a difference that is not a number.
    if (!(between > 0) || between > longestEqualAltitudesHours * 3600.0) return Result::failed(expected);
    r.equalAltitudesFirst = utcOfWatch(t1.utc, watchErrorSeconds);
    r.equalAltitudesSecond = utcOfWatch(t2.utc, watchErrorSeconds);
  }
  return Result::ok(std::move(r));
}

}  // namespace

// The span views a static table, so it stays valid for the whole run and its order is the same on
// each call; callers index their own arrays by it.
std::span<const NoonOption> noonOptions() { return noonOptionList; }

// The order of the steps decides which error is shown when several values are bad: the date or
// time first, then the sight, the zone, the run, the DR's time and last the times of noon.
Parsed<NoonJob> readNoonRequest(const NoonEntry& e) {
  using Result = Parsed<NoonJob>;
  NoonJob job;
  NoonRequest& r = job.request;
  r.model = e.precise ? AlmanacModel::precise : AlmanacModel::navigational;
  const Parsed<std::optional<UtcInstant>> day = readDay(e);
  if (!day) return Result::failed(day.error);
  const std::optional<UtcInstant>& date = *day;
  // With --date alone, the text of the date's own instant is given to the sight builder as its
  // time.
  const std::optional<std::string> time = e.time ? *e.time : isoText(*date);
  const Parsed<SightPart> sight = readSightPart(e, e.body ? *e.body : std::string("Sun"), time);
  if (!sight) return Result::failed(sight.error);
  const SightRequest& s = sight->request;
  r.bodyIndex = s.bodyIndex;
  r.sextant = s.sextant;
  r.overrides = s.overrides;
  r.transit = e.lower ? Transit::lower : Transit::upper;
  // Tells a measured altitude from the 45 that readSightPart puts in when --hs is absent; the
  // sextant data alone does not show the difference.
  r.hasHs = e.hs.has_value();
  r.sightTime = s.utc;
  // Either setting asks for the Hs to expect, whether or not --hs is given too.
  r.expectHs = e.height.has_value() || e.ie.has_value();
  job.context.bodyName = bodyInfo(r.bodyIndex).name;
  const Parsed<int> zone = readZone(e, sight->dr);
  if (!zone) return Result::failed(zone.error);
  job.context.zoneDescription = *zone;
  const Parsed<DrTrack> run = readRun(e, sight->dr);
  if (!run) return Result::failed(run.error);
  r.track = *run;

  // When the DR holds, and the window of the passage.
  if (date) {
    // The window depends on the zone, so readZone must have succeeded before this point.
    const ZoneDay passageDay = zoneDay(*date, *zone);
    r.windowStart = passageDay.start;
    r.windowEnd = passageDay.end;
    // The DR holds from the start of the window by default, or from the sight's time in the other
    // branch; --dr-time below replaces either, so it has to come after both.
    r.track.fixTime = r.windowStart;
  } else {
    r.byInstant = true;
    r.nearest = s.utc;
    r.track.fixTime = s.utc;
  }
  if (e.drTime) {
    const Parsed<UtcInstant> t = readTime("--dr-time", *e.drTime);
    if (!t) return Result::failed(t.error);
    // Taken as given, without the watch error that the sight's time and the times of noon carry.
    r.track.fixTime = *t;
  }
  // r refers to job.request, so the move leaves that request unspecified until the assignment
  // below puts the result back. Read nothing from r in between.
  Parsed<NoonRequest> timed = withNoonTimes(std::move(r), e, s.watchErrorSeconds);
  if (!timed) return Result::failed(timed.error);
  job.request = std::move(*timed.value);
  return Result::ok(std::move(job));
}

// Reads a smaller set of values than the noon form: the body is fixed, and the date, zone, run and
// noon times are not looked at.
Parsed<PolarisRequest> readPolarisRequest(const NoonEntry& e) {
  using Result = Parsed<PolarisRequest>;
  // Required here, so the altitude that readSightPart would put in never reaches a Polaris
  // request.
  if (!e.hs) return Result::failed("--hs: missing; expected the sextant altitude of Polaris");
  const Parsed<SightPart> sight = readSightPart(e, "Polaris", e.time);
  if (!sight) return Result::failed(sight.error);
  PolarisRequest r;
  r.sextant = sight->request.sextant;
  r.utc = sight->request.utc;
  r.overrides = sight->request.overrides;
  r.dr = sight->dr;
  r.model = e.precise ? AlmanacModel::precise : AlmanacModel::navigational;
  return Result::ok(r);
}

// The words are taken by value because --lower is removed from them before the options with values
// are read.
Parsed<NoonEntry> noonLineOptions(std::vector<std::string> words, bool polaris) {
  NoonEntry entry;
  const char* command = polaris ? "meridex polaris" : "meridex noon";
  // --lower stands alone: a flag, not an option with a value.
  if (!polaris) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] != "--lower") continue;
      if (entry.lower) return Parsed<NoonEntry>::failed("--lower: given more than once; give it once");
      entry.lower = true;
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
      // The erase moves the next word to index i, and stepping back makes the loop look at it.
      // With "--lower --lower" the second would otherwise slip to index 0 unseen instead of being
      // refused as a repeat. At i = 0 the unsigned index wraps and the loop's increment brings it
      // back to 0.
      --i;
    }
  }
  std::vector<LineOption> options;
  for (const NoonOption& option : noonOptionList) {
    // Each option carries a pointer into the local entry, so the entry must stay in place until
    // readLineOptions has run.
    if (!polaris || option.polaris) options.push_back({option.name, &(entry.*option.entry)});
  }
  std::vector<std::string> interpolate;
  std::string error = readLineOptions(words, options, interpolate, command);
  // The line reader collects --interpolate separately, and neither command here takes it, so it is
  // turned into an error unless an earlier one stands.
  if (error.empty() && !interpolate.empty()) {
    error = std::string("unknown option --interpolate (") + command + " --help lists the options)";
  }
  if (!error.empty()) return Parsed<NoonEntry>::failed(error);
  return Parsed<NoonEntry>::ok(entry);
}

// Merges field by field without checking combinations: a base with --date and a line with --time
// yield an entry holding both, which readNoonRequest then refuses.
NoonEntry mergedEntry(const NoonEntry& base, const NoonEntry& own) {
  NoonEntry merged = base;
  for (const NoonOption& option : noonOptionList) {
    if (own.*option.entry) merged.*option.entry = own.*option.entry;
  }
  // A flag set on the command line holds for the whole file; a line can add --lower but cannot
  // take it away.
  merged.lower = base.lower || own.lower;
  merged.precise = base.precise || own.precise;
  return merged;
}

// The base is never modified, so nothing given on one line carries over to the next.
int noonLogFile(std::istream& input, const NoonEntry& base, bool polaris, std::string_view command,
                std::ostream& out, std::ostream& err, const NoonLineWork& work) {
  return eachFileLine(input, command, out, err,
                      [&](const std::vector<std::string>& words, long number, bool first) -> std::string {
                        const Parsed<NoonEntry> own = noonLineOptions(words, polaris);
                        if (!own) return own.error;
                        return work(mergedEntry(base, *own), first, number);
                      });
}

}  // namespace meridex::cli
