#include "cli/TableDump.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "nav/table/AgetonLogs.h"
#include "forms/TablePagePrint.h"
#include "nav/table/TablePage.h"

namespace meridex::cli {

namespace {

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// The shortest text that reads back as the same double.
std::string shortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A rounded log with its decimals ("165.6", "105970"), unless that text
// would read back as another double (a log rounded to tens or coarser can
// be a hair off the whole number); then the shortest exact text. Written
// and read by std::to_chars and std::from_chars: "." whatever the locale.
std::string logText(double log, int decimals) {
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, log, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  if (written.ec == std::errc()) {
    double back = 0;
    const auto read = std::from_chars(buffer, written.ptr, back);
    if (read.ec == std::errc() && back == log) return std::string(buffer, written.ptr);
  }
  return shortestText(log);
}

}  // namespace

// The rows of the published page, as the console's page lists them.
std::vector<std::string> thirdEditionListing(double pageDegree, OffscreenConsole& offscreen) {
  std::vector<std::string> out;
  append(out, offscreen.lines([&](Console& c) { printThirdEditionHeading(c, pageDegree); }));
  forEachThirdEditionRow(pageDegree, [&](const ThirdEditionRow& row) {
    append(out, offscreen.lines([&](Console& c) { printThirdEditionRow(c, row.rowMinute, row.left, row.right); }));
    return true;
  });
  append(out, offscreen.lines([&](Console& c) { printThirdEditionFoot(c, pageDegree); }));
  return out;
}

// The rows of the adjustable page under the settings, as the console's page
// lists them.
std::vector<std::string> adjustableListing(double pageDegree, const CliSettings& settings,
                                           OffscreenConsole& offscreen) {
  std::vector<std::string> out;
  append(out, offscreen.lines([&](Console& c) { printAdjustableHeading(c, pageDegree); }));
  forEachAdjustableRow(pageDegree, settings.angleIncrementMinutes, settings.table, [&](const AdjustableRow& row) {
    append(out, offscreen.lines([&](Console& c) { printAdjustableRow(c, row.rowMinute, row.logs); }));
    return true;
  });
  append(out, offscreen.lines([&](Console& c) { printAdjustableFoot(c, pageDegree); }));
  return out;
}

std::vector<double> csvRowMinutes(double incrementMinutes) {
  std::vector<double> minutes;
  if (!(incrementMinutes > 0)) return minutes;
  for (long k = 0;; ++k) {
    const double m = std::floor(static_cast<double>(k) * incrementMinutes * 1000000 + 0.5) / 1000000;
    if (m >= 60) break;
    minutes.push_back(m);
  }
  return minutes;
}

void writeTableCsv(std::ostream& out, const CliSettings& cli) {
  const TableSettings& settings = cli.table;
  const std::vector<double> rowMinutes = csvRowMinutes(cli.angleIncrementMinutes);
  out << "degrees,minutes,A,B\n";
  auto row = [&](int degrees, double minutes) {
    const TableLogs logs = computeTableLogs(degrees + minutes / 60, settings);
    out << degrees << ',' << shortestText(minutes) << ',' << logText(logs.aLog, logs.aDecimals) << ','
        << logText(logs.bLog, logs.bDecimals) << '\n';
  };
  for (int degrees = 0; degrees < 90; ++degrees) {
    for (double minutes : rowMinutes) row(degrees, minutes);
  }
  row(90, 0);
}

}  // namespace meridex::cli
