// Input shown back in an error line, safe to print on a terminal and short
// enough to read; and the small handling of input words before they are
// read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meridex::cli {

// The most characters of an input shown in an error line.
inline constexpr std::size_t shownInputCharacters = 40;
// The most characters of a file name shown in an error line.
inline constexpr std::size_t fileNameCharacters = 200;

// The text as an error line shows it: control characters (C0, DEL, C1),
// bytes that are not UTF-8 and the invisible direction marks escaped as
// \xNN or \uNNNN, and a text longer than `most` characters cut there with
// "…". Everything else, UTF-8 included, as written.
std::string shownInput(std::string_view text, std::size_t most = shownInputCharacters);

// shownInput between double quotes: "\"30 33 X\"".
std::string quotedInput(std::string_view text, std::size_t most = shownInputCharacters);

// The text without the blanks (spaces and tabs) around it.
std::string_view withoutBlanks(std::string_view text);

// The text with the ASCII letters A-Z made a-z, for names read in either
// case ("LOWER", "Upper").
std::string asciiLowered(std::string_view text);

}  // namespace meridex::cli
