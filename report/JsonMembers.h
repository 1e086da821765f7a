// The two writers of a result's JSON, that one definition of its members
// feeds: JsonTree builds the nlohmann tree of `--json`, JsonLine appends
// the very text of that tree's dump() to a string, for the one-line
// writer of `--file --json`, without building the tree. Each takes the
// same calls in the same order: open, object(key) ... close, member(key,
// value), null(key), warnings(list, notation). And the members of a
// reduction, once, for either writer (`meridex reduce`, `meridex sight`).
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/Warning.h"
#include "nav/sight/Reduction.h"
#include "nav/table/TableSetup.h"
#include "report/Notation.h"
#include "report/Warnings.h"

namespace meridex::report {


inline constexpr double exactIntegers = 9007199254740992.0;  // 2^53

// Writes JSON text as nlohmann::json's dump() without indent writes it, for
// the values a reduction gives: numbers by the library's own shortest
// round-trip digits, a value that is not finite as null.
class JsonLine {
 public:
  explicit JsonLine(std::string& out) : out_(out) {}

  void open() {
    out_ += '{';
    first_ = true;
  }
  void close() {
    out_ += '}';
    first_ = false;
  }
  // The key of the next member, and the member's object opened.
  void object(std::string_view key) {
    name(key);
    open();
  }
  void member(std::string_view key, double value) {
    name(key);
    number(value);
  }
  void member(std::string_view key, long long value) {
    name(key);
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, written.ptr);
  }
  void member(std::string_view key, int value) { member(key, static_cast<long long>(value)); }
  void member(std::string_view key, bool value) {
    name(key);
    out_ += value ? "true" : "false";
  }
  void member(std::string_view key, std::string_view value) {
    name(key);
    string(value);
  }
  void member(std::string_view key, const char* value) { member(key, std::string_view(value)); }
  void member(std::string_view key, const std::string& value) { member(key, std::string_view(value)); }
  void null(std::string_view key) {
    name(key);
    out_ += "null";
  }
  // "warnings": [{"code": ..., "message": ...}, ...]
  void warnings(const Warnings& list, const Notation& notation) {
    name("warnings");
    out_ += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out_ += ',';
      open();
      member("code", warningCodeName(list[i].code));
      member("message", warningMessage(list[i], notation));
      close();
    }
    out_ += ']';
  }

 private:
  // The keys are the writer's own names, which need no escape.
  void name(std::string_view key) {
    out_.append(first_ ? "\"" : ",\"");
    first_ = false;
    out_.append(key);
    out_.append("\":");
  }
  void number(double value) {
    if (!std::isfinite(value)) {
      out_ += "null";
      return;
    }
    char buffer[64];
    // + 0.0: a value of nothing is written 0, never -0 (as jsonText).
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value + 0.0);
    out_.append(buffer, end);
  }
  // A string as the library escapes it without ensure_ascii: the quote, the
  // backslash and the control characters escaped, every other byte as it
  // is (the reduction's names are short ASCII words).
  void string(std::string_view text) {
    const auto plain = [](char c) { return static_cast<unsigned char>(c) > 0x1F && c != '"' && c != '\\'; };
    if (std::all_of(text.begin(), text.end(), plain)) {
      out_ += '"';
      out_.append(text);
      out_ += '"';
      return;
    }
    out_ += '"';
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (byte <= 0x1F) {
            static constexpr char hex[] = "0123456789abcdef";
            out_ += "\\u00";
            out_ += hex[byte >> 4];
            out_ += hex[byte & 0xF];
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }

  std::string& out_;
  bool first_ = true;
};

// Builds the nlohmann tree with the members JsonLine writes: the same
// calls, the same order.
class JsonTree {
 public:
  explicit JsonTree(nlohmann::ordered_json& root) : root_(root) {}

  void open() { stack_.push_back(&root_); }
  void close() { stack_.pop_back(); }
  void object(std::string_view key) {
    nlohmann::ordered_json& child = (*stack_.back())[std::string(key)];
    child = nlohmann::ordered_json::object();
    stack_.push_back(&child);
  }
  template <typename Value>
  void member(std::string_view key, const Value& value) {
    if constexpr (std::is_floating_point_v<Value>) {
      (*stack_.back())[std::string(key)] = value + 0.0;  // never -0, as JsonLine
    } else {
      (*stack_.back())[std::string(key)] = value;
    }
  }
  void null(std::string_view key) { (*stack_.back())[std::string(key)] = nullptr; }
  void warnings(const Warnings& list, const Notation& notation) {
    (*stack_.back())["warnings"] = warningsJson(list, notation);
  }

