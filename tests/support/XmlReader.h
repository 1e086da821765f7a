// A small reader of the XML the program writes, for the tests: the
// declaration, elements with quoted attributes, character data and the five
// entities, and nothing else.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace meridex::testing {

struct Element {
  int parent = -1;  // the index of the element it stands in, -1 for the root
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;
};

// A reader of the XML meridex writes (SVG pictures, GPX): the declaration,
// elements with quoted attributes, character data and the five entities.
// It fails (non-empty `error`) at anything else, at a tag that closes what
// is not open and at an unclosed element.
struct XmlReader {
  std::string root = "svg";  // the name the root element must have
  std::string error;
  std::vector<Element> elements;

  static bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
  }
  std::string decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '<') error = "< in text";
      if (s[i] != '&') {
        out += s[i];
        continue;
      }
      const std::size_t end = s.find(';', i);
      if (end == std::string::npos) {
        error = "& without ;";
        return out;
      }
      const std::string name = s.substr(i + 1, end - i - 1);
      static const std::map<std::string, char> entities{
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      const auto it = entities.find(name);
      if (it == entities.end()) error = "unknown entity &" + name + ";";
      else out += it->second;
      i = end;
    }
    return out;
  }
  void read(const std::string& doc) {
    std::vector<std::size_t> open;
    std::size_t i = 0;
    if (doc.rfind("<?xml", 0) == 0) i = doc.find("?>") + 2;
    while (i < doc.size() && error.empty()) {
      if (doc[i] != '<') {
        const std::size_t next = doc.find('<', i);
        const std::string text = decode(doc.substr(i, next - i));
        if (!open.empty()) elements[open.back()].text += text;
        else if (text.find_first_not_of(" \n") != std::string::npos) error = "text outside the root";
        i = next;
        continue;
      }
      if (doc.compare(i, 2, "</") == 0) {
        const std::size_t end = doc.find('>', i);
        const std::string name = doc.substr(i + 2, end - i - 2);
        if (open.empty() || elements[open.back()].name != name) error = "</" + name + "> closes nothing open";
        else open.pop_back();
        i = end + 1;
        continue;
      }
      Element e;
      e.parent = open.empty() ? -1 : static_cast<int>(open.back());
      ++i;
      while (i < doc.size() && nameChar(doc[i])) e.name += doc[i++];
      if (e.name.empty()) error = "empty tag name";
      bool selfClosing = false;
      while (i < doc.size() && error.empty()) {
        while (doc[i] == ' ' || doc[i] == '\n') ++i;
        if (doc[i] == '>') {
          ++i;
          break;
        }
        if (doc.compare(i, 2, "/>") == 0) {
          selfClosing = true;
          i += 2;
          break;
        }
        std::string name;
        while (i < doc.size() && nameChar(doc[i])) name += doc[i++];
        if (name.empty() || doc.compare(i, 2, "=\"") != 0) {
          error = "bad attribute in <" + e.name + ">";
          break;
        }
        const std::size_t end = doc.find('"', i + 2);
        if (e.attrs.count(name) != 0) error = "attribute twice";
        e.attrs[name] = decode(doc.substr(i + 2, end - i - 2));
        i = end + 1;
      }
      elements.push_back(e);
      if (!selfClosing) open.push_back(elements.size() - 1);
    }
    if (error.empty() && !open.empty()) error = "<" + elements[open.back()].name + "> not closed";
    if (error.empty() && (elements.empty() || elements[0].name != root)) error = "no " + root + " root";
  }
};


}  // namespace meridex::testing
