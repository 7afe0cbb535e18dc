#include <gtest/gtest.h>

#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/forms/props/prop_dlg_clp_form.hpp"
#include "modeller/forms/props/prop_dlg_cpl_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace prop_dlg_clp_form_test {

using doc_testing::DocFixture;

// A cooling pipe of cross-section 10 x 20 mm and a cold plate, values shown in SI.
struct World {
  World() {
    f.doc.InitNewDocument();
    for (int category : {unit_categories::kVolumetricFlowRate, unit_categories::kVelocity, unit_categories::kDensity,
                         unit_categories::kHeatCapacity})
      f.app.Units().Category(category).current = 0;
    const double size[3] = {0.01, 0.02, 0.3};
    comp = doc_testing::AddComp(f.doc, kPropsCLP, kGeomBox, nullptr, size);
    pipe = static_cast<CProps_CLP*>(comp->GetProps());
    pipe->flowRate = 0.0002;
  }
  FormHost Host() { return FormHost{.doc = &f.doc, .units = &f.app.Units()}; }
  DocFixture f;
  CCompObj* comp = nullptr;
  CProps_CLP* pipe = nullptr;
  CProps_CPL cold;
};

// 0.0002 m3/s through 10 x 20 mm is 1 m/s; typing 2 m/s makes the flow 0.0004 m3/s and typing
// the flow moves the velocity, the box typed in left as typed.
TEST(PropDlgCLPFormTest, FlowRateAndMeanVelocityFollowEachOther) {
  namespace c = clp_controls;
  World w;
  CPropDlgCLPForm form(w.Host(), *w.pipe, w.comp);
  form.Open();
  EXPECT_DOUBLE_EQ(std::stod(form.Control(c::kVelocity)->text), 1.0);
  ASSERT_TRUE(form.SetText(c::kVelocity, "2"));
  EXPECT_DOUBLE_EQ(std::stod(form.Control(c::kFlowRate)->text), 0.0004);
  EXPECT_EQ(form.Control(c::kVelocity)->text, "2");
  ASSERT_TRUE(form.SetText(c::kFlowRate, "0.0001"));
  EXPECT_DOUBLE_EQ(std::stod(form.Control(c::kVelocity)->text), 0.5);
  ASSERT_TRUE(form.SetText(c::kVelocity, "fast"));  // no number: the flow stays
  EXPECT_EQ(form.Control(c::kFlowRate)->text, "0.0001");
  ASSERT_TRUE(form.SetText(c::kVelocity, "2"));
  ASSERT_TRUE(form.Press(1).closed);
  EXPECT_DOUBLE_EQ(w.pipe->flowRate, 0.0004);
}

TEST(PropDlgCLPFormTest, AZeroFlowIsAPipesButNotAColdPlatesAndGlycolStoresItsOwnProperties) {
  World w;
  {
    CPropDlgCLPForm form(w.Host(), *w.pipe, w.comp);
    form.Open();
    ASSERT_TRUE(form.SetText(clp_controls::kFlowRate, "0"));
    EXPECT_TRUE(form.Press(1).closed);
    EXPECT_EQ(w.pipe->flowRate, 0);
    // The outlet temperature switched off locks its edit; it is still checked.
    CPropDlgCLPForm again(w.Host(), *w.pipe, w.comp);
    again.Open();
    EXPECT_FALSE(again.SetCheck(clp_controls::kOutletGiven, false));
    EXPECT_FALSE(again.Control(clp_controls::kOutletTemp)->enabled);
  }
  namespace c = cpl_controls;
  w.cold.coolant = CProps_CPL::kCustom;
  w.cold.density = 5;
  w.cold.heatCapacity = 7;
  CPropDlgCPLForm form(w.Host(), w.cold);
  form.Open();
  EXPECT_TRUE(form.Control(c::kDensity)->enabled);
  ASSERT_TRUE(form.SetText(c::kFlowRate, "0"));
  const PressOutcome refused = form.Press(1);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, 443);
  EXPECT_EQ(refused.refusal->control, c::kFlowRate);
  ASSERT_TRUE(form.SetText(c::kFlowRate, "0.001"));
  EXPECT_FALSE(form.Choose(c::kCoolant, CProps_CPL::kGlycol));
  EXPECT_EQ(form.Control(c::kDensity)->text, "1100");
  EXPECT_EQ(form.Control(c::kHeatCapacity)->text, "2400");
  EXPECT_FALSE(form.Control(c::kDensity)->enabled);
  EXPECT_FALSE(form.Control(c::kHeatCapacity)->enabled);
  EXPECT_EQ(w.cold.density, 5);  // nothing before OK
  ASSERT_TRUE(form.Press(1).closed);
  EXPECT_EQ(w.cold.coolant, CProps_CPL::kGlycol);
  EXPECT_EQ(w.cold.density, 1100);
  EXPECT_EQ(w.cold.heatCapacity, 2400);
  EXPECT_EQ(w.cold.flowRate, 0.001);
}

}  // namespace prop_dlg_clp_form_test
}  // namespace modeller
