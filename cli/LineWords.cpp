#include "cli/LineWords.h"

#include <optional>

namespace meridex::cli {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes a backslash escapes inside double quotes.
bool escapableInDoubleQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`'; }

// A quoted part of a word, read from its opening quote: where the line
// goes on after the closing quote, or nothing when the quote is not closed.
// Inside single quotes every byte is as written; inside double quotes a
// backslash escapes " \ $ and `.
std::optional<std::size_t> quotedPart(std::string_view line, std::size_t open, std::string& word) {
  if (line[open] == '\'') {
    const std::size_t close = line.find('\'', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    word.append(line.substr(open + 1, close - open - 1));
    return close + 1;
  }
  std::size_t i = open + 1;
  while (i < line.size() && line[i] != '"') {
    if (line[i] == '\\' && i + 1 < line.size() && escapableInDoubleQuotes(line[i + 1])) ++i;
    word += line[i];
    ++i;
  }
  if (i == line.size()) return std::nullopt;
  return i + 1;
}

}  // namespace

LineWords splitLineWords(std::string_view line) {
  LineWords result;
  std::string word;
  bool inWord = false;  // a word has begun, even an empty one ('')
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto endWord = [&] {
    if (inWord) result.words.push_back(std::move(word));
    word.clear();
    inWord = false;
  };
  auto fail = [&](LineWordsStatus status, std::string error) {
    result.status = status;
    result.error = std::move(error);
    return result;
  };
  while (i < n) {
    const char c = line[i];
    if (isBlank(c)) {
      endWord();
      ++i;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == '\\') {
      if (i + 1 == n) {
        return fail(LineWordsStatus::trailingBackslash,
                    "a backslash at the end of the line (column " + std::to_string(i + 1) + ") escapes nothing");
      }
      word += line[i + 1];
      inWord = true;
      i += 2;
    } else if (c == '\'' || c == '"') {
      const std::optional<std::size_t> after = quotedPart(line, i, word);
      if (!after) {
        return fail(LineWordsStatus::unbalancedQuote,
                    std::string("the ") + c + " opened at column " + std::to_string(i + 1) + " is not closed on the line");
      }
      inWord = true;
      i = *after;
    } else {
      word += c;
      inWord = true;
      ++i;
    }
  }
  endWord();
  return result;
}

}  // namespace meridex::cli
