// ConsoleText: the console operations every screen is printed and read
// through. It writes into the screen model and talks to the outside world
// only through the Terminal.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/NumberParse.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace meridex {

// Readable names for the endLine argument of the print operations.
inline constexpr bool endLine = true;
inline constexpr bool stayOnLine = false;

// Longest line that line entry accepts.
inline constexpr std::size_t maxLineLength = 255;

class Console {
 public:
  Console(Screen& screen, Terminal& terminal);

  void resetTextWindow();
  void setTextWindow(int top, int bottom);
  void clearScreen();

  // One item by the placement rule, then a line end when asked.
  void printText(std::string_view text, bool endsLine = stayOnLine);
  // The default number text and one blank, as one item.
  void printNumber(double value, bool endsLine = stayOnLine);
  // Template literals and field, written without the placement rule.
  void printWithTemplate(std::string_view templateText, double value, bool endsLine = stayOnLine);
  // Each text as one item, each ending its line.
  void printLines(std::initializer_list<std::string_view> lines);
  void tabTo(int column);
  void lineEnd();
  static std::string charText(int code);

  // Prompted line entry: prompt, "? ", the typed line, a line end; split into
  // fields, repeating with "Redo from start" (and "Overflow") until it splits.
  std::vector<FieldValue> readLine(std::string_view prompt, std::initializer_list<FieldKind> kinds);

  std::string pollKey();
  // Blocks (sleeping) until a key comes.
  std::string waitKey();
  void beep();
  float secondsSinceMidnight();
  // Sleeps about that long; the screen is shown first.
  void sleepFor(double seconds);
  // Shows the screen model on the terminal now.
  void present();

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

 private:
  // Reads one edited line at the cursor (echo, Backspace, Enter; refused
  // characters beep).
  std::string editLine();
  void writeText(std::string_view text);

  Screen& screen_;
  Terminal& terminal_;
};

}  // namespace meridex
