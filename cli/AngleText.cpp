#include "cli/AngleText.h"

#include "cli/InputText.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace meridex::cli {

namespace {

enum class TokenKind { sign, number, letter, degreeMark, minuteMark, secondMark, other };

struct Token {
  TokenKind kind;
  char symbol = 0;     // the sign, or the letter in upper case
  double value = 0;    // a number
};

// What each kind of angle accepts.
struct KindRules {
  const char* letters;     // the two name letters, "" when none
  char positiveName;       // the name a "+" stands for (0: no sign taken)
  char negativeName;       // the name a "-" stands for (0: no sign taken)
  double lowest;           // range of the signed value
  double highest;
  const char* examples;
  const char* nameHint;    // how to give the name, for the message
};

KindRules rulesFor(AngleKind kind) {
  switch (kind) {
    case AngleKind::latitude:
    case AngleKind::declination:
      return {"NS", 'N', 'S', -90, 90, "30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55",
              "its name letter N or S (or a minus sign for S)"};
    case AngleKind::longitude:
      return {"WE", 'E', 'W', -180, 180, "150 44 W, 150°44'W, 150 44.0 W, 150.73W or -150.73",
              "its name letter W or E (or a minus sign for W)"};
    case AngleKind::meridianAngle:
      return {"WE", 'W', 'E', -180, 180, "40 33 E, 40°33'E, 40 33.0 E, 40.55E or -40.55 (east)",
              "its name letter W or E (or a minus sign for E)"};
    case AngleKind::altitude:
      return {"", '+', '-', -90, 90, "50 00, 50°00', 49 58.5, 49.975 or -0 30", ""};
    case AngleKind::hourAngle:
      break;
  }
  return {"", 0, 0, 0, 360, "110 11, 110°11', 110 11.0 or 110.18", ""};
}

// Splits the text into signs, numbers, letters and the degree and minute
// marks; blanks and tabs only separate.
std::vector<Token> tokens(std::string_view text) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '+' || c == '-') {
      out.push_back({TokenKind::sign, static_cast<char>(c)});
      ++i;
    } else if (text.substr(i, 3) == "\xE2\x88\x92") {  // − the minus sign
      out.push_back({TokenKind::sign, '-'});
      i += 3;
    } else if ((c >= '0' && c <= '9') || c == '.') {
      // Digits with at most one point; no exponent.
      std::size_t end = i;
      int points = 0;
      int digits = 0;
      while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) {
        if (text[end] == '.') ++points; else ++digits;
        ++end;
      }
      Token t{TokenKind::number};
      if (points > 1 || digits == 0 ||
          std::from_chars(text.data() + i, text.data() + end, t.value).ec != std::errc()) {
        t.kind = TokenKind::other;
      }
      out.push_back(t);
      i = end;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out.push_back({TokenKind::letter, static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c)});
      ++i;
    } else if (text.substr(i, 2) == "\xC2\xB0") {  // °
      out.push_back({TokenKind::degreeMark});
      i += 2;
    } else if (c == '\'') {
      out.push_back({TokenKind::minuteMark});
      ++i;
    } else if (text.substr(i, 3) == "\xE2\x80\xB2") {  // ′
      out.push_back({TokenKind::minuteMark});
      i += 3;
    } else if (c == '"') {
      out.push_back({TokenKind::secondMark});
      ++i;
    } else if (text.substr(i, 3) == "\xE2\x80\xB3") {  // ″
      out.push_back({TokenKind::secondMark});
      i += 3;
    } else {
      out.push_back({TokenKind::other});
      ++i;
    }
  }
  return out;
}

// The degrees of a range bound, as "90°".
std::string degreesText(double d) {
  return std::to_string(static_cast<int>(d)) + "\xC2\xB0";
}

// The parts of an angle as written, before its name and range are judged.
struct AngleShape {
  char sign = 0;    // '+', '-' or none
  char letter = 0;  // the name letter in upper case, or none
  double degrees = 0;
  double minutes = 0;  // with the seconds in it
};

