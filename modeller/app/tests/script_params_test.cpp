// The scripted "param" line over every kind's parameters: a value just beyond its field's range
// is refused with the limit the dialogs show and changes nothing; a value at either end is
// stored and read back bit for bit in SI.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "modeller/app/script_params.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/field_limits.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace {

std::string Text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// The values the dialogs take at either end of the field's range, and the nearest they refuse.
struct Ends {
  double lowest, highest, below, above;
};
Ends EndsOf(const PropField& f) {
  const TypedRange range = FieldTypedRange(f);
  const double lo = range.aboveMin ? std::nextafter(range.min, HUGE_VAL) : range.min;
  const double hi = range.belowMax ? std::nextafter(range.max, -HUGE_VAL) : range.max;
  return {lo, hi, std::nextafter(lo, -HUGE_VAL), std::nextafter(hi, HUGE_VAL)};
}

TEST(ScriptParams, EveryParameterRefusesBeyondItsFieldAndTakesItsEnds) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  common::CUnitsTable& units = f.app.Units();
  for (int c = 0; c < units.CategoryCount(); ++c) {
    common::CUnitsCategory& category = units.Category(c);
    for (std::size_t i = 0; i < category.units.size(); ++i)
      if (category.units[i].factor == 1.0 && category.units[i].offset == 0.0) category.current = static_cast<std::int32_t>(i);
  }
  int refused = 0, taken = 0;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    if (IsEnclosureSidePropsKind(kind)) continue;  // a side's set is not an interior component
    CCompObj* comp = CreateCompObj(kind, kGeomBox);
    if (comp == nullptr) continue;
    const std::string name = std::string("K") + GetPropsKindInfo(kind).code;
    comp->SetName(name);
    f.doc.GetRoot()->GetInterior()->AddChild(comp);
    const std::string path = "Interior/" + name;
    for (const ParamRow& row : GetKindParams(kind)) {
      const PropField* field = ParamFieldRow(*comp->GetProps(), row.id);
      if (field == nullptr || field->Has(field_flags::kParamReadOnly) || !comp->IsParamSupported(row.id)) continue;
      if (field->type == FieldType::kI32 || field->type == FieldType::kFlagByte) continue;
      const Ends ends = EndsOf(*field);
      const std::string where = path + " " + row.name;
      for (const double outside : {ends.below, ends.above}) {
        double before = 0, after = 0;
        comp->GetParam(row.id, before);
        const ParamCommandResult r = RunParamCommand(f.doc, comp, path, row.name, Text(outside), units);
        EXPECT_FALSE(r.ok) << where << " " << Text(outside);
        EXPECT_TRUE(r.refused) << where << " " << r.text;
        EXPECT_NE(r.text.find("Please enter a number"), std::string::npos) << where << " " << r.text;
        comp->GetParam(row.id, after);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(after), std::bit_cast<std::uint64_t>(before)) << where;
        ++refused;
      }
      for (const double end : {ends.lowest, ends.highest}) {
        const ParamCommandResult r = RunParamCommand(f.doc, comp, path, row.name, Text(end), units);
        // A kind may refuse a value its own rules do not take (a parameter of another mode).
        if (!r.ok) {
          EXPECT_FALSE(r.refused) << where << " " << r.text;
          continue;
        }
        double read = 0;
        ASSERT_EQ(comp->GetParam(row.id, read), 1) << where;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(end)) << where << " " << read;
        ++taken;
      }
    }
  }
  EXPECT_GT(refused, 40);
  EXPECT_GT(taken, 40);
}

}  // namespace
}  // namespace modeller
