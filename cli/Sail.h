// `meridex sail`: the rhumb line, the great circle, the composite sailing
// and the ellipsoid's sailings between two positions; the DR at a time
// along a course and speed or the legs of a log; the ETA. Options read into
// a request of the sailings core (nav/sailings/Passage.h), its result
// handed to the report layer.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/Parsed.h"
#include "nav/sailings/Passage.h"
#include "nav/time/Time.h"

namespace meridex::cli {

// The options as typed; empty when not given.
struct SailOptions {
  std::optional<std::string> from, to, every, composite, time, course, speed, set, drift, legs, at;
};

// One line of a --legs file: a time, and what of the motion changes then.
struct LegLine {
  long lineNumber = 0;
  UtcInstant time;
  std::optional<double> course, speed, set, drift;
};

// The leg lines of a --legs file, in the log words of `meridex fix`
// ("--time T --course DEG --speed KN --set DEG --drift KN", any of the last
// four; blank lines and # comments skipped). Each bad line is one error
// "line N: ..."; the lines are returned only when none is bad.
struct LegsRead {
  std::vector<LegLine> lines;
  std::vector<std::string> errors;
};
LegsRead readLegs(std::istream& in);

// The request and its start time (for --time), or the one line saying
// which option is wrong. `legs` are the lines of --legs when it is given.
struct SailBuild {
  SailRequest request;
  std::optional<UtcInstant> start;
};
Parsed<SailBuild> buildSailRequest(const SailOptions& options, const std::vector<LegLine>& legs);

}  // namespace meridex::cli
