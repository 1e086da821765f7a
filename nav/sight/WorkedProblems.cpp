#include "nav/sight/WorkedProblems.h"

namespace meridex {

namespace {

// Minutes of the published problems are held as the double nearest their
// single-precision value (37.7 stands as 37.70000076293945); the entry
// rounds every default to five decimals, so the reduction works 37.7.
constexpr double minutesOf(float minutes) { return static_cast<double>(minutes); }

}  // namespace

// The four worked problems of H.O. 211, third edition: DR latitude,
// declination, DR longitude, GHA and observed altitude.
const std::array<WorkedProblem, 4>& workedProblems() {
  static const std::array<WorkedProblem, 4> problems{{
      {{42, minutesOf(10.5f), "S"},
       {23, minutesOf(7.0f), "S"},
       {68, minutesOf(37.7f), "W"},
       {7, minutesOf(3.9f)},
       {35, minutesOf(57.0f), "+"}},
      {{40, minutesOf(43.0f), "N"},
       {38, minutesOf(42.9f), "N"},
       {68, minutesOf(30.0f), "W"},
       {323, minutesOf(13.0f)},
       {14, minutesOf(36.3f), "+"}},
      {{20, minutesOf(10.0f), "N"},
       {23, minutesOf(21.9f), "S"},
       {163, minutesOf(33.0f), "W"},
       {147, minutesOf(19.6f)},
       {43, minutesOf(36.0f), "+"}},
      {{46, minutesOf(21.0f), "N"},
       {14, minutesOf(56.3f), "N"},
       {51, minutesOf(35.0f), "E"},
       {4, minutesOf(25.9f)},
       {34, minutesOf(3.5f), "+"}},
  }};
  return problems;
}

}  // namespace meridex
