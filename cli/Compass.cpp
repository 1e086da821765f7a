/*
 * Reads the options of `meridex compass`, passes them to the compass calculations and prints the
 * result as text or JSON. One run does one of three jobs: a check of a bearing at a time, an
 * amplitude at rising or setting, or a swing that works a file of headings into a fitted deviation
 * and an optional SVG card. defineCompass binds the options to a shared CompassArguments; once
 * they are parsed, CompassRun::run picks the job and refuses options that belong to another.
 * Readers hand back a Parsed value or an error text, and the run turns that text into one line on
 * the error stream and an exit status. In a swing a bad line costs that line alone: the rest are
 * still worked, and the status records the refusal.
 */
#include "cli/Compass.h"

#include <sys/stat.h>

#include <cmath>
#include <istream>
#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LineOptions.h"
#include "cli/LineWords.h"
#include "cli/Numbers.h"
#include "cli/OutputFile.h"
#include "cli/Plan.h"
#include "cli/Reduce.h"
#include "nav/Angles.h"
#include "nav/almanac/Bodies.h"
#include "nav/plan/PlanDay.h"
#include "nav/time/WatchTime.h"
#include "plot/DeviationCard.h"
#include "report/CompassReport.h"
#include "report/Warnings.h"
#include "report/JsonText.h"

