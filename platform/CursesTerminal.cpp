#include "platform/CursesTerminal.h"

// KeyDecoder.h includes curses.h with NCURSES_NOMACROS: every curses call
// below is a real function and names its window.
#include "platform/KeyDecoder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace meridex {
namespace {

// ---------------------------------------------------------------------------
// Signals. The handlers only set a flag and write one byte to the self-pipe,
// which wakes the poll(2) that the terminal sleeps in; the terminal acts on
// the flags at its next call.

volatile std::sig_atomic_t endingSignal = 0;  // number of the signal that ends the run
volatile std::sig_atomic_t resumed = 0;       // SIGCONT came: repaint everything
int wakeWriteFd = -1;

// What the crash handler needs to give the terminal back, prepared while the
// terminal opens: the terminal modes from before, and the terminfo strings
// that leave the program's screen (attributes off, cursor visible, keypad
// transmit off, the user's own screen back).
int crashTtyFd = -1;
struct termios crashModes;
int crashOutFd = -1;
char crashRestore[256];
std::size_t crashRestoreLength = 0;

void wake() {
  if (wakeWriteFd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakeWriteFd, &byte, 1);
  }
}

extern "C" void onEndingSignal(int signalNumber) {
  const int savedErrno = errno;
  if (endingSignal == 0) endingSignal = signalNumber;
  wake();
  errno = savedErrno;
}

extern "C" void onContinue(int) {
  const int savedErrno = errno;
  resumed = 1;
  wake();
  errno = savedErrno;
}

// A crash (a fault or an abort) cannot unwind to the terminal's destructor.
// Put the terminal modes and the screen back with async-signal-safe calls
// only, then die of the same signal as before (the handler was installed
// with SA_RESETHAND, so the signal now takes its default action).
extern "C" void onCrash(int signalNumber) {
  if (crashTtyFd >= 0) tcsetattr(crashTtyFd, TCSANOW, &crashModes);
  if (crashOutFd >= 0 && crashRestoreLength > 0) {
    [[maybe_unused]] const ssize_t n = write(crashOutFd, crashRestore, crashRestoreLength);
  }
  raise(signalNumber);
}

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The notice shown instead of the screen while the terminal is too small,
// as lines of at most `width` characters: the need with the size, then how
// to go on; else the need and the size apart; else all of it broken at
// blanks (a word longer than the width is cut).
std::vector<std::string> tooSmallNotice(int width, int height) {
  const std::string grid = std::to_string(screenColumns) + " x " + std::to_string(screenRows);
  const std::string need = "meridex needs a terminal of at least " + grid;
  const std::string size = "(this one is " + std::to_string(width) + " x " + std::to_string(height) + ")";
  const std::string next = "make the window at least " + grid + "; Ctrl+C ends the program";
  const auto w = static_cast<std::size_t>(std::max(width, 1));
  if (need.size() + 1 + size.size() <= w && next.size() <= w) return {need + " " + size, next};
  if (need.size() <= w && size.size() <= w && next.size() <= w) return {need, size, next};
  std::vector<std::string> lines;
  std::string line;
  const std::string text = need + " " + size + " " + next;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string word = text.substr(i, j - i);
    i = j + 1;
    while (word.size() > w) {
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, w));
      word = word.substr(w);
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= w) {
      line += ' ' + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

double monotonicSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The terminfo string `name` of the terminal in use, or the empty text.
std::string terminfoString(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return "";
  return s;
}

class CursesTerminal final : public Terminal {
 public:
  CursesTerminal() = default;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;
  ~CursesTerminal() override { close(); }

  bool open(std::string* error, bool askForFullSize);

  void present(Screen& screen) override;
  std::string pollKey() override;
  std::string waitKey() override;
  void beep() override;
  ClockReading clock() override;
  void sleepFor(double seconds) override;

 private:
  // The one undo path: everything open() changed, in reverse order.
  void close();
  // Throws SessionEnd for an ending signal; repaints after a resume.
  void serviceSignals();
  void drainWake();
  // True when the terminal went away: hung up, or readable with nothing to
  // read (end of input).
  bool terminalGone();
  // The next waiting key without waiting, KEY_RESIZE handled here; the empty
  // text when none waits.
  std::string takeKey();
  bool gridFits() const { return getmaxy(stdscr) >= screenRows && getmaxx(stdscr) >= screenColumns; }
  // Shows what was last presented (or the notice when the terminal is too
  // small) and updates the terminal.
  void render();
  void renderNotice();
  void repaintAll();
  void prepareGlyphs();
  // The steps of open(), each false with *error set when it fails.
  bool installSignalHandlers(std::string* error);
  void askForFullSize();
  bool startCurses(std::string* error);
  void setInputModes();
  bool prepareCrashPath(const struct termios& modes, std::string* error);

  SCREEN* curses_ = nullptr;
  int inFd_ = STDIN_FILENO;
  int outFd_ = STDOUT_FILENO;
  int wakeFds_[2] = {-1, -1};
  struct sigaction previousEnding_[std::size(endingSignals)] = {};
  struct sigaction previousCrash_[std::size(crashSignals)] = {};
  struct sigaction previousContinue_ = {};
  bool handlersInstalled_ = false;
  // The screen model as last presented; its scroll list is always empty.
  Screen shown_;
  bool haveShown_ = false;
  bool cursorHidden_ = false;
  cchar_t glyphs_[256] = {};
};

namespace {

bool signalError(std::string* error, int signal) {
  *error = std::string("cannot handle the signal ") + strsignal(signal) + ": " + std::strerror(errno);
  return false;
}

}  // namespace

// The handlers go in before curses starts: ncurses then leaves SIGINT and
// SIGTERM to them instead of installing its own, and keeps its SIGTSTP
// (suspend: endwin, stop, restore) and SIGWINCH (KEY_RESIZE) handlers.
// No SA_RESTART: a signal ends the poll(2) the terminal sleeps in. A signal
// that was ignored when the program started (nohup, a shell's trap) stays
// ignored.
bool CursesTerminal::installSignalHandlers(std::string* error) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = onEndingSignal;
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    if (sigaction(endingSignals[i], nullptr, &previousEnding_[i]) != 0) return signalError(error, endingSignals[i]);
  }
  // From here the close path puts back what was there before.
  handlersInstalled_ = true;
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    if (previousEnding_[i].sa_handler != SIG_IGN && sigaction(endingSignals[i], &action, nullptr) != 0) {
      return signalError(error, endingSignals[i]);
    }
  }
  action.sa_handler = onContinue;
  if (sigaction(SIGCONT, &action, &previousContinue_) != 0) return signalError(error, SIGCONT);
  return true;
}

