#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "modeller/imports/board-drawing/gerber_apertures.hpp"
#include "modeller/imports/board-drawing/gerber_geometry.hpp"

namespace Gerber {
namespace gerber_apertures_test {

// The area of an 18-gon flash of diameter `d` (mm2).
double Gon18(double d) { return 9 * (d / 2) * (d / 2) * std::sin(20 * std::numbers::pi / 180); }

double AreaMm2(const ClipperLib::Paths& paths) {
  double a = 0;
  for (const auto& p : paths) a += ClipperLib::Area(p);
  return a * 1e-10;
}

struct Extent {
  double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
};
Extent ExtentMm(const ClipperLib::Paths& paths) {
  Extent e;
  for (const auto& p : paths)
    for (const auto& q : p) {
      e.xmin = std::min(e.xmin, q.X * 1e-5), e.xmax = std::max(e.xmax, q.X * 1e-5);
      e.ymin = std::min(e.ymin, q.Y * 1e-5), e.ymax = std::max(e.ymax, q.Y * 1e-5);
    }
  return e;
}

struct Apertures {
  CoordFormat format;
  std::map<std::string, std::string> macros;
  GraphicsState state;
  Apertures() { state.format = &format; }
  ClipperLib::Paths Flash(const std::string& name, const std::string& parameters) {
    return CreateAperture(name, parameters, true, format, macros)->PlacedGeometry(state);
  }
  ClipperLib::Paths Macro(const std::string& body, const std::string& parameters = "") {
    macros["M"] = body;
    return Flash("M", parameters);
  }
};

TEST(GerberApertures, StandardShapesHaveTheirHandComputedAreas) {
  struct Case {
    const char* name;
    const char* parameters;
    double area;
  };
  // Obround 2 x 1: a 1 x 1 square between two half discs of diameter 1.
  for (const Case& c : {Case{"C", "1.0", Gon18(1)}, Case{"C", "0", 0}, Case{"R", "1.0X2.0", 2},
                        Case{"O", "2.0X1.0", 1 + Gon18(1)}, Case{"O", "1.0X2.0", 1 + Gon18(1)},
                        Case{"O", "1.0X1.0", Gon18(1)}, Case{"P", "2.0X4", 2}, Case{"P", "2.0X6X30", 1.5 * std::sqrt(3.0)}}) {
    Apertures a;
    EXPECT_NEAR(AreaMm2(a.Flash(c.name, c.parameters)), c.area, 2e-4) << c.name << "," << c.parameters;
  }
}

TEST(GerberApertures, PolygonTurnsOnlyByAPositiveRotationAndHasAtMostTwelveVertices) {
  Apertures a;
  const auto turned = a.Flash("P", "2.0X4X30");
  EXPECT_NEAR(turned[0][0].X * 1e-5, std::cos(std::numbers::pi / 6), 1e-4);
  EXPECT_NEAR(turned[0][0].Y * 1e-5, 0.5, 1e-4);
  const auto unturned = a.Flash("P", "2.0X4X-30");
  EXPECT_NEAR(unturned[0][0].X * 1e-5, 1, 1e-4);
  EXPECT_EQ(unturned[0][0].Y, 0);
  EXPECT_THROW(a.Flash("P", "2.0X13"), TextError);
}

TEST(GerberApertures, InchFilesScaleStandardAndMacroCirclesAlike) {
  Apertures a;
  a.format.units = 0;
  for (const auto& flash : {a.Flash("C", "0.1"), a.Macro("1,1,0.1,0,0*")}) {
    const Extent e = ExtentMm(flash);
    EXPECT_NEAR(e.xmax - e.xmin, 2.54, 1e-4);
  }
}

TEST(GerberApertures, MacroPrimitivesMergeByExposureAndEvaluateOnlyVariableFields) {
  struct Case {
    const char* body;
    const char* parameters;
    double area;
  };
  for (const Case& c : {Case{"1,1,1,0,0*1,0,0.5,0,0*", "", Gon18(1) - Gon18(0.5)},  // a ring
                        Case{"1,1,1.5x2,0,0*", "", Gon18(1.5)},                     // read, not evaluated
                        Case{"1,1,$1x2,0,0*", "0.5", Gon18(1)},                     // evaluated
                        Case{"0 a comment*$2=$1x2*21,1,$2,1,0,0*", "1.5", 3},
                        Case{"21,1,2,1,0,0,90*", "", 2},
                        Case{"20,1,0.5,0,0,4,0*", "", 2},
                        Case{"22,1,2,1,0,0*", "", 2},
                        Case{"4,1,3,0,0,2,0,2,2,0,0*", "", 2},
                        Case{"5,1,4,0,0,2*", "", 2},
                        Case{"1,1,5,0,0*7,0,0,1,0.5,0.1*", "", -1}}) {  // a thermal stands alone
    Apertures a;
    const auto flash = a.Macro(c.body, c.parameters);
    if (c.area >= 0) {
      EXPECT_NEAR(AreaMm2(flash), c.area, 2e-4) << c.body;
    } else {
      const Extent e = ExtentMm(flash);
      EXPECT_NEAR(e.xmax - e.xmin, 1, 0.05) << c.body;  // not the 5 mm circle
      EXPECT_LT(AreaMm2(flash), Gon18(1) - Gon18(0.5));
    }
  }
}

TEST(GerberApertures, BadThermalsPolygonsAndMoiresEndTheParse) {
  struct Case {
    const char* body;
    const char* message;
  };
  for (const Case& c : {Case{"7,0,0,1,0.5,0.8*", "Bad thermal macro!"},
                        Case{"5,1,13,0,0,1*", "Bad outline (regular polygon) macro!"},
                        Case{"6,0,0,1,0.1,-0.2,5,0,0*", "Bad moire macro!"},
                        Case{"6,0,0,1000,0.00001,0.00001,1000000,0,0*", "Bad moire macro!"}}) {
    Apertures a;
    testing::internal::CaptureStdout();
    try {
      a.Macro(c.body);
      ADD_FAILURE() << c.body;
    } catch (const TextError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Macro draw error");
  }
}

TEST(GerberApertures, AMacrosSizeIsInMillimetresInInchFilesToo) {
  // A 0.3 x 0.4 in rectangle: 0.5 in across, the width a stroke with it takes.
  Apertures a;
  a.format.units = 0;
  a.macros["M"] = "21,1,0.3,0.4,0,0*";
  EXPECT_NEAR(CreateAperture("M", "", false, a.format, a.macros)->Size(), 12.7, 1e-6);
  a.format.units = 1;
  EXPECT_NEAR(CreateAperture("M", "", false, a.format, a.macros)->Size(), 0.5, 1e-6);
}

TEST(GerberApertures, MoireRingsStopAtTheCentre) {
  // Outer 2 mm, rings 0.2 thick with 0.2 gaps, up to 10: rings of 2, 1.2 and 0.4 mm only.
  Apertures a;
  const double expected = Gon18(2) - Gon18(1.6) + Gon18(1.2) - Gon18(0.8) + Gon18(0.4);
  EXPECT_NEAR(AreaMm2(a.Macro("6,0,0,2,0.2,0.2,10,0,0*")), expected, 1e-3);
}

TEST(GerberApertures, MirrorComesBeforeRotationAndClearFlashesRunClockwise) {
  Apertures a;
  a.state.mirroring = 1;
  a.state.rotation = 90;
  const Extent e = ExtentMm(a.Macro("21,1,2,1,1,0*"));  // 2 x 1 about (1, 0)
  EXPECT_NEAR(e.ymin, -2, 1e-4);
  EXPECT_NEAR(e.ymax, 0, 1e-4);
  EXPECT_NEAR(e.xmax, 0.5, 1e-4);

  Apertures clear;
  clear.state.polarity = 1;
  auto hole = CreateAperture("C", "1.0X0.5", true, clear.format, clear.macros);
  EXPECT_LT(ClipperLib::Area(hole->PlacedGeometry(clear.state)[0]), 0);
  EXPECT_GT(ClipperLib::Area(hole->HolePath(clear.state)), 0);
}

}  // namespace gerber_apertures_test
}  // namespace Gerber
