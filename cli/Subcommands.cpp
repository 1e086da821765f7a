/*
 * Holds the fixed data behind the command line and composes the text of the program's general help
 * from it. Each table row ties a name to its help texts and to a function that adds options to a
 * CLI11 command and hands back the callable that runs it, so a caller goes from row to define,
 * then parsing, then the returned run. The rows refer to the footer strings above them, which is
 * why the footers come first. subcommands() lends the table out and programHelpText() walks it in
 * the same order, so a reordered row moves in the help as well. The data is constant and no call
 * changes it.
 */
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

// The examples show the forms a value may take: a name with a space in quotes, a height with its
// unit (8ft) beside plain metres, and a local time with its offset, where 05:10-05:00 is 10:10 UT.
// The third puts height and DR on the command line because they serve the whole file, and a line
// that gives its own value wins over them. An artificial horizon shows the body and its
// reflection, twice the altitude apart, so a reading of 70°00' stands for 35°00' and there is no
// sea horizon to dip.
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

// Sights of one log are taken at different times, so the DR has to be moved to each before its
// intercept means anything: at 12 knots, two hours between sights is 24 NM. The first example
// names the log with --file and the second feeds it on standard input. Status 1 here covers a
// doubtful fix as well as a bad line, so a script can't take it to mean that no fix was printed.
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

// The increment and places in the third example go with --layout adjustable, since the
// third-edition pages keep their own whatever is asked. The first and last examples redirect
// standard output to a file.
constexpr const char* tableFooter =
    "The third-edition pages always use the published table's half-minute\n"
    "increment and rounding.\n"
    "Examples:\n"
    "  meridex table > ho211.txt\n"
    "  meridex table --degree 30\n"
    "  meridex table --layout adjustable --increment 0.2 --places 6,2 --degree 5\n"
    "  meridex table --csv > ho211.csv";

// Evenly over the Earth means by area, so low latitudes are drawn more often than high ones,
// whereas altaz gives each degree of latitude the same weight; figures from the two samplings are
// not comparable. A generator for each block is what frees the result from the processor count:
// with one shared generator, the numbers a sight received would depend on which thread asked
// first.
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

// An offset is taken off to reach UT: 17:32+02:00 in the second example is 15:32 UT, ten seconds
// before the instant of the first. Before 1960 there is no UTC in the present sense to convert
// from, hence the reading as UT1.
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
// The examples share one place and zone, so they can be checked against each other: 70°40' W is
// 4.7 hours of 15°, which rounds to the zone -5 that the first gives outright and the second
// leaves to the longitude. In that zone 22:00 UT is 17:00 zone time, and 21:00-05:00 is 02:00 UT
// on the following day, so the span planned from --after crosses a date in both scales.
constexpr const char* planFooter =
    "The day runs from 00:00 to 24:00 zone time of --date, in the zone of --zone\n"
    "or, without it, the zone of the DR's longitude; every time is in UT and in\n"
    "zone time. The DR given is that at the start of the day, moving on --course\n"
    "at --speed. Twilight sights are listed for the middle of the Sun's passage\n"
    "from 12 to 3 degrees below the horizon (on a white night, from its lowest to\n"
    "3 below). --time T (ISO 8601 with Z or an offset) lists the bodies at that\n"
    "instant instead, --after T plans the 24 hours from T, --dr-time T says when\n"
    "the DR given holds, --days N (1 to 366) plans a passage day by day. The Sun\n"
    "and Moon are always listed; while the Sun is up only Venus, Jupiter and the\n"
    "Moon with it (--stars-in-daylight for the rest). Best sets: azimuths spread\n"
    "first (in steps of 5 degrees), then altitudes within 20 to 70, then the\n"
    "brightest.\n"
    "Examples:\n"
    "  meridex plan --lat \"41 30 N\" --lon \"70 40 W\" --date 2026-12-24 --zone -5\n"
    "  meridex plan --lat 41.5N --lon 70.67W --date 2026-12-24 --course 090 \\\n"
    "               --speed 12 --json\n"
    "  meridex plan --lat \"41 30 N\" --lon \"70 40 W\" --time 2026-12-24T22:00:00Z \\\n"
    "               --min 20\n"
    "  meridex plan --lat \"41 30 N\" --lon \"70 40 W\" \\\n"
    "               --after 2026-12-24T21:00-05:00 --zone -5";

