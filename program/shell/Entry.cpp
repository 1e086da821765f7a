#include "program/shell/Entry.h"

#include <cmath>
#include <limits>

namespace meridex {

void flushKeyboard(Console& console) {
  while (!console.pollKey().empty()) {
  }
}

void inputNumber(Console& console, double& x) {
  flushKeyboard(console);
  // The default is offered rounded to five decimals, and stays so rounded.
  // A value so large that the scaling overflows has no decimals to round.
  const double scaled = x * 100000;
  if (std::isfinite(scaled)) x = std::floor(scaled + 0.5) / 100000;
  console.printText(" [");
  console.printNumber(x);
  console.printText("] ");
  const std::vector<FieldValue> fields = console.readLine("", {FieldKind::text});
  const std::string& text = fields.front().text;
  if (text.empty()) return;
  const NumberScan scan = scanNumber(text);
  if (scan.overflow) {
    // Too large for a double: the default stands.
    console.beep();
    return;
  }
  x = scan.value;
}

void inputText(Console& console, std::string& s) {
  flushKeyboard(console);
  console.printText(" [ ");
  console.printText(s);
  console.printText(" ] ");
  const std::vector<FieldValue> fields = console.readLine("", {FieldKind::text});
  if (!fields.front().text.empty()) s = fields.front().text;
}

void shortPause(Console& console) {
  // The pause is measured on the time-of-day clock in single precision, as
  // the table pages have always been paced; between readings it sleeps.
  const double pause = 0.2f;
  const double t0 = console.secondsSinceMidnight();
  for (int guard = 0; guard < 1000; ++guard) {
    double elapsed = static_cast<double>(console.secondsSinceMidnight()) - t0;
    // Across midnight the clock starts again at 0.
    if (elapsed < 0) elapsed += 86400;
    if (elapsed >= pause) return;
    const double remaining = pause - elapsed;
    console.sleepFor(remaining > 0.005 ? remaining : 0.005);
  }
}

void waitForEnter(Console& console) {
  flushKeyboard(console);
  console.readLine("PRESS ENTER TO CONTINUE ", {FieldKind::text});
}

int chooseByNumber(double x) {
  // Beyond a 16-bit integer no menu has an entry: such a number (and NaN)
  // gives a value that selects nothing.
  if (!(x >= -32768.5 && x <= 32767.5)) return std::numeric_limits<int>::min();
  // The current rounding mode is to nearest, ties to even.
  return static_cast<int>(std::nearbyint(x));
}

// Every key but Y and y is taken and dropped; nothing is echoed. The wait
// blocks on the keyboard rather than polling it.
void waitForY(Console& console, std::string_view prompt) {
  console.printText(prompt);
  for (;;) {
    const std::string key = console.waitKey();
    if (key == "Y" || key == "y") return;
  }
}

}  // namespace meridex
