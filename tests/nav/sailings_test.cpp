// The sailings core: the one rhumb-line sailing (the DR of the fix, the
// plan and sail) by the sphere's identities and against the two rules it
// replaced; the great circle against closed forms and published problems;
// the composite sailing; the ellipsoid against GeographicLib's own test set
// and published Mercator sailings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/Angles.h"
#include "nav/sailings/Ellipsoid.h"
#include "nav/sailings/GreatCircle.h"
#include "nav/sailings/Passage.h"
#include "nav/sailings/RhumbLine.h"

namespace meridex {
namespace {

// An angle of degrees and minutes, signed.
constexpr double dm(double degrees, double minutes) {
  return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60;
}
constexpr double arcMinute = 1.0 / 60;

double courseDifference(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// ---- The one rhumb-line sailing -------------------------------------------

// Dead reckoning by identities of the rhumb line on the sphere: 60 miles
// north is one degree of latitude; along the equator a degree of longitude;
// due east at 60 N two degrees (the cosine of 60 is one half).
// Tolerance: 1e-9 degrees, rounding only.
TEST(OneSailing, RhumbLineIdentities) {
  struct Case {
    const char* what;
    DeadReckoningTrack track;
    double hours;
    double lat, lon;
  };
  const Case cases[] = {
      {"north 60 miles", {41.5, -70.0, 0, 10}, 6, 42.5, -70.0},
      {"south 30 miles, before the start", {41.5, -70.0, 180, 10}, -3, 42.0, -70.0},
      {"east along the equator", {0, 10, 90, 12}, 5, 0, 11},
      {"east at 60 N", {60, 10, 90, 15}, 4, 60, 12},
      {"west across the date line", {0, 179.5, 270, 60}, -1, 0, -179.5},
      {"lying still", {20, 30, 45, 0}, 12, 20, 30},
      {"lying still in a current setting east along the equator", {0, 10, 0, 0, 90, 3}, 20, 0, 11},
      {"north 10 kn against a 10 kn current setting south", {30, 40, 0, 10, 180, 10}, 5, 30, 40},
      {"north 6 kn and a 6 kn current setting north", {0, 0, 0, 6, 0, 6}, 5, 1, 0},
  };
  constexpr double tolerance = 1e-9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SailingRun p = positionAfter(c.track, c.hours);
    EXPECT_EQ(p.status, SailingStatus::ok);
    EXPECT_NEAR(p.position.lat, c.lat, tolerance);
    EXPECT_NEAR(p.position.lon, c.lon, tolerance);
  }
}

// On 045 the change of longitude is the difference of meridional parts
// (the Mercator chart itself, ln tan(45 + L/2) in minutes of the equator);
// out and back on the reverse course comes home; runs add, so a position
// carried to another time and back comes home (the fix's rule); the rhumb
// line found between two positions is the run that joins them.
TEST(OneSailing, MercatorChartAndRoundTrips) {
  const SailingRun ne = positionAfter({40, -60, 45, 20}, 24);
  EXPECT_NEAR(ne.position.lat, 40 + 480 * std::cos(45 / degreesPerRadian) / 60, 1e-9);
  EXPECT_NEAR((ne.position.lon + 60) * 60, meridionalPartsMinutes(ne.position.lat) - meridionalPartsMinutes(40), 1e-6);

  const GeoPoint out = runAlong({41.5, -70.667}, 37, 252);
  const GeoPoint back = runAlong(out, 217, 252);
  EXPECT_NEAR(back.lat, 41.5, 1e-9);
  EXPECT_NEAR(back.lon, -70.667, 1e-9);

  const GeoPoint twoRuns = runAlong(runAlong({-33.9, 18.4}, 250, 400), 250, 700);
  const GeoPoint oneRun = runAlong({-33.9, 18.4}, 250, 1100);
  EXPECT_NEAR(twoRuns.lat, oneRun.lat, 1e-9);
  EXPECT_NEAR(twoRuns.lon, oneRun.lon, 1e-9);

  struct Case {
    GeoPoint from, to;
  };
  const Case cases[] = {
      {{41.4, -52.3}, {49.5, -5.5}}, {{6, -79}, {-38, 179}}, {{-10, 170}, {-10, -170}}, {{70, 20}, {72, 25}}};
  for (const Case& c : cases) {
    const Track t = trackBetween(c.from, c.to);
    ASSERT_EQ(t.status, SailingStatus::ok);
    const GeoPoint end = runAlong(c.from, t.bearing, t.distanceMiles);
    EXPECT_NEAR(end.lat, c.to.lat, 1e-9);
    EXPECT_NEAR(std::remainder(end.lon - c.to.lon, 360.0), 0, 1e-9);
    // tan C = d.long / DMP, the course from the Mercator chart.
    EXPECT_NEAR(courseDifference(t.bearing, std::atan2(t.dLon * 60, t.meridionalDifferenceMinutes) * degreesPerRadian),
                0, 1e-9);
  }
}

// The pole, as the plan's DR said it (a run that starts or ends within
// 0.01 degrees of a pole reaches it) and where the fix's run stopped (it
// kept the latitude a millionth of a degree short): now one rule with a
// status, the run held where its track meets 89.99 degrees.
TEST(OneSailing, ThePole) {
  struct Case {
    const char* what;
    GeoPoint from;
    double course, miles;
    SailingStatus status;
    double lat;
  };
  const Case cases[] = {
      {"north from 89 N for 240 miles (the plan's case)", {89, 0}, 0, 240, SailingStatus::reachesPole, 89.99},
      {"north-east into the south pole's margin", {-89.5, 10}, 200, 60, SailingStatus::reachesPole, -89.99},
      {"from the pole itself, lying still", {90, 0}, 0, 0, SailingStatus::ok, 90},
      {"from within the margin, moving", {89.995, 0}, 180, 30, SailingStatus::reachesPole, 89.995},
      {"up to 0.6 NM short of the pole", {89, 0}, 0, 59.3, SailingStatus::ok, 89 + 59.3 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SailingRun run = sailRhumbLine(c.from, c.course, c.miles);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NEAR(run.position.lat, c.lat, 1e-9);
    EXPECT_TRUE(std::isfinite(run.position.lon));
  }
  // The run that meets the margin ends on its own track: the rhumb line of
  // 045 from 88 N at 89.99 N lies where the Mercator chart puts it.
  const SailingRun spiral = sailRhumbLine({88, 0}, 45, 500);
  EXPECT_EQ(spiral.status, SailingStatus::reachesPole);
  EXPECT_NEAR(
      std::remainder(spiral.position.lon * 60 - (meridionalPartsMinutes(89.99) - meridionalPartsMinutes(88)), 21600), 0,
      1e-6);
  EXPECT_EQ(trackBetween({89.995, 0}, {80, 10}).status, SailingStatus::reachesPole);
  EXPECT_EQ(trackBetween({20, 30}, {20, 30}).status, SailingStatus::coincident);
}

// The DR along legs: two legs and a current, against the runs one by one.
TEST(OneSailing, LegsAddUp) {
  const GeoPoint start{41.42, -52.33};
  const std::vector<DeadReckoningLeg> legs{
      {0, 75, 12, 0, 0}, {3 * 3600.0, 120, 10, 200, 1.5}, {5 * 3600.0, 90, 8, 0, 0}};
  const SailingRun run = positionAlongLegs(start, legs, 6.5 * 3600);
  GeoPoint byHand = positionAfter({start.lat, start.lon, 75, 12}, 3).position;
  byHand = positionAfter({byHand.lat, byHand.lon, 120, 10, 200, 1.5}, 2).position;
  byHand = positionAfter({byHand.lat, byHand.lon, 90, 8}, 1.5).position;
  EXPECT_EQ(run.status, SailingStatus::ok);
  EXPECT_NEAR(run.position.lat, byHand.lat, 1e-12);
  EXPECT_NEAR(run.position.lon, byHand.lon, 1e-12);
  // A DR within the first leg, and one before the start (run back on it).
  EXPECT_NEAR(positionAlongLegs(start, legs, 3600).position.lat, runAlong(start, 75, 12).lat, 1e-12);
  EXPECT_NEAR(positionAlongLegs(start, legs, -3600).position.lon, runAlong(start, 75, -12).lon, 1e-12);
}

// ---- The great circle -----------------------------------------------------

// Closed forms on the sphere: a meridian and the equator are great circles
// (their distance the difference of latitude or longitude, no vertex
// between); a circle with its vertex at 50 N 0 E, through the points
// where tan L = tan 50 cos(d.long): the vertex found, Clairaut's
// cos L sin C = cos 50 for the courses, cos d = sin L / sin 50 for the
// distance from the vertex.
TEST(GreatCircle, ClosedForms) {
  const GreatCircle meridian = greatCircleBetween({10, -20}, {40, -20});
  EXPECT_NEAR(meridian.distanceMiles, 1800, 1e-9);
  EXPECT_NEAR(courseDifference(meridian.initialCourse, 0), 0, 1e-9);
  EXPECT_FALSE(meridian.vertex);
  const GreatCircle equator = greatCircleBetween({0, 10}, {0, 40});
  EXPECT_NEAR(equator.distanceMiles, 1800, 1e-9);
  EXPECT_NEAR(equator.initialCourse, 90, 1e-9);
  EXPECT_NEAR(equator.finalCourse, 90, 1e-9);
  EXPECT_FALSE(equator.vertex);
  const GreatCircle overThePole = greatCircleBetween({80, 0}, {80, 180});
  EXPECT_NEAR(overThePole.distanceMiles, 20 * 60, 1e-9);

  const double lv = 50 / degreesPerRadian;
  auto latAt = [lv](double dLon) {
    return std::atan(std::tan(lv) * std::cos(dLon / degreesPerRadian)) * degreesPerRadian;
  };
  const GeoPoint a{latAt(40), -40};
  const GeoPoint b{latAt(30), 30};
  const GreatCircle gc = greatCircleBetween(a, b);
  ASSERT_TRUE(gc.vertex);
  EXPECT_NEAR(gc.vertex->lat, 50, 1e-9);
  EXPECT_NEAR(gc.vertex->lon, 0, 1e-9);
  EXPECT_NEAR(std::cos(a.lat / degreesPerRadian) * std::sin(gc.initialCourse / degreesPerRadian), std::cos(lv), 1e-12);
  EXPECT_NEAR(std::cos(b.lat / degreesPerRadian) * std::sin(gc.finalCourse / degreesPerRadian), std::cos(lv), 1e-12);
  auto fromVertex = [lv](double lat) {
    return std::acos(std::fmin(1.0, std::sin(lat / degreesPerRadian) / std::sin(lv))) * degreesPerRadian * 60;
  };
  EXPECT_NEAR(gc.distanceMiles, fromVertex(a.lat) + fromVertex(b.lat), 1e-7);

  // Its waypoints every 10 degrees lie on the circle, and their distances
  // from the start add along it.
  const std::vector<Waypoint> w = greatCircleWaypoints(a, b, 10);
  ASSERT_EQ(w.size(), 8u);  // -40 (start), -30 ... 20, 30 (destination)
  for (std::size_t i = 1; i + 1 < w.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(w[i].position.lon, -40 + 10.0 * static_cast<double>(i), 1e-9);
    EXPECT_NEAR(w[i].position.lat, latAt(w[i].position.lon), 1e-9);
    EXPECT_NEAR(w[i].distanceFromStartMiles,
                fromVertex(a.lat) + (w[i].position.lon < 0 ? -1 : 1) * fromVertex(w[i].position.lat), 1e-7);
    const Track leg = trackBetween(w[i].position, w[i + 1].position);
    EXPECT_NEAR(*w[i].courseToNext, leg.bearing, 1e-12);
  }
  EXPECT_NEAR(w[4].gcCourse, 90, 1e-9);  // at the vertex, due east
  EXPECT_FALSE(w.back().courseToNext);
  EXPECT_NEAR(w.back().distanceFromStartMiles, gc.distanceMiles, 1e-7);
}

// Published great-circle problems (the sphere), each within its rounding.
// SeaSources, "Preview Navigation Problems, Ocean Track Plotting" (the
// USCG deck examination bank, multiple choice): the vertex is within 0.4'
// of the answer and nearer it than any other choice; the stated distance
// to its whole mile (or 0.1). Two answers were worked from the initial
// course the bank states rounded to 0.1 degree (061.7, 283.7; the exact
// courses give 37°35.5'N and 28°21.2'W): for them the tolerance is what
// half that rounding moves the vertex, 1.5' of latitude, 3.5' of longitude.
TEST(GreatCircle, PublishedVertices) {
  struct Case {
    const char* id;
    GeoPoint from, to;
    double statedMiles, milesTolerance;
    bool longitude;  // the question asks the vertex's longitude
    double answer, tolerance;
    std::vector<double> options;
  };
  const std::vector<Case> cases = {
      {"seasources-1",
       {dm(8, 50), dm(-80, 21)},
       {dm(12, 36), dm(128, 16)},
       8664,
       0.5,
       false,
       dm(37, 30.2),
       0.4 * arcMinute,
       {dm(37, 30.2), dm(37, 48.2), dm(37, 39.6), dm(37, 53.6)}},
      {"seasources-2",
       {dm(38, 17), dm(-123, 16)},
       {dm(35, 1), dm(142, 21)},
       4330,
       0.5,
       false,
       dm(47, 40.5),
       0.4 * arcMinute,
       {dm(47, 35.2), dm(47, 40.5), dm(47, 24.7), dm(46, 54.8)}},
      {"seasources-3",
       {dm(24, 25.3), dm(-83, 2.6)},
       {dm(35, 57.2), dm(-5, 45.7)},
       3966.5,
       0.05,
       false,
       dm(38, 9.4),
       0.4 * arcMinute,
       {dm(38, 46.2), dm(38, 16.4), dm(38, 9.4), dm(37, 57.3)}},
      {"seasources-4",
       {dm(25, 50), dm(-77, 0)},
       {dm(35, 56), dm(-6, 15)},
       3616,
       0.5,
       false,
       dm(37, 34.9),
       1.5 * arcMinute,
       {dm(37, 41.6), dm(37, 32.2), dm(37, 45.2), dm(37, 34.9)}},
      {"seasources-5",
       {dm(-35, 8), dm(19, 26)},
       {dm(-33, 16), dm(115, 36)},
       4559,
       0.5,
       false,
       dm(-45, 30.9),
       0.4 * arcMinute,
       {dm(-44, 29.1), dm(-46, 18.2), dm(-45, 30.9), dm(-43, 41.8)}},
      {"seasources-6",
       {dm(35, 57.2), dm(-5, 45.7)},
       {dm(24, 25.3), dm(-83, 2.6)},
       3966.5,
       0.05,
       true,
       dm(-28, 18.2),
       3.5 * arcMinute,
       {dm(-28, 18.2), dm(-28, 2.6), dm(-28, 54.7), dm(-28, 46.3)}},
      {"seasources-7",
       {dm(38, 17), dm(-123, 16)},
       {dm(35, 1), dm(142, 21)},
       4330,
       0.5,
       true,
       dm(-167, 18.5),
       0.4 * arcMinute,
       {dm(-173, 4.6), dm(167, 18), dm(173, 4.6), dm(-167, 18.5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const GreatCircle gc = greatCircleBetween(c.from, c.to);
    ASSERT_TRUE(gc.vertex);
    const double got = c.longitude ? gc.vertex->lon : gc.vertex->lat;
    EXPECT_NEAR(got, c.answer, c.tolerance) << "got " << got;
    double nearest = c.options.front();
    for (double option : c.options) {
      if (std::fabs(option - got) < std::fabs(nearest - got)) nearest = option;
    }
    EXPECT_EQ(nearest, c.answer);
    EXPECT_NEAR(gc.distanceMiles, c.statedMiles, c.milesTolerance);
  }
}

// Scribd, "Ass 1 GCD soln" (MTEC 101 Great Circle Sailing, assignment 1):
// 55°25'N 007°12'W to 51°12'N 056°10'W, distance 28°56.4' (1736.4 NM),
// initial course N 77°37.9' W, final S 62°13.8' W, vertex 56°19.7'N, all
// printed to 0.1' from four-figure tables (0.3'). sci.aeronautics.airliners (1995), "orthodromie": 33°00'S
// 91°55'W to 14°30'N 100°39'E, 9496 NM, initial azimuth 214°40', to 1'.
TEST(GreatCircle, PublishedCoursesAndDistances) {
  const GreatCircle mtec = greatCircleBetween({dm(55, 25), dm(-7, 12)}, {dm(51, 12), dm(-56, 10)});
  EXPECT_NEAR(mtec.distanceMiles, 1736.4, 0.15);
  EXPECT_NEAR(courseDifference(mtec.initialCourse, 360 - dm(77, 37.9)), 0, 0.3 * arcMinute);
  EXPECT_NEAR(courseDifference(mtec.finalCourse, 180 + dm(62, 13.8)), 0, 0.3 * arcMinute);
  ASSERT_TRUE(mtec.vertex);
  EXPECT_NEAR(mtec.vertex->lat, dm(56, 19.7), 0.3 * arcMinute);

  const GreatCircle air = greatCircleBetween({-33, dm(-91, 55)}, {14.5, dm(100, 39)});
  EXPECT_NEAR(air.distanceMiles, 9496, 1);
  EXPECT_NEAR(courseDifference(air.initialCourse, dm(214, 40)), 0, 1 * arcMinute);
}

// ---- The composite sailing ------------------------------------------------

// From 35 S 19 E to 33 S 115 E limited to 40 S: the legs meet the parallel
// where Napier's rules put the vertex of each (cos d.long = tan L / tan
// 40), they join end to end, the parallel's length is its departure, and
// the composite is longer than the great circle (whose vertex is 45°31'S)
// and shorter than the rhumb line. Tolerance: rounding only.
TEST(Composite, LegsOnTheLimit) {
  const GeoPoint from{-35, 19}, to{-33, 115};
  const CompositeSailing c = compositeSailing(from, to, -40);
  ASSERT_EQ(c.status, CompositeStatus::ok);
  ASSERT_EQ(c.legs.size(), 3u);
  const double t40 = std::tan(40 / degreesPerRadian);
  const double firstLon = 19 + std::acos(std::tan(-35 / degreesPerRadian) / -t40) * degreesPerRadian;
  const double secondLon = 115 - std::acos(std::tan(-33 / degreesPerRadian) / -t40) * degreesPerRadian;
  EXPECT_NEAR(c.legs[0].to.lat, -40, 1e-12);
  EXPECT_NEAR(c.legs[0].to.lon, firstLon, 1e-9);
  EXPECT_NEAR(c.legs[2].from.lon, secondLon, 1e-9);
  EXPECT_EQ(c.legs[1].kind, CompositeLegKind::parallel);
  EXPECT_NEAR(c.legs[1].distanceMiles, (secondLon - firstLon) * 60 * std::cos(40 / degreesPerRadian), 1e-9);
  // The great circles meet the parallel at their vertices: due east there.
  EXPECT_NEAR(greatCircleCourseAt(from, c.legs[0].to, c.legs[0].to), 90, 1e-6);
  EXPECT_NEAR(c.legs[2].initialCourse, 90, 1e-6);
  const double sum = c.legs[0].distanceMiles + c.legs[1].distanceMiles + c.legs[2].distanceMiles;
  EXPECT_NEAR(c.distanceMiles, sum, 1e-9);
  EXPECT_GT(c.distanceMiles, greatCircleBetween(from, to).distanceMiles);
  EXPECT_LT(c.distanceMiles, trackBetween(from, to).distanceMiles);

  EXPECT_EQ(compositeSailing(from, to, -50).status, CompositeStatus::notReached);
  EXPECT_EQ(compositeSailing(from, to, -34).status, CompositeStatus::belowEndpoints);
}

// ---- The ellipsoid --------------------------------------------------------

// GeographicLib's own test set (GeodTest.dat, as its Python package's
// test_geodesic.py lists the first cases: lat1 lon1 azi1 lat2 lon2 azi2
// s12): the inverse problem gives azi1, azi2 and s12 to that test's
// precision (1e-13 degrees, 1e-8 m; here through miles of 1852 m and a
// course from 0 to 360, so 1e-12 degrees).
TEST(Ellipsoid, GeographicLibTestSet) {
  struct Case {
    double lat1, lon1, azi1, lat2, lon2, azi2, s12;
  };
  const Case cases[] = {
      {35.60777, -139.44815, 111.098748429560326, -11.17491, -69.95921, 129.289270889708762, 8935244.5604818305},
      {55.52454, 106.05087, 22.020059880982801, 77.03196, 197.18234, 109.112041110671519, 4105086.1713924406},
      {-21.97856, 142.59065, -32.44456876433189, 41.84138, 98.56635, -41.84359951440466, 8394328.894657671},
      {-66.99028, 112.2363, 173.73491240878403, -12.70631, 285.90344, 2.512956620913668, 11150344.2312080241},
      {-17.42761, 173.34268, -159.033557661192928, -15.84784, 5.93557, -20.787484651536988, 16076603.1631180673},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s12);
    const EllipsoidSailing e = ellipsoidSailing({c.lat1, c.lon1}, {c.lat2, c.lon2});
    EXPECT_NEAR(e.geodesicMiles * metresPerNauticalMile, c.s12, 1e-8);
    EXPECT_NEAR(courseDifference(e.initialCourse, c.azi1), 0, 1e-12);
    EXPECT_NEAR(courseDifference(e.finalCourse, c.azi2), 0, 1e-12);
  }
}

// Published Mercator sailings worked with the spheroid's meridional parts,
// whose course is the ellipsoid's rhumb line: within 0.2' of arc (the
// tables of parts are to 0.1'). Sources: NavList, Millard Kirk (1997),
// from "The Calculator Afloat" (301.8 degrees); marinegyaan.com, "Exercise
// 3, Mercator sailing" (N 37°08.23' E, the printed W a slip of the
// direction; S 65°19.31' W; N 67°26.7' W); HP Museum forum thread 11196,
// Dieter (241.14 degrees).
TEST(Ellipsoid, PublishedMercatorSailings) {
  struct Case {
    const char* id;
    GeoPoint from, to;
    double course, tolerance;
  };
  const Case cases[] = {
      {"kirk", {dm(32, 14.7), dm(-66, 28.9)}, {dm(36, 58.7), dm(-75, 42.2)}, 301.8, 0.05},
      {"marinegyaan-1", {24, -74.25}, {46, -53.75}, dm(37, 8.23), 0.2 * arcMinute},
      {"marinegyaan-2", {6, -79}, {-38, 179}, 180 + dm(65, 19.31), 0.2 * arcMinute},
      {"marinegyaan-3", {40.3, dm(-100, 20)}, {68, dm(140, 10)}, 360 - dm(67, 26.7), 0.2 * arcMinute},
      {"hpmuseum", {43.354444, -102.904444}, {42.075, -106.052222}, 241.14, 0.005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_NEAR(courseDifference(ellipsoidSailing(c.from, c.to).rhumbCourse, c.course), 0, c.tolerance);
  }
}

// ---- The workflow's refusals ----------------------------------------------

TEST(Sailings, Refusals) {
  struct Case {
    const char* what;
    SailRequest request;
    SailStatus status;
  };
  auto route = [](GeoPoint from, GeoPoint to) {
    SailRequest r;
    r.from = from;
    r.to = to;
    return r;
  };
  SailRequest composite = route({-35, 19}, {-33, 115});
  composite.compositeLimit = -34;
  SailRequest poleward = route({0, 0}, {0, 1});
  poleward.legs = {{0, 0, 20, 0, 0}};
  poleward.drAtSeconds = 300 * 3600.0;
  const Case cases[] = {
      {"coincident", route({41.5, -70}, {41.5, -70}), SailStatus::coincident},
      {"coincident across the date line", route({10, 180}, {10, -180}), SailStatus::coincident},
      {"near-antipodal", route({30, 20}, {-30.005, -160}), SailStatus::nearAntipodal},
      {"a rhumb line from the pole", route({90, 0}, {60, 20}), SailStatus::rhumbThroughPole},
      {"a composite limit below an end", composite, SailStatus::compositeBelowEndpoints},
      {"a DR run into the pole", poleward, SailStatus::drReachesPole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(workSailings(c.request).status, c.status);
  }
  // 0.02 degrees short of antipodal is a great circle.
  EXPECT_EQ(workSailings(route({30, 20}, {-29.98, -160})).status, SailStatus::ok);
}

}  // namespace
}  // namespace meridex