// Both examples describe the same observation. Westerly variation is subtracted from a compass
// bearing, so 307.5 with 14.5W gives the true 293 of the first, and 35.8 degrees is 35°48', within
// 2' of its 35 50. The 5 degree reach is wide because the altitude is left uncorrected and the
// bearing may be rough. Status 1 reports an empty list, not a failure to run.
constexpr const char* identifyFooter =
    "The altitude is the sextant's reading or a rough estimate, uncorrected; the\n"
    "bearing the true one (--zn), or the compass bearing with the variation. Every\n"
    "body of the almanac (the 57 stars, Polaris, the planets, the Sun and the\n"
    "Moon) within 5 degrees of it is listed, nearest first, with its Hc (the\n"
    "Moon's with its parallax) and Zn; status 1 when none is.\n"
    "Examples:\n"
    "  meridex identify --hs \"35 50\" --zn 293 --time 2026-12-24T22:00Z \\\n"
    "      --lat \"41 30 N\" --lon \"70 40 W\"\n"
    "  meridex identify --hs 35.8 --bearing 307.5 --variation 14.5W \\\n"
    "      --time 2026-12-24T22:00Z --lat 41.5N --lon 70.67W --json";
// The two notations in the text name one point: 0.4167 of a degree is 25' and 0.3333 is 20'. In
// the composite example the great circle would climb to about 59° S between the two ports, so the
// 45S limit really does bend the track. The DR example runs 12 hours at 12 knots, which is 144 NM
// made good.
constexpr const char* sailFooter =
    "Positions are latitude, a comma, longitude, each as reduce reads an angle\n"
    "(\"41 25 N, 52 20 W\", \"41.4167N,52.3333W\"), or as meridex prints them\n"
    "(\"41°25.0'N 052°20.0'W\"). The sphere's sailings count 1' of arc as 1 NM and\n"
    "the meridional parts ln tan(45 + L/2); the ellipsoid's are WGS84's geodesic\n"
    "and rhumb line (GeographicLib), in miles of 1852 m. The rhumb line goes the\n"
    "shorter way round in longitude. The DR runs rhumb lines of the course and\n"
    "speed made good (the current added); --legs lines are \"--time T\" with any\n"
    "of --course, --speed, --set, --drift, which change the motion from T on.\n"
    "Examples:\n"
    "  meridex sail --from \"41 25 N, 52 20 W\" --to \"49 30 N, 5 30 W\"\n"
    "  meridex sail --from 35.0S,19.0E --to 33.9S,151.2E --composite 45S --json\n"
    "  meridex sail --from \"41 25 N, 52 20 W\" --time 2026-12-24T12:00Z \\\n"
    "      --course 075 --speed 12 --at 2026-12-25T00:00Z";
// Signs count east as positive throughout: a Zn of 278 against a bearing of 293 is an error of
// -15, or 15 W, and with a variation of 14.5 W the deviation left is 0.5 W. The deviation belongs
// to the ship's heading, not to the bearing of the body, which is why --heading accompanies it and
// why a swing needs a heading on each line. The date matters for the variation too, since the
// magnetic model holds for a limited span of years.
constexpr const char* compassFooter =
    "The true azimuth Zn of the body (the Moon's from the surface) and its true\n"
    "altitude; with --bearing the compass error (Zn - bearing), the variation of\n"
    "the World Magnetic Model 2025 at the position and date (2025 to 2029) or\n"
    "--variation (6.5W, 6.5 E, or -6.5 for west), and the deviation on the\n"
    "--heading by the same compass. --amplitude finds the centre on the celestial\n"
    "horizon on the zone --date and, for the Sun and the Moon, on the visible\n"
    "horizon (34' of refraction, the dip of --height), when the bearing is taken.\n"
    "--swing reads one heading a line of --file (--heading DEG with --body --time\n"
    "--bearing, or --deviation found otherwise) and fits A to E and the card.\n"
    "Examples:\n"
    "  meridex compass --body Sun --time 2026-06-21T22:00Z --lat \"41 30 N\" \\\n"
    "      --lon \"70 40 W\" --bearing 293 --heading 045\n"
    "  meridex compass --amplitude --body Sun --date 2026-12-24 --lat \"41 30 N\" \\\n"
    "      --lon \"70 40 W\" --bearing 133 --height 3\n"
    "  meridex compass --swing --body Sun --lat \"41 30 N\" --lon \"70 40 W\" \\\n"
    "      --file docs/examples/swing.txt --svg card.svg";
