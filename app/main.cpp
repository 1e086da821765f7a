// meridex: celestial navigation by Ageton's method, in an 80 x 25 terminal.
//
// main only reads the command line, opens the terminal and runs the program;
// the terminal object gives the terminal back on every way out.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/Cli.h"
#include "console/Console.h"
#include "console/Screen.h"
#include "platform/CursesTerminal.h"
#include "program/shell/Menus.h"
#include "program/shell/ProgramState.h"

// Built with AddressSanitizer (g++ says so by a macro, clang by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define MERIDEX_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERIDEX_LEAK_CHECK 1
#endif
#endif

namespace {

// The status when there is no terminal to run the program in.
constexpr int usageStatus = 2;

int runInteractive(bool askForFullSize) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("meridex: needs a terminal on standard input and output\n", stderr);
    return usageStatus;
  }
  std::string error;
  std::unique_ptr<meridex::Terminal> terminal = meridex::openCursesTerminal(&error, askForFullSize);
  if (terminal == nullptr) {
    std::fprintf(stderr, "meridex: %s\n", error.c_str());
    return usageStatus;
  }
  int status = 0;
  {
    meridex::Screen screen;
    meridex::Console console(screen, *terminal);
    meridex::ProgramState state = meridex::startUpState();
    try {
      status = meridex::startUp(console, state);
    } catch (const meridex::SessionEnd& end) {
      status = end.exitStatus;
    }
  }
  // Gives the terminal back before the process ends.
  terminal.reset();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return runInteractive(false);
  // --resize: the console program, asking the window for 80 x 25 first.
  if (argc == 2 && std::string(argv[1]) == "--resize") return runInteractive(true);
  const int status = meridex::cli::runCommandLine(argc, argv);
#if defined(MERIDEX_LEAK_CHECK)
  // The leak check runs at exit.
  return status;
#else
  // A subcommand has closed what it wrote and flushed and closed standard
  // output (runCommandLine); what exit would still do is free the static
  // objects (the option library's validators, a fifth of the start of
  // --version), which the end of the process does at once.
  std::_Exit(status);
#endif
}
