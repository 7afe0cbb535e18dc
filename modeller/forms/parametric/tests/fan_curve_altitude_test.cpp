// The parametric fans' fan curve: its table offers "Altit&ude Adjust" at the project's air density
// (half the standard one here), and the choice is the fan's density correction, stored at OK and
// offered again as stored; the curve itself stays as typed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/parametric/fan_face_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"

namespace modeller {
namespace fan_curve_altitude_test {

// A fan kind: its object and where its layout keeps the fan set.
struct Kind {
  const char* name;
  std::function<Ref<CParametricObj>()> make;
  std::function<CModelProps*(CObjLayout&)> fan;
};

template <class Obj, class Layout>
Kind KindOf(const char* name) {
  return {name, [] { return Ref<CParametricObj>(new Obj); },
          [](CObjLayout& l) { return static_cast<Layout&>(l).fanProps.get(); }};
}

TEST(FanCurveAltitude, TheTablesAltitudeAdjustIsTheFansDensityCorrection) {
  for (const Kind& kind : {KindOf<CFanHubShroudObj, CFanHubShroudLayout>("axial fan"),
                           KindOf<CBlowerObj, CBlowerObjLayout>("blower"),
                           KindOf<CCrossflowFanObj, CCrossflowFanLayout>("crossflow fan")}) {
    SCOPED_TRACE(kind.name);
    doc_testing::DocFixture f;
    f.doc.InitNewDocument();
    f.doc.GetGlobalSettings()->fPressure = 101325.0 / 2;
    f.doc.GetGlobalSettings()->fTemperature = 293.15;
    Ref<CParametricObj> object = kind.make();
    object->SetName("F1");
    object->ResetLayout(&f.doc);
    f.doc.GetRoot()->GetInterior()->AddChild(object.get());
    const auto fan = [&]() -> CProps_FAN& { return dynamic_cast<CProps_FAN&>(*kind.fan(*object->GetLayout())); };
    auto* curve = new CPieceLinearFunc();
    curve->Add(0, 0.02);
    curve->Add(40, 0.01);
    fan().flowRate.SetDependenceFunc(curve);
    fan().curveKind = 1;
    RegisterParametricForms(f.app.Services());
    for (const bool on : {true, false}) {
      std::unique_ptr<CPropDlgBaseForm> form =
          GetParametricKindForm(f.app.Services(), object->runtimeClass().name)(*object, FormHost{.doc = &f.doc, .units = &f.app.Units()});
      ASSERT_TRUE(form);
      form->Open();
      auto table =
          std::dynamic_pointer_cast<CTableDlgForm>(form->Press(fan_face_controls::kFlow + kTableButtonOffset).child);
      ASSERT_NE(table, nullptr);
      const FormControl* adjust = table->Control(linear_func_controls::kAltitude);
      ASSERT_NE(adjust, nullptr);
      EXPECT_EQ(adjust->value, on ? 0 : 1) << "as stored";
      EXPECT_FALSE(table->SetCheck(linear_func_controls::kAltitude, on));
      double dp = 0, q = 0;
      table->Table().GetPoint(0, dp, q);  // sorted by flow: (40 Pa, 0.01 m3/s) first
      EXPECT_DOUBLE_EQ(dp, on ? 20 : 40) << "the pressure drop the solver takes at half the standard density";
      ASSERT_TRUE(table->Press(form_buttons::kOk).closed);
      ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
      EXPECT_EQ(fan().densityCorrection, on ? 1 : 0);
      EXPECT_EQ(fan().flowRate.GetFunction()->At(0), (TPlfPoint{40, 0.01})) << "the curve stays as typed";
    }
  }
}

}  // namespace fan_curve_altitude_test
}  // namespace modeller
