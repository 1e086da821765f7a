// `meridex sight`: one sight from the sextant reading and the time to the
// line of position: the altitude corrections, the almanac at the time of
// the sight, the work form of `meridex reduce` for that Ho, GHA,
// declination and DR, and the table method against direct trigonometry.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "console/OffscreenConsole.h"
#include "cli/Parsed.h"
#include "cli/Reduce.h"
#include "nav/Position.h"
#include "nav/almanac/Almanac.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/sight/AssumedPosition.h"
#include "nav/sight/DateCorrections.h"
#include "nav/sight/SextantSight.h"
#include "nav/time/Time.h"
#include "report/Notation.h"

namespace meridex::cli {

// The options of one sight, as typed.
struct SightEntryOptions {
  std::optional<std::string> body, hs, ho, limb, ie, height, horizon, temperature, pressure;
  std::optional<std::string> time, watchError, dut1, deltaT, lat, lon;
  bool precise = false;  // --precise: the almanac's precise models
  // Of the corrections alone (no --time, no DR): the HP and SD in minutes.
  std::optional<std::string> hp, sd, date;
  // Work the sight from the assumed position of the inspection tables too.
  bool assumedPosition = false;
};

// A sight read from its options, before the almanac:
//   bodyIndex     the body's index in the almanac's catalogue
//   fromHs        true: corrected from the sextant; false: Ho given
//   sextant       the sextant sight for the corrections (body, limb,
//                 horizon, Hs, index error, height, air); its HP and SD
//                 come from the almanac at the time
//   ho            the observed altitude given (fromHs false), degrees
//   heightInFeet  the height of eye was written in feet
//   watch         the time as the watch showed it, UTC
//   watchErrorSeconds  watch fast positive: UT = watch − error
//   utc           the time of the sight, UTC
//   overrides     --dut1 and --delta-t
//   dr            the DR at the time of the sight (a zero named S or W
//                 a negative zero, so that the reduction keeps its name)
//   model         the almanac's models (--precise: the precise ones)
struct SightRequest {
  int bodyIndex = -1;
  bool fromHs = true;
  SextantSight sextant;
  double ho = 0.0;
  bool heightInFeet = false;
  UtcInstant watch;
  double watchErrorSeconds = 0.0;
  UtcInstant utc;
  TimeScaleOverrides overrides;
  GeoPoint dr;
  SettingOptions settings;
  AlmanacModel model = AlmanacModel::navigational;
  // The corrections alone: no time, no almanac, no DR; the sextant sight's
  // HP and SD as given.
  bool correctionsOnly = false;
  // Of the corrections alone: the date whose almanac gives the SD and HP
  // the sight does not (at 12:00 UT).
  std::optional<UtcInstant> correctionsDate;
  bool assumedPosition = false;
};

// Reads every option of one sight; the first refused value gives the
// error line "--option: what was expected".
Parsed<SightRequest> buildSightRequest(const SightEntryOptions& options, const SettingOptions& settings);

// The same for `meridex sight` itself, which also takes a sight with no
// --time and no DR as the corrections alone (with --hp and --sd as the
// problem gives them): its request has correctionsOnly set.
Parsed<SightRequest> buildSightCommandRequest(const SightEntryOptions& options, const SettingOptions& settings);

// The sight worked:
//   request   the sight as read from its options
//   sight     the core's request made of it (nav/sight/SextantSight.h)
//   result    the core's sextant sight: the almanac, the corrections, the
//             reduction, the direct check and the warnings
//   position, ho  the result's, for the readers of a worked sight
struct SightWork {
  SightRequest request;
  SextantSightRequest sight;
  SextantSightResult result;
  BodyPosition position;
  double ho = 0.0;
  // From the assumed position, when the request asks for it.
  std::optional<AssumedPositionSight> assumed;
};

// The core's sextant sight (nav/sight/SextantSight.h) for the sight as
// read: its table settings read into the core's request, then
// worked. Fails, with the line "--option: what is wrong", on a time
// outside the almanac's years and on an altitude too low or too high to
// correct.
Parsed<SightWork> workSight(const SightRequest& request);

// The text of the sight (report/SightReport.h), without its warnings.
std::vector<std::string> sightLines(const SightWork& work, OffscreenConsole& offscreen,
                                    const report::Notation& notation = {});

// The command's options, bound to CLI11.
struct SightArguments {
  std::string body, hs, ho, limb, ie, height, horizon, temperature, pressure;
  std::string time, watchError, dut1, deltaT, lat, lon;
  std::vector<std::string> interpolate;
  std::string increment, places;
  std::string file;
  std::string hp, sd, date;
  bool json = false;
  bool precise = false;
  bool ap = false;
};

// One option of a sight: its name, where the command line's value and a
// file line's value go, the kind of value and its help.
struct SightOption {
  const char* name;
  std::string SightArguments::*field;
  std::optional<std::string> SightEntryOptions::*entry;
  const char* type;
  const char* help;
};
// Every option of one sight (not the table's, --json or --file), --lat and
// --lon last.
std::span<const SightOption> sightOptions();

// One --file line's own options, read from its words as `reduce --file`
// reads its lines: each option takes the next word as its value, or the
// text after "=" ("--body=Sirius"); each may be given once, but
// --interpolate, which also takes "R,Hc". On failure the error is one line.
struct SightLine {
  SightEntryOptions sight;
  SettingOptions settings;
};
Parsed<SightLine> sightLineOptions(const std::vector<std::string>& words);

// Adds the options of one sight, the table settings, --json and --file to
// the command.
void addSightCommandOptions(CLI::App& command, SightArguments& arguments);

// Runs `meridex sight` after its options are parsed: one sight from the
// options, or one per line of --file (a file, or `in` for "-"). Returns
// the exit status.
int runSight(const CLI::App& command, const SightArguments& arguments, std::istream& in, std::ostream& out,
             std::ostream& err, const report::Notation& notation);

}  // namespace meridex::cli
