// The noon and Polaris forms and JSON from results made here (not
// computed): zone times across midnight, the zone description's sign, the
// steps' labels in one column in UTF-8 and ASCII, every line within 80
// columns at the widest values, the refusals one line each, and the JSON's
// nulls where nothing was asked.
#include "report/NoonReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace meridex::report {
namespace {

// Hands the report functions requests and results filled in by hand and compares the text and JSON
// they return, so a failure points at the wording or layout and not at the navigation. The tests
// of the noon lines, the noon refusals and the JSON start from made(), change the fields they are
// about, and then call the report. made() returns by value, so a change in one test or loop pass
// cannot reach another.
constexpr Notation utf8{Charset::utf8};
constexpr Notation ascii{Charset::ascii};

// The month is fixed at June 2026, so the JSON's expected date rests on the values set here.
UtcInstant at(int day, int hour, int minute, double second) {
  UtcInstant t;
  t.year = 2026;
  t.month = 6;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so ° (two bytes) and ′ (three
// bytes) count as one column each.
std::size_t columnsOf(const std::string& line) {
  std::size_t columns = 0;
  for (const unsigned char c : line) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

TEST(NoonReport, ZoneTimes) {
  struct Case {
    UtcInstant utc;
    int zd;
    const char* text;
  };
  // Zone time is UT less the zone description: 13:53:50 less 2 hours is 11:53:50, and 23:30 less
  // -2 is 25:30, shown as 01:30. The text has no date, so a change of day shows only in the hour.
  const Case cases[] = {
      {at(21, 13, 53, 50.4), 2, "13:53:50 UT  11:53:50 ZT (ZD +2)"},
      {at(21, 23, 30, 0), -2, "23:30:00 UT  01:30:00 ZT (ZD -2)"},
      {at(21, 0, 10, 0), 5, "00:10:00 UT  19:10:00 ZT (ZD +5)"},
      // 59.6 s rounds up into the next minute.
      {at(21, 12, 0, 59.6), 0, "12:01:00 UT  12:01:00 ZT (ZD 0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(utAndZoneText(c.utc, c.zd), c.text);
}

// A result with every part, at values that make the widest lines.
struct Made {
  NoonRequest request;
  NoonResult result;
  // With ZD -12 the made noon of 12:00 UT falls at 00:00 zone time on the next day.
  NoonContext context{"Rigil Kentaurus", -12};
};

// The values are chosen for their width and need not agree with one another: Ho and the zenith
// distance are both 89.99, though z = 90° - Ho would give 0.01. Minus signs are there because they
// take a column. The status keeps its default, which line tests need and the refusal test
// overwrites.
Made made() {
  Made m;
  m.request.transit = Transit::upper;
  m.request.track.at = {-89.99, -179.99};
  m.request.track.fixTime = at(20, 23, 59, 59.9);
  m.request.track.course = 359.99;
  m.request.track.speedKnots = 59.99;
  m.request.sextant.body = BodyKind::sun;
  m.request.sextant.limb = Limb::upper;
  m.request.sextant.heightMetres = 999.9;
  m.request.equalAltitudesFirst = at(21, 6, 0, 0);
  m.request.equalAltitudesSecond = at(21, 17, 59, 59);
  NoonPrediction& p = m.result.prediction;
  p.lan = at(21, 12, 0, 0);
  p.dr = {-89.99, 179.99};
  p.gha = 359.99;
  p.dec = -89.99;
  p.hc = -0.99;
  p.hasHs = true;
  p.hs = -0.5;
  p.maxAltitudeTime = at(21, 12, 59, 59);
  p.maxAltitudeOffsetSeconds = -3599;
  p.latitudeRateMinutes = -59.99;
  p.declinationRateMinutes = -17.5;
  NoonLatitude l;
  l.time = at(21, 11, 20, 0);
  l.corrections.hs = 179.99;
  l.corrections.icMinutes = -99.9;
  l.corrections.dipMinutes = -55.6;
  l.corrections.ha = 89.99;
  l.corrections.refractionMinutes = -33.9;
  l.corrections.sdMinutes = -16.3;
  l.corrections.parallaxMinutes = 0.1;
  l.corrections.ho = 89.99;
  l.gha = 359.99;
  l.dec = -89.99;
  l.dr = {-89.99, -179.99};
  l.work.method = NoonMethod::exMeridian;
  l.work.meridianAngle = -179.99;
  // Four minutes of time to a degree: -179.99 * 4 = -719.96.
  l.work.minutesFromTransit = -719.96;
  l.work.zenithDistance = 89.99;
  l.work.zenithNorth = false;
  l.work.meridianAltitude = -0.99;
  l.work.exactLatitude = -89.99;
  l.work.formLatitude = -89.99;
  l.work.latitude = -89.99;
  l.work.exMeridianA = 12345.678;
  l.work.exMeridianCorrectionMinutes = -5999.9;
  l.work.limitMinutes = 89.99;
  l.latitudeAtLan = -89.99;
  m.result.latitude = l;
  NoonLongitude o;
  o.method = NoonLongitudeMethod::equalAltitudes;
  o.observed = at(21, 12, 0, 0);
  o.correctionSeconds = -3599.9;
  o.meridianPassage = at(21, 11, 0, 0);
  o.gha = 359.99;
  o.longitude = -179.99;
  o.drLongitudeDifference = -179.99;
  m.result.longitude = o;
  return m;
}

TEST(NoonReport, EveryLineWithin80ColumnsAndTheLabelsInOneColumn) {
  for (const Transit transit : {Transit::upper, Transit::lower}) {
    for (const Notation& n : {utf8, ascii}) {
      Made m = made();
      m.request.transit = transit;
      const std::vector<std::string> lines = noonLines(m.request, m.result, m.context, n);
      // Stops the test if the form comes back short, since the loop below would pass on an empty
      // list.
      ASSERT_GT(lines.size(), 30u);
      for (const std::string& line : lines) {
        EXPECT_LE(columnsOf(line), 80u) << line;
        // A step's value begins in column 21, after its label and blanks.
        if (line.size() > 20 && line[0] != ' ' && line.rfind("Noon:", 0) != 0) {
          // The label ends at the first double blank. Where there is none, find gives npos and the
          // whole line is measured, so a label that runs into its value fails once past 20
          // columns.
          const std::string head = line.substr(0, line.find("  "));
          EXPECT_LE(columnsOf(head), 20u) << line;
        }
        if (n.charset == Charset::ascii) {
          // The bytes are read as unsigned char: as a signed char, a byte of 0x80 or more would be
          // negative and pass this check.
          for (const unsigned char c : line) EXPECT_LT(c, 0x80) << line;
        }
      }
    }
  }
}

TEST(NoonReport, TheLatitudeStepsName) {
  Made m = made();
  // A reference into m, so the changes made further down reach the second noonLines call.
  NoonLatitude& l = *m.result.latitude;
  // A meridian sight at 41°N of the Sun at S 20°: z named N, contrary names.
  l.work.method = NoonMethod::meridian;
  l.work.zenithNorth = true;
  l.work.zenithDistance = 61.0;
  l.dec = -20.0;
  l.work.formLatitude = 41.0;
  const std::vector<std::string> lines = noonLines(m.request, m.result, m.context, utf8);
  // Compares whole lines, so the label, its padding and the rule in brackets are all held to the
  // text.
  const auto has = [&](const std::string& wanted) {
    for (const std::string& line : lines) {
      if (line == wanted) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Zenith distance     61°00.0′N  (z = 90° - Ho)"));
  EXPECT_TRUE(has("Declination         S 20°00.0′"));
  EXPECT_TRUE(has("Latitude            41°00.0′N  (z - d, contrary names)"));
  l.dec = 20.0;
  // 21 + 20 gives the same 41° as 61 - 20 did, so formLatitude can stay and only the rule's
  // wording changes.
  l.work.zenithDistance = 21.0;
  const std::vector<std::string> same = noonLines(m.request, m.result, m.context, utf8);
  bool found = false;
  for (const std::string& line : same) found = found || line == "Latitude            41°00.0′N  (z + d, same names)";
  EXPECT_TRUE(found);
}

TEST(NoonReport, RefusalsAreOneLine) {
  for (const NoonStatus status :
       {NoonStatus::outOfRange, NoonStatus::noTransit, NoonStatus::belowHorizon, NoonStatus::correctionFailed,
        NoonStatus::impossibleAltitude, NoonStatus::beyondExMeridian, NoonStatus::noLongitude}) {
    Made m = made();
    m.result.status = status;
    // These are set alike for each status, so that a refusal quoting the correction or the limit
    // has values to print.
    m.result.correctionStatus = CorrectionStatus::tooLow;
    m.result.refusedMinutes = 44.5;
    m.result.refusedLimit = 18.1;
    const std::string line = noonRefusal(m.result, m.context, utf8);
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("--", 0), 0u) << line;
  }
  // A default result is not a refusal, and its text is empty.
  EXPECT_EQ(noonRefusal(NoonResult{}, {"Sun", 0}, utf8), "");
  for (const PolarisStatus status : {PolarisStatus::outOfRange, PolarisStatus::correctionFailed,
                                     PolarisStatus::southLatitude, PolarisStatus::belowHorizon,
                                     PolarisStatus::impossibleAltitude}) {
    PolarisResult r;
    r.status = status;
    r.correctionStatus = CorrectionStatus::aboveZenith;
    const std::string line = polarisRefusal(r, utf8);
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.rfind("--", 0), 0u) << line;
  }
}

TEST(NoonReport, JsonNullsWhereNothingWasAsked) {
  Made m = made();
  // Only the result is emptied: the request still holds its equal altitudes, so the nulls must
  // follow from what the result lacks.
  m.result.latitude.reset();
  m.result.longitude.reset();
  m.result.prediction.hasHs = false;
  const nlohmann::ordered_json j = noonJson(m.request, m.result, m.context, utf8);
  for (const char* key : {"latitude", "method", "meridianAngle", "zenithDistance", "declination", "longitude",
                          "hsAtLan", "corrections"}) {
    // j is const, and operator[] on a const object needs the key to exist, so these members must
    // be written as null and not left out.
    EXPECT_TRUE(j[key].is_null()) << key;
  }
  EXPECT_EQ(j["lan"], "2026-06-21T12:00:00Z");
  EXPECT_EQ(j["zoneDescription"], -12);
  // Takes a fresh result, because the one in m has lost its latitude and longitude.
  const nlohmann::ordered_json full = noonJson(m.request, made().result, m.context, utf8);
  EXPECT_EQ(full["method"], "exMeridian");
  EXPECT_EQ(full["lanLongitude"]["method"], "equalAltitudes");
  EXPECT_DOUBLE_EQ(full["latitude"].get<double>(), -89.99);
}

}  // namespace
}  // namespace meridex::report
