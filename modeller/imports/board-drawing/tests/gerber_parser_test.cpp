#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "modeller/imports/board-drawing/gerber_parser.hpp"
#include "modeller/imports/board-drawing/tests/test_paths.hpp"

namespace Gerber {
namespace gerber_parser_test {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Parsed {
  std::vector<Polygon> polygons;
  std::string output;  // what the parser wrote to the standard output
  std::string failure;
  Parser parser;
};

std::unique_ptr<Parsed> Parse(const std::string& text) {
  auto p = std::make_unique<Parsed>();
  testing::internal::CaptureStdout();
  p->polygons = p->parser.ParseLines(Lines(text));
  p->output = testing::internal::GetCapturedStdout();
  p->failure = p->parser.Failure();
  return p;
}

// Copper of the polygons as the drawing store counts it: outlines less holes (mm2).
double Copper(const std::vector<Polygon>& polygons) {
  double a = 0;
  for (const Polygon& p : polygons)
    for (std::size_t i = 0; i < p.size(); ++i) a += (i == 0 ? 1 : -1) * std::fabs(ClipperLib::Area(p[i]));
  return a * 1e-10;
}

double Gon18(double d) { return 9 * (d / 2) * (d / 2) * std::sin(20 * std::numbers::pi / 180); }

const std::string kHead = "%FSLAX24Y24*%\n%MOMM*%\n";

TEST(GerberParser, SplitsLinesIntoCommands) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> commands;
  };
  for (const Case& c :
       {Case{{"%FSLAX24Y24*MOMM*%"}, {"%FSLAX24Y24*%", "%MOMM*%"}},
        Case{{"X100Y200D01*X300D01*"}, {"X100Y200D01*", "X300D01*"}},
        Case{{"  G04 a comment*  \r", "*", "", "X1Y1D02"}, {"G04 a comment*"}},  // no final star: dropped
        Case{{"%AMBOX*", "21,1,$1,$2,0,0*", "1,0,0.5,0,0*%", "D10*"}, {"%AMBOX*21,1,$1,$2,0,0*1,0,0.5,0,0*%", "D10*"}},
        Case{{"%ADD10C,", "0.5*%"}, {"%ADD10C,0.5*%"}}}) {
    EXPECT_EQ(Parser::SplitCommands(c.lines), c.commands) << c.lines[0];
  }
}

TEST(GerberParser, FlashesLandInMillimetresByTheFormat) {
  // Two 1 x 2 mm pads 5 mm apart; trailing zeros omitted, X5 is 5 mm.
  for (const std::string& format : {"%FSLAX24Y24*%\nX50000Y0D03*\n", "%FSTAX24Y24*%\nX05Y0D03*\n"}) {
    const auto p = Parse("%MOMM*%\n%ADD10R,1.0X2.0*%\nD10*\nX0Y0D03*\n" + format + "M02*\n");
    ASSERT_EQ(p->polygons.size(), 2u) << format;
    EXPECT_NEAR(Copper(p->polygons), 4, 1e-9);
    EXPECT_EQ(p->failure, "");
    const auto& right = p->polygons[0][0][0].X > 100000 ? p->polygons[0] : p->polygons[1];
    for (const auto& q : right[0]) EXPECT_NEAR(std::fabs(q.X - 500000), 50000, 1) << format;
  }
}

TEST(GerberParser, ACoordinateWithADecimalPointIsReadAsWritten) {
  const auto p = Parse(kHead + "%ADD10R,1X1*%\nD10*\nX1.5Y-2.25D03*\n");
  ASSERT_EQ(p->polygons.size(), 1u);
  double x = 0, y = 0;
  for (const auto& q : p->polygons[0][0]) x += q.X * 1e-5 / 4, y += q.Y * 1e-5 / 4;
  EXPECT_NEAR(x, 1.5, 1e-9);  // the pad's centre, in millimetres
  EXPECT_NEAR(y, -2.25, 1e-9);
}

TEST(GerberParser, RefusesFilesWithoutOrWithABadFormat) {
  auto p = Parse("%MOMM*%\nX0Y0D03*\n");
  EXPECT_EQ(p->output, "Incorrect file format!\n");
  EXPECT_TRUE(p->polygons.empty());
  p = Parse("%FSLAX28Y24*%\n%ADD10C,1*%\nD10*\nX0Y0D03*\n");
  EXPECT_EQ(p->output, "exeption Q:Modifiers '%FSLAX28Y24*%' XY is out of bounds [0:7]");
  EXPECT_EQ(p->failure, "Modifiers '%FSLAX28Y24*%' XY is out of bounds [0:7]");
  EXPECT_TRUE(p->polygons.empty());
}

