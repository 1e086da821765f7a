// The whole program driven by arbitrary bytes: start-up, every menu and every
// command, on the scripted terminal with its fake clock, with the screen
// checked after every step. Used by the program fuzz target and by the test
// that replays its seeds and the inputs that once found faults.
//
// The bytes become keys (see decodeKeys): most bytes are typed as they are,
// a few introduce whole lines (menu numbers, awkward numbers, overlong
// lines), keys without a character, and keys that arrive at a given time
// while a table page is listing. Letters and signs that could spell the
// texts the checks look for ("nan", "inf", "EXIT", "?", "%") are typed as
// neighbouring characters, so that whatever the checks find on the screen
// the program printed itself.
#pragma once

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Console.h"
#include "console/NumberParse.h"
#include "console/Screen.h"
#include "program/shell/Menus.h"
#include "program/shell/ProgramState.h"
#include "tests/support/ScriptedTerminal.h"

namespace meridex::fuzzing {

// The checks are not part of what the fuzzer explores: no coverage and no
// comparisons of theirs guide it.
#if defined(__clang__)
#define MERIDEX_NOT_FUZZED __attribute__((no_sanitize("coverage")))
#else
#define MERIDEX_NOT_FUZZED
#endif

// Bounds of one run: the keys decoded from the bytes, and the time the fake
// clock may run. A third-edition page takes 12 seconds and an adjustable
// one at the usual increment 24; one at the smallest increment lists 60000
// rows at a fifth of a second each, and the user is taken to walk away
// after a minute.
inline constexpr std::size_t maxKeys = 6000;
inline constexpr double maxFakeSeconds = 60;

// Status of the SessionEnd that ends a run when the fake clock has run out.
inline constexpr int timeBudgetStatus = -3;

// One key as the scripted terminal takes it: at once when the program
// blocks for a key, or, when timed, `delay` seconds after the previous key
// (then a poll between table rows sees it too).
struct ScriptKey {
  std::string key;
  bool timed = false;
  double delay = 0;
};

// Lines of awkward numbers, typed at whatever prompt is waiting.
inline const std::vector<std::string_view>& awkwardNumbers() {
  static const std::vector<std::string_view> numbers = {
      "1E308", "1E309", "-1E308", "-0", "1D5", ".5.5", "+-3", "1E300", "-1E300", "1E-320",
      "0", "-1", "0.0001", "0.001", "0.0009", "0.1", "2", "60", "61", "89.99999", "90", "90.00001",
      "179", "179.9", "180", "180.00001", "181", "269.99", "270", "270.01", "271", "359.99", "360",
      "360.01", "720", "1E6", "1E15", "1E16", "1E17", "1E22", "123456789012345678", "-5", "-6",
      "5", "6", "7", "8", "9", "15", "16", "-5.5", "7.5", "2.5", "3.5", "10.5", "11.5", "32767.5",
      "32768", "-32768.5", "-32769", "255", "256", "875812", "875813", "15400000", "1E7", "-1E7",
      "0.5", "0.00001", "0.000005", "-0.000004", "1.79E308", "4.9E-324", "1 2",
      "30,0", "30,", ",", "\"N,S\"", "\"3", "  7  ", "12abc", "1,2,3", "99999999999999999999",
  };
  return numbers;
}

// Typed characters that could spell a checked text become a neighbour.
inline char typedCharacter(unsigned char c) {
  switch (c) {
    case 'a': return 'b';
    case 'A': return 'B';
    case 'f': return 'g';
    case 'F': return 'G';
    case 'i': return 'j';
    case 'I': return 'J';
    case '%': return '&';
    case '?': return '/';
    default: return static_cast<char>(c);
  }
}

inline std::string typedKey(unsigned char c) { return std::string(1, typedCharacter(c)); }

// Given:
//   data, size   the fuzz bytes
// Returned:
//   the keys they stand for, at most maxKeys
// Notes:
//   0x01 d k   the key k, typed d/20 seconds after the previous key (k = 0
//              is Escape)
//   0x02 s     the key without a character with scan code s
//   0x03 n     a menu number line: n mod 12 (0 is Enter alone), with ".5"
//              after it when n is 128 or more
//   0x04 n     the line of awkward number n
//   0x05 n c   a line of 200 + n characters c
//   0x06       Escape
//   "\n"       Enter
//   any other byte is typed as itself (the letters and signs above as
//   their neighbours).
inline std::vector<ScriptKey> decodeKeys(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptKey> keys;
  auto push = [&](std::string key, bool timed = false, double delay = 0) {
    if (keys.size() < maxKeys) keys.push_back(ScriptKey{std::move(key), timed, delay});
  };
  auto pushLine = [&](std::string_view text) {
    for (char c : text) push(typedKey(static_cast<unsigned char>(c)));
    push(std::string(1, meridex::keys::enter));
  };
  std::size_t i = 0;
  auto next = [&]() -> unsigned { return i < size ? data[i++] : 0; };
  while (i < size && keys.size() < maxKeys) {
    const unsigned op = data[i++];
    switch (op) {
      case 0x01: {
        const double delay = next() / 20.0;
        const unsigned k = next();
        push(k == 0 ? std::string(1, meridex::keys::escape) : typedKey(static_cast<unsigned char>(k)), true,
             delay);
        break;
      }
      case 0x02:
        push(std::string{'\0', static_cast<char>(next())});
        break;
      case 0x03: {
        const unsigned n = next();
        std::string line = n % 12 == 0 ? std::string() : std::to_string(n % 12);
        if (n >= 128) line += ".5";
        pushLine(line);
        break;
      }
      case 0x04: {
        const auto& numbers = awkwardNumbers();
        pushLine(numbers[next() % numbers.size()]);
        break;
      }
      case 0x05: {
        const std::size_t length = 200 + next();
        const char c = typedCharacter(static_cast<unsigned char>(next()));
        pushLine(std::string(length, c));
        break;
      }
      case 0x06:
        push(std::string(1, meridex::keys::escape));
        break;
      case '\n':
        push(std::string(1, meridex::keys::enter));
        break;
      default:
        push(typedKey(static_cast<unsigned char>(op)));
        break;
    }
  }
  return keys;
}

// What the checks found wrong, with the screen it was found on.
struct Finding {
  std::string what;
  std::string screen;
};

// Whether `text` holds `needle` at `at`.
MERIDEX_NOT_FUZZED inline bool holdsAt(std::string_view text, std::size_t at, std::string_view needle) {
  if (at > text.size() || text.size() - at < needle.size()) return false;
  for (std::size_t k = 0; k < needle.size(); ++k) {
    if (text[at + k] != needle[k]) return false;
  }
  return true;
}

// A cell the program may print: printable ASCII, the arrows and the degree
// sign.
inline bool printableCell(unsigned char code) {
  return (code >= 32 && code <= 126) || (code >= 24 && code <= 27) || code == 248;
}

// The cursor and the text window lie inside the 80 x 25 screen, the cursor
// inside the window; the pending wrap stands only at column 80. Returns what
// is wrong, or nothing.
MERIDEX_NOT_FUZZED inline std::optional<std::string> checkCursorAndWindow(const Screen& screen) {
  if (screen.windowTop < 1 || screen.windowTop > screen.windowBottom || screen.windowBottom > screenRows) {
    return "text window " + std::to_string(screen.windowTop) + ".." + std::to_string(screen.windowBottom) +
           " outside the screen";
  }
  if (screen.cursorRow < screen.windowTop || screen.cursorRow > screen.windowBottom || screen.cursorColumn < 1 ||
      screen.cursorColumn > screenColumns) {
    return "cursor at row " + std::to_string(screen.cursorRow) + ", column " +
           std::to_string(screen.cursorColumn) + " outside the window " + std::to_string(screen.windowTop) +
           ".." + std::to_string(screen.windowBottom);
  }
  if (screen.pendingWrap && screen.cursorColumn != screenColumns) {
    return "pending wrap at column " + std::to_string(screen.cursorColumn);
  }
  return std::nullopt;
}

// Given:
//   screen   the screen model at one step of a run
// Returned:
//   what is wrong with it, or nothing
// Notes:
//   1) The cursor and the window as checkCursorAndWindow has them.
//   2) No cell holds a control character or a byte the program never prints.
//   3) No number is shown as not a number: no "nan" or "inf" (any case)
//      beginning a word, and no "%" marker without digits after it (a NaN
//      in a numeric field; typed text has no "%"). A value beyond the range
//      of a double, which only entries near that range can give (an Ho of
//      1E308 degrees makes an intercept of 6E309 miles), is shown by the
//      console as the "%" marker and the largest double: too large for any
//      field, and so allowed.
MERIDEX_NOT_FUZZED inline unsigned char cellAt(const Screen& screen, std::size_t cell) {
  return screen.cells[cell / screenColumns][cell % screenColumns];
}

MERIDEX_NOT_FUZZED inline std::string cellPlace(std::size_t cell) {
  return "row " + std::to_string(cell / screenColumns + 1) + ", column " + std::to_string(cell % screenColumns + 1);
}

MERIDEX_NOT_FUZZED inline std::optional<std::string> checkScreen(const Screen& screen) {
  if (std::optional<std::string> fault = checkCursorAndWindow(screen)) return fault;
  // The cells row after row, as the text runs on: a wide field wraps at
  // column 80. A "%" right before the cursor has nothing after it yet.
  const std::size_t cellCount = static_cast<std::size_t>(screenRows) * screenColumns;
  const std::size_t cursorCell = screen.pendingWrap
                                     ? static_cast<std::size_t>(screen.cursorRow) * screenColumns
                                     : static_cast<std::size_t>((screen.cursorRow - 1) * screenColumns +
                                                                screen.cursorColumn - 1);
  for (std::size_t at = 0; at < cellCount; ++at) {
    const unsigned char code = cellAt(screen, at);
    if (!printableCell(code)) return "the cell at " + cellPlace(at) + " holds code " + std::to_string(code);
    const int c = std::tolower(code);
    if ((c == 'n' || c == 'i') && at + 2 < cellCount &&
        (at % screenColumns == 0 || !std::isalpha(cellAt(screen, at - 1)))) {
      const int c1 = std::tolower(cellAt(screen, at + 1));
      const int c2 = std::tolower(cellAt(screen, at + 2));
      if ((c == 'n' && c1 == 'a' && c2 == 'n') || (c == 'i' && c1 == 'n' && c2 == 'f')) {
        const std::string word{static_cast<char>(code), static_cast<char>(cellAt(screen, at + 1)),
                               static_cast<char>(cellAt(screen, at + 2))};
        return "the screen shows \"" + word + "\" at " + cellPlace(at);
      }
    }
    if (code == '%') {
      std::size_t digit = at + 1;
      if (digit < cellCount && digit != cursorCell && cellAt(screen, digit) == '-') ++digit;
      if (digit == cursorCell) continue;
      if (digit >= cellCount || !std::isdigit(cellAt(screen, digit))) {
        return "the screen shows a \"%\" marker without a number at " + cellPlace(at);
      }
    }
  }
  return std::nullopt;
}

// Whether row `row` of the screen reads `text` and nothing after it.
MERIDEX_NOT_FUZZED inline bool rowReads(const Screen& screen, int row, std::string_view text) {
  const auto& cells = screen.cells[static_cast<std::size_t>(row - 1)];
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (cells[c] != (c < text.size() ? static_cast<unsigned char>(text[c]) : ' ')) return false;
  }
  return true;
}

