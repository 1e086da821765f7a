// libFuzzer target for the options of `meridex plan`: bytes become the
// option texts (--lat, --lon, --date, --after or --time, --course, --speed,
// --zone, --min, --max, --dr-time, --days), which are read and checked as the subcommand reads them.
// A request that is accepted must hold finite values within its ranges;
// one refused must say which option in one line, with no control
// character (C0, DEL or C1: the value shown back is escaped). An accepted --time
// request is worked and printed, and its text (UTF-8 and ASCII, every
// line within 80 columns) and JSON must hold no control character and no
// number that is no number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Plan.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// The printed text holds no control character but the newline, and no
// "nan" or "inf".
void checkText(std::string_view text) {
  for (unsigned char c : text) require(c >= 0x20 || c == '\n');
  require(text.find("nan") == std::string_view::npos && text.find("inf") == std::string_view::npos);
}

// A line for the terminal: no C0 control, no DEL and no C1 control
// (U+0080 to U+009F, two bytes in UTF-8). The words of a refusal may
// quote "nan" as it was typed.
void checkTerminalLine(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    require(c >= 0x20 && c != 0x7f);
    if (c == 0xC2 && i + 1 < line.size()) {
      const auto next = static_cast<unsigned char>(line[i + 1]);
      require(next < 0x80 || next > 0x9f);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses which options are given (a bit each); the rest,
  // split at newlines, are their texts in order.
  if (size == 0) return 0;
  const unsigned present = data[0];
  std::vector<std::string> fields;
  std::string field;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(static_cast<char>(data[i]));
    }
  }
  fields.push_back(field);
  std::size_t next = 0;
  auto take = [&](unsigned bit) -> std::optional<std::string> {
    if ((present & (1u << bit)) == 0 || next >= fields.size()) return std::nullopt;
    return fields[next++];
  };

  meridex::cli::PlanOptions o;
  o.lat = take(0);
  o.lon = take(1);
  // Bit 2: --time in place of --date.
  if ((present & 4u) != 0) {
    o.time = next < fields.size() ? std::optional<std::string>(fields[next++]) : std::nullopt;
  } else {
    o.date = next < fields.size() ? std::optional<std::string>(fields[next++]) : std::nullopt;
  }
  o.course = take(3);
  o.speed = take(3);
  o.zone = take(4);
  o.min = take(5);
  o.max = take(6);
  // Bit 7: --dr-time and --days, and --stars-in-daylight; a date text
  // that begins with '@' is given to --after instead.
  o.drTime = take(7);
  o.days = take(7);
  o.starsInDaylight = (present & 128u) != 0;
  // --precise with an odd number of fields.
  o.precise = fields.size() % 2 == 1;
  if (o.date && !o.date->empty() && o.date->front() == '@') {
    o.after = o.date->substr(1);
    o.date.reset();
  }

  if (o.zone) {
    const meridex::cli::Parsed<meridex::cli::PlanZone> z = meridex::cli::readZone(*o.zone);
    require(static_cast<bool>(z) == z.error.empty());
    if (z && !z->automatic) require(std::isfinite(z->hours) && z->hours >= -12 && z->hours <= 14);
    if (!z) checkTerminalLine(z.error);
  }

  const meridex::cli::Parsed<meridex::cli::PlanRequest> build = meridex::cli::buildPlanRequest(o);
  if (!build) {
    require(build.error.rfind("--", 0) == 0);
    checkTerminalLine(build.error);
    return 0;
  }
  const meridex::cli::PlanRequest& r = *build;
  require(std::isfinite(r.track.latitude) && std::fabs(r.track.latitude) <= 90);
  require(std::isfinite(r.track.longitude) && std::fabs(r.track.longitude) <= 180);
  require(std::isfinite(r.track.courseDegrees) && r.track.courseDegrees >= 0 && r.track.courseDegrees < 360);
  require(std::isfinite(r.track.speedKnots) && r.track.speedKnots >= 0 && r.track.speedKnots <= 60);
  require(r.limits.lowest >= 0 && r.limits.lowest < r.limits.highest && r.limits.highest <= 90);
  require(std::isfinite(r.zoneHours) && r.zoneHours >= -12 && r.zoneHours <= 14);
  require(r.days >= 1 && r.days <= meridex::mostPlanDays);
  require((r.model == meridex::AlmanacModel::precise) == o.precise);
  require(std::isfinite(r.daySeconds) && r.daySeconds > 0);

  // A day's plan takes tens of milliseconds: only the instant is worked.
  if (r.atInstant) {
    const meridex::cli::PlanResult result = meridex::cli::computePlan(r);
    for (const meridex::report::Charset charset : {meridex::report::Charset::utf8, meridex::report::Charset::ascii}) {
      std::string text;
      for (const std::string& line : meridex::report::planLines(result, meridex::report::Notation{charset})) {
        // Within 80 columns (a UTF-8 sequence is one).
        std::size_t columns = 0;
        for (unsigned char c : line) columns += (c & 0xC0) != 0x80 ? 1 : 0;
        require(columns <= 80);
        text += line + '\n';
      }
      checkText(text);
    }
    checkText(meridex::cli::planJson(result).dump());
  }
  return 0;
}
