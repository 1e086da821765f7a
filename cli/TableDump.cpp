#include "cli/TableDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <mutex>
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
void writeAdjustablePage(std::string& out, double pageDegree, const TableSetup& settings,
                         OffscreenConsole& offscreen) {
  offscreen.appendLines([&](Console& c) { printAdjustableHeading(c, pageDegree); }, out);
  forEachAdjustableRow(pageDegree, settings.angleIncrementMinutes, settings.table, [&](const AdjustableRow& row) {
    offscreen.appendLines([&](Console& c) { printAdjustableRow(c, row.rowMinute, row.logs); }, out);
    return true;
  });
  offscreen.appendLines([&](Console& c) { printAdjustableFoot(c, pageDegree); }, out);
}

// Pages are printed side by side by as many threads as there are
// processors, each with its console nobody sees: a thread takes the next
// page not yet taken, and the pages are written in their order as each is
// done. At most a few pages more than there are threads are held at a time
// (a page waits for its slot while the page a round before it is still
// unwritten), so the memory taken does not grow with the number of pages.
void writeTablePages(std::ostream& out, const std::vector<double>& pages, bool adjustable,
                     const TableSetup& settings) {
  const std::size_t threads =
      std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(usableProcessors()), pages.size()));
  const std::size_t slots = std::min(pages.size(), threads + 2);
  std::vector<std::string> texts(slots);
  auto printPage = [&](std::size_t page, std::string& text, OffscreenConsole& offscreen) {
    text.clear();
    // A form feed between pages, for the printer.
    if (page > 0) text += "\f\n";
    if (adjustable) {
      writeAdjustablePage(text, pages[page], settings, offscreen);
    } else {
      writeThirdEditionPage(text, pages[page], offscreen);
    }
  };
  if (threads == 1) {
    OffscreenConsole offscreen;
    // Output that fails ends the pages: the rest would go nowhere.
    for (std::size_t page = 0; page < pages.size() && out; ++page) {
      printPage(page, texts[0], offscreen);
      out.write(texts[0].data(), static_cast<std::streamsize>(texts[0].size()));
    }
    return;
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::size_t nextPage = 0;  // the next page to take
  std::size_t written = 0;   // pages written so far
  std::vector<char> done(pages.size(), 0);
  bool failed = false;       // the output failed: no more pages are made
  auto work = [&] {
    OffscreenConsole offscreen;
    for (;;) {
      std::size_t page = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (nextPage == pages.size() || failed) return;
        page = nextPage++;
        changed.wait(lock, [&] { return page < written + slots || failed; });
        if (failed) return;
      }
      printPage(page, texts[page % slots], offscreen);
      {
        const std::lock_guard<std::mutex> lock(mutex);
        done[page] = 1;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return done[page] != 0; });
    }
    const std::string& text = texts[page % slots];
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    {
      const std::lock_guard<std::mutex> lock(mutex);
      written = page + 1;
      failed = !out;
    }
    changed.notify_all();
    if (!out) break;
  }
  for (std::thread& worker : workers) worker.join();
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

void writeTableCsv(std::ostream& out, const TableSetup& cli) {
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
