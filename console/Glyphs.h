// The code-page-437 glyphs the screens use beside printable ASCII.
#pragma once

namespace meridex::glyphs {

inline constexpr int upArrow = 24;
inline constexpr int downArrow = 25;
inline constexpr int rightArrow = 26;
inline constexpr int leftArrow = 27;
inline constexpr int degreeSign = 248;

}  // namespace meridex::glyphs