TEST(GerberParser, ReportsCommandsItDoesNotTake) {
  const auto p = Parse(kHead + "%ADD10C,0.1*%\nG54D10*\nX1000Y0I500J0D01*\nG10*\n");
  EXPECT_EQ(p->output, "\"Line ignored (5): 'X1000Y0I500J0D01*'\"\nErroror or deprecated G-code 10");
  const std::string longComment = "G04 " + std::string(1000, 'x') + "*";
  const auto q = Parse(kHead + "%TF.Part,Single*%\nD10X1*\n" + longComment + "\n");
  EXPECT_EQ(q->output, "\"Line ignored (4): 'D10X1*'\"\n");
  // A command longer than any fixed buffer is reported whole.
  const std::string longIgnored = "D10X" + std::string(1000, '1') + "*";
  EXPECT_EQ(Parse(kHead + longIgnored + "\n")->output, "\"Line ignored (3): '" + longIgnored + "'\"\n");
}

TEST(GerberParser, ArcsNeedAQuadrantModeAndASingleQuadrantArcAtMostAQuarterTurn) {
  // Regions drawn through arcs of radius 1 mm about the origin.
  const std::string region = "G36*\nX10000Y0D02*\n";
  const double quarter = 2.5 * std::sin(18 * std::numbers::pi / 180);  // five 18-degree slices
  struct Case {
    std::string body;
    double copper;
    std::string output;
  };
  for (const Case& c :
       {Case{"G75*\n" + region + "G03X10000Y0I-10000J0D01*\nG37*\n", Gon18(2), ""},
        Case{"G74*\n" + region + "G03X0Y10000I10000J0D01*\nX0Y0D01*\nG37*\n", quarter, ""},
        Case{"G74*\n" + region + "G03X-175Y9998I10000J0D01*\nX0Y0D01*\nG37*\n", 0,
             "Invalid arc in line 6.\nG03X-175Y9998I10000J0D01*"},
        Case{region + "G03X0Y10000I-10000J0D01*\nG37*\n", 0,
             "Found arc without preceding quadrant mode G74 or G75. (5)G03X0Y10000I-10000J0D01*"}}) {
    const auto p = Parse(kHead + c.body);
    EXPECT_NEAR(Copper(p->polygons), c.copper, 1e-3) << c.body;
    EXPECT_EQ(p->output, c.output) << c.body;
  }
  // After G03 the next arc needs no prefix; a straight move with D01 after G02 is a line.
  const auto p = Parse(kHead + "%ADD10C,0.1*%\nD10*\nG75*\nX10000Y0D02*\nG03X-10000Y0I-10000J0D01*\n"
                               "X10000Y0I10000J0D01*\nD02*\n");
  EXPECT_EQ(p->output, "");
  ASSERT_EQ(p->polygons.size(), 1u);
  EXPECT_EQ(p->polygons[0].size(), 2u);  // a ring: the stroked circle with its hole
}

TEST(GerberParser, PolarityStepsAndHolesMakeTheHandComputedCopper) {
  struct Case {
    std::string body;
    std::size_t polygons;
    double copper;
  };
  const std::string square2 = "G36*\nX-10000Y-10000D02*\nX10000D01*\nY10000D01*\nX-10000D01*\nY-10000D01*\nG37*\n";
  const std::string square1 = "G36*\nX-5000Y-5000D02*\nX5000D01*\nY5000D01*\nX-5000D01*\nY-5000D01*\nG37*\n";
  for (const Case& c : {Case{"%LPC*%\n" + square2, 0, 0},                             // all clear
                        Case{square2 + "%LPC*%\n" + square1, 1, 3},                     // clear hole
                        Case{"%LPC*%\n" + square1 + "%LPD*%\n" + square2, 1, 4},        // clear first
                        Case{"%ADD10C,1.0X0.5*%\nD10*\nX0Y0D03*\n", 1, Gon18(1) - Gon18(0.5)},
                        Case{"%ADD10C,1*%\n%SRX3Y2I5.0J5.0*%\nD10*\nX0Y0D03*\n%SR*%\n", 6, 6 * Gon18(1)},
                        Case{"%ADD10C,1*%\nD10*\nM02*\nX0Y0D03*\n", 1, Gon18(1)},       // M02 stops nothing
                        Case{"%ADD11R,0.5X0.5*%\nD11*\nX0Y0D02*\nX10000Y0D01*\nD02*\n", 1, 0.75}}) {
    const auto p = Parse(kHead + c.body);
    EXPECT_EQ(p->polygons.size(), c.polygons) << c.body;
    EXPECT_NEAR(Copper(p->polygons), c.copper, 1e-3) << c.body;
    for (const Polygon& polygon : p->polygons) {
      EXPECT_LT(ClipperLib::Area(polygon[0]), 0) << c.body;  // outlines as the frame's holes
      for (std::size_t i = 1; i < polygon.size(); ++i) EXPECT_GT(ClipperLib::Area(polygon[i]), 0) << c.body;
    }
  }
}

