// Converting a group to a two-resistor block: what a group may not hold, the top side proposed,
// the block made with typed resistances in the group's place and space, and a resistance run that
// fails converting nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/group_to_resistor_form.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/resistor.hpp"

namespace modeller {
namespace group_to_resistor_form_test {

namespace rc = resistor_controls;

struct World {
  World() {
    f.doc.InitNewDocument();
    Ref<CGroupObj> g(new CGroupObj);
    g->SetName("Chip");
    CTransform at;
    at.Trans = {0.1, 0.05, 0.02};
    g->SetTransform(at);
    f.doc.GetRoot()->GetInterior()->AddChild(g.get());
    group = g.get();
    // Long in x, flat in y: a powered block between two plates.
    Add(kPropsSBL, kGeomBox, {0.04, 0.002, 0.01}, {0, 0, 0}, 5);
    Add(kPropsPLT, kGeomRect, {0.04, 0.002, 0}, {0, 0, 0}, 0);
    Add(kPropsPLT, kGeomRect, {0.04, 0.002, 0}, {0, 0, 0.01}, 0);
    EXPECT_TRUE(f.doc.SetCurrentObject(group, true, true, true));
    f.doc.SetModifiedFlag(false);
  }
  CCompObj* Add(std::int32_t props, std::int32_t geom, std::array<double, 3> size, std::array<double, 3> at, double power) {
    Ref<CCompObj> comp(CreateCompObj(props, geom));
    comp->Release();
    comp->SetName("Part-" + std::to_string(group->GetChildCount()));
    comp->SetSize(size.data());
    CTransform placed;
    placed.Trans = at;
    comp->SetTransform(placed);
    comp->SetParam(param_ids::kPower, power);
    group->AddChild(comp.get());
    return comp.get();
  }
  std::unique_ptr<CGroupToResistorForm> Open(TessarRunContext run = {}) {
    FormHost host;
    host.units = &f.app.Units();
    auto form = std::make_unique<CGroupToResistorForm>(&f.doc, host, std::move(run));
    form->Open();
    return form;
  }
  doc_testing::DocFixture f;
  CGroupObj* group = nullptr;
};

TEST(GroupToResistorFormTest, WhatAGroupMayNotHoldAndItsPoweredPartsAreRefusedWithTheirMessages) {
  const struct {
    const char* what;
    std::function<void(World&)> change;
    int message;
    const char* names;
  } cases[] = {
      {"a fan", [](World& w) { w.Add(kPropsFAN, kGeomRect, {0.01, 0.01, 0}, {0, 0, 0}, 0); }, rc::kProhibited, "Fan"},
      {"a cylinder and a baffle",
       [](World& w) {
         w.Add(kPropsSBL, kGeomCylinder, {0.01, 0.01, 0.01}, {0, 0, 0}, 0);
         w.Add(kPropsPLT, kGeomBaffle, {0.01, 0.01, 0}, {0, 0, 0}, 0);
       },
       rc::kProhibited, "Baffle, Cylinder"},
      {"two powered", [](World& w) { w.Add(kPropsSBL, kGeomBox, {0.01, 0.01, 0.01}, {0, 0, 0}, 1); }, rc::kSeveralPowered, ""},
      {"none powered", [](World& w) { w.group->GetChildAt(0)->SetParam(param_ids::kPower, 0); }, rc::kNonePowered, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    World w;
    k.change(w);
    auto form = w.Open();
    ASSERT_TRUE(form->Failure());
    EXPECT_EQ(form->Failure()->message, k.message);
    if (*k.names != '\0')
      EXPECT_NE(form->Failure()->text.find(std::string(": ") + k.names + ".\n"), std::string::npos) << form->Failure()->text;
  }
  World w;
  EXPECT_FALSE(w.Open()->Failure());
}

TEST(GroupToResistorFormTest, CustomResistancesMakeTheBlockBeforeTheKeptDisabledGroupInItsSpace) {
  World w;
  TBox3D space;
  w.group->GetBounds(space, CTransform{});
  const std::int32_t steps = w.f.doc.UndoPosition();
  auto form = w.Open();
  EXPECT_EQ(form->TopSide(), 2);  // "+ y": the flat axis
  EXPECT_EQ(form->Control(rc::kTopFirst + 2)->value, 1);
  EXPECT_FALSE(form->Control(rc::kRjb)->enabled);
  ASSERT_FALSE(form->SetCheck(rc::kTypeFirst + 1, true));  // JEDEC: computed, not typed
  EXPECT_FALSE(form->Control(rc::kRjb)->enabled);
  EXPECT_FALSE(form->Control(rc::kHeatSink)->enabled);
  ASSERT_FALSE(form->SetCheck(rc::kTypeFirst + 2, true));  // Custom
  ASSERT_TRUE(form->SetText(rc::kRjb, "3"));
  ASSERT_TRUE(form->SetText(rc::kRjc, "4"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  CCompObj* block = form->Result();
  ASSERT_NE(block, nullptr);
  CGroupObj& interior = *w.f.doc.GetRoot()->GetInterior();
  EXPECT_EQ(block->GetName(), "Chip-2Resistor");
  EXPECT_EQ(interior.IndexOfChild(block) + 1, interior.IndexOfChild(w.group));
  EXPECT_TRUE(w.group->HasFlags(node_flags::kDisabled));
  auto* set = dynamic_cast<CProps_RES*>(block->GetProps());
  ASSERT_NE(set, nullptr);
  EXPECT_DOUBLE_EQ(set->rJunctionBoard, w.f.app.Units().ToSICurrent(unit_categories::kThermalResistance, 3, true));
  EXPECT_DOUBLE_EQ(set->rJunctionCase, w.f.app.Units().ToSICurrent(unit_categories::kThermalResistance, 4, true));
  EXPECT_EQ(set->componentType, 5);
  double power = 0;
  EXPECT_NE(block->GetParam(param_ids::kPower, power), 0);
  EXPECT_EQ(power, 5);
  TBox3D made;
  block->GetBounds(made, CTransform{});
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(made.min(a), space.min(a), 1e-12) << a;
    EXPECT_NEAR(made.max(a), space.max(a), 1e-12) << a;
  }
  EXPECT_EQ(w.f.doc.GetCurrentObject(), block);
  EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
  EXPECT_TRUE(w.f.doc.IsModified());
}

TEST(GroupToResistorFormTest, AResistanceRunThatFailsConvertsNothingAndTellsWhy) {
  World w;
  const std::int32_t steps = w.f.doc.UndoPosition();
  const std::int32_t count = w.f.doc.GetRoot()->GetInterior()->GetChildCount();
  std::vector<std::string> told;
  TessarRunContext run;
  run.program = "/nonexistent/tessar";
  run.tempFolder = ::testing::TempDir();
  run.report = [&told](const std::string& message) { told.push_back(message); };
  auto form = w.Open(run);
  ASSERT_FALSE(form->Failure());
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(form->Result(), nullptr);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(w.f.doc.GetRoot()->GetInterior()->GetChildCount(), count);
  EXPECT_FALSE(w.group->HasFlags(node_flags::kDisabled));
  EXPECT_EQ(w.f.doc.UndoPosition(), steps);
  EXPECT_FALSE(w.f.doc.IsModified());
}

}  // namespace group_to_resistor_form_test
}  // namespace modeller