 private:
  nlohmann::ordered_json& root_;
  std::vector<nlohmann::ordered_json*> stack_;
};

// A whole value as an integer (6, not 6.0), any other as a double.
template <typename Writer>
void wholeOrDouble(Writer& json, std::string_view key, double value) {
  if (value == std::floor(value) && std::fabs(value) < exactIntegers) {
    json.member(key, static_cast<long long>(value));
  } else {
    json.member(key, value);
  }
}

// The table setup and the sight as entered, for writeReductionMembers.
template <typename Writer>
void writeSettingsAndSight(Writer& json, const Reduction& reduction, const TableSetup& setup) {
  const TableSettings& settings = setup.table;
  const Sight& s = reduction.sight;
  json.object("settings");
  json.member("angleIncrementMinutes", setup.angleIncrementMinutes);
  wholeOrDouble(json, "significantPlaces", settings.significantPlaces);
  wholeOrDouble(json, "maxDecimalPlaces", settings.maxDecimalPlaces);
  json.member("interpolateR", setup.interpolate.r);
  json.member("interpolateHc", setup.interpolate.hc);
  json.close();
  json.object("sight");
  json.member("lat", s.lat);
  json.member("latName", s.latName);
  json.member("dec", s.dec);
  json.member("decName", s.decName);
  json.member("localHourAngle", s.localHourAngle);
  json.member("t", s.t);
  json.member("tName", s.tName);
  if (reduction.kind == SightKind::intercept) {
    json.member("ho", s.ho);
    json.member("greenwichHourAngle", s.greenwichHourAngle);
    json.member("lon", s.lon);
    json.member("lonName", s.lonName);
  }
  json.close();
}

// The work form's values, for writeReductionMembers.
template <typename Writer>
void writeSolution(Writer& json, const AgetonSolution& a) {
  json.object("solution");
  json.member("aT", a.aT);
  json.member("aDec", a.aDec);
  json.member("bDec", a.bDec);
  json.member("aR", a.aR);
  json.member("r", a.r);
  json.member("bR", a.bR);
  json.member("aK", a.aK);
  json.member("k", a.k);
  json.member("kName", a.kName);
  json.member("kl", a.kl);
  json.member("klQuadrant", a.klQuadrant);
  json.member("bKL", a.bKL);
  json.member("aHc", a.aHc);
  json.member("hc", a.hc);
  json.member("hcBelow", a.hcBelow);
  json.member("bHc", a.bHc);
  json.member("aZ", a.aZ);
  json.member("zTable", a.zTable);
  json.member("z", a.z);
  json.member("zn", a.zn);
  json.close();
}

// The line of position of a sight by intercept, for writeReductionMembers.
template <typename Writer>
void writeLineOfPosition(Writer& json, const LineOfPosition& lop) {
  json.object("lineOfPosition");
  json.member("intercept", lop.intercept);
  json.member("interceptMiles", lop.intercept * 60);
  json.member("toward", lop.toward);
  json.member("direction", lop.toward ? "Toward" : "Away");
  json.member("backAzimuth", lop.backAzimuth);
  json.member("dLat", lop.dLat);
  json.member("dDep", lop.dDep);
  json.member("dLon", lop.dLon);
  json.member("epLatitude", lop.epLatitude);
  json.member("epLatName", lop.epLatName);
  json.member("epLongitude", lop.epLongitude);
  json.member("epLonName", lop.epLonName);
  json.member("gpDeclination", lop.gpDeclination);
  json.member("gpLongitude", lop.gpLongitude);
  json.member("altitudeAtEp", lop.altitudeAtEp);
  json.member("lopError", lop.lopError);
  json.member("lopErrorMiles", lop.lopError * 60);
  json.close();
}

// The members of a reduction, once, for either writer, without its
// warnings: the object is opened by the caller and left open, for
// `meridex reduce` to end with its warnings and `meridex sight` to add its
// own members first.
template <typename Writer>
void writeReductionMembers(Writer& json, const Reduction& reduction, const TableSetup& setup) {
  json.member("command", static_cast<int>(reduction.kind));
  writeSettingsAndSight(json, reduction, setup);
  writeSolution(json, reduction.solution);
  if (reduction.kind == SightKind::intercept) writeLineOfPosition(json, reduction.lineOfPosition);
  const Verification& v = reduction.check;
  json.object("verification");
  json.member("hc", v.hc);
  json.member("z", v.z);
  json.member("zn", v.zn);
  json.close();
}

}  // namespace meridex::report
