/*
 * Replays a queue of scripted keys against a simulated clock. Blocking reads and sleeps can move
 * that clock forward; polling only looks at it. Whichever of these calls comes first fixes the
 * moment from which the first key's delay counts.
 */
#include "tests/support/ScriptedTerminal.h"

#include <cmath>

namespace meridex::testing {

void ScriptedTerminal::type(std::string_view keys) {
  for (char c : keys) queue_.push_back(Event{std::string(1, c)});
}

void ScriptedTerminal::typeLine(std::string_view text) {
  type(text);
  queue_.push_back(Event{std::string(1, keys::enter)});
}

void ScriptedTerminal::typeKey(const std::string& keyText) { queue_.push_back(Event{keyText}); }

void ScriptedTerminal::typeAfter(double seconds, const std::string& keyText) {
  queue_.push_back(Event{keyText, true, seconds});
}

void ScriptedTerminal::present(Screen& screen) {
  ++presents_;
  screen.scrolls.clear();
}

std::string ScriptedTerminal::pollKey() {
  if (!started_) {
    started_ = true;
    lastTaken_ = now_;
  }
  // Taking a key here does not reset the count, so the 100001st poll without a waitKey or sleepFor
  // between throws.
  if (++pollsWithoutWait_ > spinLimit) throw SessionEnd{spinStatus};
  // An untimed key at the front also holds back timed keys behind it.
  if (queue_.empty() || !queue_.front().timed || dueTime(queue_.front()) > now_) return {};
  std::string key = queue_.front().key;
  queue_.pop_front();
  lastTaken_ = now_;
  return key;
}

std::string ScriptedTerminal::waitKey() {
  if (!started_) {
    started_ = true;
    lastTaken_ = now_;
  }
  pollsWithoutWait_ = 0;
  if (queue_.empty()) throw SessionEnd{endOfScriptStatus};
  Event e = queue_.front();
  queue_.pop_front();
  // An overdue key is taken without turning the clock back.
  if (e.timed && dueTime(e) > now_) {
    slept_ += dueTime(e) - now_;
    now_ = dueTime(e);
  }
  lastTaken_ = now_;
  return e.key;
}

ClockReading ScriptedTerminal::clock() {
  double t = std::fmod(now_, 86400.0);
  // The small addend absorbs binary rounding: 0.29 * 100 comes out just under 29 and would floor
  // to 28.
  long hundredths = static_cast<long>(std::floor(t * 100 + 1e-6));
  ClockReading r{};
  r.hundredths = static_cast<int>(hundredths % 100);
  long secs = hundredths / 100;
  r.seconds = static_cast<int>(secs % 60);
  r.minutes = static_cast<int>((secs / 60) % 60);
  r.hours = static_cast<int>(secs / 3600);
  return r;
}

void ScriptedTerminal::sleepFor(double seconds) {
  if (!started_) {
    started_ = true;
    lastTaken_ = now_;
  }
  // Even a zero sleep restarts the poll count.
  pollsWithoutWait_ = 0;
  if (seconds > 0) {
    now_ += seconds;
    slept_ += seconds;
  }
}

}  // namespace meridex::testing
