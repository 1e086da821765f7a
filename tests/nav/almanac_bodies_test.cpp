// The catalogue of the almanac's bodies and finding a body by name, by a
// usual other spelling or by a star's number. The names and numbers are
// those of the Nautical Almanac's list of selected stars.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nav/almanac/Bodies.h"

namespace meridex {
namespace {

TEST(AlmanacBodies, CatalogueHoldsAriesTheSunMoonPlanetsAndFiftyEightStars) {
  const auto bodies = bodyCatalogue();
  ASSERT_EQ(bodies.size(), static_cast<std::size_t>(bodyCount));
  std::set<std::string> names;
  std::set<int> numbers;
  int stars = 0;
  for (const BodyInfo& b : bodies) {
    EXPECT_TRUE(names.insert(std::string(b.name)).second) << b.name;
    if (b.kind == BodyKind::star) {
      ++stars;
      EXPECT_TRUE(numbers.insert(b.starNumber).second) << b.name;
      // The selected stars are of the first and second magnitude, Acamar
      // (3.2) the faintest.
      EXPECT_LT(b.magnitude, 3.3) << b.name;
    } else {
      EXPECT_EQ(b.starNumber, -1) << b.name;
    }
  }
  EXPECT_EQ(stars, 58);
  EXPECT_EQ(*numbers.begin(), 0);
  EXPECT_EQ(*numbers.rbegin(), 57);
  for (BodyKind kind : {BodyKind::aries, BodyKind::sun, BodyKind::moon, BodyKind::venus, BodyKind::mars,
                        BodyKind::jupiter, BodyKind::saturn})
    EXPECT_EQ(bodyInfo(bodyIndexOf(kind)).kind, kind);
  EXPECT_EQ(starIndex(58), -1);
  EXPECT_EQ(starIndex(-1), -1);
}

TEST(AlmanacBodies, FindsBodiesByNameSpellingAndNumber) {
  struct Case {
    const char* text;
    const char* name;
  };
  // Almanac numbers of the Nautical Almanac's selected stars.
  const Case cases[] = {
      {"Sun", "Sun"},
      {"moon", "Moon"},
      {"ARIES", "Aries"},
      {"Jupiter", "Jupiter"},
      {"Kochab", "Kochab"},
      {"kochab", "Kochab"},
      {"Rigil Kentaurus", "Rigil Kentaurus"},
      {"Rigil Kent.", "Rigil Kentaurus"},
      {"rigilkent", "Rigil Kentaurus"},
      {"Alkaid", "Alkaid"},
      {"Benetnasch", "Alkaid"},
      {"Al Na'ir", "Al Na'ir"},
      {"Alnair", "Al Na'ir"},
      {"Kaus Aust.", "Kaus Australis"},
      {"Betelgeux", "Betelgeuse"},
      {"Gienah Corvi", "Gienah"},
      {"Agena", "Hadar"},
      {"Shedir", "Schedar"},
      {"Polaris", "Polaris"},
      {"1", "Alpheratz"},
      {"18", "Sirius"},
      {"38", "Rigil Kentaurus"},
      {"57", "Markab"},
      {"0", "Polaris"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BodyLookup found = findBody(c.text);
    ASSERT_EQ(found.status, BodyLookupStatus::found);
    EXPECT_EQ(bodyInfo(found.bodyIndex).name, c.name);
  }
}

TEST(AlmanacBodies, AnUnknownNameGivesTheNearestNames) {
  struct Case {
    const char* text;
    const char* nearest;
  };
  const Case cases[] = {
      {"Siruis", "Sirius"},
      {"Betelgeuze", "Betelgeuse"},
      {"Kochabb", "Kochab"},
      {"Rigil Kentaur", "Rigil Kentaurus"},
      {"Jupitor", "Jupiter"},
      {"58", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BodyLookup found = findBody(c.text);
    EXPECT_EQ(found.status, BodyLookupStatus::unknown);
    EXPECT_EQ(found.bodyIndex, -1);
    ASSERT_FALSE(found.nearestNames.empty());
    EXPECT_LE(found.nearestNames.size(), 3u);
    if (*c.nearest) {
      EXPECT_EQ(found.nearestNames.front(), c.nearest);
    }
  }
}

}  // namespace
}  // namespace meridex
