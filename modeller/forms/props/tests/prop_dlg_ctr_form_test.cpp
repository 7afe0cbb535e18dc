#include <gtest/gtest.h>

#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/props/prop_dlg_ctr_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace prop_dlg_ctr_form_test {

using doc_testing::DocFixture;
namespace c = ctr_controls;
namespace u = unit_categories;

// A contact of 20 x 20 mm (a face of 4e-4 m2, four times the leads area of a new set), 1 mm
// thick, in a liquid of conductivity 0.025 W/(m K).
struct World {
  World() {
    f.doc.InitNewDocument();
    CGlobalSettings* g = f.doc.GetGlobalSettings();
    g->nMediumType = 1;
    g->Liq_fConductivity = 0.025;
    const double size[3] = {0.02, 0.02, 0};
    comp = doc_testing::AddComp(f.doc, kPropsCTR, kGeomRect, "Contact", size);
    contact = static_cast<CProps_CTR*>(comp->GetProps());
  }
  std::unique_ptr<CPropDlgCTRForm> Open() {
    auto form = std::make_unique<CPropDlgCTRForm>(FormHost{.doc = &f.doc, .units = &f.app.Units()}, *contact, comp);
    form->Open();
    return form;
  }
  double Shown(CPropDlgCTRForm& form, int id, int panel) {
    return std::stod(form.Controls().FindIn(id, panel)->text);
  }
  DocFixture f;
  CCompObj* comp = nullptr;
  CProps_CTR* contact = nullptr;
};

// A model switch keeps the contact's effective conductivity: 5 W/(m K) of interface is a
// resistivity of 0.0002 K m2/W over 1 mm and back; 10 W/(m K) over leads of a quarter of the face
// needs 39.925 in the leads; towards the air gap nothing converts.
TEST(PropDlgCTRFormTest, SwitchingTheModelKeepsTheEffectiveConductivity) {
  World w;
  w.contact->contactType = CProps_CTR::kInterface;
  w.contact->resistivity = 1;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kConductivity, "5"));
  EXPECT_FALSE(form->Choose(c::kModel, CProps_CTR::kResistivity));
  EXPECT_NEAR(w.Shown(*form, c::kResistivity, c::kResistivityPanel), 0.0002, 1e-12);
  ASSERT_TRUE(form->SetText(c::kResistivity, "0.0001"));  // 10 W/(m K)
  EXPECT_FALSE(form->Choose(c::kModel, CProps_CTR::kLeads));
  EXPECT_NEAR(w.Shown(*form, c::kConductivity, c::kLeadsPanel), 39.925, 1e-9);
  EXPECT_FALSE(form->Choose(c::kModel, CProps_CTR::kAirGap));
  EXPECT_FALSE(form->Choose(c::kModel, CProps_CTR::kLeads));
  EXPECT_NEAR(w.Shown(*form, c::kConductivity, c::kLeadsPanel), 39.925, 1e-9);
  EXPECT_FALSE(form->Choose(c::kModel, CProps_CTR::kInterface));
  EXPECT_NEAR(w.Shown(*form, c::kConductivity, c::kInterfacePanel), 10, 1e-9);
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.contact->contactType, CProps_CTR::kInterface);
  EXPECT_NEAR(w.contact->leadsConductivity, 39.925, 1e-9);
  EXPECT_NEAR(w.contact->resistivity, 0.0001, 1e-15);
  // Leads at least as large as the face: the leads' conductivity is the effective one.
  World large;
  large.contact->contactType = CProps_CTR::kInterface;
  large.contact->leadsArea = 1e-3;
  auto other = large.Open();
  ASSERT_TRUE(other->SetText(c::kConductivity, "7"));
  EXPECT_FALSE(other->Choose(c::kModel, CProps_CTR::kLeads));
  EXPECT_NEAR(large.Shown(*other, c::kConductivity, c::kLeadsPanel), 7, 1e-12);
}

