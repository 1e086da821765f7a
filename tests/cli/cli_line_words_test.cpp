// The words of a line of --file input, split as a POSIX shell splits them
// (each case checked against sh: `printf '[%s]' <line>`), except that a
// carriage return is a blank too, for files written with CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/LineWords.h"

namespace meridex::cli {
namespace {

// Brackets around each word keep apart results that would otherwise look alike: one empty word
// gives "[]" where no words give "", and "[30 33]" is one word where "[30][33]" is two.
std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += "[" + w + "]";
  return s;
}

TEST(LineWords, SplitsAsAShell) {
  struct Case {
    const char* line;
    const char* words;  // each word in brackets
  };
  // The strings carry C++ escapes on top of the shell's: "\"a\\b\"" is the line "a\b" in double
  // quotes, whose backslash stays because b needs no escaping there, while "\"a\\\"b\"" loses its
  // backslash and yields a"b. A # starts a comment only where a word would start, so 30# keeps it.
  const Case cases[] = {
      {"", ""},
      {"   \t ", ""},
      {"--body Sun --hs 30.5", "[--body][Sun][--hs][30.5]"},
      {"  leading and   trailing  ", "[leading][and][trailing]"},
      {"a\tb\r", "[a][b]"},
      {"--hs \"30 33\"", "[--hs][30 33]"},
      {"--hs '30 33'", "[--hs][30 33]"},
      {"--lat \"30 33\"N", "[--lat][30 33N]"},
      {"--body 'Rigil Kent.'", "[--body][Rigil Kent.]"},
      {"--body Rigil\\ Kent.", "[--body][Rigil Kent.]"},
      {"''", "[]"},
      {"\"\" x", "[][x]"},
      {"a''b", "[ab]"},
      {"'it''s'", "[its]"},
      {"\"it's\"", "[it's]"},
      {"'say \"hi\"'", "[say \"hi\"]"},
      {"'a\\b'", "[a\\b]"},
      {"\"a\\b\"", "[a\\b]"},
      {"\"a\\\"b\"", "[a\"b]"},
      {"\"a\\\\b\"", "[a\\b]"},
      {"\"\\$x \\`\"", "[$x `]"},
      {"a\\\\b", "[a\\b]"},
      {"\\'", "[']"},
      {"\\#x", "[#x]"},
      {"# a comment", ""},
      {"  # indented comment", ""},
      {"--hs 30 # the reading", "[--hs][30]"},
      {"--hs 30# not a comment", "[--hs][30#][not][a][comment]"},
      {"'#' \"#\" a#b", "[#][#][a#b]"},
      {"--hs 30°33′", "[--hs][30°33′]"},
      {"--time 2026-12-24T15:32:10Z", "[--time][2026-12-24T15:32:10Z]"},
  };
  for (const Case& c : cases) {
    const LineWords r = splitLineWords(c.line);
    // The checks are EXPECT, not ASSERT, so one failing line still lets the rest of the table run.
    EXPECT_EQ(r.status, LineWordsStatus::ok) << c.line << ": " << r.error;
    EXPECT_EQ(r.error, "") << c.line;
    EXPECT_EQ(joined(r.words), c.words) << "line: " << c.line;
  }
}

TEST(LineWords, UnbalancedQuotesAndTrailingBackslash) {
  struct Case {
    const char* line;
    LineWordsStatus status;
    const char* error;
  };
  // Columns count from 1 and name the quote left open, not the first one: in 'it's' the quotes at
  // 1 and 4 pair up, and the one at 6 stays open. In the last case an open quote outranks the
  // trailing backslash.
  const Case cases[] = {
      {"--body 'Rigil Kent.", LineWordsStatus::unbalancedQuote, "the ' opened at column 8 is not closed on the line"},
      {"--hs \"30 33", LineWordsStatus::unbalancedQuote, "the \" opened at column 6 is not closed on the line"},
      {"\"a\\\"", LineWordsStatus::unbalancedQuote, "the \" opened at column 1 is not closed on the line"},
      {"'it's'", LineWordsStatus::unbalancedQuote, "the ' opened at column 6 is not closed on the line"},
      {"--hs 30\\", LineWordsStatus::trailingBackslash,
       "a backslash at the end of the line (column 8) escapes nothing"},
      {"\"a\\", LineWordsStatus::unbalancedQuote, "the \" opened at column 1 is not closed on the line"},
  };
  for (const Case& c : cases) {
    const LineWords r = splitLineWords(c.line);
    // Only status and message are compared; the words left after a failure are not pinned down
    // here.
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(r.error, c.error) << c.line;
  }
}

}  // namespace
}  // namespace meridex::cli