// The Moon moves against the sky by roughly half a degree an hour, so an error of 0.1' in the
// distance is about 12 seconds of UT and 3' of longitude; that is why small effects such as
// flattening are carried. The first example omits both altitudes and so depends on the DR, while
// the second gives them.
constexpr const char* lunarFooter =
    "The sextant distance with the index correction and the semi-diameters of the\n"
    "limbs (the Moon's augmented, each flattened by refraction along the distance)\n"
    "is the apparent distance; it is cleared by Borda's formula with the Earth's\n"
    "flattening in the parallax, and the UT is found at which the almanac's\n"
    "geocentric distance is the cleared one. Without --hs-moon and --hs-body the\n"
    "altitudes are computed at the DR at the UT found. --file F as for sight.\n"
    "Examples:\n"
    "  meridex lunar --body Jupiter --ld \"68 19.4\" --limb near \\\n"
    "      --time 1999-01-26T22:19:30Z --lat \"14 31 N\" --lon \"61 38.1 W\"\n"
    "  meridex lunar --body Sun --ld \"111 49.1\" --limb near --ie 1.2 --height 3 \\\n"
    "      --hs-moon \"25 33.3\" --hs-body \"33 22.2\" --time 2026-06-23T19:03:20Z \\\n"
    "      --lat \"35 00 N\" --lon \"40 00 W\" --json";
// The choice of method turns on the time from meridian passage. With a at 2" per minute squared, a
// t^2/60 stays below 0.05' out to t = 1.2 minutes, and there the plain meridian form serves. The
// outer limit grows with zenith distance, because a body near the zenith changes azimuth fast: the
// 49 55.6 example has a zenith distance near 40 degrees, so about 40 minutes are allowed.
constexpr const char* noonFooter =
    "--date D predicts the meridian passage of that zone date at the DR (the zone\n"
    "of the DR's longitude unless --zone); --time T the passage nearest T. The DR\n"
    "holds at --dr-time (default the start of --date, or --time) and runs along\n"
    "--course at --speed. --hs at --time gives the latitude: by the meridian\n"
    "altitude's form where the ex-meridian correction a t^2/60 is below 0.05',\n"
    "exactly from the DR longitude (the ex-meridian form beside it) out to a\n"
    "minute of time from meridian passage for each degree of zenith distance,\n"
    "and beyond that refused: work it as an ordinary sight. --lan-time (the\n"
    "observed greatest altitude) or --equal-altitudes T1,T2 give the longitude,\n"
    "corrected for the change of declination and the run north or south.\n"
    "Angles as for reduce; times ISO 8601 with their zone. --file F reads one\n"
    "sight per line in the same options, as `sight --file` does.\n"
    "Examples:\n"
    "  meridex noon --lat \"18 15 N\" --lon \"68 14 W\" --date 2002-01-12 \\\n"
    "      --height 12ft\n"
    "  meridex noon --lat \"18 15 N\" --lon \"68 14 W\" --hs \"49 55.6\" \\\n"
    "      --height 12ft --time 2002-01-12T16:41:18Z\n"
    "  meridex noon --lat \"35 15 N\" --lon \"68 25 W\" --date 2007-04-15 \\\n"
    "      --lan-time 2007-04-15T16:36:52Z --json";

