#include "console/Console.h"

#include "console/NumberText.h"

namespace meridex {

namespace {

constexpr char deleteKey = 127;
constexpr char lineFeed = '\n';
constexpr char eraseLineKey = 21;  // Ctrl+U
constexpr char eraseWordKey = 23;  // Ctrl+W

}  // namespace

Console::Console(Screen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}

void Console::resetTextWindow() { screen_.setWindow(1, screenRows); }

void Console::setTextWindow(int top, int bottom) { screen_.setWindow(top, bottom); }

void Console::clearScreen() { screen_.clearWindow(); }

void Console::writeText(std::string_view text) { screen_.writeText(text); }

// An item that does not fit in the cells left on the row starts on the next
// row, unless the cursor is already at column 1 (then it wraps as it goes).
// In the pending wrap no cell is left.
void Console::printText(std::string_view text, bool endsLine) {
  const int column = screen_.effectiveColumn();
  if (column != 1 && static_cast<int>(text.size()) > screenColumns + 1 - column) screen_.lineEnd();
  writeText(text);
  if (endsLine) screen_.lineEnd();
}

void Console::printNumber(double value, bool endsLine) {
  NumberChars text = numberChars(value);
  text.append(' ');
  printText(text.view(), endsLine);
}

void Console::printWithTemplate(std::string_view templateText, double value, bool endsLine) {
  struct ScreenSink final : TextSink {
    Screen& screen;
    explicit ScreenSink(Screen& s) : screen(s) {}
    void put(std::string_view piece) override { screen.writeText(piece); }
    void repeat(char c, std::size_t count) override {
      for (std::size_t i = 0; i < count; ++i) screen.writeChar(static_cast<unsigned char>(c));
    }
  } sink(screen_);
  writeWithTemplate(templateText, value, sink);
  if (endsLine) screen_.lineEnd();
}

void Console::printLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) printText(line, endLine);
}

// Column n is reached by blanks from the cursor, or, when the cursor is
// past it, by blanks from column 1 of the next row. Columns count modulo 80.
void Console::tabTo(int column) {
  const int target = (column < 1 ? 0 : column - 1) % screenColumns;
  const int current = screen_.pendingWrap ? screenColumns : screen_.cursorColumn - 1;
  int blanks = target - current;
  if (target < current) {
    screen_.lineEnd();
    blanks = target;
  }
  writeText(std::string(static_cast<std::size_t>(blanks), ' '));
}

void Console::lineEnd() { screen_.lineEnd(); }

std::string Console::charText(int code) { return std::string(1, static_cast<char>(code & 0xff)); }

// The prompt and "? " are written as they stand. The entered line is ended
// and split; a line that does not split is answered below it, after an
// empty row, and the prompt comes again.
std::vector<FieldValue> Console::readLine(std::string_view prompt, std::initializer_list<FieldKind> kinds) {
  const std::vector<FieldKind> fieldKinds(kinds);
  for (;;) {
    writeText(prompt);
    writeText("? ");
    const std::string line = editLine();
    screen_.lineEnd();
    SplitResult split = splitFields(line, fieldKinds);
    if (split.outcome == SplitOutcome::ok) return std::move(split.values);
    if (split.outcome == SplitOutcome::overflow) {
      screen_.lineEnd();
      writeText("Overflow");
    }
    screen_.lineEnd();
    writeText("Redo from start");
    screen_.lineEnd();
  }
}

