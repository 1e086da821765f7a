// A locale whose decimal point is a comma, set for the whole process while
// the object lives (as a user's LC_ALL=de_DE.UTF-8 would set it), and "C"
// again afterwards. tools/setup generates de_DE.UTF-8.
#pragma once

#include <clocale>
#include <string>

namespace meridex::testing {

class CommaLocale {
 public:
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",") {
        name_ = name;
        return;
      }
    }
    std::setlocale(LC_ALL, "C");
  }
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Empty when no such locale is installed (the test is then skipped).
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

#define SKIP_WITHOUT_COMMA_LOCALE(locale)                                                          \
  if ((locale).name().empty()) GTEST_SKIP() << "no locale with a decimal comma (tools/setup makes de_DE.UTF-8)"

}  // namespace meridex::testing
