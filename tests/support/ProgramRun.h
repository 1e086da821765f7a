// The program run from a shell in a private tmux server, for the tests
// in a real terminal: start it, wait for its screens, read its exit status
// and check that the terminal is given back.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/Tmux.h"

namespace meridex::testing {

constexpr double screenTimeout = 10;  // seconds for a screen to appear on a loaded machine

// One run of the program in a fresh tmux session of its own: the pane's
// shell starts it through exec (so Ctrl+Z stops it as the shell's job and
// its process id is known), writing the terminal modes before the run and,
// once it has ended, its exit status and the modes again.
class ProgramRun {
 public:
  // Empty when the run can start; otherwise why the test is skipped or fails.
  std::string setUp() {
    const std::optional<std::string> tmux = findOnPath("tmux");
    if (!tmux) return "skip: tmux is not on PATH, the tests in a real terminal are skipped (tools/setup installs it)";
    const char* binary = std::getenv("MERIDEX_BINARY");
    if (binary == nullptr || *binary == '\0') {
      return "skip: MERIDEX_BINARY is not set: run these tests through ctest, which names the program";
    }
    if (!std::filesystem::exists(binary)) return std::string("MERIDEX_BINARY names no file: ") + binary;
    std::string pattern = (std::filesystem::temp_directory_path() / "meridex-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return "cannot make a temporary directory";
    dir_ = pattern;
    binary_ = binary;
    tmux_.emplace(*tmux);
    // The server of a run before this one in the same test program (the
    // socket is named by the process) may still be going away.
    if (!TmuxServer::waitUntil(2, [&] { return tmux_->startSession(80, 25, "env LC_ALL=C.UTF-8 PS1='$ ' sh"); })) {
      return "tmux cannot start a session";
    }
    return "";
  }

  ~ProgramRun() {
    tmux_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  TmuxServer& tmux() { return *tmux_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Starts the program from the pane's shell; a run after another one in
  // the same pane starts from fresh files.
  void start() {
    for (const char* file : {"before", "pid", "status", "after"}) std::filesystem::remove(dir_ / file);
    tmux_->typeLine("stty -g > " + shellQuote((dir_ / "before").string()));
    tmux_->typeLine("sh -c 'echo $$ > \"$1\"; exec \"$0\"' " + shellQuote(binary_) + " " +
                    shellQuote((dir_ / "pid").string()));
  }

  // True once the pane shows `part`; otherwise the failure shows the pane.
  ::testing::AssertionResult waitFor(const std::string& part, double seconds = screenTimeout) {
    std::string last;
    if (tmux_->waitForText(part, seconds, &last)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << part << "\" on the screen:\n" << last;
  }

  // True once the pane shows exactly `expected`; otherwise the failure
  // shows the screen expected and the screen shown, whole.
  ::testing::AssertionResult shows(const std::string& step, const std::string& expected,
                                   double seconds = screenTimeout) {
    std::string last;
    if (tmux_->waitForScreen(expected, seconds, &last)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << step << ": want screen\n"
                                         << expected << "\n---- got screen\n"
                                         << last << "\n----";
  }

  // The processor time the program takes in `seconds` of real time, in
  // seconds (user and system, from /proc); nothing where /proc has no such
  // process.
  std::optional<double> processorSeconds(pid_t pid, double seconds) {
    const auto reading = [&]() -> std::optional<double> {
      const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
      const std::size_t end = stat.rfind(')');
      if (end == std::string::npos) return std::nullopt;
      std::istringstream fields(stat.substr(end + 2));
      std::string field;
      double ticks = 0;
      // After the name: state, then fields 4 to 13, then utime and stime.
      for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);
      }
      return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    };
    const std::optional<double> before = reading();
    TmuxServer::waitUntil(seconds, [] { return false; });
    const std::optional<double> after = reading();
    if (!before || !after) return std::nullopt;
    return *after - *before;
  }

  std::optional<pid_t> programPid() {
    const std::filesystem::path file = dir_ / "pid";
    if (!TmuxServer::waitUntil(screenTimeout, [&] { return readFile(file).find('\n') != std::string::npos; })) {
      return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(readFile(file)));
  }

  // The exit status once the program has ended (the shell has reaped it)
  // and the shell has written it; nothing when it does not end in time.
  std::optional<int> waitForExit() {
    const std::optional<pid_t> pid = programPid();
    if (!pid) return std::nullopt;
    if (!TmuxServer::waitUntil(screenTimeout, [&] { return ::kill(*pid, 0) != 0; })) return std::nullopt;
    tmux_->typeLine("echo $? > " + shellQuote((dir_ / "status").string()) + "; stty -g > " +
                    shellQuote((dir_ / "after").string()));
    const std::filesystem::path file = dir_ / "after";
    if (!TmuxServer::waitUntil(screenTimeout, [&] { return !readFile(file).empty(); })) return std::nullopt;
    return std::stoi(readFile(dir_ / "status"));
  }

  // The terminal modes after the run are those from before it, and the
  // shell runs a command typed at its prompt.
  void expectTerminalGivenBack(const std::string& step) {
    const std::string before = readFile(dir_ / "before");
    EXPECT_FALSE(before.empty()) << step << ": stty -g wrote nothing before the run";
    EXPECT_EQ(readFile(dir_ / "after"), before) << step << ": terminal modes after the run differ from before";
    ++answers_;
    tmux_->typeLine("echo usable-$((6*7))-" + std::to_string(answers_));
    EXPECT_TRUE(waitFor("\nusable-42-" + std::to_string(answers_))) << step << ": the shell does not answer";
  }

 private:
  std::filesystem::path dir_;
  std::string binary_;
  std::optional<TmuxServer> tmux_;
  int answers_ = 0;
};

#define START_RUN(run)                                             \
  ProgramRun run;                                                    \
  if (const std::string why = run.setUp(); !why.empty()) {         \
    if (why.rfind("skip: ", 0) == 0) GTEST_SKIP() << why.substr(6); \
    FAIL() << why;                                                 \
  }

}  // namespace meridex::testing
