/*
 * Turns the results of an accuracy study into plain text. accuracyText writes the sampling and the
 * table settings first, then calls appendBlock once for the Hc errors and once for the Zn errors,
 * so both tables share one column layout.
 */
#include "report/AccuracyReport.h"

#include <cstdio>

namespace meridex::report {

namespace {

// Takes a fraction, not a percentage: 0.0512 gives "5.12%".
std::string percent(double share) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", share * 100);
  return buffer;
}

// One block of the report: a heading and a line for each method.
void appendBlock(std::string& out, const char* heading, const std::array<ErrorStats, methodCount>& stats) {
  // The heading's columns add up to 66 characters, well inside the buffer; snprintf would cut a
  // longer line rather than overrun it.
  char line[128];
  std::snprintf(line, sizeof line, "%-28s %8s %10s %8s %8s\n", heading, "RMS", "over 0.5'", "99th", "worst");
  out += line;
  for (int m = 0; m < methodCount; ++m) {
    const ErrorStats& s = stats[m];
    std::snprintf(line, sizeof line, "%-28s %8.3f %10s %8.2f %8.2f\n", methodName(m), s.rms,
                  percent(s.shareOver).c_str(), s.p99, s.worst);
    out += line;
  }
}

}  // namespace

std::string accuracyText(const AccuracyReport& report, const Notation& notation) {
  const AccuracyOptions& o = report.options;
  const std::string deg(notation.bearingSign());
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "Ageton's method against direct trigonometry: %ld random sights, seed %llu\n",
                o.sights, static_cast<unsigned long long>(o.seed));
  out += line;
  if (o.sampling == Sampling::published) {
    out += "observers even over the Earth to 70" + deg + " N and S, bodies even over the sky,\n";
    out += "kept at true altitudes 5" + deg + " to 80" + deg + " (the published sampling)\n";
  } else {
    out += "latitudes 0" + deg + " to 70" + deg + " N and S, true altitudes 5" + deg + " to 80" + deg +
           ", all azimuths, each\n";
    out += "even over its range (--sampling altaz)\n";
  }
  out += "latitude, declination and LHA written to 0.1'\n";
  // Zero decimal places stands for the published rounding, and the significant places are then
  // left out of the line. The increment is held in degrees and shown in minutes: 0.5/60 times 60
  // prints as 0.5'.
  if (o.settings.maxDecimalPlaces == 0) {
    std::snprintf(line, sizeof line, "table: increment %g', published rounding\n", o.settings.angleIncrementDegrees * 60);
  } else {
    std::snprintf(line, sizeof line, "table: increment %g', %g significant places, at most %g decimals\n",
                  o.settings.angleIncrementDegrees * 60, o.settings.significantPlaces, o.settings.maxDecimalPlaces);
  }
  out += line;
  out += "\n";
  appendBlock(out, "Hc error, minutes of arc", report.hc);
  out += "\n";
  appendBlock(out, "Zn error, minutes of arc", report.zn);
  return out;
}

}  // namespace meridex::report
