// `meridex table`: the table printed whole, as the console's pages (without
// pacing or waits) or as CSV rows.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/OffscreenConsole.h"
#include "cli/Reduce.h"

namespace meridex::cli {

enum class TableLayout { thirdEdition, adjustable };

// One page appended to `out` as listed lines, each ended by '\n': the
// heading (three lines), every row and the foot (two lines), printed by the
// console's own page printing. The third-edition page always uses the
// published table's increment and rounding; the adjustable page the
// settings'. With GlyphSet::ascii the degree sign and the arrows are ASCII,
// for a locale that cannot show UTF-8.
void writeThirdEditionPage(std::string& out, double pageDegree, OffscreenConsole& offscreen,
                           GlyphSet glyphs = GlyphSet::utf8);
void writeAdjustablePage(std::string& out, double pageDegree, const TableSetup& settings,
                         OffscreenConsole& offscreen, GlyphSet glyphs = GlyphSet::utf8);

// The pages of the whole degrees given, in their order, with a form feed
// line between pages.
void writeTablePages(std::ostream& out, const std::vector<double>& pages, bool adjustable,
                     const TableSetup& settings, GlyphSet glyphs = GlyphSet::utf8);

// One CSV row per table angle from 0 to 90 degrees under the settings'
// increment and rounding: "degrees,minutes,A,B" after a header line, the
// rows of nav/table/TableGrid.h (10,801 at the half minute). The logs are printed with their
// own decimals, and always so that they read back as the same doubles.
void writeTableCsv(std::ostream& out, const TableSetup& settings);

}  // namespace meridex::cli
