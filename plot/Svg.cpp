/*
 * Builds an SVG picture as plain text: shape calls append elements to body_ in call order, and
 * str() wraps that text, with any clip rectangles from defs_, in the header and root element. A
 * shape method has open() start an indented tag, then adds its own attributes and closes it.
 * Numbers pass through svgNumber, and attribute values and text content through xmlEscaped. Groups
 * share depth_, which sets the indentation and tells str() how many are still open. Later shapes
 * paint over earlier ones, so the order of calls matters.
 */
#include "plot/Svg.h"

#include <cmath>
#include <cstdio>

namespace meridex {

std::string svgNumber(double value) {
  // This must come before the clamp: fmin and fmax ignore a NaN operand, so NaN would otherwise
  // come out as the largest number.
  if (!std::isfinite(value)) return "0";
  // Beyond a billion pixels nothing is visible; keep the text short.
  constexpr double largest = 1e9;
  value = std::fmax(-largest, std::fmin(largest, value));
  char text[32];
  // Three decimals are always printed, so the zeros stripped below stop at the point and never eat
  // into the whole part: 100 gives "100.000", then "100.", then "100". The clamp keeps the text to
  // 15 characters at most, well within the buffer.
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative rounds to a signed zero: -0.0004 prints as "-0.000" and is stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8Length(std::string_view s) {
  // The cast matters where char is signed, as bytes from 0x80 up would compare as negative. The
  // caller must pass a non-empty view, since byte 0 is read at once.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(0);
  std::size_t n = 0;
  unsigned int code = 0;
  if (c < 0x80) return 1;
  // Leads 0xc0 and 0xc1 could only start overlong forms, so two-byte sequences need no later
  // check. For C2 B0 the code is (0x02 << 6) | 0x30 = 0xB0, the degree sign.
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
    code = c & 0x1f;
  } else if (c >= 0xe0 && c <= 0xef) {
    n = 3;
    code = c & 0x0f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    n = 4;
    code = c & 0x07;
  } else {
    return 0;
  }
  // Checked before the loop so that a sequence cut off at the end of the text is not read past.
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3f);
  }
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  if ((n == 3 && code < 0x800) || (n == 4 && code < 0x10000) || (code >= 0xd800 && code <= 0xdfff) ||
      code > 0x10ffff) {
    return 0;
  }
  return n;
}

}  // namespace

std::string xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t n = utf8Length(text);
    if (n == 0) {
      // A byte that is no UTF-8 becomes a question mark.
      out += '?';
      text.remove_prefix(1);
      continue;
    }
    if (n > 1) {
      out.append(text.substr(0, n));
      text.remove_prefix(n);
      continue;
    }
    const char ch = text[0];
    const unsigned char c = static_cast<unsigned char>(ch);
    text.remove_prefix(1);
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // Quotes are escaped because attribute() puts its values between double quotes.
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // XML 1.0 allows no control characters but tab, newline and
        // return; they are all left out, and DEL with them.
        if (c >= 0x20 && c != 0x7f) out += ch;
        break;
    }
  }
  return out;
}

namespace {

// The leading space lets the results be joined straight onto a tag name or onto each other. The
// name is written as given; only the value is escaped.
std::string attribute(std::string_view name, const std::string& value) {
  std::string s = " ";
  s += name;
  s += "=\"";
  s += xmlEscaped(value);
  s += '"';
  return s;
}

std::string strokeAttributes(const SvgStroke& stroke) {
  std::string s = attribute("stroke", stroke.colour) + attribute("stroke-width", svgNumber(stroke.width)) +
                  attribute("fill", stroke.fill);
  if (!stroke.dash.empty()) s += attribute("stroke-dasharray", stroke.dash);
  return s;
}

std::string extraAttributes(const SvgAttributes& attrs) {
  std::string s;
  for (const SvgAttribute& a : attrs) {
    // A name that is no XML name is left out rather than break the document.
    bool ok = !a.name.empty();
    for (const char c : a.name) {
      ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == ':');
    }
    // Testing ok first keeps name[0] from being read on an empty name. "data-hc" passes, while
    // "2x" and "-x" are dropped.
    if (ok && !(a.name[0] >= '0' && a.name[0] <= '9') && a.name[0] != '-') s += attribute(a.name, a.value);
  }
  return s;
}

}  // namespace

SvgDocument::SvgDocument(double width, double height) : width_(width), height_(height) {}

// Leaves the tag unclosed, so the caller must append "/>" or ">". At depth 0 the indent is two
// spaces, one level inside the root element.
void SvgDocument::open(std::string_view element, const SvgAttributes& attrs) {
  body_.append(static_cast<std::size_t>(depth_ + 1) * 2, ' ');
  body_ += '<';
  body_ += element;
  body_ += extraAttributes(attrs);
}

