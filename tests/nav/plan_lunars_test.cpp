// The plan's lunars and its tables against the exact path: the lunars of
// the lists and by day at the distance and altitudes the lunar core
// computes at their times, none with the Moon down; the plan over its
// tables against the same plan over exact places (events within 0.5 s,
// Hc and Zn within 0.1'); the precise models used when asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Illumination.h"
#include "nav/lunar/LunarDistance.h"
#include "nav/plan/AlmanacSky.h"
#include "nav/plan/DayPlan.h"
#include "nav/plan/PlanDay.h"
#include "nav/plan/PlanLunars.h"

namespace meridex {
namespace {

// Tolerances, minutes of arc: the plan's tables are good to 0.001' (the
// Moon) and the altitudes asked of a plan to 0.1'.
constexpr double distanceToleranceMinutes = 0.01;
constexpr double altitudeToleranceMinutes = 0.1;
// The rate from the tables against the core's from three full almanacs.
constexpr double rateToleranceMinutesPerHour = 0.01;

struct Day {
  const char* date;
  double lat, lon;
};

// Near the first quarter (the Sun's lunars in the afternoon), near the
// last (in the morning), a day of Venus far from the Sun, and the south.
const Day days[] = {
    {"2026-12-16", 41.5, -70.67},
    {"2026-12-02", 41.5, -70.67},
    {"2026-01-10", 20, -30},
    {"2031-07-02", -33.9, 151.2},
};

PlanRequest requestFor(const Day& d) {
  PlanRequest r;
  r.dateUtc = parseUtcDate(d.date).utc;
  r.date = d.date;
  r.track = {d.lat, d.lon, 0, 0};
  r.zoneHours = zoneOfLongitude(d.lon);
  const PlanWindow w = planWindow(r.dateUtc, r.zoneHours, r.track);
  r.start = w.start;
  r.daySeconds = w.daySeconds;
  return r;
}

// The lunar core's candidate for a body at an instant, if it names it.
const LunarCandidate* candidateFor(const std::vector<LunarCandidate>& list, const std::string& name) {
  for (const LunarCandidate& c : list) {
    if (name == bodyInfo(c.bodyIndex).name) return &c;
  }
  return nullptr;
}

void expectAsTheCore(const ListLunar& l, const Instant& start, GeoPoint dr) {
  SCOPED_TRACE(l.name + " at " + std::to_string(l.seconds) + " s");
  const std::vector<LunarCandidate> core = lunarCandidates(start.after(l.seconds).scales, dr);
  const LunarCandidate* c = candidateFor(core, l.name);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR((l.distance - c->distance) * 60, 0, distanceToleranceMinutes);
  EXPECT_NEAR(l.rateMinutesPerHour - c->rateMinutesPerHour, 0, rateToleranceMinutesPerHour);
  EXPECT_NEAR((l.moonAltitude - c->moonAltitude) * 60, 0, altitudeToleranceMinutes);
  EXPECT_NEAR((l.bodyAltitude - c->bodyAltitude) * 60, 0, altitudeToleranceMinutes);
  EXPECT_GT(c->moonAltitude, 0);
}

TEST(PlanLunars, ThePairsListedAreAtTheCoresDistanceAndAltitudes) {
  std::size_t byDay = 0;
  std::size_t inLists = 0;
  for (const Day& d : days) {
    SCOPED_TRACE(d.date);
    const PlanResult result = computePlan(requestFor(d));
    const GeoPoint dr{d.lat, d.lon};
    for (const ListLunar& l : result.plan.daylightLunars) {
      ++byDay;
      expectAsTheCore(l, result.request.start, dr);
      EXPECT_TRUE(l.name == "Sun" || l.name == "Venus" || l.name == "Jupiter") << l.name;
      EXPECT_DOUBLE_EQ(std::fmod(l.seconds, 3600), 0);
    }
    for (const Twilight* t : {&result.plan.morning, &result.plan.evening}) {
      for (const ListLunar& l : t->sky.lunars) {
        ++inLists;
        expectAsTheCore(l, result.request.start, dr);
      }
      // Every good lunar of the core at that instant is listed (but for
      // one within the tolerances of the rule's edges).
      if (!t->found) continue;
      for (const LunarCandidate& c : lunarCandidates(result.request.start.after(t->sky.seconds).scales, dr)) {
        if (!c.good || c.secondsPerTenthMinute > poorLunarSecondsPerTenth - 0.01) continue;
        if (std::fabs(c.bodyAltitude - plannedLunarAltitude) < 0.01) continue;
        bool listed = false;
        for (const ListLunar& l : t->sky.lunars) listed = listed || l.name == bodyInfo(c.bodyIndex).name;
        EXPECT_TRUE(listed) << bodyInfo(c.bodyIndex).name;
      }
    }
  }
  // The days were chosen to have lunars of both kinds.
  EXPECT_GT(byDay, 5u);
  EXPECT_GT(inLists, 5u);
}

// At every hour of the day the Moon is below the horizon (by the lunar
// core's altitude at the DR), no lunar by day is listed.
TEST(PlanLunars, NoneWithTheMoonBelowTheHorizon) {
  for (const Day& d : days) {
    SCOPED_TRACE(d.date);
    const PlanResult result = computePlan(requestFor(d));
    std::size_t down = 0;
    for (double s = 0; s <= result.request.daySeconds; s += 3600) {
      const std::vector<LunarCandidate> core =
          lunarCandidates(result.request.start.after(s).scales, GeoPoint{d.lat, d.lon});
      if (core.empty() || core.front().moonAltitude >= 0) continue;
      ++down;
      for (const ListLunar& l : result.plan.daylightLunars) EXPECT_NE(l.seconds, s) << l.name;
    }
    for (const ListLunar& l : result.plan.daylightLunars) EXPECT_GT(l.moonAltitude, plannedLunarAltitude);
    EXPECT_GT(down, 0u);
  }
}

// The plan's sky with every place straight from the almanac: no tables.
// (Each of the 62 bodies a look-up of its own: slow, but plain.)
PlanSky exactSky(const Instant& start, double daySeconds) {
  PlanSky sky = almanacSky(start, 0, daySeconds);
  sky.sun = [start](double s) { return almanacPlace(start, BodyKind::sun, s); };
  sky.moon = [start](double s) { return almanacPlace(start, BodyKind::moon, s); };
  for (std::size_t i = 0; i < sky.bodyTables.size(); ++i) {
    if (!sky.bodyTables[i]) continue;
    const int index = findBody(sky.bodyNames[i]).bodyIndex;
    sky.bodyTables[i] = [start, index](double s) {
      const BodyPosition p = bodyPosition(index, start.after(s).scales);
      return AlmanacPlace{p.gha, p.dec, p.sdMinutes, p.hpMinutes, 0};
    };
  }
  const std::vector<std::string> names = sky.bodyNames;
  const PlacesAt tabulated = sky.bodies;
  sky.bodies = [start, names, tabulated](double s) {
    std::vector<AlmanacPlace> places = tabulated(s);  // for the magnitudes of the day
    for (std::size_t k = 0; k < places.size(); ++k) {
      const BodyPosition p = bodyPosition(findBody(names[k]).bodyIndex, start.after(s).scales);
      places[k].gha = p.gha;
      places[k].declination = p.dec;
      places[k].hpMinutes = p.hasHp ? p.hpMinutes : 0;
    }
    return places;
  };
  sky.moonLight = [start](double s) {
    const MoonIllumination m = moonIllumination(start.after(s).scales);
    return MoonLight{true, m.illuminatedFraction, m.phaseAngle, m.ageDays, m.waxing};
  };
  return sky;
}

void expectNearList(const SkyList& table, const SkyList& exact) {
  EXPECT_NEAR((table.moon.hc - exact.moon.hc) * 60, 0, altitudeToleranceMinutes);
  EXPECT_NEAR(table.moon.phase.illuminatedFraction, exact.moon.phase.illuminatedFraction, 1e-4);
  ASSERT_EQ(table.bodies.size(), exact.bodies.size());
  for (std::size_t i = 0; i < table.bodies.size(); ++i) {
    SCOPED_TRACE(table.bodies[i].name);
    EXPECT_EQ(table.bodies[i].name, exact.bodies[i].name);
    EXPECT_NEAR((table.bodies[i].hc - exact.bodies[i].hc) * 60, 0, altitudeToleranceMinutes);
    EXPECT_NEAR(std::remainder(table.bodies[i].zn - exact.bodies[i].zn, 360) * 60, 0, altitudeToleranceMinutes);
  }
}

// The plan over its tables against the plan over exact places, on a
// moving DR: each event within 0.5 s, each list at the same instant within
// 0.5 s, its bodies' Hc and Zn within 0.1', the lunars by day alike.
TEST(PlanLunars, TheTablesAgainstTheExactPath) {
  for (const Day& d : days) {
    SCOPED_TRACE(d.date);
    PlanRequest r = requestFor(d);
    r.track.courseDegrees = 90;
    r.track.speedKnots = 12;
    const PlanSky tables = almanacSky(r.start, 0, r.daySeconds);
    const DayPlan fast = planDay(tables, r.track, r.daySeconds, r.limits);
    const DayPlan exact = planDay(exactSky(r.start, r.daySeconds), r.track, r.daySeconds, r.limits);
    const DayEvent* a[] = {&fast.events.nauticalTwilightMorning, &fast.events.civilTwilightMorning,
                           &fast.events.sunrise, &fast.events.meridianPassage, &fast.events.sunset,
                           &fast.events.civilTwilightEvening, &fast.events.nauticalTwilightEvening,
                           &fast.events.moonrise, &fast.events.moonset};
    const DayEvent* b[] = {&exact.events.nauticalTwilightMorning, &exact.events.civilTwilightMorning,
                           &exact.events.sunrise, &exact.events.meridianPassage, &exact.events.sunset,
                           &exact.events.civilTwilightEvening, &exact.events.nauticalTwilightEvening,
                           &exact.events.moonrise, &exact.events.moonset};
    for (std::size_t k = 0; k < std::size(a); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(a[k]->status, b[k]->status);
      EXPECT_NEAR(a[k]->seconds, b[k]->seconds, 0.5);
    }
    for (const auto& [t, e] : {std::pair{&fast.morning, &exact.morning}, std::pair{&fast.evening, &exact.evening}}) {
      ASSERT_EQ(t->found, e->found);
      if (!t->found) continue;
      EXPECT_NEAR(t->sky.seconds, e->sky.seconds, 0.5);
      // The same instant, so that the comparison is of the places alone.
      expectNearList(skyAt(tables, e->sky.seconds, e->sky.latitude, e->sky.longitude, r.limits), e->sky);
    }
    const std::vector<ListLunar> byDay = daylightLunars(tables, r.track, r.daySeconds, 0);
    const std::vector<ListLunar> byDayExact = daylightLunars(exactSky(r.start, r.daySeconds), r.track, r.daySeconds, 0);
    ASSERT_EQ(byDay.size(), byDayExact.size());
    for (std::size_t k = 0; k < byDay.size(); ++k) {
      EXPECT_EQ(byDay[k].name, byDayExact[k].name);
      EXPECT_NEAR((byDay[k].distance - byDayExact[k].distance) * 60, 0, distanceToleranceMinutes);
      EXPECT_NEAR((byDay[k].moonAltitude - byDayExact[k].moonAltitude) * 60, 0, altitudeToleranceMinutes);
    }
  }
}

// --precise: the plan's places are the precise models' (the Moon's from
// its full series differ from the navigational by up to 0.003'), and what
// the plan lists moves with them.
TEST(PlanLunars, ThePreciseModelsAreUsedWhenAskedFor) {
  const Day& d = days[0];
  PlanRequest r = requestFor(d);
  const PlanSky precise = almanacSky(r.start, 0, r.daySeconds, AlmanacModel::precise);
  const PlanSky navigational = almanacSky(r.start, 0, r.daySeconds);
  for (double s = 0; s < r.daySeconds; s += 5555) {
    const AlmanacPlace p = precise.moon(s);
    const AlmanacPlace exactPrecise = almanacPlace(r.start, BodyKind::moon, s, AlmanacModel::precise);
    const AlmanacPlace exactNavigational = almanacPlace(r.start, BodyKind::moon, s);
    EXPECT_NEAR(std::remainder(p.gha - exactPrecise.gha, 360) * 60, 0, 1e-3);
    EXPECT_NEAR((p.declination - exactPrecise.declination) * 60, 0, 1e-3);
    EXPECT_NE(exactPrecise.gha, exactNavigational.gha);
    EXPECT_NE(precise.moon(s).gha, navigational.moon(s).gha);
  }
  const PlanResult a = computePlan(r);
  r.model = AlmanacModel::precise;
  const PlanResult b = computePlan(r);
  ASSERT_TRUE(a.plan.evening.found && b.plan.evening.found);
  EXPECT_NE(a.plan.evening.sky.moon.hc, b.plan.evening.sky.moon.hc);
  EXPECT_NEAR((a.plan.evening.sky.moon.hc - b.plan.evening.sky.moon.hc) * 60, 0, 0.01);
}

}  // namespace
}  // namespace meridex
