#include "nav/almanac/Bodies.h"

#include "nav/almanac/StarCatalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace meridex {

namespace {

constexpr int firstStarIndex = 7;
constexpr int polarisIndex = bodyCount - 1;

std::array<BodyInfo, bodyCount> makeCatalogue() {
  std::array<BodyInfo, bodyCount> bodies{};
  // Typical magnitudes: the full Moon, Venus at greatest brilliance, Mars,
  // Jupiter and Saturn near opposition.
  bodies[0] = {BodyKind::aries, -1, "Aries", 0.0};
  bodies[1] = {BodyKind::sun, -1, "Sun", -26.7};
  bodies[2] = {BodyKind::moon, -1, "Moon", -12.7};
  bodies[3] = {BodyKind::venus, -1, "Venus", -4.6};
  bodies[4] = {BodyKind::mars, -1, "Mars", -2.0};
  bodies[5] = {BodyKind::jupiter, -1, "Jupiter", -2.7};
  bodies[6] = {BodyKind::saturn, -1, "Saturn", 0.4};
  for (int i = 0; i < catalogueStarCount; ++i) {
    const CatalogueStar& star = catalogueStars[i];
    const int index = star.number == 0 ? polarisIndex : firstStarIndex + star.number - 1;
    bodies[static_cast<std::size_t>(index)] = {BodyKind::star, star.number, star.name, star.magnitude};
  }
  return bodies;
}

const std::array<BodyInfo, bodyCount>& catalogue() {
  static const std::array<BodyInfo, bodyCount> bodies = makeCatalogue();
  return bodies;
}

// What folding takes out of a name: spaces, dots, hyphens, apostrophes.
constexpr bool foldedOut(char c) { return c == ' ' || c == '.' || c == '-' || c == '\'' || c == '_' || c == '\t'; }
constexpr char foldedCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A name with case, spaces, dots, hyphens and apostrophes taken out.
std::string folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!foldedOut(c)) out.push_back(foldedCase(c));
  }
  return out;
}

// True when `name` folds to `key`, a folded text: the test of folded(name)
// == key without making the folded name.
bool foldsTo(std::string_view name, std::string_view key) {
  std::size_t k = 0;
  for (char c : name) {
    if (foldedOut(c)) continue;
    if (k == key.size() || foldedCase(c) != key[k]) return false;
    ++k;
  }
  return k == key.size();
}

// Other spellings in use, in almanacs, star finders and sight forms.
struct Alias {
  std::string_view spelling;
  std::string_view name;
};
constexpr Alias aliases[] = {
    {"First Point of Aries", "Aries"},
    {"Sol", "Sun"},
    {"Luna", "Moon"},
    {"Shedir", "Schedar"},
    {"Deneb Kaitos", "Diphda"},
    {"Mirphak", "Mirfak"},
    {"El Nath", "Elnath"},
    {"Betelgeux", "Betelgeuse"},
    {"Adara", "Adhara"},
    {"Al Suhail", "Suhail"},
    {"Alsuhail", "Suhail"},
    {"Gienah Corvi", "Gienah"},
    {"Benetnasch", "Alkaid"},
    {"Benetnash", "Alkaid"},
    {"Agena", "Hadar"},
    {"Rigil Kent", "Rigil Kentaurus"},
    {"Rigil Kentarus", "Rigil Kentaurus"},
    {"Rigel Kentaurus", "Rigil Kentaurus"},
    {"Alpha Centauri", "Rigil Kentaurus"},
    {"Zuben'ubi", "Zubenelgenubi"},
    {"Alphekka", "Alphecca"},
    {"Gemma", "Alphecca"},
    {"Etamin", "Eltanin"},
    {"Ras Alhague", "Rasalhague"},
    {"Kaus Aust", "Kaus Australis"},
    {"Alnair", "Al Na'ir"},
    {"Al Nair", "Al Na'ir"},
    {"North Star", "Polaris"},
    {"Pole Star", "Polaris"},
};

