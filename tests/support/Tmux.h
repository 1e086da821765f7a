// The program in a real terminal: a private tmux server with one pane of a
// shell, keys sent to it and its screen read back as text rows.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace meridex::testing {

// A text as one word for sh, between single quotes.
inline std::string shellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// The full path of `program` on PATH, if it is there.
inline std::optional<std::string> findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a command line through sh and takes what it writes on standard output.
inline CommandResult runShell(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class TmuxServer {
 public:
  // A server of its own (socket meridex-e2e-<pid>), so that no other tmux
  // is touched; killed when the object goes.
  explicit TmuxServer(std::string tmuxPath)
      : tmux_(std::move(tmuxPath)), socket_("meridex-e2e-" + std::to_string(getpid())) {}
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;
  ~TmuxServer() { run({"kill-server"}); }

  // One tmux command; the server runs in a UTF-8 locale without any
  // configuration file, outside any tmux the tests were started from.
  CommandResult run(const std::vector<std::string>& arguments) const {
    std::string command = "env -u TMUX LC_ALL=C.UTF-8 " + shellQuote(tmux_) + " -f /dev/null -L " + shellQuote(socket_);
    for (const std::string& a : arguments) command += " " + shellQuote(a);
    return runShell(command + " 2>&1");
  }

  // A detached session of `columns` x `rows` running `shellCommand`.
  bool startSession(int columns, int rows, const std::string& shellCommand) {
    return run({"new-session", "-d", "-s", session_, "-x", std::to_string(columns), "-y", std::to_string(rows),
                shellCommand})
               .status == 0;
  }

  // Text typed as it stands.
  void type(const std::string& text) const { run({"send-keys", "-t", session_, "-l", text}); }
  // A key by tmux's name: Enter, Escape, C-c, ...
  void press(const std::string& key) const { run({"send-keys", "-t", session_, key}); }
  void typeLine(const std::string& text) const {
    type(text);
    press("Enter");
  }
  void resize(int columns, int rows) const {
    run({"resize-window", "-t", session_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  // The pane's screen: its rows as text, trailing blanks removed, joined by
  // '\n' (empty rows at the bottom included).
  std::string screen() const {
    std::string text = run({"capture-pane", "-p", "-t", session_}).output;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  // The cursor as 1-based row and column.
  std::pair<int, int> cursor() const {
    const std::string out = run({"display-message", "-p", "-t", session_, "#{cursor_y} #{cursor_x}"}).output;
    int row = -1;
    int column = -1;
    std::istringstream(out) >> row >> column;
    return {row + 1, column + 1};
  }

  // Waits until the screen reads `expected` (true) or `seconds` have passed
  // (false); `last` is what the screen read last.
  bool waitForScreen(const std::string& expected, double seconds, std::string* last) const {
    return waitUntil(seconds, [&] {
      *last = screen();
      return *last == expected;
    });
  }
  bool waitForText(const std::string& part, double seconds, std::string* last) const {
    return waitUntil(seconds, [&] {
      *last = screen();
      return last->find(part) != std::string::npos;
    });
  }

  template <typename Condition>
  static bool waitUntil(double seconds, Condition done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  std::string tmux_;
  std::string socket_;
  std::string session_ = "e2e";
};

}  // namespace meridex::testing
