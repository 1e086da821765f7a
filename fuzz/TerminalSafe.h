// The one check of every fuzz target that a text is safe to write to a
// terminal: valid UTF-8 with no control character (C0 but the line feed,
// DEL, C1), so that no input can move the cursor, change the window title
// or clear the screen through what meridex prints. Some texts may also hold
// a tab or the form feed between table pages, where the caller allows them.
#pragma once

#include <cstddef>
#include <string_view>

namespace meridex::fuzzing {

struct TerminalRules {
  bool tab = false;       // '\t'
  bool formFeed = false;  // '\f', between the table's pages
};

// True when every byte of `text` is a printable character in valid UTF-8
// (no overlong form, no surrogate, nothing above U+10FFFF), a line feed, or
// a tab or form feed the rules allow.
inline bool terminalSafe(std::string_view text, TerminalRules rules = {}) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      const bool allowed = lead >= 0x20 ? lead != 0x7F
                                        : lead == '\n' || (lead == '\t' && rules.tab) ||
                                              (lead == '\f' && rules.formFeed);
      if (!allowed) return false;
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1Fu, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07u, lowest = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3Fu);
    }
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c >= 0x80 && c <= 0x9F) return false;  // C1
    i += length;
  }
  return true;
}

// True when `text` shows a number that is none: "nan" or "inf" as a word of
// its own, in any case ("-nan", "inf", "NaN"; not "info").
inline bool showsNoNumber(std::string_view text) {
  auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char a = lower(text[i]), b = lower(text[i + 1]), d = lower(text[i + 2]);
    const bool word = (a == 'n' && b == 'a' && d == 'n') || (a == 'i' && b == 'n' && d == 'f');
    if (!word || (i > 0 && letter(text[i - 1]))) continue;
    if (i + 3 == text.size() || !letter(text[i + 3]) || text.substr(i, 8) == "infinity" ||
        text.substr(i, 8) == "Infinity") {
      return true;
    }
  }
  return false;
}

}  // namespace meridex::fuzzing
