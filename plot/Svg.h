// A small writer of SVG documents: lines, circles, ellipses, polygons and
// text in groups, in user units (pixels, y down). Every number is written
// as a finite decimal and every text escaped, so the document is well-formed
// XML whatever it is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meridex {

// How a shape is drawn. An empty dash draws a solid stroke.
struct SvgStroke {
  std::string colour = "black";
  double width = 1;
  std::string dash;           // e.g. "6 4"
  std::string fill = "none";
};

enum class SvgAnchor { start, middle, end };

struct SvgFont {
  double size = 12;
  SvgAnchor anchor = SvgAnchor::start;
  std::string colour = "black";
  bool bold = false;
  double rotate = 0;  // degrees clockwise about the text's point
};

// One attribute written as name="value", for the classes and data-* values
// that mark what a shape stands for.
struct SvgAttribute {
  std::string name;
  std::string value;
};
using SvgAttributes = std::vector<SvgAttribute>;

class SvgDocument {
 public:
  SvgDocument(double width, double height);

  void rect(double x, double y, double width, double height, const SvgStroke& stroke, const SvgAttributes& attrs = {});
  void line(double x1, double y1, double x2, double y2, const SvgStroke& stroke, const SvgAttributes& attrs = {});
  void circle(double cx, double cy, double r, const SvgStroke& stroke, const SvgAttributes& attrs = {});
  // An ellipse whose rx axis is turned `rotate` degrees clockwise from the x axis.
  void ellipse(double cx, double cy, double rx, double ry, double rotate, const SvgStroke& stroke,
               const SvgAttributes& attrs = {});
  void polygon(const std::vector<double>& xy, const SvgStroke& stroke, const SvgAttributes& attrs = {});
  // An open line through the points x0, y0, x1, y1, ...
  void polyline(const std::vector<double>& xy, const SvgStroke& stroke, const SvgAttributes& attrs = {});
  void text(double x, double y, std::string_view content, const SvgFont& font, const SvgAttributes& attrs = {});

  // A group; shapes added until endGroup belong to it. A clip names a
  // rectangle the group's shapes are cut to.
  void beginGroup(const SvgAttributes& attrs = {});
  void beginClippedGroup(double x, double y, double width, double height, const SvgAttributes& attrs = {});
  void endGroup();

  // The whole document; groups still open are closed.
  std::string str() const;

 private:
  void open(std::string_view element, const SvgAttributes& attrs);
  std::string body_;
  std::string defs_;
  double width_;
  double height_;
  int depth_ = 0;
  int clips_ = 0;
};

// A number as SVG takes it: at most three decimals, no trailing zeros, and
// 0 for a value that is no finite number.
std::string svgNumber(double value);

// Text made safe for XML character data and attribute values: the five
// special characters as entities, control characters left out, and each
// byte that is not part of well-formed UTF-8 a question mark.
std::string xmlEscaped(std::string_view text);

}  // namespace meridex