// Given:
//   the cursor where the entry begins
// Returned:
//   the typed line, at most maxLineLength characters; the cursor stays
//   after its last character
// Notes:
//   Printable characters (codes 32 to 126) are echoed through the screen, so
//   they wrap and scroll as printed text does. Backspace (or Delete, code
//   127) blanks the last character's cell and puts the cursor back where it
//   stood before that character was typed (the pending wrap included);
//   Ctrl+U does so for every character of the line and Ctrl+W for the last
//   word and the blanks after it, as a shell does; Enter (or a line feed)
//   ends the entry. Every other key (a character beyond ASCII included),
//   the key beyond the longest line, an erasing key on an empty line and a
//   Backspace whose character has scrolled out of the window are refused
//   with a beep and change nothing (Ctrl+U and Ctrl+W stop at the first
//   character that has scrolled out, with a beep). An interrupt key is a
//   control character like any other; the terminal ends the run on the
//   interrupt signal.
std::string Console::editLine() {
  // The cell of the line's first character, counted row by row from the
  // screen's first cell; it moves up a row with each scroll.
  const bool startedInWrap = screen_.pendingWrap;
  int begin = (screen_.cursorRow - 1) * screenColumns + screen_.cursorColumn - 1;
  if (startedInWrap) begin = screen_.cursorRow * screenColumns;

  std::string line;
  // Erases the last character typed; false when there is none or its cell
  // has scrolled out of the window.
  const auto eraseLast = [&]() {
    const int cell = begin + static_cast<int>(line.size()) - 1;
    if (line.empty() || cell < (screen_.windowTop - 1) * screenColumns) return false;
    const int row = cell / screenColumns + 1;
    const int column = cell % screenColumns + 1;
    // The character went to column 1 from the pending wrap: the wrap is
    // pending again, as before it was typed.
    const bool typedFromWrap = column == 1 && (line.size() > 1 || startedInWrap);
    screen_.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = ' ';
    line.pop_back();
    if (typedFromWrap && row > screen_.windowTop) {
      screen_.moveCursor(row - 1, screenColumns);
      screen_.pendingWrap = true;
    } else {
      screen_.moveCursor(row, column);
    }
    return true;
  };
  for (;;) {
    terminal_.present(screen_);
    const std::string key = terminal_.waitKey();
    if (key.empty()) continue;
    const char c = key[0];
    if (key.size() == 1 && (c == keys::enter || c == lineFeed)) return line;
    if (key.size() == 1 && (c == keys::backspace || c == deleteKey)) {
      if (!eraseLast()) beep();
      continue;
    }
    if (key.size() == 1 && (c == eraseLineKey || c == eraseWordKey)) {
      // The blanks after the last word, then the word (Ctrl+W); every
      // character (Ctrl+U).
      bool erased = !line.empty();
      while (erased && !line.empty() && c == eraseWordKey && line.back() == ' ') erased = eraseLast();
      while (erased && !line.empty() && (c == eraseLineKey || line.back() != ' ')) erased = eraseLast();
      if (!erased) beep();
      continue;
    }
    const auto code = static_cast<unsigned char>(c);
    if (key.size() != 1 || code < 32 || code > 126 || line.size() >= maxLineLength) {
      beep();
      continue;
    }
    const std::size_t scrollsBefore = screen_.scrolls.size();
    screen_.writeChar(code);
    begin -= static_cast<int>(screen_.scrolls.size() - scrollsBefore) * screenColumns;
    line += c;
  }
}


std::string Console::pollKey() { return terminal_.pollKey(); }

std::string Console::waitKey() {
  terminal_.present(screen_);
  return terminal_.waitKey();
}

// The screen is shown first, so that the signal comes with what it answers.
void Console::beep() {
  terminal_.present(screen_);
  terminal_.beep();
}

// Given:
//   the terminal's time of day in hours, minutes, seconds and hundredths
// Returned:
//   seconds since midnight in single precision
// Notes:
//   The hundredths are counted exactly as an integer (at most 8640000, well
//   within a float's 24 bits) and divided by 100 in single precision.
float Console::secondsSinceMidnight() {
  const ClockReading r = terminal_.clock();
  const long hundredths = ((static_cast<long>(r.hours) * 60 + r.minutes) * 60 + r.seconds) * 100 + r.hundredths;
  return static_cast<float>(hundredths) / 100.0f;
}

void Console::sleepFor(double seconds) {
  terminal_.present(screen_);
  terminal_.sleepFor(seconds);
}

void Console::present() { terminal_.present(screen_); }

}  // namespace meridex