// The xterm window-size request, CSI 8 ; rows ; columns t: a terminal that
// honours it makes its window 80 x 25 and reports the new size as a
// resize, which the loop handles like any other. Sent once, before curses
// starts, and only to a window that is too small.
void CursesTerminal::askForFullSize() {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && (size.ws_row < screenRows || size.ws_col < screenColumns)) {
    const std::string request = "\x1b[8;" + std::to_string(screenRows) + ";" + std::to_string(screenColumns) + "t";
    [[maybe_unused]] const ssize_t n = write(outFd_, request.data(), request.size());
  }
}

// curses on the terminal TERM names. The screen is drawn by moving the
// cursor and clearing: a terminal type without either (dumb, a printing
// terminal) would get every screen on one row, so it is refused like an
// unknown one.
bool CursesTerminal::startCurses(std::string* error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    *error = "cannot use the terminal: TERM is not set (set it to the terminal's type, such as xterm-256color)";
    return false;
  }
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    *error = std::string("cannot use the terminal type '") + term + "'";
    return false;
  }
  set_term(curses_);
  std::string missing;
  for (const char* capability : {"cup", "clear"}) {
    if (terminfoString(capability).empty()) missing += std::string(missing.empty() ? "" : " and ") + capability;
  }
  if (!missing.empty()) {
    *error = std::string("cannot use the terminal type '") + term + "': it cannot move the cursor or clear the screen (its terminfo has no " + missing + ")";
    return false;
  }
  return true;
}

void CursesTerminal::setInputModes() {
  // cbreak, not raw: Ctrl+C and Ctrl+\ stay signals, Ctrl+Z suspends.
  cbreak();
  noecho();
  // Enter arrives as carriage return; curses moves the cursor by itself.
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // A lone Escape is reported after 25 ms instead of the default second.
  set_escdelay(25);
  // Insert and delete line and scrolling regions may be used for updates, so
  // a scrolled band costs about one row of text per row scrolled.
  idlok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  curs_set(1);
}

// The crash path: the modes from before curses and the strings that leave
// the program's screen, for the handler of a fatal signal to write.
bool CursesTerminal::prepareCrashPath(const struct termios& modes, std::string* error) {
  const std::string restore = terminfoString("sgr0") + terminfoString("cnorm") + terminfoString("rmkx") +
                              terminfoString("rmcup");
  crashRestoreLength = std::min(restore.size(), sizeof crashRestore);
  std::memcpy(crashRestore, restore.data(), crashRestoreLength);
  crashModes = modes;
  crashTtyFd = inFd_;
  crashOutFd = outFd_;
  struct sigaction crash {};
  sigemptyset(&crash.sa_mask);
  crash.sa_handler = onCrash;
  crash.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < std::size(crashSignals); ++i) {
    if (sigaction(crashSignals[i], &crash, &previousCrash_[i]) != 0) return signalError(error, crashSignals[i]);
  }
  return true;
}