namespace meridex::cli {

namespace {

// Prefix of each error line written here, also handed to the shared helpers so that their messages
// carry the same name.
constexpr const char* commandName = "meridex compass";
// These three hold the same numbers as statusOk, statusBadInput and statusUsage in cli/Cli.h; a
// change there has to be made here too.
constexpr int statusOkay = 0;
constexpr int statusBadLine = 1;
constexpr int statusRefused = 2;
// Upper limits of --height in metres, and of a variation and a deviation in degrees. parseEastWest
// accepts the limit itself: a deviation of 90 passes, 90.5 is refused.
constexpr double highestEyeMetres = 100;
constexpr double mostVariation = 180;
constexpr double mostDeviation = 90;

// The text without a degree sign at its end ("250.0°" -> "250.0").
std::string_view withoutDegreeSign(std::string_view text) {
  // The sign is two bytes in UTF-8, so it is compared and cut as a string, not as one char. The
  // size test has to come first: on a shorter text the subtraction would wrap round and substr
  // would throw.
  constexpr std::string_view degree = "\u00b0";
  if (text.size() >= degree.size() && text.substr(text.size() - degree.size()) == degree) {
    // Blanks are trimmed after the cut as well, so "250 °" gives "250".
    text.remove_suffix(degree.size());
  }
  return withoutBlanks(text);
}

// Turns a typed name or star number into the almanac's body index. The option name goes in front
// of the error, so the command line and a line of a swing file share the same wording.
Parsed<int> parseBody(std::string_view option, std::string_view text) {
  const BodyLookup found = findBody(text);
  if (found.status != BodyLookupStatus::found) {
    // The near matches are joined with commas and added to the message only if there are some, so
    // a text that resembles nothing gets no empty "nearest:" tail.
    std::string nearest;
    for (const std::string& n : found.nearestNames) nearest += (nearest.empty() ? "" : ", ") + n;
    return Parsed<int>::failed(std::string(option) + ": expected an almanac body or star number (as Sun, Kochab, " +
                               "38), got " + quotedInput(text) + (nearest.empty() ? "" : "; nearest: " + nearest));
  }
  // findBody can return Aries, which is in the list of bodies, so it is refused here by its kind,
  // before its index can reach a bearing calculation.
  if (bodyInfo(found.bodyIndex).kind == BodyKind::aries) {
    return Parsed<int>::failed(std::string(option) + ": Aries is a point of the sky, not a body to take a " +
                               "bearing of, got " + quotedInput(text));
  }
  return Parsed<int>::ok(found.bodyIndex);
}

// Leaves the parsing and its error text to parseUtcTime and adds the option's name in front.
Parsed<UtcInstant> parseTime(std::string_view option, std::string_view text) {
  const ParsedTime t = parseUtcTime(text);
  if (t.status != TimeStatus::ok) return Parsed<UtcInstant>::failed(std::string(option) + ": " + t.error);
  return Parsed<UtcInstant>::ok(t.utc);
}

// A file --svg may replace: none yet, or a regular file (never a link, a
// FIFO or a device).
bool replaceableFile(const std::string& path) {
  // lstat looks at the link itself where stat would follow it, so a symbolic link to a regular
  // file is refused too. When lstat fails the path counts as replaceable, and what happens next is
  // left to replaceFile in writeCard.
  struct stat s {};
  if (lstat(path.c_str(), &s) != 0) return true;
  return S_ISREG(s.st_mode);
}

// The options a line of a swing file gives, as typed.
struct SwingWords {
  // Kept as text, with an absent option distinct from an empty one, because withBearing must know
  // what the line left out before it falls back on the command line's value.
  std::optional<std::string> heading, body, time, bearing, deviation, lat, lon, variation;
};

// Sorts a line's words into SwingWords without judging the values; readSwingLine and the functions
// it calls parse them.
Parsed<SwingWords> swingWordsOf(const std::vector<std::string>& words) {
  SwingWords w;
  // Each entry points into w, so readLineOptions fills w directly and w must stay in place until
  // the call returns.
  const LineOption options[] = {{"--heading", &w.heading}, {"--body", &w.body},         {"--time", &w.time},
                                {"--bearing", &w.bearing}, {"--deviation", &w.deviation}, {"--lat", &w.lat},
                                {"--lon", &w.lon},         {"--variation", &w.variation}};
  std::vector<std::string> interpolate;
  const std::string error = readLineOptions(words, options, interpolate, commandName);
  if (!error.empty()) return Parsed<SwingWords>::failed(error);
  // readLineOptions collects --interpolate separately from the table; a swing has no use for it,
  // so it is answered like an unknown option.
  if (!interpolate.empty()) {
    return Parsed<SwingWords>::failed("unknown option --interpolate (meridex compass --help lists the options)");
  }
  return Parsed<SwingWords>::ok(w);
}

// A heading whose deviation was found otherwise: no body, no time, no
// bearing.
Parsed<SwingLine> withDeviation(SwingLine line, const SwingWords& w) {
  // Looks at the line's own words, not the command's defaults: --body Sun on the command line may
  // stand beside a file line with --deviation. If several of the three are present, the first in
  // this order is named.
  const char* extra = w.body ? "--body" : w.time ? "--time" : w.bearing ? "--bearing" : nullptr;
  if (extra != nullptr) {
    return Parsed<SwingLine>::failed(std::string(extra) +
                                     ": not with --deviation (a deviation found otherwise needs no body)");
  }
  const Parsed<double> d = parseEastWest("--deviation", *w.deviation, mostDeviation);
  if (!d) return Parsed<SwingLine>::failed(d.error);
  line.deviation = *d;
  return Parsed<SwingLine>::ok(line);
}

// A heading with a body's bearing: the line's body, time, place and
// variation, or the command line's.
Parsed<SwingLine> withBearing(SwingLine line, const SwingWords& w, const SwingDefaults& defaults) {
  using Result = Parsed<SwingLine>;
  // The bearing has no fallback on the command line, since each heading needs its own; swing()
  // refuses --bearing there.
  if (!w.bearing) {
    return Result::failed("--bearing: missing; expected the compass bearing of the body (or --deviation found "
                          "otherwise)");
  }
  const Parsed<double> b = parseCompassDegrees("--bearing", *w.bearing, "the compass bearing of the body");
  if (!b) return Result::failed(b.error);
  line.bearing = *b;
  // Each value falls back on its own: a line with --lat but no --lon takes its latitude from the
  // line and its longitude from the command. The line's value wins when both are given.
  const std::optional<std::string>& bodyText = w.body ? w.body : defaults.body;
  const std::optional<std::string>& timeText = w.time ? w.time : defaults.time;
  const std::optional<std::string>& latText = w.lat ? w.lat : defaults.lat;
  const std::optional<std::string>& lonText = w.lon ? w.lon : defaults.lon;
  const std::optional<std::string>& variationText = w.variation ? w.variation : defaults.variation;
  if (!bodyText) return Result::failed("--body: missing; expected the body whose bearing was taken, as Sun or Sirius");
  if (!timeText) return Result::failed("--time: missing; expected the time of the bearing, as 2026-06-21T16:00:00Z");
  // One half of the position may be there, so the message names the missing one, latitude first if
  // both are.
  if (!latText || !lonText) {
    return Result::failed(std::string(latText ? "--lon" : "--lat") +
                          ": missing; give the position on the line or the command");
  }
  const Parsed<int> bodyIndex = parseBody("--body", *bodyText);
  const Parsed<UtcInstant> t = parseTime("--time", *timeText);
  const Parsed<double> la = readAngle("--lat", *latText, AngleKind::latitude);
  const Parsed<double> lo = readAngle("--lon", *lonText, AngleKind::longitude);
  // A missing variation gets a stand-by 0 just to pass the test below. It is not stored, see the
  // last assignment.
  const Parsed<double> v =
      variationText ? parseEastWest("--variation", *variationText, mostVariation) : Parsed<double>::ok(0);
  // All five are parsed before any is judged, and the first failure in the order body, time,
  // latitude, longitude, variation is the one reported, so a line yields a single error.
  if (!bodyIndex || !t || !la || !lo || !v) {
    return Result::failed(!bodyIndex ? bodyIndex.error : !t ? t.error : !la ? la.error : !lo ? lo.error : v.error);
  }
  line.bodyIndex = *bodyIndex;
  line.time = *t;
  line.position = {*la, *lo};
  // Set only when a variation was typed, so that a typed 0 stays distinct from none at all.
  if (variationText) line.variation.given = *v;
  return Result::ok(line);
}

// One line of a swing file, from its words.
Parsed<SwingLine> readSwingLine(const std::vector<std::string>& words, int number, const SwingDefaults& defaults) {
  // The heading is needed for both kinds of line and is read first; --deviation on the line then
  // decides which of the two readers finishes it.
  const Parsed<SwingWords> w = swingWordsOf(words);
  if (!w) return Parsed<SwingLine>::failed(w.error);
  if (!w->heading) {
    return Parsed<SwingLine>::failed("--heading: missing; expected the ship's compass heading in degrees, 0 to 360");
  }
  const Parsed<double> h = parseCompassDegrees("--heading", *w->heading, "the ship's compass heading");
  if (!h) return Parsed<SwingLine>::failed(h.error);
  SwingLine line;
  // The number ties a later refusal by the core back to this line; refusedLines searches for it.
  line.line = number;
  line.compassHeading = *h;
  return w->deviation ? withDeviation(line, *w) : withBearing(line, *w, defaults);
}

}  // namespace

// Reads a direction from 0 to 360 degrees, with or without a degree sign, into the range 0 up to
// but not including 360. "250.0°" gives 250 and "360" gives 0. The error quotes the text as typed,
// not the trimmed form.
Parsed<double> parseCompassDegrees(std::string_view option, std::string_view text, std::string_view what) {
  const std::string_view number = withoutDegreeSign(withoutBlanks(text));
  // Signs are refused before the number is read. The range test alone would let "-0" through,
  // because minus zero is not less than 0.
  const bool signedNumber = !number.empty() && (number.front() == '+' || number.front() == '-');
  const std::optional<double> value = signedNumber ? std::nullopt : numberIn(number, {.plusSign = false});
  if (!value || *value < 0 || *value > 360) {
    return Parsed<double>::failed(std::string(option) + ": expected " + std::string(what) +
                                  " in degrees, 0 to 360 (such as 250 or 250.0\u00b0), got " + quotedInput(text));
  }
  // 360 and 0 are the same direction; folding them here means later code meets one value for
  // north.
  return Parsed<double>::ok(*value == 360 ? 0 : *value);
}

// Reads an angle as a signed number of degrees, east positive and west negative, up to and
// including `most`. The direction comes from a letter at the end or a sign in front: "6°30'W" has
// its W taken off, "6°30'" read as 6.5, and the result is -6.5, the same as for "-6.5". With
// neither, the angle is east.
Parsed<double> parseEastWest(std::string_view option, std::string_view text, double most) {
  // The typographic minus takes three bytes in UTF-8, so it is matched as a prefix, apart from the
  // one-byte '+' and '-'.
  constexpr std::string_view minusSign = "\u2212";
  std::string_view rest = withoutBlanks(text);
  // The name letter at the end, or a sign in front; not both.
  double named = 0;
  // The letter goes first and the blanks before it with it, so "6.5 E" leaves "6.5". Zero in
  // `named` or `signedAs` means that none was found.
  if (!rest.empty() && (rest.back() == 'E' || rest.back() == 'e' || rest.back() == 'W' || rest.back() == 'w')) {
    named = rest.back() == 'E' || rest.back() == 'e' ? 1 : -1;
    rest = withoutBlanks(rest.substr(0, rest.size() - 1));
  }
  double signedAs = 0;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    signedAs = rest.front() == '-' ? -1 : 1;
    rest.remove_prefix(1);
  } else if (rest.substr(0, minusSign.size()) == minusSign) {
    signedAs = -1;
    rest.remove_prefix(minusSign.size());
  }
  // The magnitude in degrees, or in degrees and minutes ("6 30", "6°30'").
  const Parsed<SignedAngle> magnitude = rest.empty() || (named != 0 && signedAs != 0)
                                            ? Parsed<SignedAngle>{}
                                            : parseAngle(rest, AngleKind::hourAngle);
  // Degrees and minutes are combined before the limit is tested, so 90 degrees 30 minutes is
  // refused as a deviation although its whole degrees are within 90.
  const double degrees = magnitude ? angleFromEntry(magnitude->degrees, magnitude->minutes) : 0;
  // One message covers an empty text, a letter together with a sign (as "-6.5W"), an unreadable
  // number and one that is too large.
  if (!magnitude || degrees > most) {
    // %g prints the limit without trailing zeros, 90 and not 90.000000.
    char range[32];
    std::snprintf(range, sizeof range, "%g", most);
    return Parsed<double>::failed(std::string(option) + ": expected degrees east or west, at most " + range +
                                  " (such as 6.5W, 6.5 E or -6.5 for west), got " + quotedInput(text));
  }
  // At most one of the two is set by now, since both together were refused above.
  const double sign = named != 0 ? named : signedAs != 0 ? signedAs : 1;
  return Parsed<double>::ok(sign * degrees);
}

