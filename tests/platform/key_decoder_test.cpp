// The key decoder: every kind of key ncurses reports, and the key text the
// program sees for it.
#include "platform/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace meridex {
namespace {

// A key text as readable bytes: printable characters as themselves, every
// other byte as \ and its decimal code.
std::string show(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\" + std::to_string(c);
    }
  }
  return out + "\"";
}

struct Case {
  const char* name;
  bool isKeyCode;
  unsigned value;
  std::string expected;
};

TEST(DecodeKey, CharactersAndKeyCodes) {
  const Case cases[] = {
      // Printable ASCII is the one byte itself, the ends of the range included.
      {"blank", false, ' ', " "},
      {"digit", false, '7', "7"},
      {"comma", false, ',', ","},
      {"lower-case letter", false, 'y', "y"},
      {"upper-case letter", false, 'Y', "Y"},
      {"double quote", false, '"', "\""},
      {"tilde", false, '~', "~"},
      // Enter in all three forms.
      {"carriage return", false, 13, "\r"},
      {"line feed", false, 10, "\r"},
      {"keypad Enter", true, KEY_ENTER, "\r"},
      // Backspace in all three forms.
      {"Ctrl+H", false, 8, "\b"},
      {"DEL", false, 127, "\b"},
      {"KEY_BACKSPACE", true, KEY_BACKSPACE, "\b"},
      // Escape arrives alone and is the one character 27.
      {"Escape", false, 27, std::string(1, 27)},
      // Other control characters keep their code for line entry to refuse.
      {"Tab", false, 9, "\t"},
      {"Ctrl+A", false, 1, std::string(1, 1)},
      {"Ctrl+C as a character", false, 3, std::string(1, 3)},
      {"bell", false, 7, std::string(1, 7)},
      // Cursor and editing keys: code 0 and the PC scan code.
      {"up", true, KEY_UP, std::string{'\0', 72}},
      {"down", true, KEY_DOWN, std::string{'\0', 80}},
      {"left", true, KEY_LEFT, std::string{'\0', 75}},
      {"right", true, KEY_RIGHT, std::string{'\0', 77}},
      {"Home", true, KEY_HOME, std::string{'\0', 71}},
      {"End", true, KEY_END, std::string{'\0', 79}},
      {"Page Up", true, KEY_PPAGE, std::string{'\0', 73}},
      {"Page Down", true, KEY_NPAGE, std::string{'\0', 81}},
      {"Insert", true, KEY_IC, std::string{'\0', 82}},
      {"Delete", true, KEY_DC, std::string{'\0', 83}},
      // F1 to F10 are scan codes 59 to 68.
      {"F1", true, static_cast<unsigned>(KEY_F(1)), std::string{'\0', 59}},
      {"F2", true, static_cast<unsigned>(KEY_F(2)), std::string{'\0', 60}},
      {"F9", true, static_cast<unsigned>(KEY_F(9)), std::string{'\0', 67}},
      {"F10", true, static_cast<unsigned>(KEY_F(10)), std::string{'\0', 68}},
      // Keys the program has no use for.
      {"F0", true, static_cast<unsigned>(KEY_F(0)), ""},
      {"F11", true, static_cast<unsigned>(KEY_F(11)), ""},
      {"F12", true, static_cast<unsigned>(KEY_F(12)), ""},
      {"resize", true, KEY_RESIZE, ""},
      {"mouse", true, KEY_MOUSE, ""},
      {"shifted right", true, KEY_SRIGHT, ""},
      // Characters beyond ASCII: a key line entry refuses with a beep.
      {"degree sign typed in a UTF-8 locale", false, 0xB0, keys::unshowable},
      {"e acute", false, 0xE9, keys::unshowable},
      {"a character beyond the first plane", false, 0x1F600, keys::unshowable},
  };
  for (const Case& c : cases) {
    const std::string actual = decodeKey(c.isKeyCode, c.value);
    EXPECT_EQ(actual, c.expected) << c.name << " (" << (c.isKeyCode ? "key code " : "character ") << c.value
                                  << "): want " << show(c.expected) << " got " << show(actual);
  }
}

// A key code whose number happens to be a character's must not be read as
// that character, nor a character as a key code.
TEST(DecodeKey, KeyCodeAndCharacterAreApart) {
  EXPECT_EQ(decodeKey(false, static_cast<unsigned>(KEY_UP)), keys::unshowable) << "character with KEY_UP's number";
  EXPECT_EQ(decodeKey(true, 'A'), "") << "key code with the number of A";
}

}  // namespace
}  // namespace meridex