// Thrown out of the program by the checking terminal; only runProgram
// catches it.
struct FindingThrown {
  std::string what;
};

// The choice the main menu takes from the line entered at its prompt, as
// the screen shows it when Enter is pressed. Nothing when the screen does
// not show it for certain (the default or the line scrolled away).
//
// Notes:
//   The prompt row is the last row up to the cursor with a "?" (typed text
//   has none): "ENTER CHOICE  [ x ] ? " or, after "Redo from start", "? ".
//   The line is the rest of that row and the rows after it up to the
//   cursor. The choice is the line's number, or the default x when the
//   line is empty or its number too large for a double, taken to the
//   nearest whole number with halves to the even neighbour.
MERIDEX_NOT_FUZZED inline std::optional<double> mainMenuChoice(const Screen& screen) {
  int promptRow = 0;
  for (int r = screen.cursorRow; r >= 1; --r) {
    if (screen.rowBytes(r).find('?') != std::string::npos) {
      promptRow = r;
      break;
    }
  }
  if (promptRow == 0) return std::nullopt;
  const std::string first = screen.rowBytes(promptRow);
  std::string line = first.substr(first.find('?') + 2);
  for (int r = promptRow + 1; r <= screen.cursorRow; ++r) line += screen.rowBytes(r);
  const int endColumn = screen.pendingWrap ? screenColumns : screen.cursorColumn - 1;
  if (line.size() < static_cast<std::size_t>(screenColumns - endColumn)) return std::nullopt;
  line.resize(line.size() - static_cast<std::size_t>(screenColumns - endColumn));

  std::optional<double> defaultChoice;
  for (int r = promptRow; r >= 1; --r) {
    const std::string row = screen.rowBytes(r);
    if (holdsAt(row, 0, "ENTER CHOICE  [")) {
      defaultChoice = numberValue(std::string_view(row).substr(15));
      break;
    }
  }
  const std::vector<FieldKind> kinds{FieldKind::text};
  const SplitResult split = splitFields(line, kinds);
  if (split.outcome != SplitOutcome::ok) return std::nullopt;
  const std::string& text = split.values.front().text;
  std::optional<double> value = defaultChoice;
  if (!text.empty()) {
    const NumberScan scan = scanNumber(text);
    if (!scan.overflow) value = scan.value;
  }
  if (!value) return std::nullopt;
  if (!(*value > -1e9 && *value < 1e9)) return *value;
  return std::nearbyint(*value);
}