// A conversion whose divisor is 0 keeps the new model's value as it was (no infinite or NaN
// conductivity); a resistivity of 0 is refused at OK and at a switch.
TEST(PropDlgCTRFormTest, ZeroDivisorsKeepTheOldValueAndAZeroResistivityIsRefused) {
  struct Case {
    const char* name;
    std::int32_t from, to;
    int field, panel;
    const char* typed;
    double leadsArea;
    int shown, shownPanel;
    double kept;
  };
  const Case cases[] = {
      {"interface to leads of area 0", CProps_CTR::kInterface, CProps_CTR::kLeads, c::kConductivity,
       c::kInterfacePanel, "5", 0, c::kConductivity, c::kLeadsPanel, 167.473},
      {"interface of 0 to resistivity", CProps_CTR::kInterface, CProps_CTR::kResistivity, c::kConductivity,
       c::kInterfacePanel, "0", 1e-4, c::kResistivity, c::kResistivityPanel, 0.026},
  };
  for (const Case& k : cases) {
    World w;
    w.contact->contactType = k.from;
    w.contact->leadsArea = k.leadsArea;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(k.field, k.typed)) << k.name;
    EXPECT_FALSE(form->Choose(c::kModel, k.to)) << k.name;
    EXPECT_EQ(w.Shown(*form, k.shown, k.shownPanel), k.kept) << k.name;
    ASSERT_TRUE(form->Press(1).closed) << k.name;
  }
  World w;
  w.contact->contactType = CProps_CTR::kResistivity;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kResistivity, "0"));
  const Check switched = form->Choose(c::kModel, CProps_CTR::kInterface);
  ASSERT_TRUE(switched);
  EXPECT_EQ(switched->message, 443);
  EXPECT_EQ(form->ShownPanel(), c::kResistivityPanel);
  const PressOutcome ok = form->Press(1);
  ASSERT_TRUE(ok.refusal);
  EXPECT_EQ(ok.refusal->message, 443);
  EXPECT_EQ(ok.refusal->control, c::kResistivity);
  EXPECT_EQ(w.contact->resistivity, 0.026);
}

// Every panel is checked whichever model is shown: a negative interface conductivity blocks the
// leads model's switch and OK with "greater or equal to 0".
TEST(PropDlgCTRFormTest, ANegativeValueOfAHiddenPanelBlocksSwitchAndOk) {
  World w;
  w.contact->interfaceConductivity = -1;
  auto form = w.Open();
  EXPECT_EQ(form->ShownPanel(), c::kLeadsPanel);
  const Check switched = form->Choose(c::kModel, CProps_CTR::kResistivity);
  ASSERT_TRUE(switched);
  EXPECT_EQ(switched->message, 478);
  EXPECT_EQ(form->Control(c::kModel)->value, CProps_CTR::kLeads);
  const PressOutcome ok = form->Press(1);
  EXPECT_FALSE(ok.closed);
  ASSERT_TRUE(ok.refusal);
  EXPECT_EQ(ok.refusal->message, 478);
  EXPECT_EQ(w.contact->interfaceConductivity, -1);
  // "Material..." serves the two models with a conductivity only.
  World v;
  auto other = v.Open();
  EXPECT_TRUE(other->Control(c::kMaterial)->enabled);
  EXPECT_FALSE(other->Choose(c::kModel, CProps_CTR::kAirGap));
  EXPECT_FALSE(other->Control(c::kMaterial)->enabled);
}

// The leads area takes an arithmetic expression in the unit shown (four 5 x 5 mm pins: 100 mm2),
// and the effective conductivity follows it; a broken expression is refused with 1218 at the
// area, a conductivity takes numbers only (515).
TEST(PropDlgCTRFormTest, TheLeadsAreaTakesAnExpressionTheConductivityANumber) {
  struct Case {
    const char* name;
    int field;
    const char* typed;
    int refused;  // 0: taken
  };
  const Case cases[] = {
      {"pins times a pin's area", c::kLeadsArea, "4*5*5", 0},
      {"a broken expression", c::kLeadsArea, "4*(5", form_messages::kNotAnExpression},
      {"a name that is no number", c::kLeadsArea, "pins", form_messages::kNotAnExpression},
      {"an expression in a conductivity", c::kConductivity, "2*5", form_messages::kNotANumber},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w;
    w.f.app.Units().Category(u::kArea).current = 1;  // mm2
    w.contact->contactType = CProps_CTR::kLeads;
    w.contact->leadsArea = 0.0004;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(k.field, k.typed));
    const PressOutcome ok = form->Press(form_buttons::kOk);
    w.f.app.Units().Category(u::kArea).current = 0;
    if (k.refused != 0) {
      ASSERT_TRUE(ok.refusal);
      EXPECT_EQ(ok.refusal->message, k.refused);
      EXPECT_EQ(ok.refusal->control, k.field);
      EXPECT_EQ(w.contact->leadsArea, 0.0004);
      continue;
    }
    ASSERT_TRUE(ok.closed);
    EXPECT_NEAR(w.contact->leadsArea, 1e-4, 1e-18);
  }
}

}  // namespace prop_dlg_ctr_form_test
}  // namespace modeller