TEST(GerberParser, WritersDialectsReadAsTheirFormatsSay) {
  // Flat-to-flat 1 mm: the octagon's circumscribed diameter is 1.08239 times the parameter.
  const double octagon = 2 * (std::sqrt(2.0) - 1);
  const std::string octagonMacro = "%AMOC8*\n5,1,8,0,0,1.08239{}$1,22.5*%\n%ADD10OC8,1.0*%\nD10*\nX0Y0D03*\n";
  auto withProduct = [&](const std::string& sign) {
    std::string t = octagonMacro;
    return t.replace(t.find("{}"), 2, sign);
  };
  struct Case {
    std::string text;
    std::size_t polygons;
    double copper;
    double right;  // the rightmost point's x (mm)
  };
  for (const Case& c : {
           Case{kHead + withProduct("x"), 1, octagon, 0.5},
           Case{kHead + withProduct("X"), 1, octagon, 0.5},
           // Leading zeros omitted, absolute, two-digit sequence numbers: X5 is 0.0005 in.
           Case{"%FSLAN2X24Y24*%\n%MOIN*%\n%ADD10R,0.1X0.1*%\nN01D10*\nN02X10000Y5D03*\nN03*\nM02*\n", 1, 2.54 * 2.54,
                25.4 + 1.27},
           Case{"%FSLAN2D2X34Y34*%\n%MOMM*%\n%ADD10C,1*%\nD10*\nX50000Y0D03*\n", 1, Gon18(1), 5.5},
       }) {
    const auto p = Parse(c.text);
    EXPECT_EQ(p->failure, "") << c.text;
    ASSERT_EQ(p->polygons.size(), c.polygons) << c.text;
    EXPECT_NEAR(Copper(p->polygons), c.copper, 2e-3) << c.text;
    double right = -1e300;
    for (const auto& q : p->polygons[0][0]) right = std::max(right, q.X * 1e-5);
    EXPECT_NEAR(right, c.right, 2e-3) << c.text;
    EXPECT_EQ(p->output.find("Line ignored"), std::string::npos) << p->output;
  }
}

TEST(GerberParser, PadsWithClearReliefsEachMergeAsTheyWouldAlone) {
  // A pad and its clear relief written one after the other, polarity switching per pad, with a
  // clear pass that meets two pads and a dark pad joining two rings into one.
  std::string body = "%ADD10C,1*%\n%ADD11C,0.5*%\n%ADD12C,2*%\n";
  for (int i = 0; i < 40; ++i) {
    const std::string at = "X" + std::to_string((i % 10) * 20000) + "Y" + std::to_string((i / 10) * 20000);
    body += "%LPD*%\nD10*\n" + at + "D03*\n%LPC*%\nD11*\n" + at + "D03*\n";
  }
  const auto rings = Parse(kHead + body);
  ASSERT_EQ(rings->polygons.size(), 40u);
  EXPECT_NEAR(Copper(rings->polygons), 40 * (Gon18(1) - Gon18(0.5)), 1e-3);
  for (const Polygon& p : rings->polygons) EXPECT_EQ(p.size(), 2u);
  const auto joined = Parse(kHead + body + "%LPD*%\nD12*\nX10000Y0D03*\n%LPC*%\nD11*\nX10000Y0D03*\n");
  ASSERT_EQ(joined->polygons.size(), 39u);  // the first two rings and the disc between them are one
  std::size_t withThreeReliefs = 0;
  for (const Polygon& p : joined->polygons) withThreeReliefs += p.size() == 4;
  EXPECT_EQ(withThreeReliefs, 1u);
}

