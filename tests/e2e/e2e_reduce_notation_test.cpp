// `meridex reduce`, `sight`, `table` and `accuracy` as processes under a locale with
// UTF-8 and one without: the work form in the navigator's notation of the
// locale, the degree sign and the arrows in UTF-8, or the ASCII blank and
// > < where the locale cannot show them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProcessRun.h"

namespace meridex::testing {
namespace {

class ReduceNotationProcess : public ProcessTest {
 protected:
  // What the program printed on standard output under LC_ALL=locale.
  std::string runUnder(const std::string& locale, const std::string& arguments) {
    const std::string command = "LC_ALL=" + locale + " " + quote(binary_) + " " + arguments + " > " +
                                quote((dir_ / "out").string()) + " 2> " + quote((dir_ / "err").string());
    EXPECT_EQ(std::system(command.c_str()), 0) << read(dir_ / "err");
    return read(dir_ / "out");
  }
};

// The README's first sight by intercept.
const std::string reduceArguments =
    "reduce --lat '30 33 N' --dec '15 22 N' --ho '50 00' --gha '110 11' --lon '150 44 W'";

TEST_F(ReduceNotationProcess, WorkFormInUtf8) {
  EXPECT_EQ(runUnder("C.UTF-8", reduceArguments),
            "Lat =  30\u00b033.0'N        Lon =-150\u00b044.0'W\n"
            "Dec =  15\u00b022.0'N        Ho  =  50\u00b000.0'\n"
            "GHA = 110\u00b011.0'W        LHA = 319\u00b027.0'W        t  = N  40\u00b033.0'E\n"
            "\n"
            " A(Dec)= 57676.0\n"
            "-B(R)  = 10838.0  Interpolation OFF\n"
            "       -----------\n"
            " A(K)  = 46838.0      \u2192    K  =  19\u00b053.0'N\n"
            "                         +-Lat=  30\u00b033.0'N\n"
            "                              -------------\n"
            " B(K~L)=   757.0      \u2190    K~L=  10\u00b040.0'\n"
            "+B(R)  = 10838.0\n"
            "       -----------\n"
            " A(Hc) = 11595.0      \u2192    Hc =+ 49\u00b058.0'\n"
            "\n"
            " A(t)  = 18701.0\n"
            "+B(Dec)=  1581.0\n"
            "       -----------\n"
            " A(R)  = 20282.0\n"
            "-B(Hc) = 19163.0  Interpolation OFF\n"
            "       -----------\n"
            " A(Z)  =  1119.0      \u2192    Z = N 103.0\u00b0 E,  Zn = 103.0\u00b0 T\n"
            "Intercept =  -2.0 NM Toward, Ho>Hc, Plot LOP from DR Lat and DR Lon\n"
            "LOP EP: Lat =  30\u00b032.6' N,  Lon =-150\u00b041.7' W,  LOP to body error =  0.0 NM\n");
}

TEST_F(ReduceNotationProcess, WorkFormInAsciiWhereTheLocaleHasNoUtf8) {
  EXPECT_EQ(runUnder("C", reduceArguments),
            "Lat =  30 33.0'N        Lon =-150 44.0'W\n"
            "Dec =  15 22.0'N        Ho  =  50 00.0'\n"
            "GHA = 110 11.0'W        LHA = 319 27.0'W        t  = N  40 33.0'E\n"
            "\n"
            " A(Dec)= 57676.0\n"
            "-B(R)  = 10838.0  Interpolation OFF\n"
            "       -----------\n"
            " A(K)  = 46838.0      >    K  =  19 53.0'N\n"
            "                         +-Lat=  30 33.0'N\n"
            "                              -------------\n"
            " B(K~L)=   757.0      <    K~L=  10 40.0'\n"
            "+B(R)  = 10838.0\n"
            "       -----------\n"
            " A(Hc) = 11595.0      >    Hc =+ 49 58.0'\n"
            "\n"
            " A(t)  = 18701.0\n"
            "+B(Dec)=  1581.0\n"
            "       -----------\n"
            " A(R)  = 20282.0\n"
            "-B(Hc) = 19163.0  Interpolation OFF\n"
            "       -----------\n"
            " A(Z)  =  1119.0      >    Z = N 103.0  E,  Zn = 103.0  T\n"
            "Intercept =  -2.0 NM Toward, Ho>Hc, Plot LOP from DR Lat and DR Lon\n"
            "LOP EP: Lat =  30 32.6' N,  Lon =-150 41.7' W,  LOP to body error =  0.0 NM\n");
}

// The sight's text holds the same form: every byte of it ASCII without
// UTF-8, and the form in UTF-8 with it.
TEST_F(ReduceNotationProcess, SightTextFollowsTheLocale) {
  const std::string sight =
      "sight --body Sun --hs '35 20.9' --ie 2.4 --height 2.5 --time 2026-12-24T15:32:10Z "
      "--lat '30 33 N' --lon '60 44 W'";
  const std::string ascii = runUnder("C", sight);
  for (const unsigned char c : ascii) ASSERT_LT(c, 0x80) << ascii;
  EXPECT_NE(ascii.find("Lat =  30 33.0'N        Lon =- 60 44.0'W\n"), std::string::npos) << ascii;
  const std::string utf8 = runUnder("C.UTF-8", sight);
  EXPECT_NE(utf8.find("Hs                  35\u00b020.9\u2032\n"), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("Lat =  30\u00b033.0'N        Lon =- 60\u00b044.0'W\n"), std::string::npos) << utf8;
}

// The table's pages and the accuracy study's report: their degree signs
// and arrows in ASCII where the locale has no UTF-8, as the work form's.
TEST_F(ReduceNotationProcess, TableAndAccuracyFollowTheLocale) {
  const std::string ascii = runUnder("C", "table --degree 30");
  for (const unsigned char c : ascii) ASSERT_LT(c, 0x80) << ascii;
  EXPECT_EQ(ascii.substr(0, ascii.find('\n', ascii.find('\n') + 1) + 1),
            "            HO-211, AGETON TABLE, THIRD EDITION\n"
            "   v  <        30  00'       <         30  30'\n");
  const std::string utf8 = runUnder("C.UTF-8", "table --degree 30");
  EXPECT_NE(utf8.find("   \u2193  \u2190        30\u00b0 00'       \u2190         30\u00b0 30'\n"), std::string::npos)
      << utf8;
  // Between the heading and the foot, the pages are the same either way.
  const auto rows = [](const std::string& page) {
    const std::size_t first = page.find("   '  |");
    return page.substr(first, page.rfind("   '  |") - first);
  };
  EXPECT_EQ(rows(ascii), rows(utf8));
  EXPECT_NE(ascii.find("              149  30'       >        149  00'       >  ^\n"), std::string::npos) << ascii;

  const std::string study = runUnder("C", "accuracy --sights 200");
  for (const unsigned char c : study) ASSERT_LT(c, 0x80) << study;
  EXPECT_NE(study.find("kept at true altitudes 5 to 80 (the published sampling)\n"), std::string::npos) << study;
  EXPECT_NE(runUnder("C.UTF-8", "accuracy --sights 200").find("altitudes 5\u00b0 to 80\u00b0"), std::string::npos);
}

}  // namespace
}  // namespace meridex::testing