// Reads the whole stream and returns the good lines and the error texts side by side, each in file
// order. It does not stop at a bad line, so one run reports them all.
SwingFile readSwingFile(std::istream& in, const SwingDefaults& defaults) {
  SwingFile file;
  std::string text;
  // The count includes blank lines, so the number in a message is the one an editor shows.
  for (int number = 1; std::getline(in, text); ++number) {
    const std::string where = "line " + std::to_string(number) + ": ";
    const LineWords words = splitLineWords(text);
    if (words.status != LineWordsStatus::ok) {
      file.errors.push_back(where + words.error);
      continue;
    }
    // A line without words is neither a heading nor an error.
    if (words.words.empty()) continue;
    const Parsed<SwingLine> line = readSwingLine(words.words, number, defaults);
    if (line) {
      file.lines.push_back(*line);
    } else {
      file.errors.push_back(where + line.error);
    }
  }
  return file;
}

namespace {

struct CompassArguments {
  // An empty string here does not tell whether an option was typed; CompassRun::given asks the
  // parser instead. So --lat with an empty value still counts as given and goes on to be parsed.
  std::string body, time, lat, lon, bearing, heading, variation, date, height, file, svg;
  bool amplitude = false, rising = false, setting = false, swing = false, json = false;
  bool precise = false;
};

// Declared ahead because readAmplitude names it in its return type inside the class; the full type
// is needed only where that function is defined and called, below.
struct AmplitudeJob;

// What runs one check once its options are read: the check by a bearing
// at a time, the amplitude on a date, or the swing from a file.
class CompassRun {
 public:
  // Keeps references to all three, so the command, the arguments and the streams must outlive the
  // object. defineCompass creates one for a single call of run().
  CompassRun(const CLI::App& command, const CompassArguments& a, CommandStreams& io)
      : command_(command), a_(a), io_(io) {}

