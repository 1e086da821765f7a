/*
 * Formats a finished accuracy report as fixed-width text: the run's options, the table settings,
 * then one row per method with its Hc and Zn errors. It computes no errors itself, and each line
 * is built in one reused buffer and appended to the result.
 */
#include "cli/Accuracy.h"

#include <cstdio>

namespace meridex::cli {

namespace {

// Takes a fraction, not a percentage: 0.0125 becomes "1.25%".
std::string percent(double share) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", share * 100);
  return buffer;
}

}  // namespace

std::string accuracyText(const AccuracyReport& report) {
  const AccuracyOptions& o = report.options;
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line,
                "Ageton's method against direct trigonometry: %ld random sights, seed %llu\n", o.sights,
                static_cast<unsigned long long>(o.seed));
  out += line;
  out += "latitudes 0\xC2\xB0 to 70\xC2\xB0 N and S, true altitudes 5\xC2\xB0 to 80\xC2\xB0, all azimuths\n";
  // A maxDecimalPlaces of 0 stands for the published rounding rule, so no place counts are
  // printed.
  if (o.settings.maxDecimalPlaces == 0) {
    std::snprintf(line, sizeof line, "table: increment %g', published rounding\n",
                  o.settings.angleIncrementDegrees * 60);
  } else {
    std::snprintf(line, sizeof line, "table: increment %g', %g significant places, at most %g decimals\n",
                  o.settings.angleIncrementDegrees * 60, o.settings.significantPlaces,
                  o.settings.maxDecimalPlaces);
  }
  out += line;
  out += "\n";
  out += "errors in minutes of arc          Hc:  RMS  over 0.5'   99th   worst    Zn:  RMS  over 0.5'   99th   worst\n";
  for (int m = 0; m < methodCount; ++m) {
    const ErrorStats& h = report.hc[m];
    const ErrorStats& z = report.zn[m];
    // The strings percent returns live until the end of this statement, so their c_str() pointers
    // hold while snprintf reads them.
    std::snprintf(line, sizeof line, "%-32s %9.3f %9s %7.3f %7.2f %9.3f %9s %7.3f %7.2f\n", methodName(m),
                  h.rms, percent(h.shareOver).c_str(), h.p99, h.worst, z.rms, percent(z.shareOver).c_str(),
                  z.p99, z.worst);
    out += line;
  }
  return out;
}

}  // namespace meridex::cli
