#include "cli/Subcommand.h"

#include <array>
#include <string>

#include "cli/Commands.h"

namespace meridex::cli {

namespace {

constexpr const char* reduceFooter =
    "Angles are written as a navigator writes them: \"30 33 N\", \"30°33'N\",\n"
    "\"30 33.0 N\", \"30.55N\", \"-30.55\" (a minus sign for S, for W in a longitude,\n"
    "for E in a meridian angle). Latitude, declination, longitude and t need\n"
    "their name letter or a sign, except a latitude or declination of 0 and a\n"
    "t of 0 or 180; Ho takes a sign only; GHA and LHA neither.\n"
    "The options given choose the command: --ho --gha --lon work a sight by\n"
    "intercept, --t or --lha work it from the meridian angle or the LHA and\n"
    "check it by direct trigonometry.\n"
    "--file F reads one sight per line, written with the same options and\n"
    "quoted as in a shell ('...', \"...\", \\); a # at the start of a word begins\n"
    "a comment, and empty and comment lines are skipped. Options given on the\n"
    "command line apply to every line that does not give its own. Each result\n"
    "begins with the number of its line (# line N, or \"line\" in JSON).\n"
    "Examples:\n"
    "  meridex reduce --lat \"30 33 N\" --dec \"15 22 N\" --ho \"50 00\" \\\n"
    "                 --gha \"110 11\" --lon \"150 44 W\"\n"
    "  meridex reduce --lat 30.55N --dec \"15 22 N\" --lha \"319 27\" --json\n"
    "  meridex reduce --interpolate R --file docs/examples/sights.txt";

constexpr const char* sightFooter =
    "Hs is corrected to Ho as the Nautical Almanac does (index correction, dip,\n"
    "refraction with its temperature and pressure factor, semi-diameter,\n"
    "parallax, the additional correction of Venus and Mars), the body's GHA and\n"
    "declination are taken at the time, and the sight is worked by the table for\n"
    "the DR as `meridex reduce` works it. Angles as for reduce; times ISO 8601\n"
    "with their zone.\n"
    "--file F reads one sight per line, written with the same options and\n"
    "quoted as in a shell ('...', \"...\", \\); a # at the start of a word begins\n"
    "a comment, and empty and comment lines are skipped. Options given on the\n"
    "command line apply to every line unless the line gives its own.\n"
    "--horizon natural (or sea, the default) takes the dip of the sea horizon;\n"
    "--horizon artificial halves the reading and takes no dip. Warnings (a far\n"
    "intercept, the table off, a body below the horizon) go to standard error and\n"
    "into the JSON's \"warnings\".\n"
    "Examples:\n"
    "  meridex sight --body Sun --hs \"35 20.9\" --ie 2.4 --height 2.5 \\\n"
    "      --time 2026-12-24T15:32:10Z --lat \"30 33 N\" --lon \"60 44 W\"\n"
    "  meridex sight --body \"Rigil Kent.\" --hs \"27 12.2\" --height 8ft \\\n"
    "      --time 2026-12-24T05:10-05:00 --lat 12S --lon 80W --json\n"
    "  meridex sight --height 3 --lat \"30 33 N\" --lon \"150 44 W\" \\\n"
    "      --file docs/examples/sextant-sights.txt";

constexpr const char* fixFooter =
    "The log holds one sight per line in the words of `meridex sight` (body, --hs\n"
    "or --ho, --time, limb, index error, height, air); blank lines and # comments\n"
    "are skipped, and options on the command line apply to every line that does not\n"
    "give its own. Each sight is worked from the DR run along --course at --speed\n"
    "to its time; the fix is the Nautical Almanac's least squares at --at, with the\n"
    "1-sigma error ellipse, and again by direct trigonometry. A bad line is\n"
    "reported with its number and left out (status 1). A table fix that does not\n"
    "settle on the lines, or a fix farther from the DR than its intercepts allow,\n"
    "is said so and warned of (status 1); a long run of the DR is warned of.\n"
    "Examples:\n"
    "  meridex fix --lat \"41 25 N\" --lon \"52 20 W\" --ie 1.2 --height 3 \\\n"
    "      --file docs/examples/twilight-sextant.log --svg sheet.svg\n"
    "  meridex fix --lat \"38 40 N\" --lon \"71 35 W\" --course 65 --speed 12 \\\n"
    "      --ie -0.8 --height 2.5 --at 2026-06-21T16:00Z --json \\\n"
    "      < docs/examples/sun-running.log";

constexpr const char* tableFooter =
    "The third-edition pages always use the published table's half-minute\n"
    "increment and rounding.\n"
    "Examples:\n"
    "  meridex table > ho211.txt\n"
    "  meridex table --degree 30\n"
    "  meridex table --layout adjustable --increment 0.2 --places 6,2 --degree 5\n"
    "  meridex table --csv > ho211.csv";

constexpr const char* accuracyFooter =
    "By default observers lie evenly over the Earth to latitude 70 N and S,\n"
    "bodies evenly over the sky, and the sights at true altitudes 5 to 80\n"
    "degrees are kept (the sampling of the published study); --sampling altaz\n"
    "draws latitude, altitude and azimuth each evenly over its range. Latitude,\n"
    "declination and LHA are written to 0.1'. The sights come in blocks, each\n"
    "from its own seeded std::mt19937_64, so the same --sights and --seed give\n"
    "the same figures on any number of processors.\n"
    "Examples:\n"
    "  meridex accuracy\n"
    "  meridex accuracy --sights 20000 --seed 7 --svg hc-error.svg";

constexpr const char* almanacFooter =
    "Times are ISO 8601 with their zone (Z or an offset such as +02:00), from 1900\n"
    "to 2100. Before 1960 the time is taken as UT1. Bodies: Aries, Sun, Moon,\n"
    "Venus, Mars, Jupiter, Saturn, the 57 navigational stars and Polaris, by name\n"
    "(any case, usual spellings: \"Rigil Kent.\", Alnair) or number (Polaris 0).\n"
    "Examples:\n"
    "  meridex almanac --time 2026-12-24T15:32:10Z\n"
    "  meridex almanac --time 2026-12-24T17:32+02:00 --body Sun,Moon,Kochab --json\n"
    "  meridex almanac --date 2026-12-24 > 2026-12-24.txt\n"
    "  meridex almanac --date 2026-12-24 --csv";
constexpr const char* planFooter =
    "The day runs from 00:00 to 24:00 zone time of --date, in the zone of --zone\n"
    "or, without it, the zone of the DR's longitude; --zone also prints zone times\n"
    "beside UT. The DR given is that at the start of the day, moving on --course\n"
    "at --speed. Twilight sights are listed for the middle of the Sun's passage\n"
    "from 12 to 3 degrees below the horizon (on a white night, from its lowest to\n"
    "3 below). --time T (ISO 8601 with Z or an offset) lists the bodies at that\n"
    "instant instead.\n"
    "Examples:\n"
    "  meridex plan --lat \"41 30 N\" --lon \"70 40 W\" --date 2026-12-24 --zone -5\n"
    "  meridex plan --lat 41.5N --lon 70.67W --date 2026-12-24 --course 090 \\\n"
    "               --speed 12 --json\n"
    "  meridex plan --lat \"41 30 N\" --lon \"70 40 W\" --time 2026-12-24T22:00:00Z \\\n"
    "               --min 20";

// Every subcommand: its name, its usage in `meridex --help`, the line under
// its own usage, its lines in `meridex --help`, its help's footer, and the
// function that adds its options and runs it. A new subcommand is one row
// here and its define function in cli/Commands.h.
const std::array subcommandTable{
    Subcommand{"reduce", "reduce OPTIONS", "work one sight, or one sight per line of --file",
               "work one sight, or a file of sights, and print\nthe work form (or --json)", reduceFooter,
               defineReduce},
    Subcommand{"sight", "sight OPTIONS", "correct a sextant altitude, take the almanac at its time, work it",
               "correct a sextant altitude, take the almanac\nat its time and work the sight (or --json)",
               sightFooter, defineSight},
    Subcommand{"fix", "fix OPTIONS", "the fix from a log of sights, one per line in the words of sight",
               "the fix from a log of sights, its uncertainty\nand a plotting sheet (or --json)", fixFooter,
               defineFix},
    Subcommand{"table", "table OPTIONS", "print the table of A and B logs, without pacing or waits",
               "print the table: the third-edition pages, the\nadjustable pages, or --csv", tableFooter,
               defineTable},
    Subcommand{"accuracy", "accuracy", "errors of Hc and Zn against direct trigonometry over random sights",
               "compare the method with direct trigonometry\nover random sights", accuracyFooter, defineAccuracy},
    Subcommand{"almanac", "almanac OPTIONS", "the almanac's values at an instant, or the daily pages of a date",
               "the almanac: GHA, declination, SD and HP of\nthe bodies at an instant, or a day's pages",
               almanacFooter, defineAlmanac},
    Subcommand{"plan", "plan OPTIONS",
               "twilight, noon, sunrise and sunset, moonrise and moonset at the DR,\nand the bodies to observe in "
               "twilight",
               "the day's twilight, noon, rising and setting\nat the DR, and the stars to observe", planFooter,
               definePlan},
};

// The text of `meridex --help` after the subcommands' lines.
constexpr std::string_view helpTail =
    "       meridex --help         show this text\n"
    "       meridex --version      show the version\n"
    "\n"
    "The program is a full-screen console program for a window of at least\n"
    "80 x 25 (most windows open at 80 x 24: make yours one row taller, or use\n"
    "--resize where the terminal takes the xterm window-size request): the\n"
    "Ageton table (A and B logs, lookups, table pages) and sight reduction by\n"
    "intercept with its work form. Every entry is a typed line ended by Enter,\n"
    "with the value entered before offered as the default in [ ]; Backspace\n"
    "erases the last character, Ctrl+U the line and Ctrl+W the last word.\n"
    "Escape stops a scrolling table page. Ctrl+Z suspends the program and fg\n"
    "brings its screen back. Main-menu entry 3, EXIT, ends the program.\n"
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
    "  1        a bad line in --file input, or output or a file that cannot be\n"
    "           written (a full disk)\n"
    "  2        an unknown option, a missing, malformed or out-of-range value, or\n"
    "           a --file that cannot be read\n";

}  // namespace

std::span<const Subcommand> subcommands() { return subcommandTable; }

std::string programHelpText() {
  std::string text =
      "meridex - celestial navigation by Ageton's method (H.O. 211)\n"
      "\n"
      "Usage: meridex                run the program in this terminal\n"
      "       meridex --resize       the same, asking a smaller window for 80 x 25\n";
  // Each subcommand's usage, its lines from column 31 (index 30) (on the next line
  // when the usage is longer than the column leaves room for).
  constexpr std::size_t column = 30;
  for (const Subcommand& sub : subcommandTable) {
    std::string usage = "       meridex " + std::string(sub.usage);
    std::string_view lines = sub.helpLines;
    if (usage.size() + 1 > column) {
      text += usage + "\n";
      usage.clear();
    }
    while (!lines.empty()) {
      const std::size_t end = lines.find('\n');
      const std::string_view line = lines.substr(0, end);
      usage.resize(column, ' ');
      text += usage;
      text += line;
      text += '\n';
      usage.clear();
      lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
  }
  text += helpTail;
  return text;
}

}  // namespace meridex::cli
