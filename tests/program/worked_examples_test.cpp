// The four worked problems of H.O. 211, third edition: the examples menu,
// the values it loads, and each problem worked by command 1 with Enter at
// every prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/commands/ObservationEntry.h"
#include "program/commands/WorkedExamples.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"

namespace meridex::testing {
namespace {

std::vector<std::string> examplesMenu(const std::string& promptRow) {
  return {
      " EXAMPLES FROM HO-211, 3rd EDITION",
      "",
      " 1 = PROBLEM 1",
      " 2 = PROBLEM 2",
      " 3 = PROBLEM 3",
      " 4 = PROBLEM 4",
      "",
      promptRow,
  };
}

void expectSame(const SignedAngle& got, const SignedAngle& want, const std::string& what) {
  EXPECT_EQ(got.degrees, want.degrees) << what;
  EXPECT_EQ(got.minutes, want.minutes) << what;
  EXPECT_EQ(got.name, want.name) << what;
}

// The state holds problem `problem` in the five fields command 1 asks for.
void expectLoaded(const ProgramState& st, int problem, const std::string& context) {
  const WorkedProblem& p = workedProblems()[static_cast<std::size_t>(problem - 1)];
  const std::string what = context + ", problem " + std::to_string(problem);
  expectSame(st.latitude, p.latitude, what + " latitude");
  expectSame(st.declination, p.declination, what + " declination");
  expectSame(st.longitude, p.longitude, what + " longitude");
  EXPECT_EQ(st.gha.degrees, p.gha.degrees) << what << " GHA";
  EXPECT_EQ(st.gha.minutes, p.gha.minutes) << what << " GHA";
  expectSame(st.observedAltitude, p.observedAltitude, what + " Ho");
}

TEST(WorkedProblems, HoldThePublishedValues) {
  const auto& p = workedProblems();
  // Minutes with a decimal are the double nearest their single-precision
  // value: 37.7 is 37.70000076293945, 10.5 is exact.
  EXPECT_EQ(p[0].longitude.minutes, 37.70000076293945);
  EXPECT_EQ(p[0].latitude.minutes, 10.5);
  EXPECT_EQ(p[0].gha.minutes, static_cast<double>(3.9f));
  EXPECT_EQ(p[1].declination.minutes, static_cast<double>(42.9f));
  EXPECT_EQ(p[1].observedAltitude.minutes, static_cast<double>(36.3f));
  EXPECT_EQ(p[2].gha.minutes, static_cast<double>(19.6f));
  EXPECT_EQ(p[3].declination.minutes, static_cast<double>(56.3f));

  struct Case {
    int problem;
    double latDeg;
    const char* latName;
    double decDeg;
    const char* decName;
    double lonDeg, lonMin;
    const char* lonName;
    double ghaDeg, hoDeg;
  };
  const Case cases[] = {
      {1, 42, "S", 23, "S", 68, static_cast<double>(37.7f), "W", 7, 35},
      {2, 40, "N", 38, "N", 68, 30, "W", 323, 14},
      {3, 20, "N", 23, "S", 163, 33, "W", 147, 43},
      {4, 46, "N", 14, "N", 51, 35, "E", 4, 34},
  };
  for (const Case& c : cases) {
    const WorkedProblem& w = p[static_cast<std::size_t>(c.problem - 1)];
    const std::string name = "problem " + std::to_string(c.problem);
    EXPECT_EQ(w.latitude.degrees, c.latDeg) << name;
    EXPECT_EQ(w.latitude.name, c.latName) << name;
    EXPECT_EQ(w.declination.degrees, c.decDeg) << name;
    EXPECT_EQ(w.declination.name, c.decName) << name;
    EXPECT_EQ(w.longitude.degrees, c.lonDeg) << name;
    EXPECT_EQ(w.longitude.minutes, c.lonMin) << name;
    EXPECT_EQ(w.longitude.name, c.lonName) << name;
    EXPECT_EQ(w.gha.degrees, c.ghaDeg) << name;
    EXPECT_EQ(w.observedAltitude.degrees, c.hoDeg) << name;
    EXPECT_EQ(w.observedAltitude.name, "+") << name;
  }
}

TEST(ExamplesMenu, ShowsTheFourProblemsWithItsOwnPrompt) {
  Session s;
  EXPECT_FALSE(s.runCommand(loadWorkedExample));
  // "ENTER CHOICE" has no blank of its own: one blank before the bracket.
  EXPECT_EQ(s.text(), expectedScreen(examplesMenu("ENTER CHOICE [ 1 ] ?")));
}

TEST(ExamplesMenu, AChoiceLoadsTheNearestProblemHalvesToEven) {
  struct Case {
    const char* typed;
    int problem;
  };
  const Case cases[] = {{"1", 1}, {"2.5", 2}, {"3.5", 4}, {"1.4", 1}, {"4", 4}, {"3", 3}};
  for (const Case& c : cases) {
    Session s;
    const SignedAngle meridianAngle = s.state.meridianAngle;
    const AngleDM lha = s.state.lha;
    s.terminal.typeLine(c.typed);
    ASSERT_TRUE(s.runCommand(loadWorkedExample)) << c.typed;
    expectLoaded(s.state, c.problem, std::string("choice ") + c.typed);
    EXPECT_EQ(s.state.examplesChoice, std::stod(c.typed)) << c.typed;
    // The meridian angle and the LHA are not the problems' to change.
    expectSame(s.state.meridianAngle, meridianAngle, std::string("choice ") + c.typed + " T");
    EXPECT_EQ(s.state.lha.degrees, lha.degrees) << c.typed;
    EXPECT_EQ(s.state.lha.minutes, lha.minutes) << c.typed;
    // It returns on a cleared screen.
    EXPECT_EQ(s.text(), expectedScreen({})) << c.typed;
  }
}

TEST(ExamplesMenu, AChoiceOutsideOneToFourShowsTheMenuAgain) {
  struct Case {
    const char* typed;
    const char* promptRow;  // the refused choice is the next default
  };
  const Case cases[] = {
      {"4.2", "ENTER CHOICE [ 4.2 ] ?"},
      {"0.9", "ENTER CHOICE [ .9 ] ?"},
      {"0", "ENTER CHOICE [ 0 ] ?"},
      {"-2", "ENTER CHOICE [-2 ] ?"},
  };
  for (const Case& c : cases) {
    Session s;
    const ProgramState before = s.state;
    s.terminal.typeLine(c.typed);
    EXPECT_FALSE(s.runCommand(loadWorkedExample)) << c.typed;
    EXPECT_EQ(s.text(), expectedScreen(examplesMenu(c.promptRow))) << c.typed;
    expectSame(s.state.latitude, before.latitude, c.typed);
    expectSame(s.state.longitude, before.longitude, c.typed);
  }
}

TEST(ExamplesMenu, CommandOneThenOffersTheProblemAsItsDefaults) {
  Session s;
  s.terminal.typeLine("1");
  ASSERT_TRUE(s.runCommand(loadWorkedExample));
  for (int i = 0; i < 13; ++i) s.terminal.typeLine("");
  EXPECT_FALSE(s.runCommand(lopSightReduction));
  EXPECT_EQ(s.row(2), "ENTER DR LATITUDE (DEG)  [ 42 ] ?");
  EXPECT_EQ(s.row(3), "ENTER DR LATITUDE (MIN)  [ 10.5 ] ?");
  EXPECT_EQ(s.row(4), "ENTER DR LATITUDE SIGN (N/S)  [ S ] ?");
  EXPECT_EQ(s.row(15), "ENTER GHA (DEG)  [ 7 ] ?");
  EXPECT_EQ(s.row(16), "ENTER GHA (MIN)  [ 3.9 ] ?");
  EXPECT_EQ(s.row(18), "ENTER DR LONGITUDE (DEG)  [ 68 ] ?");
  // Shown rounded to five decimals, so the single-precision tail never shows.
  EXPECT_EQ(s.row(19), "ENTER DR LONGITUDE (MIN)  [ 37.7 ] ?");
  EXPECT_EQ(s.row(20), "ENTER DR LONGITUDE SIGN (W/E)  [ W ] ?");
  EXPECT_EQ(s.state.longitude.minutes, 37.7);
}

// Each problem loaded through the examples menu and worked by command 1
// with Enter at every prompt, both interpolations off. The expected values
// are the results of the published table's four worked problems; the rows
// are those of the 25-row screen of command 1 (echo on rows 1 to 3, the
// form on rows 5 to 22, the intercept on row 23).
TEST(WorkedProblemsByCommandOne, GiveThePublishedResults) {
  struct Case {
    int problem;
    const char* ghaRow;   // row 3: GHA, LHA and t
    const char* bRRow;    // row 6: B(R)
    const char* kText;    // row 8 from "K  ="
    const char* klRow;    // row 11 from "K~L=", or whole when B(K~L) is known
    const char* aHcRow;   // row 14: A(Hc) and Hc
    const char* aRRow;    // row 19: A(R)
    const char* aZRow;    // row 22: A(Z), Z and Zn
    const char* intercept;  // row 23
  };
  const Case cases[] = {
      // A K~L of a few minutes, an A(Z) of exactly 0 (Z taken as 90) and a
      // south latitude with t east (Zn = 180 - Z).
      {1, "GHA =   7°03.9'W        LHA = 298°26.2'W        t  = N  61°33.8'E",
       "-B(R)  = 23052.0  Interpolation OFF", "K  =  41°52.5'S",
       " B(K~L)=     0.6      ←    K~L=   0°18.0'", " A(Hc) = 23052.6      →    Hc =+ 36°01.5'",
       " A(R)  =  9218.0", " A(Z)  =     0.0      →    Z = S  90.0° E,  Zn =  90.0° T",
       "Intercept =   4.5 NM Away, Ho<Hc, Plot LOP from DR Lat and DR Lon"},
      // t above 90: K from the bottom of the table. The published Z and Zn
      // are 51.0; the console's template rounds the 16-digit text
      // 51.05000000000000 half up, so the screen shows 51.1.
      {2, "GHA = 323°13.0'W        LHA = 254°43.0'W        t  = N 105°17.0'E",
       "-B(R)  = 18146.0  Interpolation OFF", "K  = 108°13.0'N", "K~L=  67°30.0'",
       " A(Hc) = 59862.0      →    Hc =+ 14°35.5'", " A(R)  = 12341.0",
       " A(Z)  = 10917.0      →    Z = N  51.1° E,  Zn =  51.1° T",
       "Intercept =  -0.8 NM Toward, Ho>Hc, Plot LOP from DR Lat and DR Lon"},
      {3, "GHA = 147°19.6'W        LHA = 343°46.6'W        t  = N  16°13.4'E",
       "-B(R)  =  1477.0  Interpolation OFF", "K  =  24°13.5'S", "K~L=  44°23.5'",
       " A(Hc) = 16072.0      →    Hc =+ 43°41.0'", " A(R)  = 59092.0",
       " A(Z)  = 45016.0      →    Z = N 159.2° E,  Zn = 159.2° T",
       "Intercept =   5.0 NM Away, Ho<Hc, Plot LOP from DR Lat and DR Lon"},
      // East longitude, t west: Zn = 360 - Z.
      {4, "GHA =   4°25.9'W        LHA =  56°00.9'W        t  = N  56°00.9'W",
       "-B(R)  = 22298.0  Interpolation OFF", "K  =  25°31.5'N", "K~L=  20°49.5'",
       " A(Hc) = 25232.0      →    Hc =+ 34°00.5'", " A(R)  =  9628.0",
       " A(Z)  =  1481.0      →    Z = N 104.9° W,  Zn = 255.1° T",
       "Intercept =  -3.0 NM Toward, Ho>Hc, Plot LOP from DR Lat and DR Lon"},
  };
  for (const Case& c : cases) {
    Session s;
    s.terminal.typeLine(std::to_string(c.problem));
    ASSERT_TRUE(s.runCommand(loadWorkedExample)) << c.problem;
    for (int i = 0; i < 14; ++i) s.terminal.typeLine("");
    s.terminal.type("y");
    ASSERT_TRUE(s.runCommand(lopSightReduction)) << c.problem;
    const std::string name = "problem " + std::to_string(c.problem);
    EXPECT_EQ(s.row(3), c.ghaRow) << name;
    EXPECT_EQ(s.row(6), c.bRRow) << name;
    const std::string kRow = s.row(8);
    EXPECT_EQ(kRow.substr(kRow.find("K  =")), c.kText) << name << ": " << kRow;
    const std::string klRow = s.row(11);
    if (c.klRow[0] == ' ')
      EXPECT_EQ(klRow, c.klRow) << name;
    else
      EXPECT_EQ(klRow.substr(klRow.find("K~L=")), c.klRow) << name << ": " << klRow;
    EXPECT_EQ(s.row(14), c.aHcRow) << name;
    EXPECT_EQ(s.row(19), c.aRRow) << name;
    EXPECT_EQ(s.row(22), c.aZRow) << name;
    EXPECT_EQ(s.row(23), c.intercept) << name;
    EXPECT_EQ(s.row(25), "  PRESS 'Y' TO CONTINUE") << name;
  }
}

}  // namespace
}  // namespace meridex::testing