// Polaris stands within a degree of the pole, so its altitude is already close to the latitude:
// the examples read 50 17.7 for a DR of 49 41 N and 42 31.0 for 42N. The DR longitude is needed to
// place the star on its small circle at that time. The 1 degree taken off balances constants added
// into a0, a1 and a2 to keep them positive.
constexpr const char* polarisFooter =
    "The latitude from the altitude of Polaris: exactly, from the DR longitude,\n"
    "and in the almanac's form Ho - 1 deg + a0 + a1 + a2 with the a's computed\n"
    "from Polaris's place (a0 and a1 from the year's mean place, a2 the change\n"
    "to the place at the time); and Polaris's azimuth for a compass check.\n"
    "Angles as for reduce; times ISO 8601 with their zone. --file F reads one\n"
    "sight per line in the same options, as `sight --file` does.\n"
    "Examples:\n"
    "  meridex polaris --hs \"50 17.7\" --height 3 --time 2026-12-24T23:10:00Z \\\n"
    "      --lat \"49 41 N\" --lon \"6 17 W\"\n"
    "  meridex polaris --hs \"42 31.0\" --time 2026-12-24T23:10:00Z \\\n"
    "      --lat 42N --lon 70W --json";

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
    Subcommand{"identify", "identify OPTIONS", "the bodies near an unknown body's altitude and bearing",
               "which body is it: the bodies near a rough\naltitude and bearing, nearest first",
               identifyFooter, defineIdentify},
    Subcommand{"sail", "sail OPTIONS",
               "rhumb line, great circle and composite sailing, on the sphere and WGS84;\nthe DR and the ETA",
               "rhumb line, great circle, composite sailing,\nthe DR and the ETA", sailFooter, defineSail},
    Subcommand{"compass", "compass OPTIONS",
               "compass error, variation and deviation by a body's azimuth or amplitude,\nor a swing and its "
               "deviation card",
               "compass error, variation and deviation by a\nbody's azimuth or amplitude; a swing's card",
               compassFooter, defineCompass},
    Subcommand{"lunar", "lunar OPTIONS", "a lunar distance cleared to UT and the watch error",
               "a lunar distance cleared to UT: the watch\nerror and what it does to the longitude",
               lunarFooter, defineLunar},
    Subcommand{"noon", "noon OPTIONS",
               "the meridian passage at the moving DR, the noon latitude and longitude",
               "meridian passage at the moving DR, latitude by\nmeridian altitude, longitude by time of noon",
               noonFooter, defineNoon},
    Subcommand{"polaris", "polaris OPTIONS", "the latitude from the altitude of Polaris, and its azimuth",
               "the latitude from Polaris, exactly and by the\nalmanac's a0, a1, a2, and its azimuth",
               polarisFooter, definePolaris},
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

// The span points into the table, which has static storage, so it stays valid until the program
// ends and callers need not copy the rows. Its length follows from the number of rows, with no
// count to keep in step.
std::span<const Subcommand> subcommands() { return subcommandTable; }

// Builds a new string on each call from three parts: a fixed head, the table's rows and the fixed
// tail. Nothing is printed here; the caller decides where the text goes.
std::string programHelpText() {
  // The spaces in these literals are counted by hand so that the descriptions start at index 30,
  // as do the --help and --version lines of the tail. A change to the column below means respacing
  // both.
  std::string text =
      "meridex - celestial navigation by Ageton's method (H.O. 211)\n"
      "\n"
      "Usage: meridex                run the program in this terminal\n"
      "       meridex --resize       the same, asking a smaller window for 80 x 25\n";
  // Each subcommand's usage, its lines from column 31 (index 30) (on the next line
  // when the usage is longer than the column leaves room for).
  constexpr std::size_t column = 30;
  // A row needs at least one help line. A usage that fits is held back until its first help line
  // is written, so with empty helpLines it would never reach the text.
  for (const Subcommand& sub : subcommandTable) {
    // The prefix takes 15 characters, which leaves 14 for a usage that is to share its line with
    // the first description.
    std::string usage = "       meridex " + std::string(sub.usage);
    std::string_view lines = sub.helpLines;
    // The extra 1 keeps a space between usage and description. "reduce OPTIONS" makes 29
    // characters, and 30 is not over 30, so it shares its line; "almanac OPTIONS" makes 30 and
    // goes on a line of its own.
    if (usage.size() + 1 > column) {
      text += usage + "\n";
      // Emptied so that the first description below is indented by spaces alone and the usage is
      // not written twice.
      usage.clear();
    }
    while (!lines.empty()) {
      // On the last line there is no line feed and end is npos, which substr takes as all that
      // remains.
      const std::size_t end = lines.find('\n');
      const std::string_view line = lines.substr(0, end);
      // Pads the usage on the first pass and makes a plain indent of 30 spaces on later ones.
      // resize would also cut a longer string, but the test above has already moved those out.
      // With help lines of 48 characters at most, a line ends by column 78 and fits an 80-column
      // terminal.
      usage.resize(column, ' ');
      text += usage;
      text += line;
      text += '\n';
      // Later lines of the same row must start from an empty string, or the usage would be
      // repeated beside each.
      usage.clear();
      // npos has to be caught before adding 1, because npos + 1 wraps to 0 and the same line would
      // be taken for ever. A line feed at the very end leaves an empty view, so it adds no blank
      // line.
      lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
  }
  // The tail opens with two more usage lines, so it has to follow the last row directly. Its exit
  // statuses are the general ones; fix and identify give status 1 further meanings in their own
  // footers.
  text += helpTail;
  return text;
}

}  // namespace meridex::cli