  int run();

 private:
  // The position, the body, the bearing, heading and variation common to
  // a check and an amplitude.
  struct Common {
    // bearing and heading stay empty when not given. readCommon lets a heading or variation in
    // only together with a bearing, so a set heading implies a set bearing.
    GeoPoint position;
    int bodyIndex = 0;
    std::optional<double> bearing, heading;
    VariationChoice variation;
  };

  // Asks the parsed command whether the option occurred, so it gives true answers only after
  // parsing.
  bool given(const char* option) const { return command_.count(option) > 0; }
  int usage(const std::string& message);
  void warn(const Warnings& warnings) { report::printWarnings(io_.err, commandName, warnings, io_.notation); }
  void print(const std::vector<std::string>& lines);
  Parsed<Common> readCommon() const;
  Parsed<Common> readPositionAndBody() const;
  int refused(CompassStatus status, int bodyIndex, double hc, const std::string& date);
  // The almanac's models: --precise, or the navigational ones.
  AlmanacModel model() const { return a_.precise ? AlmanacModel::precise : AlmanacModel::navigational; }
  int check();
  Parsed<AmplitudeJob> readAmplitude() const;
  int amplitude();
  Parsed<SwingDefaults> readSwingDefaults() const;
  int swing();
  int refusedLines(const SwingFile& file, const SwingResult& result);
  int writeCard(const SwingResult& result);
  int workSwingFile(std::istream& in, const SwingDefaults& defaults);