TEST(GerberParser, InchFilesTurnFlashesAndStepInInches) {
  const auto p = Parse("%FSLAX24Y24*%\n%MOIN*%\n%LMXX*%\n%LMN*%\n%LR90*%\n%ADD10R,0.1X0.2*%\n%SRX2Y1I1.0J0*%\nD10*\n"
                       "X0Y0D03*\n%SR*%\n");
  ASSERT_EQ(p->polygons.size(), 2u);
  double left[2] = {1e300, 1e300};
  for (int k = 0; k < 2; ++k) {
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const auto& q : p->polygons[k][0]) {
      xmin = std::min(xmin, q.X * 1e-5), xmax = std::max(xmax, q.X * 1e-5);
      ymin = std::min(ymin, q.Y * 1e-5), ymax = std::max(ymax, q.Y * 1e-5);
    }
    EXPECT_NEAR(xmax - xmin, 5.08, 1e-4);  // 0.2 in across after the turn
    EXPECT_NEAR(ymax - ymin, 2.54, 1e-4);
    left[k] = xmin;
  }
  EXPECT_NEAR(std::fabs(left[1] - left[0]), 25.4, 1e-4);
  EXPECT_EQ(p->parser.State().mirroring, 0);
  EXPECT_EQ(Parse(kHead + "%LMXX*%\n")->parser.State().mirroring, -1);
}

TEST(GerberParser, StrokesWithOblongRectanglesAndValuesPastTheRangeEndTheParse) {
  struct Case {
    std::string body;
    std::string failure;
  };
  for (const Case& c :
       {Case{"%ADD11R,0.5X0.6*%\nD11*\nX0Y0D02*\nX10000Y0D01*\nD02*\n", " \"Aperture D11 (R(0.5 x 0.6)) not supported!\"\n"},
        Case{"D12*\nX0Y0D03*\n", "Aperture 12 not found!"},
        Case{"%LPX*%\n", "Polarity error!"},
        Case{"%ADD10C,1*%\nD10*\nX99999999999Y0D03*\n", "Value out of range!"},
        Case{"%ADD10C,1*%\nD10*\n%LS10000000000*%\nX0Y0D03*\n", "Value out of range!"},
        Case{"%ADD10C,1*%\n%SRX1001Y1000I1J1*%\nD10*\nX0Y0D03*\n%SR*%\n", "Step and repeat of more than 1000000 objects!"},
        Case{"%ADD10P,1X13*%\nD10*\nX0Y0D03*\n", "Bad polygon aperture!"},
        Case{"%AMDEEP*1,1," + std::string(300, '(') + "$1" + std::string(300, ')') + ",0,0*%\n%ADD10DEEP,1*%\nD10*\nD03*\n",
             "Brackets nested deeper than 256!"},
        Case{"X" + std::string(Parser::kMaxCommand, '1') + "D03*\n", "Command 3 is longer than 4096 characters!"}}) {
    const auto p = Parse(kHead + c.body);
    EXPECT_EQ(p->failure, c.failure) << c.body.substr(0, 80);
    EXPECT_TRUE(p->polygons.empty());
    EXPECT_NE(p->output.find("exeption Q:" + c.failure), std::string::npos) << p->output.substr(0, 200);
  }
}

TEST(GerberParser, PadsFixtureGivesTheHandComputedCopperInTheStore) {
  // Four 1.5 x 1 mm pads and a 0.25 mm trace 10 mm long between two of them, round ends.
  Parser parser;
  std::vector<Polygon> polygons =
      parser.ParseFile(std::string(SUITE_SOURCE_DIR) + "/modeller/imports/board-drawing/tests/fixtures/pads.gbr");
  EXPECT_EQ(parser.Failure(), "");
  modeller::CDXFCreationClass store;
  store.AddGerberPolygons(polygons);
  double bounds = 0, copper = 0;
  ASSERT_TRUE(modeller::ComputeLayerAreas(store.GetLayer(0), bounds, copper));
  const double trace = (10 - 1.5) * 0.25;  // between the pads' edges; its round ends lie inside them
  EXPECT_NEAR(copper, 4 * 1.5 + trace, 2e-3);
  EXPECT_NEAR(bounds, (20 + 1.5) * (10 + 1), 1e-6);
}

}  // namespace gerber_parser_test
}  // namespace Gerber
