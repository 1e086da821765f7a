/*
 * Walks a line's words from left to right, matches each against the caller's option table and
 * stores its value through the table's pointer, stopping with an error text at the first fault.
 */
#include "cli/LineOptions.h"

#include "cli/InputText.h"

namespace meridex::cli {

std::string readLineOptions(const std::vector<std::string>& words, std::span<const LineOption> options,
                            std::vector<std::string>& interpolate, std::string_view command) {
  const std::string help = " (" + std::string(command) + " --help lists the options)";
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::size_t equals = word.find('=');
    const bool joined = word.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? word.substr(0, equals) : word;
    std::optional<std::string>* target = nullptr;
    for (const LineOption& option : options) {
      if (option.name == name) target = option.value;
    }
    const bool interpolating = name == "--interpolate";
    if (target == nullptr && !interpolating) {
      if (!word.empty() && word[0] == '-') return "unknown option " + shownInput(word) + help;
      return "unexpected argument " + quotedInput(word) + help;
    }
    if (!joined && i + 1 == words.size()) return name + ": needs a value" + help;
    // A separate value is simply the next word, even one that begins with dashes, and the
    // increment keeps the loop from reading it again as an option.
    const std::string value = joined ? word.substr(equals + 1) : words[++i];
    if (interpolating) {
      for (std::size_t from = 0;;) {
        const std::size_t comma = value.find(',', from);
        // For "R,Hc" the first pass stores "R" and the second "Hc": with no comma left, the length
        // stays far past the end and substr cuts it to the text.
        interpolate.push_back(value.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
    } else if (*target) {
      return name + ": given more than once; give it once";
    } else {
      *target = value;
    }
  }
  return {};
}

}  // namespace meridex::cli
