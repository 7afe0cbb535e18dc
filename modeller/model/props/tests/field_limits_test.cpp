// Every number field of every kind through its form at the ends of its one range: each end is
// taken, saved and read back bit for bit in SI; a value just outside either end is refused with
// the limit in the message and leaves the field as it was. The reader and the form cannot
// disagree about a value again.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/field_limits.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"

namespace modeller {
namespace {

// Every category in its SI unit, so a limit typed is the limit stored.
common::CUnitsTable SIUnits() {
  common::CUnitsTable units;
  units.SetDefaults();
  for (int c = 0; c < units.CategoryCount(); ++c) {
    common::CUnitsCategory& category = units.Category(c);
    for (std::size_t i = 0; i < category.units.size(); ++i)
      if (category.units[i].factor == 1.0 && category.units[i].offset == 0.0)
        category.current = static_cast<std::int32_t>(i);
  }
  return units;
}

bool IsNumber(const PropField& f) {
  return f.type == FieldType::kI32 || f.type == FieldType::kF64 || f.type == FieldType::kDependent ||
         f.type == FieldType::kDependentObj || f.type == FieldType::kFlagByte;
}
bool IsWhole(const PropField& f) { return f.type == FieldType::kI32 || f.type == FieldType::kFlagByte; }

// A field the user types: stored now, loaded as stored, a plain number, with its unit in SI.
bool Typed(const PropField& f, const common::CUnitsTable& units) {
  if (!IsNumber(f) || !f.StoredNow() || f.Has(field_flags::kNotLoaded) || f.Has(field_flags::kLoadAdjusted))
    return false;
  return f.unit < 0 ||
         (units.Category(f.unit).CurrentUnit().factor == 1.0 && units.Category(f.unit).CurrentUnit().offset == 0.0);
}

std::string Text(const PropField& f, double v) {
  if (IsWhole(f)) return std::to_string(static_cast<long long>(v));
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

struct Ends {
  double lowest, highest;  // the values the form takes
  double below, above;     // the nearest it refuses
};
Ends EndsOf(const PropField& f) {
  const TypedRange range = FieldTypedRange(f);
  if (IsWhole(f)) {
    const double lo = std::ceil(range.min) + (range.aboveMin && range.min == std::ceil(range.min) ? 1 : 0);
    const double hi = std::floor(range.max) - (range.belowMax && range.max == std::floor(range.max) ? 1 : 0);
    return {lo, hi, lo - 1, hi + 1};
  }
  const double lo = range.aboveMin ? std::nextafter(range.min, HUGE_VAL) : range.min;
  const double hi = range.belowMax ? std::nextafter(range.max, -HUGE_VAL) : range.max;
  return {lo, hi, std::nextafter(lo, -HUGE_VAL), std::nextafter(hi, HUGE_VAL)};
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(FieldLimits, EveryFieldTakesItsEndsBackAndRefusesBeyondThem) {
  const common::CUnitsTable units = SIUnits();
  int fields = 0;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    Ref<CModelProps> probe(CreateModelProps(kind));
    ASSERT_TRUE(probe);
    for (const PropField& f : probe->GetFields()) {
      if (!Typed(f, units)) continue;
      ++fields;
      const Ends ends = EndsOf(f);
      for (const double inside : {ends.lowest, ends.highest}) {
        SCOPED_TRACE(std::string(GetPropsKindInfo(kind).code) + "." + f.member + " = " + Text(f, inside));
        Ref<CModelProps> set(CreateModelProps(kind));
        const FieldEdit edit = StoreFieldText(f, *set, Text(f, inside), units);
        ASSERT_TRUE(edit.stored) << edit.message;
        const Ref<CModelProps> back = testing::Load<CModelProps>(testing::Store(set.get()));
        ASSERT_TRUE(back);
        double read = 0;
        ASSERT_TRUE(GetFieldValue(f, *back, read));
        EXPECT_EQ(Bits(read), Bits(inside));
      }
      for (const double outside : {ends.below, ends.above}) {
        SCOPED_TRACE(std::string(GetPropsKindInfo(kind).code) + "." + f.member + " = " + Text(f, outside));
        Ref<CModelProps> set(CreateModelProps(kind));
        const std::string before = FieldText(f, *set, units);
        const FieldEdit edit = StoreFieldText(f, *set, Text(f, outside), units);
        EXPECT_FALSE(edit.stored);
        // The limit broken, as the program prints a number ("%g").
        const double limit = outside < ends.lowest ? FieldTypedRange(f).min : FieldTypedRange(f).max;
        char shown[40];
        std::snprintf(shown, sizeof shown, "%g.", limit);
        EXPECT_NE(edit.message.find(shown), std::string::npos) << edit.message;
        EXPECT_EQ(FieldText(f, *set, units), before);
      }
    }
  }
  EXPECT_GT(fields, 300);  // every kind's rows, not a few
}

// A range narrower than what the program writes would make its own projects unopenable: every
// kind's defaults are inside the one range of each field.
TEST(FieldLimits, EveryDefaultIsInsideItsRange) {
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    Ref<CModelProps> set(CreateModelProps(kind));
    for (const PropField& f : set->GetFields()) {
      double v = 0;
      if (!f.StoredNow() || !GetFieldValue(f, *set, v)) continue;
      EXPECT_FALSE(BrokenFieldLimit(f, v)) << GetPropsKindInfo(kind).code << "." << f.member << " = " << v;
    }
  }
}

// The reader's range for stored files, the dialogs' stricter bound where the row asks for it.
TEST(FieldLimits, ABoundTheDialogsRefuseIsStillReadFromAFile) {
  PropField k{.name = "Conductivity",
              .member = "k",
              .at = nullptr,
              .type = FieldType::kF64,
              .unit = 20,
              .min = 0,
              .flags = field_flags::kAboveMin};
  EXPECT_TRUE(FieldLoadRange(k).Holds(0));
  const std::optional<FieldLimit> zero = BrokenFieldLimit(k, 0);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->check, common::LimitCheck::Above);
  EXPECT_FALSE(BrokenFieldLimit(k, 1e-300));
  // Beyond its category's reach: a conductivity of 1e9 opens nowhere.
  const std::optional<FieldLimit> huge = BrokenFieldLimit(k, 1e9);
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->check, common::LimitCheck::NotAbove);
  EXPECT_EQ(huge->limit, 1e7);
  EXPECT_TRUE(BrokenFieldLimit(k, std::nan("")));
  // A temperature the range takes down to the category's reach, the dialogs above 0 K only.
  PropField t{.name = "Temperature", .member = "t", .at = nullptr, .type = FieldType::kF64, .unit = 19, .above = 0};
  EXPECT_TRUE(FieldLoadRange(t).Holds(-1));
  const std::optional<FieldLimit> cold = BrokenFieldLimit(t, -1e9);
  ASSERT_TRUE(cold);
  EXPECT_EQ(cold->check, common::LimitCheck::Above);
  EXPECT_EQ(cold->limit, 0);
  EXPECT_FALSE(BrokenFieldLimit(t, 1e-9));
}

}  // namespace
}  // namespace modeller