void SvgDocument::rect(double x, double y, double width, double height, const SvgStroke& stroke,
                       const SvgAttributes& attrs) {
  open("rect", attrs);
  body_ += attribute("x", svgNumber(x)) + attribute("y", svgNumber(y)) + attribute("width", svgNumber(width)) +
           attribute("height", svgNumber(height)) + strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::line(double x1, double y1, double x2, double y2, const SvgStroke& stroke,
                       const SvgAttributes& attrs) {
  open("line", attrs);
  body_ += attribute("x1", svgNumber(x1)) + attribute("y1", svgNumber(y1)) + attribute("x2", svgNumber(x2)) +
           attribute("y2", svgNumber(y2)) + strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::circle(double cx, double cy, double r, const SvgStroke& stroke, const SvgAttributes& attrs) {
  open("circle", attrs);
  body_ += attribute("cx", svgNumber(cx)) + attribute("cy", svgNumber(cy)) + attribute("r", svgNumber(r)) +
           strokeAttributes(stroke) + "/>\n";
}

// The rotation names cx and cy as its pivot; without them SVG would turn the ellipse about the
// origin and move its centre.
void SvgDocument::ellipse(double cx, double cy, double rx, double ry, double rotate, const SvgStroke& stroke,
                          const SvgAttributes& attrs) {
  open("ellipse", attrs);
  body_ += attribute("cx", svgNumber(cx)) + attribute("cy", svgNumber(cy)) + attribute("rx", svgNumber(rx)) +
           attribute("ry", svgNumber(ry)) +
           attribute("transform", "rotate(" + svgNumber(rotate) + " " + svgNumber(cx) + " " + svgNumber(cy) + ")") +
           strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::polygon(const std::vector<double>& xy, const SvgStroke& stroke, const SvgAttributes& attrs) {
  std::string points;
  // Takes whole pairs only: an odd last coordinate is ignored, and an empty list gives an empty
  // points attribute.
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (!points.empty()) points += ' ';
    points += svgNumber(xy[i]) + "," + svgNumber(xy[i + 1]);
  }
  open("polygon", attrs);
  body_ += attribute("points", points) + strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::polyline(const std::vector<double>& xy, const SvgStroke& stroke, const SvgAttributes& attrs) {
  std::string points;
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (!points.empty()) points += ' ';
    points += svgNumber(xy[i]) + "," + svgNumber(xy[i + 1]);
  }
  open("polyline", attrs);
  body_ += attribute("points", points) + strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::text(double x, double y, std::string_view content, const SvgFont& font,
                       const SvgAttributes& attrs) {
  // Indexed by the value of SvgAnchor, so the order must match the enumerators.
  static const char* const anchors[] = {"start", "middle", "end"};
  open("text", attrs);
  body_ += attribute("x", svgNumber(x)) + attribute("y", svgNumber(y)) +
           attribute("font-size", svgNumber(font.size)) +
           attribute("text-anchor", anchors[static_cast<int>(font.anchor)]) + attribute("fill", font.colour);
  if (font.bold) body_ += attribute("font-weight", "bold");
  if (font.rotate != 0) {
    body_ += attribute("transform",
                       "rotate(" + svgNumber(font.rotate) + " " + svgNumber(x) + " " + svgNumber(y) + ")");
  }
  body_ += '>';
  body_ += xmlEscaped(content);
  body_ += "</text>\n";
}

void SvgDocument::beginGroup(const SvgAttributes& attrs) {
  open("g", attrs);
  body_ += ">\n";
  // Raised after the tag is written, and lowered in endGroup before its tag, so both stand at the
  // same indent.
  ++depth_;
}

void SvgDocument::beginClippedGroup(double x, double y, double width, double height, const SvgAttributes& attrs) {
  // The counter is never reset, so each clip in the document has its own id, starting with
  // "clip1".
  const std::string id = "clip" + std::to_string(++clips_);
  defs_ += "    <clipPath id=\"" + id + "\"><rect" + attribute("x", svgNumber(x)) + attribute("y", svgNumber(y)) +
           attribute("width", svgNumber(width)) + attribute("height", svgNumber(height)) + "/></clipPath>\n";
  SvgAttributes all = attrs;
  all.push_back({"clip-path", "url(#" + id + ")"});
  beginGroup(all);
}

void SvgDocument::endGroup() {
  // A surplus call is ignored; otherwise it would write a closing tag with no group to match.
  if (depth_ == 0) return;
  --depth_;
  body_.append(static_cast<std::size_t>(depth_ + 1) * 2, ' ');
  body_ += "</g>\n";
}

std::string SvgDocument::str() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\"" + attribute("width", svgNumber(width_)) +
         attribute("height", svgNumber(height_)) +
         attribute("viewBox", "0 0 " + svgNumber(width_) + " " + svgNumber(height_)) +
         " font-family=\"sans-serif\">\n";
  if (!defs_.empty()) out += "  <defs>\n" + defs_ + "  </defs>\n";
  out += body_;
  // Closes the innermost group first, at the indents endGroup would use: 4 then 2 spaces for depth
  // 2. Only the copy is completed, so shapes can still be added to the open groups afterwards.
  for (int d = depth_; d > 0; --d) {
    out.append(static_cast<std::size_t>(d) * 2, ' ');
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace meridex