bool CursesTerminal::open(std::string* error, bool askForFullSize) {
  // Only the character set comes from the environment (the terminal's
  // encoding, for the wide characters curses writes); numbers are read and
  // written by the program's own rules, whatever LC_NUMERIC says.
  std::setlocale(LC_CTYPE, "");

  // The self-pipe a signal handler wakes the loop through: never blocking,
  // and closed in any program started from here.
  if (pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) {
    *error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return false;
  }
  wakeWriteFd = wakeFds_[1];

  struct termios modes {};
  if (tcgetattr(inFd_, &modes) != 0) {
    *error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
    return false;
  }
  if (!installSignalHandlers(error)) return false;
  if (askForFullSize) this->askForFullSize();
  if (!startCurses(error)) return false;
  setInputModes();
  if (!prepareCrashPath(modes, error)) return false;
  prepareGlyphs();
  werase(stdscr);
  wrefresh(stdscr);
  return true;
}

void CursesTerminal::close() {
  if (curses_ != nullptr) {
    // endwin gives back the terminal modes and the user's screen.
    endwin();
    delscreen(curses_);
    curses_ = nullptr;
  }
  crashTtyFd = -1;
  crashOutFd = -1;
  if (handlersInstalled_) {
    for (std::size_t i = 0; i < std::size(crashSignals); ++i) sigaction(crashSignals[i], &previousCrash_[i], nullptr);
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
      sigaction(endingSignals[i], &previousEnding_[i], nullptr);
    }
    sigaction(SIGCONT, &previousContinue_, nullptr);
    handlersInstalled_ = false;
  }
  wakeWriteFd = -1;
  for (int& fd : wakeFds_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

// The cells for the program's bytes: printable ASCII as itself; the arrows
// of codes 24 to 27 and the degree sign 248 as their own characters where
// the locale can show them (any UTF-8 locale, or Latin-1 for the degree
// sign), otherwise as the ASCII stand-ins ^ v > < and * ; any other byte as
// a blank.
void CursesTerminal::prepareGlyphs() {
  struct Glyph {
    int code;
    wchar_t wide;
    wchar_t standIn;
  };
  const Glyph special[] = {
      {24, L'\u2191', L'^'}, {25, L'\u2193', L'v'}, {26, L'\u2192', L'>'},
      {27, L'\u2190', L'<'}, {248, L'\u00B0', L'*'},
  };
  for (int code = 0; code < 256; ++code) {
    wchar_t text[2] = {(code >= 32 && code < 127) ? static_cast<wchar_t>(code) : L' ', L'\0'};
    for (const Glyph& g : special) {
      if (g.code != code) continue;
      char bytes[MB_LEN_MAX];
      std::mbstate_t state{};
      text[0] = std::wcrtomb(bytes, g.wide, &state) != static_cast<std::size_t>(-1) ? g.wide : g.standIn;
    }
    setcchar(&glyphs_[code], text, A_NORMAL, 0, nullptr);
  }
}

void CursesTerminal::serviceSignals() {
  if (endingSignal != 0) throw SessionEnd{128 + endingSignal};
  if (resumed != 0) {
    // Back from a suspend: the screen may show anything now.
    resumed = 0;
    drainWake();
    repaintAll();
  }
}

void CursesTerminal::drainWake() {
  char bytes[64];
  while (read(wakeFds_[0], bytes, sizeof bytes) > 0) {
  }
}

bool CursesTerminal::terminalGone() {
  pollfd fd{inFd_, POLLIN, 0};
  if (poll(&fd, 1, 0) <= 0) return false;
  if ((fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  // In cbreak mode the terminal is readable only with a byte to read, or at
  // the end of input.
  int waiting = 0;
  return (fd.revents & POLLIN) != 0 && ioctl(inFd_, FIONREAD, &waiting) == 0 && waiting == 0;
}

std::string CursesTerminal::takeKey() {
  for (;;) {
    if (terminalGone()) throw SessionEnd{terminalGoneStatus};
    wint_t value = 0;
    const int kind = wget_wch(stdscr, &value);
    if (kind == ERR) return "";
    if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
      // ncurses has taken the new size already; draw for it.
      repaintAll();
      continue;
    }
    std::string key = decodeKey(kind == KEY_CODE_YES, static_cast<unsigned>(value));
    // A key the program has no use for is dropped; the next one may count.
    if (key.empty()) continue;
    // While the notice shows, the program's screen is hidden: a key typed
    // then would go unseen into a prompt, so it is dropped with a beep.
    if (!gridFits()) {
      ::beep();
      continue;
    }
    return key;
  }
}

void CursesTerminal::present(Screen& screen) {
  serviceSignals();
  // Replay the model's scrolls on the curses window first, so that the
  // update finds the rows already moved and scrolls the band on the
  // terminal instead of writing it anew.
  if (gridFits() && !screen.scrolls.empty()) {
    scrollok(stdscr, TRUE);
    for (const ScrollEvent& band : screen.scrolls) {
      wsetscrreg(stdscr, band.top - 1, band.bottom - 1);
      wscrl(stdscr, 1);
    }
    wsetscrreg(stdscr, 0, getmaxy(stdscr) - 1);
    scrollok(stdscr, FALSE);
  }
  screen.scrolls.clear();
  shown_.cells = screen.cells;
  shown_.cursorRow = screen.cursorRow;
  shown_.cursorColumn = screen.cursorColumn;
  shown_.pendingWrap = screen.pendingWrap;
  haveShown_ = true;
  render();
}

void CursesTerminal::render() {
  if (!gridFits()) {
    renderNotice();
    return;
  }
  if (cursorHidden_) {
    curs_set(1);
    cursorHidden_ = false;
  }
  // The 80 x 25 grid at the top left; on a larger terminal the rest stays
  // blank.
  cchar_t row[screenColumns];
  for (int r = 0; r < screenRows; ++r) {
    for (int c = 0; c < screenColumns; ++c) {
      row[c] = glyphs_[shown_.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]];
    }
    mvwadd_wchnstr(stdscr, r, 0, row, screenColumns);
  }
  // In the pending wrap the model's cursor stays in column 80.
  const int cursorRow = std::clamp(shown_.cursorRow, 1, screenRows);
  const int cursorColumn = std::clamp(shown_.cursorColumn, 1, screenColumns);
  wmove(stdscr, cursorRow - 1, cursorColumn - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::renderNotice() {
  const int height = getmaxy(stdscr);
  const int width = getmaxx(stdscr);
  werase(stdscr);
  const std::vector<std::string> lines = tooSmallNotice(width, height);
  const int first = std::max(0, (height - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && first + static_cast<int>(i) < height; ++i) {
    const int length = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, first + static_cast<int>(i), std::max(0, (width - length) / 2), lines[i].c_str(),
               std::min(length, width));
  }
  if (!cursorHidden_) {
    curs_set(0);
    cursorHidden_ = true;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

// Draws everything anew: after a resize or a suspend the terminal's screen
// is not what curses last sent.
void CursesTerminal::repaintAll() {
  werase(stdscr);
  clearok(curscr, TRUE);
  if (haveShown_ || !gridFits()) {
    render();
  } else {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

std::string CursesTerminal::pollKey() {
  serviceSignals();
  return takeKey();
}

// Sleeps in poll(2) on the terminal and the self-pipe until a key comes: no
// spinning, and a signal ends the sleep at once.
std::string CursesTerminal::waitKey() {
  for (;;) {
    serviceSignals();
    std::string key = takeKey();
    if (!key.empty()) return key;
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) throw SessionEnd{terminalGoneStatus};
    if ((fds[1].revents & POLLIN) != 0) drainWake();
  }
}

void CursesTerminal::beep() {
  serviceSignals();
  ::beep();
}

// Given:
//   the system's time of day and the local time zone
// Returned:
//   hours 0 to 23, minutes, seconds 0 to 59 and hundredths of a second
// Notes:
//   A leap second is shown as second 59, so that the clock never reads 60.
ClockReading CursesTerminal::clock() {
  serviceSignals();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local {};
  localtime_r(&now.tv_sec, &local);
  return ClockReading{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                      static_cast<int>(now.tv_nsec / 10000000)};
}

// Sleeps on the self-pipe only, so that a signal ends the sleep; keys wait
// in the terminal for the next pollKey.
void CursesTerminal::sleepFor(double seconds) {
  serviceSignals();
  const double deadline = monotonicSeconds() + seconds;
  for (;;) {
    const double remaining = deadline - monotonicSeconds();
    if (remaining <= 0) return;
    pollfd fd{wakeFds_[0], POLLIN, 0};
    const int milliseconds = static_cast<int>(std::ceil(std::min(remaining, 3600.0) * 1000));
    if (poll(&fd, 1, milliseconds) > 0) drainWake();
    serviceSignals();
  }
}

}  // namespace

std::unique_ptr<Terminal> openCursesTerminal(std::string* error, bool askForFullSize) {
  auto terminal = std::make_unique<CursesTerminal>();
  if (!terminal->open(error, askForFullSize)) return nullptr;
  return terminal;
}

}  // namespace meridex
