// A terminal for tests: scripted keys, a fake clock that advances only when
// the program waits, and the screen model to read back. Whole sessions run
// in-process in milliseconds.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/Terminal.h"

namespace meridex::testing {

class ScriptedTerminal : public Terminal {
 public:
  // The fake clock starts at this time of day (seconds since midnight).
  explicit ScriptedTerminal(double startSeconds = 12 * 3600.0) : now_(startSeconds) {}

  // Keys the user types once the program waits for a key (a blocking read):
  // the user reads the prompt and then types. pollKey never sees them, so
  // emptying the keyboard buffer before a prompt does not eat them.
  void type(std::string_view keys);          // each byte is one key
  void typeLine(std::string_view text);      // the text, then Enter
  void typeKey(const std::string& keyText);  // one key text (e.g. keys::up)

  // A key typed `seconds` after the previous scripted key was taken (or
  // after the start): from then on pollKey sees it, as a key typed ahead.
  void typeAfter(double seconds, const std::string& keyText);

  bool scriptDone() const { return queue_.empty(); }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  double now() const { return now_; }
  double secondsSlept() const { return slept_; }

  // Terminal
  void present(Screen& screen) override;
  std::string pollKey() override;
  // Throws SessionEnd{endOfScriptStatus} when the script has no key left.
  std::string waitKey() override;
  void beep() override { ++beeps_; }
  ClockReading clock() override;
  void sleepFor(double seconds) override;

  // Status carried by the SessionEnd thrown when the script runs out.
  static constexpr int endOfScriptStatus = -1;
  // Thrown (as SessionEnd{spinStatus}) when the program polls this many
  // times in a row without sleeping or blocking: a spinning wait.
  static constexpr int spinStatus = -2;
  static constexpr long spinLimit = 100000;

 private:
  struct Event {
    std::string key;
    bool timed = false;
    double delay = 0;
  };
  double dueTime(const Event& e) const { return lastTaken_ + e.delay; }

  std::deque<Event> queue_;
  double now_;
  double lastTaken_ = 0;
  bool started_ = false;
  int beeps_ = 0;
  int presents_ = 0;
  long pollsWithoutWait_ = 0;
  double slept_ = 0;
};

}  // namespace meridex::testing