// The scripted terminal, checking the screen whenever the program shows it,
// polls or waits for a key, and ending the run when the fake clock has run
// out. At every Enter it keeps the main menu's choice when the main menu is
// on the screen.
class CheckingTerminal : public testing::ScriptedTerminal {
 public:
  explicit CheckingTerminal(const Screen& screen) : screen_(screen), start_(now()) {}

  void present(Screen& screen) override {
    check();
    ScriptedTerminal::present(screen);
  }
  // Between table rows the screen has just been shown (the pause sleeps),
  // so a poll checks only the cursor and the window.
  std::string pollKey() override {
    checkCursor();
    return ScriptedTerminal::pollKey();
  }
  // Line entry and the key waits show the screen just before they wait.
  std::string waitKey() override {
    std::string key = ScriptedTerminal::waitKey();
    // Enter and a line feed both end a line.
    if (key == std::string(1, meridex::keys::enter) || key == "\n") noteEnter();
    return key;
  }
  void sleepFor(double seconds) override {
    ScriptedTerminal::sleepFor(seconds);
    if (now() - start_ > maxFakeSeconds) throw SessionEnd{timeBudgetStatus};
  }

  // Whether the last Enter so far was pressed with the main menu on the
  // screen, and the choice it made there.
  std::optional<double> lastMainMenuChoice() const { return lastMainChoice_; }
  bool lastEnterWasAtMainMenu() const { return lastEnterAtMain_; }
  // The screen when the last Enter was pressed, as text rows.
  std::string lastEnterScreen() const {
    Screen shown;
    shown.cells = lastEnterCells_;
    return shown.text();
  }

