// The text and JSON of `meridex plan`: the day's events at the DR with
// their UT and zone times, the Moon's phase, the twilight lists with the
// best sets, or the bodies at one instant. Every line fits 80 columns; a
// longer one is carried on to the next, indented under its column.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/plan/PlanDay.h"
#include "report/Notation.h"

namespace meridex::report {

// The most columns of a line of a subcommand's text.
inline constexpr std::size_t planLineColumns = 80;

// The zone description of a zone as a navigator writes it: "ZD +5" for
// the zone of 75 W (zone time = UT - 5 h), "ZD -5:30", "ZD 0".
std::string zoneDescriptionText(double zoneHours);

// The JSON and CSV word of an event's status: "occurs", "aboveAllDay",
// "belowAllDay" or "notThisDay".
const char* eventStatusName(EventStatus status);

// The plan as lines of text, in the notation given.
std::vector<std::string> planLines(const PlanResult& result, const Notation& notation = {});

// The plan as JSON: degrees decimal, times ISO 8601 UTC; zoneHours (zone
// time = UT + hours) and zoneDescription (UT = zone time + ZD), a whole
// number where the zone is one; a day's "lunars" the lunars by day (time,
// name, distance, rateMinutesPerHour, secondsPerTenthMinute, moonAltitude,
// bodyAltitude).
nlohmann::ordered_json planJson(const PlanResult& result);

// A passage plan (plan --days) as JSON: {"days": [one planJson a day]}.
nlohmann::ordered_json passageJson(const std::vector<PlanResult>& days);

// The columns of plan --csv.
inline constexpr const char* planCsvHeader =
    "date,kind,name,status,ut,zoneTime,hc,zn,magnitude,distance,secondsPerTenthMinute";

// The plan (one day or a passage) as CSV rows for a spreadsheet, the header
// first: one row per event of each day (kind "event", name the event's
// JSON key, status as eventStatus, the UT and zone time when it occurs)
// and per listed body (kind "morning", "evening" or "instant", status
// "listed" or "outsideLimits" for the Sun and Moon, the list's time, Hc
// and Zn in decimal degrees, the magnitude) and per lunar by day (kind
// "lunar", status "good", its time, the body's altitude as hc, the
// distance in decimal degrees and the seconds of time 0.1' is worth; the
// last two columns are empty on the other rows).
std::vector<std::string> planCsv(const std::vector<PlanResult>& days);

// The title and subtitle of the sky plot of a list ("evening", "morning"
// or "instant").
struct SkyPlotWords {
  std::string title;
  std::string subtitle;
};
SkyPlotWords skyPlotWords(const PlanResult& result, const SkyList& list, const std::string& which,
                          const Notation& notation = {});

// A line cut at its last ", " (or space) before `columns`, carried on to
// further lines indented by `indent` spaces; widths in characters on the
// screen (UTF-8 counted by code point). A word longer than the line is
// left whole.
std::vector<std::string> wrappedLine(const std::string& line, std::size_t indent,
                                     std::size_t columns = planLineColumns);

}  // namespace meridex::report
