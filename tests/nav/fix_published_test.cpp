// Running fixes from two high Sun sights, from the US Coast Guard deck
// officer examination bank (question bank deck_2014, item 5, as stored at
// https://www.uscgq.com/question/deck_2014/5): the DR, course and speed,
// and for each sight Ho, GHA and declination and its time from noon; the
// lines are retired or advanced to 1200. The stored copy gives the four
// answers offered but not the key; the examination is worked by plotting,
// where a minute of arc is the usual rounding. The fix must fall on one
// choice within that and well clear of the others.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/fix/Fix.h"

namespace meridex {
namespace {

// Degrees and minutes as the bank writes them, the sign of the degrees
// (or of the minutes for less than a degree) taken for the whole.
double dm(double degrees, double minutes) {
  return std::signbit(degrees) ? degrees - minutes / 60 : degrees + minutes / 60;
}

struct Choice {
  char letter;
  GeoPoint position;
};

struct Case {
  const char* name;
  GeoPoint dr;
  double course, speedKnots;
  struct Sun {
    double hoursFromNoon, ho, gha, dec;
  };
  std::vector<Sun> sights;
  std::vector<Choice> choices;
  char nearest;
};

double milesApart(GeoPoint a, GeoPoint b) {
  const double mid = (a.lat + b.lat) / 2 * 3.14159265358979323846 / 180;
  return std::hypot((b.lat - a.lat) * 60, std::remainder(b.lon - a.lon, 360.0) * 60 * std::cos(mid));
}

TEST(PublishedFix, UscgHighAltitudeSunRunningFixes) {
  // A plotted answer carries about a minute; the second case's answer
  // stands 1.2 miles from a fix computed by other means. Every other choice
  // lies more than twice that tolerance away. The fix is worked by direct
  // reduction: at 88 degrees the table's own error is of the same size as
  // the plotting's.
  constexpr double plottingMiles = 1.5;
  const Case cases[] = {
      {"13 November, S 19 03.0 E 6 34.0, 164 at 12 knots",
       {dm(-19, 3.0), dm(6, 34.0)},
       164,
       12,
       {{-0.8, dm(88, 8.0), dm(351, 55.4), dm(-18, 0.4)}, {-0.65, dm(88, 33.9), dm(354, 10.4), dm(-18, 0.5)}},
       {{'A', {dm(-19, 22.3), dm(6, 37.8)}},
        {'B', {dm(-19, 20.1), dm(6, 41.4)}},
        {'C', {dm(-19, 17.6), dm(6, 39.2)}},
        {'D', {dm(-19, 15.8), dm(6, 36.8)}}},
       'A'},
      {"30 July, N 17 46.0 W 139 30.0, 129 at 24 knots",
       {dm(17, 46.0), dm(-139, 30.0)},
       129,
       24,
       {{1.0 / 3, dm(88, 43.3), dm(138, 25.0), dm(18, 22.3)}, {1.3 / 3, dm(88, 24.0), dm(139, 55.0), dm(18, 22.2)}},
       {{'A', {dm(17, 24.0), dm(-138, 59.8)}},
        {'B', {dm(17, 21.6), dm(-138, 56.2)}},
        {'C', {dm(17, 18.7), dm(-139, 7.6)}},
        {'D', {dm(17, 15.1), dm(-139, 0.0)}}},
       'D'},
  };
  for (const Case& c : cases) {
    {
      FixRequest q;
      q.method = ReductionMethod::direct;
      q.dr = c.dr;
      q.course = c.course;
      q.speedKnots = c.speedKnots;
      q.drTimeSeconds = 0;
      q.fixTimeSeconds = 0;
      for (const Case::Sun& s : c.sights) q.sights.push_back({s.hoursFromNoon * 3600, s.ho, s.gha, s.dec});
      const FixResult f = computeFix(q);
      const std::string what = c.name;
      ASSERT_EQ(f.status, FixStatus::fix) << what;
      double nearestMiles = 1e9;
      double otherMiles = 1e9;
      for (const Choice& choice : c.choices) {
        const double d = milesApart(f.position, choice.position);
        if (choice.letter == c.nearest) {
          nearestMiles = d;
        } else {
          otherMiles = std::fmin(otherMiles, d);
        }
      }
      EXPECT_LE(nearestMiles, plottingMiles) << what << ": fix " << f.position.lat << " " << f.position.lon;
      EXPECT_GT(otherMiles, 2 * plottingMiles) << what;
    }
  }
}

}  // namespace
}  // namespace meridex
