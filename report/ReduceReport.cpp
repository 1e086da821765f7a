#include "report/ReduceReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "forms/WorkForm.h"
#include "report/JsonMembers.h"
#include "report/Warnings.h"

namespace meridex::report {

namespace {

// The console marks a number too wide for its field with a "%" before it;
// a subcommand's text shows the number whole, without the mark (the form's
// own words have no "%").
void dropOverflowMarks(std::string& text, std::size_t from) {
  std::size_t to = from;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] != '%') text[to++] = text[i];
  }
  text.resize(to);
}

}  // namespace

GlyphSet glyphsOf(const Notation& notation) {
  return notation.charset == Charset::utf8 ? GlyphSet::utf8 : GlyphSet::ascii;
}

// Printed in three parts, each on a cleared screen, so that no part can
// scroll the screen even when wide fields (logs of a million or more) make
// a line wrap: the echo lines, the form, the ending.
void appendReduceLines(const Reduction& reduction, const TableSetup& setup, const Notation& notation,
                       OffscreenConsole& offscreen, std::string& out) {
  const std::size_t from = out.size();
  const GlyphSet glyphs = glyphsOf(notation);
  offscreen.appendLines([&](Console& console) { printEchoLines(console, reduction.sight, reduction.kind); }, out,
                        glyphs);
  offscreen.appendLines(
      [&](Console& console) {
        printWorkForm(console, setup.table, setup.interpolate, reduction.sight, reduction.solution);
      },
      out, glyphs);
  offscreen.appendLines([&](Console& console) { printFormEnding(console, reduction); }, out, glyphs);
  dropOverflowMarks(out, from);
}

std::vector<std::string> reduceLines(const Reduction& reduction, const TableSetup& setup,
                                     const Notation& notation, OffscreenConsole& offscreen) {
  const GlyphSet glyphs = glyphsOf(notation);
  std::vector<std::string> out = offscreen.lines(
      [&](Console& console) { printEchoLines(console, reduction.sight, reduction.kind); }, glyphs);
  for (const std::vector<std::string>& part : {
           offscreen.lines(
               [&](Console& console) {
                 printWorkForm(console, setup.table, setup.interpolate, reduction.sight, reduction.solution);
               },
               glyphs),
           offscreen.lines([&](Console& console) { printFormEnding(console, reduction); }, glyphs),
       }) {
    out.insert(out.end(), part.begin(), part.end());
  }
  for (std::string& line : out) dropOverflowMarks(line, 0);
  return out;
}

namespace {

// The members of a reduction and its warnings last, for either writer; the
// object is opened by the caller and closed here.
template <typename Writer>
void writeReduction(Writer& json, const Reduction& reduction, const TableSetup& setup, const Warnings& warnings,
                    const Notation& notation) {
  writeReductionMembers(json, reduction, setup);
  json.warnings(warnings, notation);
  json.close();
}

}  // namespace

nlohmann::ordered_json reduceJson(const Reduction& reduction, const TableSetup& setup, const Warnings& warnings,
                                  const Notation& notation) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  JsonTree json(out);
  json.open();
  writeReduction(json, reduction, setup, warnings, notation);
  return out;
}

void appendReduceJsonLine(const Reduction& reduction, const TableSetup& setup, const Warnings& warnings,
                          const Notation& notation, std::string& out, long lineNumber) {
  JsonLine json(out);
  json.open();
  if (lineNumber > 0) json.member("line", static_cast<long long>(lineNumber));
  writeReduction(json, reduction, setup, warnings, notation);
}

}  // namespace meridex::report