  const CLI::App& command_;
  const CompassArguments& a_;
  CommandStreams& io_;
};

int CompassRun::run() {
  // The order matters: the conflict of the two modes is settled first, then each test may assume
  // the modes before it are ruled out. --file and --svg are refused for both other jobs, the
  // amplitude's options for the plain check. A swing makes its own refusals in swing().
  if (a_.amplitude && a_.swing) return usage("--swing: not with --amplitude");
  if (a_.swing) return swing();
  for (const char* option : {"--file", "--svg"}) {
    if (given(option)) return usage(std::string(option) + ": only with --swing");
  }
  if (a_.amplitude) return amplitude();
  for (const char* option : {"--date", "--rising", "--setting", "--height"}) {
    if (given(option)) return usage(std::string(option) + ": only with --amplitude");
  }
  return check();
}

// Returns the status along with writing the line, so a caller can refuse and leave in one
// statement.
int CompassRun::usage(const std::string& message) {
  io_.err << commandName << ": " << message << '\n';
  return statusRefused;
}

void CompassRun::print(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) io_.out << line << '\n';
}

Parsed<CompassRun::Common> CompassRun::readPositionAndBody() const {
  using Result = Parsed<Common>;
  // Presence is tested for all three before any is parsed: a missing --lon is reported ahead of a
  // malformed --body.
  if (!given("--body")) return Result::failed("--body: missing; expected the body, as Sun, Moon, Venus or Sirius");
  if (!given("--lat")) return Result::failed("--lat: missing; expected the latitude, " + angleExamples(AngleKind::latitude));
  if (!given("--lon")) {
    return Result::failed("--lon: missing; expected the longitude, " + angleExamples(AngleKind::longitude));
  }
  const Parsed<int> b = parseBody("--body", a_.body);
  if (!b) return Result::failed(b.error);
  const Parsed<double> lat = readAngle("--lat", a_.lat, AngleKind::latitude);
  if (!lat) return Result::failed(lat.error);
  const Parsed<double> lon = readAngle("--lon", a_.lon, AngleKind::longitude);
  if (!lon) return Result::failed(lon.error);
  Common c;
  c.bodyIndex = *b;
  c.position = {*lat, *lon};
  return Result::ok(c);
}

Parsed<CompassRun::Common> CompassRun::readCommon() const {
  using Result = Parsed<Common>;
  // The position and body come first, then the bearing, because the tests for --heading and
  // --variation look at c.bearing. The order in which the user typed the options makes no
  // difference.
  Parsed<Common> read = readPositionAndBody();
  if (!read) return read;
  Common c = *read;
  if (given("--bearing")) {
    const Parsed<double> v = parseCompassDegrees("--bearing", a_.bearing, "the compass bearing of the body");
    if (!v) return Result::failed(v.error);
    c.bearing = *v;
  }
  if (given("--heading")) {
    if (!c.bearing) return Result::failed("--heading: only with --bearing (the deviation is found from a bearing)");
    const Parsed<double> v = parseCompassDegrees("--heading", a_.heading, "the ship's compass heading");
    if (!v) return Result::failed(v.error);
    c.heading = *v;
  }
  if (given("--variation")) {
    if (!c.bearing) return Result::failed("--variation: only with --bearing");
    const Parsed<double> v = parseEastWest("--variation", a_.variation, mostVariation);
    if (!v) return Result::failed(v.error);
    c.variation.given = *v;
  }
  return Result::ok(c);
}

// Words a refusal by the core and gives it the status of a usage error. For a variation outside
// the model the day asked for is added at the end, as ", not 2026-06-21".
int CompassRun::refused(CompassStatus status, int bodyIndex, double hc, const std::string& date) {
  std::string message = report::compassRefusalText(status, bodyIndex, hc, io_.notation);
  if (status == CompassStatus::variationOutsideModel) message += ", not " + date;
  return usage(message);
}

