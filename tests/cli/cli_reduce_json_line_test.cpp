// The JSON Lines of `meridex reduce --file --json` are written straight
// into a buffer; their text must be the very text of the JSON tree the
// single sight prints, for every kind of sight, every setting and both
// interpolation switches, with and without the line's number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/Reduce.h"
#include "report/ReduceReport.h"

namespace meridex::testing {
namespace {

using cli::ReduceRequest;

Reduction reductionOf(const ReduceRequest& request) {
  return reduceSight(request.sight, request.kind, request.settings.table, request.settings.interpolate);
}

// The tree's compact text, numbered as the --file lines are: "line" first.
std::string treeText(const ReduceRequest& request, long lineNumber) {
  nlohmann::ordered_json result = report::reduceJson(reductionOf(request), request.settings, reductionWarnings(reductionOf(request)), {});
  if (lineNumber > 0) {
    nlohmann::ordered_json numbered = {{"line", lineNumber}};
    numbered.update(result);
    result = std::move(numbered);
  }
  return result.dump();
}

std::string directText(const ReduceRequest& request, long lineNumber) {
  std::string out = "left over ";  // the writer appends
  report::appendReduceJsonLine(reductionOf(request), request.settings, reductionWarnings(reductionOf(request)), {}, out, lineNumber);
  return out.substr(10);
}

// An angle as a user types it: decimal degrees or degrees and minutes,
// with 0 to 4 decimals, with its name.
std::string angleText(std::mt19937_64& random, double highest, const std::string& name) {
  const double value = std::uniform_real_distribution<double>(0, highest)(random);
  const int decimals = static_cast<int>(random() % 5);
  char text[64];
  if (random() % 2) {
    std::snprintf(text, sizeof text, "%.*f%s", decimals, value, name.c_str());
  } else {
    // Minutes cut (not rounded) to their places, so that they stay below 60.
    const double degrees = std::floor(value);
    const double scale = std::pow(10.0, decimals % 3);
    const double minutes = std::floor((value - degrees) * 60 * scale) / scale;
    std::snprintf(text, sizeof text, "%.0f %.*f %s", degrees, decimals % 3, minutes, name.c_str());
  }
  return text;
}

TEST(ReduceJsonLine, EqualsTheTreeTextOverRandomSightsOfEveryKindAndSetting) {
  std::mt19937_64 random(20261224);
  const char* increments[] = {"0.001", "0.01", "0.1", "0.25", "0.3", "0.5", "1", "2", "7.5", "60"};
  int kinds[3] = {0, 0, 0};
  for (int i = 0; i < 1200; ++i) {
    cli::SightOptions sight;
    const std::string ns = random() % 2 ? "N" : "S";
    sight.lat = angleText(random, 89.99, ns);
    sight.dec = angleText(random, 89.99, random() % 2 ? "N" : "S");
    const int kind = static_cast<int>(random() % 3);
    if (kind == 0) {
      sight.ho = angleText(random, 89.99, "");
      sight.gha = angleText(random, 359.99, "");
      sight.lon = angleText(random, 179.99, random() % 2 ? "E" : "W");
    } else if (kind == 1) {
      sight.t = angleText(random, 179.99, random() % 2 ? "E" : "W");
    } else {
      sight.lha = angleText(random, 359.99, "");
    }
    cli::SettingOptions settings;
    if (random() % 2) settings.interpolate.push_back("R");
    if (random() % 2) settings.interpolate.push_back("Hc");
    if (random() % 3 == 0) settings.incrementMinutes = increments[random() % std::size(increments)];
    if (random() % 3 == 0) {
      settings.places = std::to_string(1 + random() % 15) + "," + std::to_string(static_cast<int>(random() % 13) - 5);
    }
    const cli::Parsed<cli::ReduceRequest> build = cli::buildRequest(sight, settings);
    ASSERT_TRUE(build) << build.error;
    ++kinds[static_cast<int>(build->kind) - 1];
    const long lineNumber = i % 4 == 0 ? 0 : i;
    ASSERT_EQ(directText(*build, lineNumber), treeText(*build, lineNumber))
        << *sight.lat << " " << *sight.dec;
  }
  for (const int count : kinds) EXPECT_GT(count, 300);
}

// Sights at the ends of the table and beyond what an option allows, made
// directly: the poles, the horizon and the zenith, a zero hour angle, and
// values that are not finite, which JSON writes as null.
TEST(ReduceJsonLine, EqualsTheTreeTextAtTheEndsAndForValuesNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0, 90, 89.99999999, 180, -0.0, 45.5, nan, inf};
  for (const SightKind kind : {SightKind::intercept, SightKind::meridianAngle, SightKind::localHourAngle}) {
    for (const double lat : values) {
      for (const double dec : values) {
        for (const double angle : values) {
          ReduceRequest request;
          request.kind = kind;
          request.sight.lat = lat;
          request.sight.latName = "N";
          request.sight.dec = dec;
          request.sight.decName = "S";
          request.sight.ho = angle;
          request.sight.greenwichHourAngle = angle;
          request.sight.lon = -angle;
          request.sight.lonName = "W";
          request.sight.localHourAngle = angle;
          request.sight.t = std::fmod(angle, 180);
          request.sight.tName = "E";
          request.settings.table.significantPlaces = 7.5;  // a value jsonNumber keeps as a double
          ASSERT_EQ(directText(request, 3), treeText(request, 3)) << lat << " " << dec << " " << angle;
        }
      }
    }
  }
}

// The names are printed as entered; whatever they hold is escaped as the
// library escapes it.
TEST(ReduceJsonLine, EscapesNamesAsTheLibraryDoes) {
  ReduceRequest request;
  request.kind = SightKind::localHourAngle;
  request.sight.lat = 30.55;
  request.sight.dec = 15.3667;
  request.sight.localHourAngle = 319.45;
  request.sight.t = 40.55;
  request.sight.latName = std::string("a\"b\\c\b\f\n\r\t\x01\x1f\x7f ", 15);
  request.sight.decName = "\xc3\xa9";  // é in UTF-8
  request.sight.tName = std::string("\0", 1);
  EXPECT_EQ(directText(request, 0), treeText(request, 0));
}

}  // namespace
}  // namespace meridex::testing
