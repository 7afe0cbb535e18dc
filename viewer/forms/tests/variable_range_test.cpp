// The variable range dialog's rules: what it first shows, the checks in their order, the "R"
// texts, the number test and the apply.
#include "forms/variable_range.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/units/units_table.hpp"
#include "document/tests/doc_fixture.hpp"
#include "fields/variables.hpp"

namespace viewer::forms {
namespace {

// Temperatures of the file from 20 to 80 C, shown in C.
struct RangeForm : ::testing::Test {
  void SetUp() override {
    testing::BuildResult(doc);
    units.SetDefaults();
    units.Category(UnitCategoryIndex("Temperature")).current = 1;  // C
    t = doc.scalars[0].get();
    t->SetFrameRange(293.15, {}, 353.15, {});
    t->domain_min = t->palette_min = 293.15;
    t->domain_max = t->palette_max = 353.15;
  }
  CPlot3DDoc doc;
  common::CUnitsTable units;
  CSVarDescriptor* t = nullptr;
};

TEST_F(RangeForm, TheChecksRunInTheirOrderAndNameTheFieldToMend) {
  const VariableRanges good{293.15, 353.15, 300, 340};
  EXPECT_FALSE(CheckVariableRanges(good, *t, &units));
  struct Case {
    VariableRanges r;
    const char* message;
    int focus;
  } cases[] = {
      // Equal ends fail; with the palette below the domain as well only the first is told.
      {{300, 300, 250, 300}, "Domain Range Max must be greater than Domain Range Min.", kRangeDomainMax},
      {{298.15, 353.15, 300, 340}, "Domain Range Min must not be greater than \nthe plotting file minimum of 20.", kRangeDomainMin},
      {{293.15, 350, 300, 340}, "Domain Range Max must not be less than \nthe plotting file maximum of 80.", kRangeDomainMax},
      {{293.15, 353.15, 340, 340}, "Palette Range Max must be greater than Palette Range Min.", kRangePaletteMax},
      {{293.15, 353.15, 290, 340}, "Palette Range Min must not be less than Domain Range Min.", kRangePaletteMin},
      {{293.15, 353.15, 300, 360}, "Palette Range Max must not be greater than Domain Range Max.", kRangePaletteMax},
  };
  for (const Case& c : cases) {
    const auto refusal = CheckVariableRanges(c.r, *t, &units);
    ASSERT_TRUE(refusal) << c.message;
    EXPECT_EQ(refusal->message, c.message);
    EXPECT_EQ(refusal->focus, c.focus) << c.message;
  }
  // The file's minimum to 8 significant digits in the shown unit.
  t->SetFrameRange(293.123456789, {}, 353.15, {});
  EXPECT_EQ(CheckVariableRanges({293.2, 353.15, 300, 340}, *t, &units)->message,
            "Domain Range Min must not be greater than \nthe plotting file minimum of 19.973457.");
}

TEST_F(RangeForm, TheFirstShowingRoundsOutwardsWhereRoundingWouldCutTheData) {
  // To six digits 1.23457 would leave the data's 1.2345678 outside, so the minimum is rounded
  // down (the maximum up); the palette keeps its nearest values inside.
  t->ResetOverallRange();
  t->SetFrameRange(1.2345678, {}, 9.8765432, {});
  t->domain_min = 1.2345678, t->domain_max = 9.8765432;
  t->palette_min = 1.2345678, t->palette_max = 9.8765432;
  const VariableRanges r = InitialVariableRanges(*t);
  EXPECT_DOUBLE_EQ(r.domain_min, 1.23456);
  EXPECT_DOUBLE_EQ(r.domain_max, 9.87655);
  EXPECT_DOUBLE_EQ(r.palette_min, 1.23457);
  EXPECT_DOUBLE_EQ(r.palette_max, 9.87654);
  EXPECT_FALSE(CheckVariableRanges(r, *t, nullptr));
  // Values that round inwards of nothing stay at their nearest.
  t->domain_min = 1.0, t->domain_max = 10.0, t->palette_min = 2.0000001, t->palette_max = 8.0;
  t->ResetOverallRange();
  t->SetFrameRange(1.5, {}, 9.0, {});
  EXPECT_EQ(InitialVariableRanges(*t), (VariableRanges{1.0, 10.0, 2.0, 8.0}));
}

// The rounding's edge: whatever the ranges as stored, the first showing keeps the palette inside
// the domain and the domain around the file's data.
TEST_F(RangeForm, TheFirstShowingKeepsThePaletteInsideTheDomainAtTheRoundingsEdge) {
  struct Case {
    const char* name;
    double data_min, data_max, domain_min, domain_max, palette_min, palette_max;
  };
  const Case cases[] = {
      {"all equal after a load", 293.15, 353.15, 293.15, 353.15, 293.15, 353.15},
      {"seventh digit rounds up", 1.2345651, 9.8765449, 1.2345651, 9.8765449, 1.2345651, 9.8765449},
      {"seventh digit rounds down", 1.2345649, 9.8765451, 1.2345649, 9.8765451, 1.2345649, 9.8765451},
      {"palette a hair inside", 1.2345649, 9.8765451, 1.2345649, 9.8765451, 1.2345650, 9.8765450},
      {"negative values", -9.8765451, -1.2345649, -9.8765451, -1.2345649, -9.8765450, -1.2345650},
      {"across zero", -1.0000005, 1.0000005, -1.0000005, 1.0000005, -1.0000004, 1.0000004},
      {"palette stored outside the domain", 2.0, 8.0, 2.0, 8.0, 1.0000004, 9.0000004},
      {"domain wider than the data", 3.0, 7.0, 1.23456789, 9.87654321, 1.23456789, 9.87654321},
      {"tiny values", 1.23456789e-9, 9.87654321e-9, 1.23456789e-9, 9.87654321e-9, 1.23456789e-9, 9.87654321e-9},
      {"large values", 1.23456789e9, 9.87654321e9, 1.23456789e9, 9.87654321e9, 1.23456789e9, 9.87654321e9},
  };
  for (const Case& c : cases) {
    t->ResetOverallRange();
    t->SetFrameRange(c.data_min, {}, c.data_max, {});
    t->domain_min = c.domain_min, t->domain_max = c.domain_max;
    t->palette_min = c.palette_min, t->palette_max = c.palette_max;
    const VariableRanges r = InitialVariableRanges(*t);
    EXPECT_LE(r.domain_min, r.palette_min) << c.name;
    EXPECT_LE(r.palette_max, r.domain_max) << c.name;
    EXPECT_LT(r.palette_min, r.palette_max) << c.name;
    EXPECT_LE(r.domain_min, t->overall_range().min) << c.name;
    EXPECT_GE(r.domain_max, t->overall_range().max) << c.name;
    // What the dialog first shows passes its own checks.
    EXPECT_FALSE(CheckVariableRanges(r, *t, nullptr)) << c.name;
  }
  // The same over many ranges whose ends lie close together at the seventh digit.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int n = 0; n < 2000; ++n) {
    const double scale = std::pow(10.0, std::floor(12 * unit(rng)) - 6) * (n % 3 == 0 ? -1 : 1);
    double a = scale * (1 + unit(rng)), b = a + std::fabs(scale) * 1e-5 * (1 + 100 * unit(rng));
    const double data_min = a + (b - a) * 1e-7 * unit(rng), data_max = b - (b - a) * 1e-7 * unit(rng);
    t->ResetOverallRange();
    t->SetFrameRange(data_min, {}, data_max, {});
    t->domain_min = a, t->domain_max = b;
    t->palette_min = a + (b - a) * 0.01 * unit(rng), t->palette_max = b - (b - a) * 0.01 * unit(rng);
    const VariableRanges r = InitialVariableRanges(*t);
    ASSERT_LE(r.domain_min, r.palette_min) << n << " " << a << " " << b;
    ASSERT_LE(r.palette_max, r.domain_max) << n << " " << a << " " << b;
    ASSERT_LE(r.domain_min, data_min) << n;
    ASSERT_GE(r.domain_max, data_max) << n;
  }
}

TEST_F(RangeForm, ResetTextsAreTheDataEndsRoundedOutwardsInTheShownUnit) {
  t->ResetOverallRange();
  t->SetFrameRange(293.1234567, {}, 353.1234567, {});
  EXPECT_EQ(DomainMinResetText(*t, &units), "19.973");
  EXPECT_EQ(DomainMaxResetText(*t, &units), "79.974");
  double si = 0;
  ASSERT_TRUE(ReadRangeText(" 25 ", *t, &units, si));
  EXPECT_DOUBLE_EQ(si, 298.15);
  EXPECT_FALSE(ReadRangeText("25 C", *t, &units, si));
}

TEST(RangeNumberText, ZeroCountsOnlyWhenTheTextStartsWithTheDigit) {
  struct Case {
    const char* text;
    bool number;
  } cases[] = {{"0", true},    {"0.0", true},  {" \t0 ", true}, {"-1.5e3", true}, {"12 ", true},
               {".0", false},  {"-0", false},  {"", false},     {"1x", false},    {"1 2", false}, {"abc", false}};
  for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << '"' << c.text << '"';
}

TEST_F(RangeForm, ApplySetsTheDomainThenThePaletteAsOneUndoableChange) {
  ApplyVariableRanges(doc, *t, {290, 360, 300, 340});
  EXPECT_DOUBLE_EQ(t->domain_min, 290);
  EXPECT_DOUBLE_EQ(t->domain_max, 360);
  EXPECT_DOUBLE_EQ(t->palette_min, 300);
  EXPECT_DOUBLE_EQ(t->palette_max, 340);
  // An empty domain takes the file's range; the palette is clamped into it.
  ApplyVariableRanges(doc, *t, {300, 300, 280, 340});
  EXPECT_DOUBLE_EQ(t->domain_min, 293.15);
  EXPECT_DOUBLE_EQ(t->domain_max, 353.15);
  EXPECT_DOUBLE_EQ(t->palette_min, 293.15);
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_DOUBLE_EQ(t->palette_min, 300);
}

}  // namespace
}  // namespace viewer::forms
