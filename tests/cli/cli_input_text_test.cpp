// Input shown back in error lines: nothing in it can drive the terminal,
// and a long text is cut to a readable length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/Cli.h"
#include "cli/InputText.h"

namespace meridex::testing {
namespace {

TEST(InputText, ControlCharactersAreEscapedAndLongTextsCut) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string ellipsis = "\xE2\x80\xA6";
  const Case cases[] = {
      {"30 33 N", "30 33 N"},
      {"30\xC2\xB0" "33'N", "30\xC2\xB0" "33'N"},  // UTF-8 as written
      {"\x1b[31m30", "\\x1b[31m30"},              // an escape sequence
      {"a\tb\rc\nd", "a\\x09b\\x0dc\\x0ad"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"a\x7f" "b", "a\\x7fb"},
      {"a\xC2\x9b" "31m", "a\\u009b31m"},        // C1 CSI in UTF-8
      {"a\xE2\x80\xAE" "b", "a\\u202eb"},        // right-to-left override
      {"a\x9b" "b", "a\\x9bb"},                  // a byte that is not UTF-8
      {"\xE2\x80", "\\xe2\\x80"},                // a sequence cut short
      {std::string(40, '9'), std::string(40, '9')},
      {std::string(41, '9'), std::string(40, '9') + ellipsis},
      {std::string(39, '9') + "\xC2\xB0" "5", std::string(39, '9') + "\xC2\xB0" + ellipsis},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::shownInput(c.text), c.shown) << cli::shownInput(c.text, 1000);
  }
}

// In a --file line an escape sequence is shown escaped and a 2 MB token
// cut, so the error line stays one short line of plain text.
TEST(InputText, FileLinesAreShownSafelyInErrorLines) {
  const std::string input = "--lat \"\x1b[2J30 N\" --dec 5N --lha 3\n--lat " + std::string(2'000'000, '9') +
                            " --dec 5N --lha 3\n--lat 3N --dec 5N --lha 3 \x1b]0;title\x07\n";
  std::istringstream in(input);
  std::ostringstream out, err;
  EXPECT_EQ(cli::runSubcommand({"reduce", "--file", "-"}, in, out, err), 1);
  const std::string e = err.str();
  EXPECT_EQ(e.find('\x1b'), std::string::npos);
  EXPECT_EQ(e.find('\x07'), std::string::npos);
  EXPECT_LT(e.size(), 600u) << e.substr(0, 600);
  EXPECT_NE(e.find("got \"\\x1b[2J30 N\""), std::string::npos) << e;
  EXPECT_NE(e.find("got \"" + std::string(40, '9') + "\xE2\x80\xA6\""), std::string::npos) << e.substr(0, 600);
  EXPECT_NE(e.find("line 3: unexpected argument \"\\x1b]0;title\\x07\""), std::string::npos) << e;
}

// The blanks around a word go, those inside it stay; only A-Z are lowered,
// a UTF-8 letter is left as written.
TEST(InputWords, BlanksAroundAndLetterCase) {
  using cli::asciiLowered;
  using cli::withoutBlanks;
  const std::pair<std::string_view, std::string_view> blanks[] = {
      {"  30 33 N\t", "30 33 N"}, {"\t", ""}, {"", ""}, {"lower", "lower"}, {" 6 30 E ", "6 30 E"}};
  for (const auto& [given, want] : blanks) EXPECT_EQ(withoutBlanks(given), want) << '"' << given << '"';
  EXPECT_EQ(asciiLowered("UPPER Limb"), "upper limb");
  EXPECT_EQ(asciiLowered("\u00c4Z"), "\u00c4z");
}

}  // namespace
}  // namespace meridex::testing
