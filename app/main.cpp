// meridex: celestial navigation by Ageton's method, in an 80 x 25 terminal.
//
// main only reads the command line, opens the terminal and runs the program;
// the terminal object gives the terminal back on every way out.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/Cli.h"
#include "console/Console.h"
#include "console/Screen.h"
#include "platform/CursesTerminal.h"
#include "shell/Menus.h"
#include "shell/ProgramState.h"

namespace {

// Exit statuses besides the program's own EXIT (0), a signal (128 + its
// number) and a terminal gone away (1).
constexpr int usageStatus = 2;

constexpr std::string_view versionText = "meridex 3.9\n";

constexpr std::string_view helpText =
    "meridex - celestial navigation by Ageton's method (H.O. 211)\n"
    "\n"
    "Usage: meridex                run the program in this terminal\n"
    "       meridex reduce OPTIONS work one sight, or a file of sights, and print\n"
    "                              the work form (or --json)\n"
    "       meridex table OPTIONS  print the table: the third-edition pages, the\n"
    "                              adjustable pages, or --csv\n"
    "       meridex accuracy       compare the method with direct trigonometry\n"
    "                              over random sights\n"
    "       meridex plan OPTIONS   the day's twilight, noon, rising and setting\n"
    "                              at the DR, and the stars to observe\n"
    "       meridex --help         show this text\n"
    "       meridex --version      show the version\n"
    "\n"
    "The program is a full-screen console program for a terminal of at least\n"
    "80 x 25: the Ageton table (A and B logs, lookups, table pages) and sight\n"
    "reduction by intercept with its work form. Every entry is a typed line\n"
    "ended by Enter, with the value entered before offered as the default in\n"
    "[ ]; Backspace erases the last character. Escape stops a scrolling table\n"
    "page. Ctrl+Z suspends the program and fg brings its screen back. Main-menu\n"
    "entry 3, EXIT, ends the program.\n"
    "\n"
    "The subcommands print to standard output and need no terminal; each has\n"
    "its own --help, for example meridex reduce --help. See meridex(1).\n"
    "\n"
    "Exit status of the program:\n"
    "  0        ended by EXIT\n"
    "  1        the terminal went away (end of input)\n"
    "  2        wrong arguments, or no terminal on standard input and output\n"
    "  128+n    ended by signal n (130 for Ctrl+C, 129 when the terminal hangs\n"
    "           up, 143 for SIGTERM)\n"
    "Exit status of a subcommand:\n"
    "  0        done\n"
    "  1        a bad line in --file input, or a file that cannot be written\n"
    "  2        an unknown option, or a missing, malformed or out-of-range value\n";

int runInteractive() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("meridex: needs a terminal on standard input and output\n", stderr);
    return usageStatus;
  }
  std::string error;
  std::unique_ptr<meridex::Terminal> terminal = meridex::openCursesTerminal(&error);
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

int writeOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The command line: nothing runs the program; the options answer and end.
// A subcommand is one more entry here.
struct Invocation {
  std::string_view argument;
  int (*run)();
};

const Invocation invocations[] = {
    {"--help", [] { return writeOut(helpText); }},
    {"-h", [] { return writeOut(helpText); }},
    {"--version", [] { return writeOut(versionText); }},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return runInteractive();
  const std::string_view first = argv[1];
  if (first == "reduce" || first == "table" || first == "accuracy" || first == "plan") return meridex::cli::runSubcommand(argc, argv);
  if (argc == 2) {
    for (const Invocation& invocation : invocations) {
      if (invocation.argument == argv[1]) return invocation.run();
    }
  }
  std::fprintf(stderr, "usage: meridex [reduce | table | accuracy | --help | --version] (unknown argument '%s')\n", argv[argc > 2 ? 2 : 1]);
  return usageStatus;
}
