/*
 * Reads a height of eye in metres or feet: the text is lowered and trimmed, a unit is cut off its
 * end, and what remains must be a plain number.
 */
#include "cli/SextantText.h"

#include "cli/InputText.h"
#include "cli/Numbers.h"

namespace meridex::cli {

namespace {

constexpr double metresPerFoot = 0.3048;
constexpr double largestHeightMetres = 1000.0;

}  // namespace

Parsed<HeightOfEye> readHeightOfEye(const std::string& given) {
  std::string text;
  for (const char c : given) text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  const std::size_t first = text.find_first_not_of(" \t");
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  HeightOfEye height;
  double perUnit = 1.0;
  // "8ft" becomes 8 times 0.3048, 2.4384 m; "ft" alone keeps its letters and is refused as no
  // number.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, "ft") == 0) {
    perUnit = metresPerFoot;
    height.inFeet = true;
    text.resize(text.size() - 2);
  } else if (text.size() > 1 && text.back() == 'm') {
    text.pop_back();
  }
  const std::optional<double> value = numberIn(text, {.plusSign = false, .blanksAround = true});
  // The limit holds after conversion: 3280 ft (999.744 m) passes, 3281 ft does not.
  if (!value || *value < 0 || *value * perUnit > largestHeightMetres) {
    return Parsed<HeightOfEye>::failed("--height: expected the height of eye in metres (or feet with ft, as 8ft), "
                                       "0 to 1000 m, got " + quotedInput(given));
  }
  height.metres = *value * perUnit;
  return Parsed<HeightOfEye>::ok(height);
}

}  // namespace meridex::cli
