#include "cli/LineWords.h"

namespace meridex::cli {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes a backslash escapes inside double quotes.
bool escapableInDoubleQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`'; }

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
    } else if (c == '\'') {
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) {
        return fail(LineWordsStatus::unbalancedQuote,
                    "the ' opened at column " + std::to_string(i + 1) + " is not closed on the line");
      }
      word.append(line.substr(i + 1, close - i - 1));
      inWord = true;
      i = close + 1;
    } else if (c == '"') {
      const std::size_t open = i;
      ++i;
      while (i < n && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < n && escapableInDoubleQuotes(line[i + 1])) ++i;
        word += line[i];
        ++i;
      }
      if (i == n) {
        return fail(LineWordsStatus::unbalancedQuote,
                    "the \" opened at column " + std::to_string(open + 1) + " is not closed on the line");
      }
      inWord = true;
      ++i;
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