int CompassRun::check() {
  const Parsed<Common> common = readCommon();
  if (!common) return usage(common.error);
  CompassCheckRequest request;
  request.position = common->position;
  request.bodyIndex = common->bodyIndex;
  request.bearing = common->bearing;
  request.compassHeading = common->heading;
  request.variation = common->variation;
  // Asked for after the common options, so an error in those is reported first.
  if (!given("--time")) return usage("--time: missing; expected the time of the bearing, as 2026-06-21T16:00Z");
  const Parsed<UtcInstant> t = parseTime("--time", a_.time);
  if (!t) return usage(t.error);
  request.time = *t;
  request.model = model();
  const CompassCheckResult result = checkCompass(request);
  if (result.status != CompassStatus::ok) {
    // The first ten characters of the ISO text are its date: "2026-06-21T16:00:00Z" gives
    // "2026-06-21".
    return refused(result.status, request.bodyIndex, result.body.hc, isoText(request.time).substr(0, 10));
  }
  if (a_.json) {
    io_.out << report::jsonText(report::compassCheckJson(request, result, io_.notation), 2) << '\n';
  } else {
    print(report::compassCheckLines(request, result, io_.notation));
  }
  // Warnings follow the result and go to the error stream, so with --json the output stream holds
  // nothing but the JSON.
  warn(result.warnings);
  return statusOkay;
}

// An amplitude's request, and the zone date its text shows.
struct AmplitudeJob {
  // The request goes to the core; the day goes to the report and the error texts, which speak of
  // the date the user typed and its zone.
  AmplitudeRequest request;
  report::AmplitudeDay day;
};

Parsed<AmplitudeJob> CompassRun::readAmplitude() const {
  using Result = Parsed<AmplitudeJob>;
  // A typed --time is refused, not ignored, because the calculation finds the time of the event
  // itself.
  if (given("--time")) return Result::failed("--time: not with --amplitude, which finds the time from --date");
  const Parsed<Common> common = readCommon();
  if (!common) return Result::failed(common.error);
  AmplitudeJob job;
  AmplitudeRequest& request = job.request;
  request.position = common->position;
  request.bodyIndex = common->bodyIndex;
  request.bearing = common->bearing;
  request.compassHeading = common->heading;
  request.variation = common->variation;
  // With the clash ruled out, --setting alone decides the event: --rising only states the default.
  if (a_.rising && a_.setting) return Result::failed("--setting: not with --rising; give one");
  request.event = a_.setting ? HorizonEvent::setting : HorizonEvent::rising;
  if (!given("--date")) return Result::failed("--date: missing; expected the zone date at the position, as 2026-12-24");
  const ParsedTime d = parseUtcDate(a_.date);
  if (d.status != TimeStatus::ok) return Result::failed("--date: " + d.error);
  // Without --height the request keeps its own initial height. The accepted range is 0 to
  // highestEyeMetres.
  if (given("--height")) {
    const Parsed<double> h = readNumber("--height", a_.height, 0, highestEyeMetres, "the height of eye in metres",
                                        {.plusSign = false, .blanksAround = true});
    if (!h) return Result::failed(h.error);
    request.heightMetres = *h;
  }
  // The date is read as a UTC date, then moved to the zone of the longitude, so the search starts
  // where that day begins at the ship and not at Greenwich. The position must be in the request
  // before this.
  job.day.date = isoText(d.utc).substr(0, 10);
  job.day.zoneHours = zoneOfLongitude(request.position.lon);
  request.dayStart = zoneDay(d.utc, zoneDescriptionOf(job.day.zoneHours)).start;
  request.model = model();
  return Result::ok(job);
}

int CompassRun::amplitude() {
  const Parsed<AmplitudeJob> job = readAmplitude();
  if (!job) return usage(job.error);
  const AmplitudeRequest& request = job->request;
  const report::AmplitudeDay& day = job->day;
  const AmplitudeResult result = amplitudeCheck(request);
  // A zone's day can run past midnight UTC into a year the almanac lacks, even when the typed date
  // lies within its years. The message therefore names the zone and the years.
  if (result.status == CompassStatus::almanacOutOfRange) {
    return usage("--date: the day in zone " + std::to_string(static_cast<int>(day.zoneHours)) +
                 " runs outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
                 std::to_string(lastAlmanacYear));
  }
  if (result.status == CompassStatus::noRiseOrSet) {
    return usage(report::noRiseOrSetText(request.bodyIndex, request.event, day.date, request.position, io_.notation));
  }
  // What is left has no altitude to quote, so 0 is passed for it.
  if (result.status != CompassStatus::ok) return refused(result.status, request.bodyIndex, 0, day.date);
  if (a_.json) {
    io_.out << report::jsonText(report::amplitudeJson(request, result, io_.notation), 2) << '\n';
  } else {
    print(report::amplitudeLines(request, result, day, io_.notation));
  }
  warn(result.warnings);
  return statusOkay;
}

