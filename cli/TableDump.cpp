#include "cli/TableDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "cli/Threads.h"

#include "nav/table/AgetonLogs.h"
#include "forms/TablePagePrint.h"
#include "nav/table/TablePage.h"

namespace meridex::cli {

namespace {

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
void writeThirdEditionPage(std::string& out, double pageDegree, OffscreenConsole& offscreen) {
  offscreen.appendLines([&](Console& c) { printThirdEditionHeading(c, pageDegree); }, out);
  forEachThirdEditionRow(pageDegree, [&](const ThirdEditionRow& row) {
    offscreen.appendLines([&](Console& c) { printThirdEditionRow(c, row.rowMinute, row.left, row.right); }, out);
    return true;
  });
  offscreen.appendLines([&](Console& c) { printThirdEditionFoot(c, pageDegree); }, out);
}

// The rows of the adjustable page under the settings, as the console's page
// lists them.
void writeAdjustablePage(std::string& out, double pageDegree, const CliSettings& settings,
                         OffscreenConsole& offscreen) {
  offscreen.appendLines([&](Console& c) { printAdjustableHeading(c, pageDegree); }, out);
  forEachAdjustableRow(pageDegree, settings.angleIncrementMinutes, settings.table, [&](const AdjustableRow& row) {
    offscreen.appendLines([&](Console& c) { printAdjustableRow(c, row.rowMinute, row.logs); }, out);
    return true;
  });
  offscreen.appendLines([&](Console& c) { printAdjustableFoot(c, pageDegree); }, out);
}

// Pages are printed side by side, as many at a time as there are
// processors, each thread with its console nobody sees, and written in
// their order; only the pages of one round are held at a time.
void writeTablePages(std::ostream& out, const std::vector<double>& pages, bool adjustable,
                     const CliSettings& settings) {
  const std::size_t threads =
      std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(usableProcessors()), pages.size()));
  std::vector<std::string> texts(threads);
  std::vector<std::unique_ptr<OffscreenConsole>> consoles;
  for (std::size_t t = 0; t < threads; ++t) consoles.push_back(std::make_unique<OffscreenConsole>());
  auto printPage = [&](std::size_t page, std::size_t slot) {
    std::string& text = texts[slot];
    text.clear();
    // A form feed between pages, for the printer.
    if (page > 0) text += "\f\n";
    if (adjustable) {
      writeAdjustablePage(text, pages[page], settings, *consoles[slot]);
    } else {
      writeThirdEditionPage(text, pages[page], *consoles[slot]);
    }
  };
  for (std::size_t first = 0; first < pages.size(); first += threads) {
    const std::size_t count = std::min(threads, pages.size() - first);
    if (count == 1) {
      printPage(first, 0);
    } else {
      std::vector<std::thread> workers;
      for (std::size_t slot = 0; slot < count; ++slot) workers.emplace_back(printPage, first + slot, slot);
      for (std::thread& worker : workers) worker.join();
    }
    for (std::size_t slot = 0; slot < count; ++slot) {
      out.write(texts[slot].data(), static_cast<std::streamsize>(texts[slot].size()));
    }
  }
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
