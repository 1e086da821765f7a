#include "cli/TableDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "cli/Threads.h"

#include "nav/table/AgetonLogs.h"
#include "forms/TablePagePrint.h"
#include "nav/table/TableGrid.h"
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
void writeThirdEditionPage(std::string& out, double pageDegree, OffscreenConsole& offscreen, GlyphSet glyphs) {
  offscreen.appendLines([&](Console& c) { printThirdEditionHeading(c, pageDegree); }, out, glyphs);
  forEachThirdEditionRow(pageDegree, [&](const ThirdEditionRow& row) {
    offscreen.appendLines([&](Console& c) { printThirdEditionRow(c, row.rowMinute, row.left, row.right); }, out,
                          glyphs);
    return true;
  });
  offscreen.appendLines([&](Console& c) { printThirdEditionFoot(c, pageDegree); }, out, glyphs);
}

// The rows of the adjustable page under the settings, as the console's page
// lists them.
void writeAdjustablePage(std::string& out, double pageDegree, const TableSetup& settings,
                         OffscreenConsole& offscreen, GlyphSet glyphs) {
  offscreen.appendLines([&](Console& c) { printAdjustableHeading(c, pageDegree); }, out, glyphs);
  forEachAdjustableRow(pageDegree, settings.angleIncrementMinutes, settings.table, [&](const AdjustableRow& row) {
    offscreen.appendLines([&](Console& c) { printAdjustableRow(c, row.rowMinute, row.logs); }, out, glyphs);
    return true;
  });
  offscreen.appendLines([&](Console& c) { printAdjustableFoot(c, pageDegree); }, out, glyphs);
}

// Makes one page's text (the page's number in the dump, the text to fill,
// the console nobody sees that prints it).
using PagePrinter = std::function<void(std::size_t page, std::string& text, OffscreenConsole& offscreen)>;

// One thread: each page made and written in turn. Output that fails ends
// the pages: the rest would go nowhere.
void writePagesInTurn(std::ostream& out, std::size_t pageCount, const PagePrinter& printPage) {
  OffscreenConsole offscreen;
  std::string text;
  for (std::size_t page = 0; page < pageCount && out; ++page) {
    printPage(page, text, offscreen);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

// Pages are printed side by side by `threads` threads, each with its
// console nobody sees: a thread takes the next page not yet taken, and the
// pages are written in their order as each is done. At most a few pages
// more than there are threads are held at a time (a page waits for its
// slot while the page a round before it is still unwritten), so the memory
// taken does not grow with the number of pages.
void writePagesByThreads(std::ostream& out, std::size_t pageCount, std::size_t threads,
                         const PagePrinter& printPage) {
  const std::size_t slots = std::min(pageCount, threads + 2);
  std::vector<std::string> texts(slots);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t nextPage = 0;  // the next page to take
  std::size_t written = 0;   // pages written so far
  std::vector<char> done(pageCount, 0);
  bool failed = false;       // the output failed: no more pages are made
  auto work = [&] {
    OffscreenConsole offscreen;
    for (;;) {
      std::size_t page = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (nextPage == pageCount || failed) return;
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
  for (std::size_t page = 0; page < pageCount; ++page) {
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

// The pages, by as many threads as there are processors.
void writeTablePages(std::ostream& out, const std::vector<double>& pages, bool adjustable,
                     const TableSetup& settings, GlyphSet glyphs) {
  const std::size_t threads =
      std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(usableProcessors()), pages.size()));
  const PagePrinter printPage = [&](std::size_t page, std::string& text, OffscreenConsole& offscreen) {
    text.clear();
    // A form feed between pages, for the printer.
    if (page > 0) text += "\f\n";
    if (adjustable) {
      writeAdjustablePage(text, pages[page], settings, offscreen, glyphs);
    } else {
      writeThirdEditionPage(text, pages[page], offscreen, glyphs);
    }
  };
  if (threads == 1) {
    writePagesInTurn(out, pages.size(), printPage);
  } else {
    writePagesByThreads(out, pages.size(), threads, printPage);
  }
}

void writeTableCsv(std::ostream& out, const TableSetup& cli) {
  out << "degrees,minutes,A,B\n";
  forEachTableGridRow(cli.angleIncrementMinutes, cli.table, [&](const TableGridRow& row) {
    out << row.degrees << ',' << shortestText(row.minutes) << ',' << logText(row.logs.aLog, row.logs.aDecimals)
        << ',' << logText(row.logs.bLog, row.logs.bDecimals) << '\n';
  });
}

}  // namespace meridex::cli