// The command line's values for every line of the swing, checked once,
// before the file.
Parsed<SwingDefaults> CompassRun::readSwingDefaults() const {
  using Result = Parsed<SwingDefaults>;
  SwingDefaults defaults;
  // Turns an option into an optional, empty when it was not typed, which is what withBearing
  // tests.
  auto take = [&](const char* option, const std::string& value) {
    return given(option) ? std::optional<std::string>(value) : std::nullopt;
  };
  defaults.body = take("--body", a_.body);
  defaults.time = take("--time", a_.time);
  defaults.lat = take("--lat", a_.lat);
  defaults.lon = take("--lon", a_.lon);
  defaults.variation = take("--variation", a_.variation);
  // The parsed values are dropped: the defaults travel as text and withBearing parses them again
  // for the lines that use them. Checking them here makes a mistyped --lat one usage error with
  // status 2, in place of the same complaint for each line that falls back on it.
  if (defaults.body) {
    if (const Parsed<int> b = parseBody("--body", *defaults.body); !b) return Result::failed(b.error);
  }
  if (defaults.time) {
    if (const Parsed<UtcInstant> t = parseTime("--time", *defaults.time); !t) return Result::failed(t.error);
  }
  // Each tuple holds a pointer to the optional, so the text takes two steps to reach: the first
  // star gives the optional, the second its string.
  for (const auto& [option, text, kind] : {std::tuple{"--lat", &defaults.lat, AngleKind::latitude},
                                           std::tuple{"--lon", &defaults.lon, AngleKind::longitude}}) {
    if (!*text) continue;
    if (const Parsed<double> v = readAngle(option, **text, kind); !v) return Result::failed(v.error);
  }
  if (defaults.variation) {
    if (const Parsed<double> v = parseEastWest("--variation", *defaults.variation, mostVariation); !v) {
      return Result::failed(v.error);
    }
  }
  return Result::ok(defaults);
}

int CompassRun::swing() {
  // These would have to hold for the whole file, while a swing takes heading and bearing line by
  // line and has no rising or setting, so they are refused before the file is opened.
  for (const char* option : {"--bearing", "--heading", "--date", "--rising", "--setting", "--height"}) {
    if (given(option)) return usage(std::string(option) + ": not with --swing (each line of --file gives its own)");
  }
  if (!given("--file")) return usage("--file: missing; --swing reads one heading a line from FILE (or - for input)");
  // Read before the input, so a bad default is refused without taking anything from standard
  // input.
  const Parsed<SwingDefaults> defaults = readSwingDefaults();
  if (!defaults) return usage(defaults.error);
  return readInputFile(a_.file, io_.in, io_.err, commandName, [&](std::istream& in) {
    return workSwingFile(in, *defaults);
  });
}

// Says the lines the file or the core refused; the status they give.
int CompassRun::refusedLines(const SwingFile& file, const SwingResult& result) {
  int status = statusOkay;
  for (const std::string& error : file.errors) {
    io_.err << commandName << ": " << error << '\n';
    status = statusBadLine;
  }
  for (const SwingRefusal& r : result.refused) {
    // A refusal is matched to its heading by line number, to find the body and time its message
    // needs. The values set here stand only if no line matches.
    int bodyIndex = 1;
    UtcInstant time;
    for (const SwingLine& line : file.lines) {
      if (line.line == r.line) {
        bodyIndex = line.bodyIndex;
        time = line.time;
      }
    }
    std::string message = report::compassRefusalText(r.status, bodyIndex, r.hc, io_.notation);
    if (r.status == CompassStatus::variationOutsideModel) message += ", not " + isoText(time).substr(0, 10);
    io_.err << commandName << ": line " << r.line << ": " << message << '\n';
    status = statusBadLine;
  }
  return status;
}

