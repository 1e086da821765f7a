#pragma once
// The bodies of the almanac: the First Point of Aries, the Sun, the Moon,
// the four navigational planets, the 57 navigational stars and Polaris,
// with the names the almanac spells them by and the stars' numbers.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace meridex {

enum class BodyKind { aries, sun, moon, venus, mars, jupiter, saturn, star };

// One body of the catalogue. starNumber is the almanac's number of a star
// (1 to 57, Polaris 0) and -1 for the others. magnitude is the visual
// magnitude of a star; for the Sun, Moon and planets a typical value (the
// Moon full, the planets near opposition, Venus at greatest brilliance),
// and 0 for Aries, which is a point, not a body.
struct BodyInfo {
  BodyKind kind = BodyKind::star;
  int starNumber = -1;
  std::string_view name;
  double magnitude = 0.0;
};

// The catalogue, in a fixed order: Aries, Sun, Moon, Venus, Mars, Jupiter,
// Saturn, the stars 1 to 57, Polaris. A body is named by its index in it
// everywhere in the almanac (0 to bodyCount - 1).
inline constexpr int bodyCount = 65;
std::span<const BodyInfo> bodyCatalogue();
const BodyInfo& bodyInfo(int bodyIndex);

// The index of a body that is not a star, and of a star by its number
// (0 to 57); -1 for a number that is none of the stars.
int bodyIndexOf(BodyKind kind);
int starIndex(int starNumber);

enum class BodyLookupStatus { found, unknown };

// The result of looking a body up. On failure, nearestNames holds the
// almanac names nearest the text (at most three, the nearest first).
struct BodyLookup {
  BodyLookupStatus status = BodyLookupStatus::unknown;
  int bodyIndex = -1;
  std::vector<std::string> nearestNames;
};

// Finds a body by its almanac name or a usual other spelling ("Rigil
// Kent.", "Alkaid" or "Benetnasch", "Betelgeux", "Alnair" …), case, spaces,
// dots, hyphens and apostrophes not counting, or by a star's almanac number
// ("38", Polaris "0").
BodyLookup findBody(std::string_view text);

}  // namespace meridex