int indexOfName(std::string_view name) {
  const auto& bodies = catalogue();
  for (int i = 0; i < bodyCount; ++i)
    if (bodies[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

// The catalogue's names and the other spellings, folded once, for the
// search of the nearest names (a name found is matched without them).
const std::vector<std::string>& foldedNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const BodyInfo& b : catalogue()) out.push_back(folded(b.name));
    return out;
  }();
  return names;
}

struct FoldedAlias {
  std::string spelling;
  int index;
};
const std::vector<FoldedAlias>& foldedAliases() {
  static const std::vector<FoldedAlias> spellings = [] {
    std::vector<FoldedAlias> out;
    for (const Alias& alias : aliases) out.push_back({folded(alias.spelling), indexOfName(alias.name)});
    return out;
  }();
  return spellings;
}

// Levenshtein distance of two folded names, b at most 32 letters (the
// text's head), one row of the table on the stack.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::array<std::size_t, 33> row{};
  const std::size_t n = std::min<std::size_t>(b.size(), row.size() - 1);
  for (std::size_t j = 0; j <= n; ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= n; ++j) {
      const std::size_t above = row[j];
      std::size_t best = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      if (above + 1 < best) best = above + 1;
      if (row[j - 1] + 1 < best) best = row[j - 1] + 1;
      row[j] = best;
      diagonal = above;
    }
  }
  return row[n];
}

}  // namespace

std::span<const BodyInfo> bodyCatalogue() { return catalogue(); }

const BodyInfo& bodyInfo(int bodyIndex) {
  return catalogue()[static_cast<std::size_t>(std::clamp(bodyIndex, 0, bodyCount - 1))];
}

int bodyIndexOf(BodyKind kind) {
  switch (kind) {
    case BodyKind::aries: return 0;
    case BodyKind::sun: return 1;
    case BodyKind::moon: return 2;
    case BodyKind::venus: return 3;
    case BodyKind::mars: return 4;
    case BodyKind::jupiter: return 5;
    case BodyKind::saturn: return 6;
    case BodyKind::star: break;
  }
  return -1;
}

int starIndex(int starNumber) {
  if (starNumber == 0) return polarisIndex;
  if (starNumber >= 1 && starNumber <= 57) return firstStarIndex + starNumber - 1;
  return -1;
}

BodyLookup findBody(std::string_view text) {
  BodyLookup result;
  // A star's almanac number.
  if (!text.empty() && text.size() <= 3 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int number = -1;
    std::from_chars(text.data(), text.data() + text.size(), number);
    const int index = starIndex(number);
    if (index >= 0) {
      result.status = BodyLookupStatus::found;
      result.bodyIndex = index;
      return result;
    }
  }
  const std::string key = folded(text);
  const auto& bodies = catalogue();
  if (!key.empty()) {
    for (int i = 0; i < bodyCount; ++i) {
      if (foldsTo(bodies[static_cast<std::size_t>(i)].name, key)) {
        result.status = BodyLookupStatus::found;
        result.bodyIndex = i;
        return result;
      }
    }
    for (const Alias& alias : aliases) {
      if (foldsTo(alias.spelling, key)) {
        result.status = BodyLookupStatus::found;
        result.bodyIndex = indexOfName(alias.name);
        return result;
      }
    }
  }
  // Not found: the almanac names nearest the text, by edit distance of the
  // folded spellings (names and other spellings alike, each counted once
  // under its almanac name). No name is longer than 20 letters, so what
  // lies beyond the first 32 of the text changes nothing but the cost.
  struct Candidate {
    std::size_t distance;
    int index;
  };
  const std::string_view head = std::string_view(key).substr(0, 32);
  std::vector<Candidate> candidates;
  for (int i = 0; i < bodyCount; ++i)
    candidates.push_back({editDistance(foldedNames()[static_cast<std::size_t>(i)], head), i});
  for (const FoldedAlias& alias : foldedAliases()) {
    const std::size_t d = editDistance(alias.spelling, head);
    std::size_t& best = candidates[static_cast<std::size_t>(alias.index)].distance;
    if (d < best) best = d;
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (std::size_t i = 0; i < 3 && i < candidates.size(); ++i)
    result.nearestNames.emplace_back(bodies[static_cast<std::size_t>(candidates[i].index)].name);
  return result;
}

}  // namespace meridex