// --svg: the deviation card, where a file may be replaced.
int CompassRun::writeCard(const SwingResult& result) {
  // The name is quoted for messages; the file itself is opened by the path as typed.
  const std::string shown = quotedInput(a_.svg, fileNameCharacters);
  // Tested before the card is written, so a link or device at that path is left untouched.
  if (!replaceableFile(a_.svg)) {
    io_.err << commandName << ": --svg: " << shown << " is not a regular file; it is left as it is\n";
    return statusBadLine;
  }
  const std::string error = replaceFile(a_.svg, deviationCardSvg(result));
  if (!error.empty()) {
    io_.err << commandName << ": --svg: cannot write " << shown << ": " << error << '\n';
    return statusBadLine;
  }
  return statusOkay;
}

// The order is fixed: read, set the model, work the swing, report refusals, then print. Refusals
// come out even if nothing can be fitted, which explains to the user why no heading was left.
int CompassRun::workSwingFile(std::istream& in, const SwingDefaults& defaults) {
  SwingFile file = readSwingFile(in, defaults);
  // readSwingFile knows nothing of --precise, so the model is put into each line here, before
  // workSwing reads it.
  for (SwingLine& line : file.lines) line.model = model();
  const SwingResult result = workSwing(file.lines);
  const int status = refusedLines(file, result);
  // Without a fit there are no coefficients to show, so neither the report nor the card is
  // produced.
  if (result.fit.status != DeviationFitStatus::ok) {
    io_.err << commandName << ": --file: no heading to fit\n";
    return statusBadLine;
  }
  if (a_.json) {
    io_.out << report::jsonText(report::swingJson(result, io_.notation), 2) << '\n';
  } else {
    print(report::swingLines(result, io_.notation));
  }
  warn(result.warnings);
  // The card comes last: if it cannot be written, the printed results stand and the status turns
  // to 1. Otherwise the status is that of the refused lines, so a swing with one bad line prints
  // its results and still returns 1.
  if (given("--svg") && writeCard(result) != statusOkay) return statusBadLine;
  return status;
}

}  // namespace

CommandRun defineCompass(CLI::App& compass) {
  // The parser stores into these fields after this function has returned, so they live in a shared
  // object and the returned function holds a share of it.
  auto a = std::make_shared<CompassArguments>();
  compass.add_option("--body", a->body, "the body, e.g. Sun, Moon, Venus, Sirius (or a star's number)")
      ->type_name("NAME");
  compass.add_option("--time", a->time, "the time of the bearing, ISO 8601 with its zone")->type_name("TIME");
  compass.add_option("--lat", a->lat, "latitude, e.g. \"41 30 N\"")->type_name("ANGLE");
  compass.add_option("--lon", a->lon, "longitude, e.g. \"70 40 W\"")->type_name("ANGLE");
  compass.add_option("--bearing", a->bearing, "the body's bearing by compass, degrees")->type_name("DEGREES");
  compass.add_option("--heading", a->heading, "the ship's heading by the same compass, degrees")
      ->type_name("DEGREES");
  compass.add_option("--variation", a->variation, "the variation, e.g. 6.5W (default: the WMM2025's)")
      ->type_name("DEGREES");
  compass.add_flag("--amplitude", a->amplitude, "the bearing at rising or setting, on --date");
  compass.add_option("--date", a->date, "with --amplitude: the zone date at the position, YYYY-MM-DD")
      ->type_name("DATE");
  compass.add_flag("--rising", a->rising, "with --amplitude: the body rising (the default)");
  compass.add_flag("--setting", a->setting, "with --amplitude: the body setting");
  compass.add_option("--height", a->height, "with --amplitude: height of eye, metres (default 0)")
      ->type_name("METRES");
  compass.add_flag("--swing", a->swing, "a swing: one heading a line of --file, the coefficients and card");
  compass.add_option("--file", a->file, "with --swing: the headings, from FILE or standard input for -")
      ->type_name("FILE");
  compass.add_option("--svg", a->svg, "with --swing: also write the deviation card as SVG")->type_name("FILE");
  compass.add_flag("--precise", a->precise, preciseHelp);
  compass.add_flag("--json", a->json, "every value as JSON");
  // The command is captured by reference and not kept alive here, so it must still exist when the
  // function is called, and must have been parsed by then.
  return [a, &compass](CommandStreams& io) { return CompassRun(compass, *a, io).run(); };
}

}  // namespace meridex::cli
