// The constructor forms without a window and without a document: the opening build, Apply's
// rebuild, the remembered values, the linked edits and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "common/units/units_table.hpp"

namespace modeller {
namespace constructor_forms_test {

namespace c = constructor_controls;
constexpr double kPi = std::numbers::pi;

double Volume(const CGroupObj& g) {
  double v = 0;
  for (std::int32_t i = 0; i < g.GetChildCount(); ++i) v += g.GetChildAt(i)->AsCompObj()->GetGeometry()->GetVolume();
  return v;
}

// The dialogs' values typed in metres and radians.
void UseSIUnits(common::CUnitsTable& units) {
  for (const auto& [category, name] : {std::pair{unit_categories::kLength, "m"}, {unit_categories::kAngle, "rad"}}) {
    common::CUnitsCategory& cat = units.Category(category);
    for (std::size_t i = 0; i < cat.units.size(); ++i)
      if (cat.units[i].name == name) cat.current = static_cast<std::int32_t>(i);
    ASSERT_EQ(cat.CurrentUnit().name, name);
  }
}

struct World {
  World() { UseSIUnits(f.app.Units()); }
  std::unique_ptr<CConstructorForm> Open(int command, CGroupObj& group) {
    auto form = MakeConstructorForm(command, group, FormHost{.units = &f.app.Units(), .memory = &f.app.Dialogs()});
    EXPECT_FALSE(form->OpenAndBuild().refusal);
    return form;
  }
  doc_testing::DocFixture f;
};

TEST(ConstructorForms, OpeningBuildsTheDefaultObjectAndApplyRebuildsIt) {
  World w;
  CGroupObj group;
  group.SetName("Group-1");
  auto form = w.Open(cmd::kConstructBlockWithHole, group);
  EXPECT_EQ(form->Caption(), "Solid Block with a hole");
  EXPECT_EQ(form->Control(c::kName)->text, "Group-1");
  // 12 segments in all four quadrants.
  EXPECT_NEAR(Volume(group), (0.01 - 6 * 0.05 * 0.05 * std::sin(kPi / 6)) * 0.1, 1e-15);
  EXPECT_FALSE(form->Control(c::kSizeY)->enabled) << "a circle's y follows x";
  ASSERT_TRUE(form->SetText(c::kSizeX, "0.06"));
  EXPECT_EQ(form->Control(c::kSizeY)->text, "0.06");
  ASSERT_TRUE(form->SetText(c::kName, "Fillets"));
  EXPECT_FALSE(form->Choose(c::kSegments, 0));
  EXPECT_FALSE(form->SetCheck(c::kQuadrant0 + 2, false));
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_NEAR(Volume(group), (0.0036 - 4 * 0.03 * 0.03 * std::sin(kPi / 4)) * 0.1 * 3 / 4, 1e-15);
  EXPECT_EQ(group.GetName(), "Fillets");

  // The next opening starts from the last build.
  CGroupObj again;
  auto next = w.Open(cmd::kConstructBlockWithHole, again);
  EXPECT_EQ(next->Control(c::kSizeX)->text, "0.06");
  EXPECT_EQ(next->Control(c::kSegments)->value, 0);
  EXPECT_EQ(next->Control(c::kQuadrant0 + 2)->value, 0);
  EXPECT_NEAR(Volume(again), Volume(group), 1e-18);
}

TEST(ConstructorForms, EachConstructorsDefaultPieces) {
  World w;
  struct Case {
    int command;
    std::int32_t pieces, props_kind, geom_kind;  // of the first piece
  };
  for (const Case& k : {Case{cmd::kConstructCylinderCutout, 7, kPropsCUT, kGeomFlatBox},
                        Case{cmd::kConstructCylinderSector, -1, kPropsSBL, kGeomPrism},
                        Case{cmd::kConstructHollowCylinder, 12, kPropsPLT, kGeomRect},
                        Case{cmd::kConstructInclinedBlock, 1, kPropsSBL, kGeomBox}}) {
    SCOPED_TRACE(k.command);
    CGroupObj group;
    auto form = w.Open(k.command, group);
    ASSERT_GT(group.GetChildCount(), 0);
    if (k.pieces > 0) EXPECT_EQ(group.GetChildCount(), k.pieces);
    const CCompObj* first = group.GetChildAt(0)->AsCompObj();
    EXPECT_EQ(first->GetProps()->GetKind(), k.props_kind);
    EXPECT_EQ(first->GetGeometry()->GetGeomKind(), k.geom_kind);
  }
  // The hollow cylinder's default is the full tube (Arc clear): 12 plates of the default wall.
  CGroupObj tube;
  auto form = w.Open(cmd::kConstructHollowCylinder, tube);
  EXPECT_FALSE(form->Control(c::kStartAngle)->enabled);
  ScalarView wall;
  ASSERT_TRUE(tube.GetChildAt(5)->AsCompObj()->GetProps()->GetThickness(wall));
  EXPECT_DOUBLE_EQ(wall->Get(), 0.001);
}

TEST(ConstructorForms, RefusalsLeaveTheLastBuild) {
  World w;
  struct Case {
    const char* what;
    int command;
    std::vector<std::pair<int, std::string>> texts;
    std::vector<std::pair<int, int>> checks, choices;
    int message, focus;
    const char* text;
    std::vector<std::pair<int, int>> checks_after = {};
  };
  const std::vector<Case> cases = {
      {"zero height", cmd::kConstructBlockWithHole, {{c::kSizeZ, "0"}}, {}, {}, 476, c::kSizeZ,
       "Please enter a number greater than 0"},
      {"cutout, negative x", cmd::kConstructCylinderCutout, {{c::kSizeX, "-0.1"}}, {}, {}, 476, c::kSizeX, nullptr},
      {"sector interior above its limit", cmd::kConstructCylinderSector,
       {{c::kSizeX, "0.1"}, {c::kSizeY, "0.2"}, {c::kInterior, "0.06"}}, {{c::kHollow, 1}}, {{c::kShape, 1}, {c::kSegments, 1}},
       967, c::kInterior, "Interior diameter cannot exceed   0.050 m."},
      {"solid sector, interior 0", cmd::kConstructCylinderSector, {{c::kInterior, "0"}}, {{c::kHollow, 1}}, {}, 476,
       c::kInterior, nullptr, {{c::kHollow, 0}}},
      {"equal angles", cmd::kConstructHollowCylinder, {{c::kStartAngle, "1"}, {c::kEndAngle, "1"}}, {{c::kArc, 1}}, {},
       450, c::kEndAngle, "Start Angle and End Angle should not be equal."},
      {"start angle above a turn", cmd::kConstructHollowCylinder, {{c::kStartAngle, "7"}}, {{c::kArc, 1}}, {}, 445,
       c::kStartAngle, nullptr},
      {"zero wall", cmd::kConstructHollowCylinder, {{c::kWall, "0"}}, {}, {}, 476, c::kWall, nullptr},
      {"right angle", cmd::kConstructInclinedBlock, {{c::kIncAlpha, "1.5707963267948966"}}, {}, {}, 449, c::kIncAlpha,
       "Please specify an angle between 0 and 90 degrees"},
      {"zero depth", cmd::kConstructInclinedBlock, {{c::kIncDepth, "0"}}, {}, {}, 476, c::kIncDepth, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CGroupObj group;
    auto form = w.Open(k.command, group);
    const std::int32_t built = group.GetChildCount();
    const CNodeObj* first = group.GetChildAt(0);
    for (const auto& [id, on] : k.checks) EXPECT_FALSE(form->SetCheck(id, on != 0));
    for (const auto& [id, index] : k.choices) EXPECT_FALSE(form->Choose(id, index));
    for (const auto& [id, text] : k.texts) ASSERT_TRUE(form->SetText(id, text)) << id;
    for (const auto& [id, on] : k.checks_after) EXPECT_FALSE(form->SetCheck(id, on != 0));
    const PressOutcome out = form->Press(form_buttons::kApply);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, k.message);
    EXPECT_EQ(out.refusal->control, k.focus);
    if (k.text != nullptr) EXPECT_EQ(out.refusal->text, k.text);
    EXPECT_EQ(group.GetChildCount(), built);
    EXPECT_EQ(group.GetChildAt(0), first) << "nothing rebuilt";
  }
}

TEST(ConstructorForms, SectorInteriorLimitFollowsSizesAndSegments) {
  World w;
  CGroupObj group;
  auto form = w.Open(cmd::kConstructCylinderSector, group);
  auto& sector = static_cast<CRoundConstructorForm&>(*form);
  EXPECT_FALSE(form->Choose(c::kShape, 1));
  ASSERT_TRUE(form->SetText(c::kSizeY, "0.2"));
  for (const auto& [index, limit] : {std::pair{0, 0.1 * std::sqrt(2) / 2}, {1, 0.05}, {3, 0.1 * std::sin(kPi / 5)}}) {
    EXPECT_FALSE(form->Choose(c::kSegments, index));
    EXPECT_NEAR(sector.MaxInteriorDiameter(), limit, 1e-15) << index;
  }
  EXPECT_FALSE(form->SetCheck(c::kHollow, true));
  EXPECT_TRUE(form->Control(c::kInterior)->enabled);
  ASSERT_TRUE(form->SetText(c::kInterior, "0.044"));  // no vertex within 1 mm: not snapped
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  const double r = 0.022;
  EXPECT_NEAR(Volume(group), (10 * 0.05 * 0.1 * std::sin(kPi / 10) - 10 * r * r * std::sin(kPi / 10)) * 0.1, 1e-15);
}

TEST(ConstructorForms, InclinedBlockLinksAngleOverhangAndLength) {
  World w;
  CGroupObj group;
  auto form = w.Open(cmd::kConstructInclinedBlock, group);
  const auto value = [&](int id) { return std::stod(form->Control(id)->text); };
  ASSERT_TRUE(form->SetText(c::kIncAlpha, std::to_string(kPi / 6)));
  EXPECT_NEAR(value(c::kIncOverhang), 0.1 * std::tan(kPi / 6), 1e-6);
  EXPECT_NEAR(value(c::kIncLength), 0.1 / std::cos(kPi / 6), 1e-6);
  ASSERT_TRUE(form->SetText(c::kIncOverhang, "0.1"));
  // The edits show six digits.
  EXPECT_NEAR(value(c::kIncAlpha), kPi / 4, 1e-6);
  ASSERT_TRUE(form->SetText(c::kIncLength, "0.2"));
  EXPECT_NEAR(value(c::kIncAlpha), kPi / 4, 1e-6) << "a length keeps the angle";
  EXPECT_NEAR(value(c::kIncHeight), 0.2 / std::sqrt(2), 1e-6);
  EXPECT_NEAR(value(c::kIncOverhang), 0.2 / std::sqrt(2), 1e-6);
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_NEAR(Volume(group), 0.1 * 0.1 * value(c::kIncHeight), 1e-15) << "W D H of the slanted slab";
}

}  // namespace constructor_forms_test
}  // namespace modeller
