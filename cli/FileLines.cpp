/*
 * Feeds each non-blank line's words to a callback, which writes its own result; refusals are
 * reported here and reading goes on.
 */
#include "cli/FileLines.h"

#include "cli/Cli.h"
#include "cli/LineWords.h"
#include "cli/OutputFile.h"

namespace meridex::cli {

int eachFileLine(std::istream& input, std::string_view command, std::ostream& out, std::ostream& err,
                 const FileLineWork& work) {
  int status = statusOk;
  bool first = true;
  std::string line;
  for (long number = 1; std::getline(input, line); ++number) {
    const LineWords words = splitLineWords(line);
    std::string error = words.error;
    if (words.status == LineWordsStatus::ok) {
      // Skipped lines still advance `number`, so reported numbers match the file.
      if (words.words.empty()) continue;
      error = work(words.words, number, first);
      if (error.empty()) {
        first = false;
        if (!outputError(out).empty()) return statusBadInput;
        continue;
      }
    }
    err << command << ": line " << number << ": " << error << '\n';
    status = statusBadInput;
  }
  return status;
}

}  // namespace meridex::cli