 private:
  void check() {
    if (std::optional<std::string> fault = checkScreen(screen_)) throw FindingThrown{*fault};
  }
  void checkCursor() {
    if (std::optional<std::string> fault = checkCursorAndWindow(screen_)) throw FindingThrown{*fault};
  }

  MERIDEX_NOT_FUZZED void noteEnter() {
    bool mainMenuShown = false;
    for (int r = 1; r <= screenRows && !mainMenuShown; ++r) mainMenuShown = rowReads(screen_, r, " 3 = EXIT");
    lastEnterAtMain_ = mainMenuShown;
    lastMainChoice_ = mainMenuShown ? mainMenuChoice(screen_) : std::nullopt;
    lastEnterCells_ = screen_.cells;
  }

  const Screen& screen_;
  double start_;
  bool lastEnterAtMain_ = false;
  std::optional<double> lastMainChoice_;
  decltype(Screen::cells) lastEnterCells_{};
};

// How a run ended.
struct RunOutcome {
  std::optional<Finding> finding;
  bool exited = false;  // startUp returned through EXIT
  int status = 0;       // its status, or that of the SessionEnd
  double fakeSeconds = 0;
  std::size_t keys = 0;
  std::string screen;  // as the run left it
};

// Given:
//   data, size   fuzz bytes (see decodeKeys)
// Returned:
//   how the run ended and what the checks found, if anything
// Notes:
//   Besides the screen checks, a run may end only through EXIT, when its
//   keys run out or when the fake clock has run out. A wait that polls
//   without sleeping is a finding, and so is an EXIT that the last line at
//   the main menu did not choose.
inline RunOutcome runProgram(const std::uint8_t* data, std::size_t size) {
  const std::vector<ScriptKey> keys = decodeKeys(data, size);
  Screen screen;
  CheckingTerminal terminal(screen);
  for (const ScriptKey& k : keys) {
    if (k.timed) {
      terminal.typeAfter(k.delay, k.key);
    } else {
      terminal.typeKey(k.key);
    }
  }
  Console console(screen, terminal);
  ProgramState state = startUpState();

  RunOutcome outcome;
  outcome.keys = keys.size();
  try {
    outcome.status = startUp(console, state);
    outcome.exited = true;
  } catch (const SessionEnd& end) {
    outcome.status = end.exitStatus;
  } catch (const FindingThrown& thrown) {
    outcome.finding = Finding{thrown.what, screen.text()};
  }
  outcome.fakeSeconds = terminal.now() - 12 * 3600.0;
  outcome.screen = screen.text();
  if (outcome.finding) return outcome;

  if (outcome.exited) {
    if (!terminal.lastEnterWasAtMainMenu()) {
      outcome.finding = Finding{"the program returned, but not from the main menu", terminal.lastEnterScreen()};
    } else if (std::optional<double> choice = terminal.lastMainMenuChoice(); choice && *choice != 3) {
      outcome.finding = Finding{"the program returned, but the main menu's last choice was " +
                                    std::to_string(*choice) + ", not EXIT",
                                terminal.lastEnterScreen()};
    } else if (outcome.status != 0) {
      outcome.finding = Finding{"EXIT with status " + std::to_string(outcome.status), screen.text()};
    }
  } else if (outcome.status == testing::ScriptedTerminal::spinStatus) {
    outcome.finding = Finding{"a wait polls the keyboard without sleeping", screen.text()};
  } else if (outcome.status != testing::ScriptedTerminal::endOfScriptStatus && outcome.status != timeBudgetStatus) {
    outcome.finding = Finding{"the run ended with status " + std::to_string(outcome.status), screen.text()};
  }
  // The screen as the program left it is checked too.
  if (!outcome.finding) {
    if (std::optional<std::string> fault = checkScreen(screen)) outcome.finding = Finding{*fault, screen.text()};
  }
  return outcome;
}

}  // namespace meridex::fuzzing
