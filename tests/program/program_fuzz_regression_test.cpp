// The program fuzzer's driver (fuzz/ProgramDriver.h) run as a test: its seed
// inputs, which walk through every menu and command, and the inputs that
// once found faults, replayed through the same keys and the same checks; and
// the checks themselves, shown to catch the faults they are there for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/ProgramDriver.h"
#include "tests/support/AngleText.h"

namespace meridex::testing {
namespace {

namespace fs = std::filesystem;

const fs::path fuzzDirectory = fs::path(MERIDEX_SOURCE_DIR) / "fuzz";

std::vector<fs::path> filesIn(const fs::path& directory) {
  std::vector<fs::path> files;
  if (!fs::is_directory(directory)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

fuzzing::RunOutcome replay(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fuzzing::runProgram(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The seeds end with EXIT at the main menu, after the table pages (Escape
// timed into them), the lookups, the settings at their limits, every
// sight-reduction command, the toggles, help and the examples.
TEST(ProgramFuzzSeeds, RunThroughEveryMenuToExitWithoutFindings) {
  const std::vector<fs::path> seeds = filesIn(fuzzDirectory / "corpus" / "program");
  ASSERT_GE(seeds.size(), 10u) << "the seed corpus is missing from " << (fuzzDirectory / "corpus" / "program");
  for (const fs::path& seed : seeds) {
    const fuzzing::RunOutcome outcome = replay(seed);
    EXPECT_FALSE(outcome.finding) << seed.filename() << ": " << outcome.finding->what << "\n"
                                  << outcome.finding->screen;
    EXPECT_TRUE(outcome.exited) << seed.filename() << " ended with status " << outcome.status << " on\n"
                                << outcome.screen;
  }
}

// Each input here once made the program show a number that was no number
// (an EP or an LHA beyond the range of a double); it must run clean.
TEST(ProgramFuzzRegressions, InputsThatFoundFaultsRunClean) {
  const std::vector<fs::path> inputs = filesIn(fuzzDirectory / "regressions" / "program");
  ASSERT_GE(inputs.size(), 3u) << "the regression inputs are missing from " << (fuzzDirectory / "regressions" / "program");
  for (const fs::path& input : inputs) {
    const fuzzing::RunOutcome outcome = replay(input);
    EXPECT_FALSE(outcome.finding) << input.filename() << ": " << outcome.finding->what << "\n"
                                  << outcome.finding->screen;
  }
}

// ---------------------------------------------------------------------------
// The checks, on screens with a fault planted in them.

Screen screenWith(const std::vector<std::string>& rows) {
  Screen screen;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      screen.cells[r][c] = static_cast<unsigned char>(rows[r][c]);
    }
  }
  screen.cursorRow = static_cast<int>(rows.size()) + 1;
  return screen;
}

TEST(ProgramFuzzChecks, FindWhatTheyAreFor) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* found;  // the start of what the check says, or "" for nothing
  };
  const Case cases[] = {
      {"the program's own words", {" 4 = TOGGLE A(R)  TO B(R)  INTERPOLATION ( ON )", "Intercept = INCREMENT"}, ""},
      {"a field too wide", {"TABLE A LOG = %1234568.", "K~L= %-1.797693134862316D+308"}, ""},
      {"a NaN by its name", {"Hc = nan"}, "the screen shows \"nan\""},
      {"an infinity at the start of a row", {"", "INF"}, "the screen shows \"INF\""},
      // 248 is the degree sign.
      {"a NaN in a numeric field", {"Z = %\xf8"}, "the screen shows a \"%\" marker without a number"},
      {"a NaN in the minutes", {" 30\xf8" "0%'"}, "the screen shows a \"%\" marker without a number"},
      {"a control character", {std::string("A(Z) =\x01")}, "the cell at row 1, column 7 holds code 1"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> fault = fuzzing::checkScreen(screenWith(c.rows));
    if (*c.found == '\0') {
      EXPECT_FALSE(fault) << c.name << ": " << *fault;
    } else {
      ASSERT_TRUE(fault) << c.name << ": nothing found";
      EXPECT_EQ(fault->rfind(c.found, 0), 0u) << c.name << ": want " << c.found << "... got " << *fault;
    }
  }
}

// A wide field wraps at column 80: its "%" marker and its digits stand on
// two rows. A "%" right before the cursor has its number still to come.
TEST(ProgramFuzzChecks, ReadTheMarkerAcrossTheRowEnd) {
  Screen wrapped = screenWith({std::string(79, ' ') + "%", "3588.6 NM"});
  EXPECT_FALSE(fuzzing::checkScreen(wrapped));
  wrapped.cells[1][0] = ' ';
  EXPECT_TRUE(fuzzing::checkScreen(wrapped));

  Screen printing = screenWith({"Intercept =%"});
  printing.cursorRow = 1;
  printing.cursorColumn = 13;
  EXPECT_FALSE(fuzzing::checkScreen(printing));
}

TEST(ProgramFuzzChecks, CursorAndWindowInsideTheScreen) {
  Screen screen;
  EXPECT_FALSE(fuzzing::checkScreen(screen));
  screen.setWindow(4, 22);
  screen.cursorRow = 23;
  EXPECT_TRUE(fuzzing::checkScreen(screen));
  screen.cursorRow = 22;
  screen.cursorColumn = 79;
  screen.pendingWrap = true;
  EXPECT_TRUE(fuzzing::checkScreen(screen));
  screen.cursorColumn = 80;
  EXPECT_FALSE(fuzzing::checkScreen(screen));
}

// The main menu's choice as the screen shows it at Enter: the typed number,
// or the default for an empty line or a number too large for a double,
// rounded halves to even; after "Redo from start" the default is the one in
// the prompt above.
TEST(ProgramFuzzChecks, TheMainMenuChoiceIsReadFromTheScreen) {
  struct Case {
    std::vector<std::string> rows;  // the cursor after the last row's text
    std::optional<double> choice;
  };
  const Case cases[] = {
      {{" 3 = EXIT", "", "ENTER CHOICE  [ 2 ] ? 3"}, 3},
      {{" 3 = EXIT", "", "ENTER CHOICE  [ 3 ] ? "}, 3},
      {{" 3 = EXIT", "", "ENTER CHOICE  [ 2 ] ? 2.5"}, 2},
      {{" 3 = EXIT", "", "ENTER CHOICE  [ 3.5 ] ? 1E309"}, 4},
      {{" 3 = EXIT", "", "ENTER CHOICE  [ 2 ] ? \"3"}, 3},
      {{"ENTER CHOICE  [ 3 ] ? 1,2", "", "Redo from start", "? "}, 3},
      {{"ENTER CHOICE  [ 1 ] ? 1 2"}, 12},
  };
  for (const Case& c : cases) {
    Screen screen = screenWith(c.rows);
    screen.cursorRow = static_cast<int>(c.rows.size());
    screen.cursorColumn = static_cast<int>(c.rows.back().size()) + 1;
    const std::optional<double> choice = fuzzing::mainMenuChoice(screen);
    EXPECT_EQ(choice, c.choice) << "at " << c.rows.back() << ": want "
                                << (c.choice ? g17(*c.choice) : "nothing") << " got "
                                << (choice ? g17(*choice) : "nothing");
  }
}

// The keys the bytes stand for.
TEST(ProgramFuzzKeys, BytesBecomeKeysLinesAndTimedKeys) {
  const std::string bytes = std::string("1\n") + "\x03\x87" + "\x04" + std::string(1, '\0') + "\x01\x0a" +
                            std::string(1, '\0') + "\x02H" + "\x06" + "af%?";
  const std::vector<fuzzing::ScriptKey> keys =
      fuzzing::decodeKeys(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::vector<std::string> texts;
  for (const fuzzing::ScriptKey& k : keys) texts.push_back(k.timed ? "after " + g17(k.delay) + ":" + k.key : k.key);
  const std::string enter(1, keys::enter);
  const std::vector<std::string> expected = {
      "1", enter,                                  // typed as they are
      "3", ".", "5", enter,                        // menu line 135 mod 12 = 3, with ".5"
      "1", "E", "3", "0", "8", enter,              // the first awkward number
      "after 0.5:" + std::string(1, keys::escape),  // Escape half a second on
      keys::up,                                    // a key without a character
      std::string(1, keys::escape),
      "b", "g", "&", "/",  // letters and signs of the checked texts are never typed
  };
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace meridex::testing