// [sign | letter] degrees [°] [minutes ['] [seconds "] ] [letter]: the
// parts, or the error (without "got ...") when the words are no angle.
Parsed<AngleShape> shapeOf(const std::vector<Token>& tk, const std::string& malformed) {
  using Result = Parsed<AngleShape>;
  AngleShape shape;
  std::size_t p = 0;
  bool letterFirst = false;
  auto at = [&](TokenKind k) { return p < tk.size() && tk[p].kind == k; };
  if (at(TokenKind::sign)) {
    shape.sign = tk[p++].symbol;
  } else if (at(TokenKind::letter)) {
    shape.letter = tk[p++].symbol;
    letterFirst = true;
  }
  if (!at(TokenKind::number)) return Result::failed(malformed);
  shape.degrees = tk[p++].value;
  if (at(TokenKind::degreeMark)) ++p;
  bool hasMinutes = false;
  if (at(TokenKind::number)) {
    shape.minutes = tk[p++].value;
    hasMinutes = true;
    if (at(TokenKind::minuteMark)) ++p;
  }
  // Seconds only with their mark: a bare third number is no angle.
  bool hasSeconds = false;
  double seconds = 0;
  if (hasMinutes && p + 1 < tk.size() && tk[p].kind == TokenKind::number &&
      tk[p + 1].kind == TokenKind::secondMark) {
    seconds = tk[p].value;
    hasSeconds = true;
    p += 2;
  }
  if (at(TokenKind::letter)) {
    if (letterFirst) return Result::failed("give the name letter once");
    shape.letter = tk[p++].symbol;
  }
  if (p != tk.size()) return Result::failed(malformed);
  if (hasMinutes && shape.degrees != std::floor(shape.degrees)) {
    return Result::failed("degrees must be whole when minutes follow");
  }
  if (hasMinutes && !(shape.minutes < 60)) return Result::failed("minutes must be below 60");
  if (hasSeconds && shape.minutes != std::floor(shape.minutes)) {
    return Result::failed("minutes must be whole when seconds follow");
  }
  if (hasSeconds && !(seconds < 60)) return Result::failed("seconds must be below 60");
  if (hasSeconds) shape.minutes += seconds / 60;
  return Result::ok(shape);
}

// The name the entry holds: a letter of the kind, or what the sign stands
// for. An angle whose name means nothing (a latitude or declination of 0, a
// longitude or t of 0 or 180) may go without one; it takes the name a "+"
// would. The error is without "got ...".
Parsed<std::string> nameOf(const AngleShape& shape, AngleKind kind, const KindRules& rules) {
  using Result = Parsed<std::string>;
  const double magnitude = shape.degrees + shape.minutes / 60;
  const bool nameless = (kind == AngleKind::latitude || kind == AngleKind::declination)
                            ? magnitude == 0
                            : (kind == AngleKind::longitude || kind == AngleKind::meridianAngle) &&
                                  (magnitude == 0 || magnitude == 180);
  const std::string letters = rules.letters;
  if (shape.letter != 0) {
    if (letters.empty()) return Result::failed("takes no name letter");
    if (shape.sign != 0) return Result::failed("give either a sign or a name letter, not both");
    if (letters.find(shape.letter) == std::string::npos) {
      return Result::failed(std::string("the name letter must be ") + letters[0] + " or " + letters[1]);
    }
    return Result::ok(std::string(1, shape.letter));
  }
  if (shape.sign != 0) {
    if (rules.positiveName == 0) return Result::failed("takes no sign (it runs westward from 0 to 360)");
    return Result::ok(std::string(1, shape.sign == '-' ? rules.negativeName : rules.positiveName));
  }
  if (!letters.empty() && nameless) return Result::ok(std::string(1, rules.positiveName));
  if (!letters.empty()) return Result::failed(std::string("needs ") + rules.nameHint);
  return Result::ok(rules.positiveName != 0 ? std::string("+") : std::string());
}

}  // namespace

std::string angleExamples(AngleKind kind) {
  return std::string("an angle such as ") + rulesFor(kind).examples;
}

Parsed<SignedAngle> parseAngle(std::string_view text, AngleKind kind) {
  const KindRules rules = rulesFor(kind);
  const std::string got = text.find_first_not_of(" \t") == std::string_view::npos
                              ? std::string("nothing")
                              : quotedInput(text);
  const std::string malformed = "expected " + angleExamples(kind);
  const Parsed<AngleShape> shape = shapeOf(tokens(text), malformed);
  if (!shape) return Parsed<SignedAngle>::failed(shape.error + ", got " + got);
  const Parsed<std::string> name = nameOf(*shape, kind, rules);
  if (!name) return Parsed<SignedAngle>::failed(name.error + ", got " + got);
  // The range, on the value with its sign (the magnitude for named kinds).
  const double magnitude = shape->degrees + shape->minutes / 60;
  const bool unnamed = std::string_view(rules.letters).empty();
  const double value = (shape->sign == '-' && unnamed) ? -magnitude : magnitude;
  const double lowest = unnamed ? rules.lowest : 0;
  if (!(value >= lowest && value <= rules.highest)) {
    const std::string from = lowest < 0 ? "-" + degreesText(-lowest) : degreesText(0);
    return Parsed<SignedAngle>::failed("must be " + from + " to " + degreesText(rules.highest) + ", got " + got);
  }
  SignedAngle angle;
  angle.degrees = shape->degrees;
  angle.minutes = shape->minutes;
  angle.name = *name;
  return Parsed<SignedAngle>::ok(std::move(angle));
}

double degreesOf(const SignedAngle& angle) {
  const double magnitude = angleFromEntry(angle.degrees, angle.minutes);
  return angle.name == "S" || angle.name == "W" || angle.name == "-" ? -magnitude : magnitude;
}

Parsed<double> readAngle(std::string_view option, std::string_view text, AngleKind kind) {
  const Parsed<SignedAngle> parsed = parseAngle(text, kind);
  if (!parsed) return Parsed<double>::failed(std::string(option) + ": " + parsed.error);
  return Parsed<double>::ok(degreesOf(*parsed));
}

}  // namespace meridex::cli
