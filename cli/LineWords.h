// One line of a file of options split into words as a POSIX shell splits a
// command line, without expansions: for the lines of `--file` input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meridex::cli {

enum class LineWordsStatus {
  ok,
  unbalancedQuote,   // a ' or " opened and not closed on the line
  trailingBackslash, // a backslash at the end of the line, escaping nothing
};

// The words of a line. On failure words holds what was read before the
// fault and error one line saying what is wrong and at which column
// (counted in bytes from 1); error is empty when ok.
struct LineWords {
  LineWordsStatus status = LineWordsStatus::ok;
  std::vector<std::string> words;
  std::string error;
};

// Splits a line into words:
// - blanks (space, tab, carriage return, newline) separate words;
// - '…' groups everything up to the next ' literally;
// - "…" groups up to the next unescaped ", in which a backslash escapes
//   only " \ $ ` (elsewhere inside it stays a backslash);
// - outside quotes a backslash makes the next byte literal;
// - an unquoted # at the start of a word begins a comment to the end of the
//   line ("a#b" is one word);
// - quotes join with what touches them ("30 33"N is one word, '' is an
//   empty word).
// Bytes other than these pass through unchanged (UTF-8 stays as written).
LineWords splitLineWords(std::string_view line);

}  // namespace meridex::cli
