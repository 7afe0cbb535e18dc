// Resetting the initial temperature: solids and parametric layouts take it, a wall patch that
// follows the ambient temperature follows, one with its own keeps it, a fan has none; one undo
// step brings it all back, and the views hear of the change.
#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/initial_temperatures.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::Box;

struct ResetFixture : doc_testing::DocFixture {
  ResetFixture() {
    doc.InitNewDocument();
    doc.GetGlobalSettings()->fTemperature = 293.15;
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    AddBlock(interior, Box(0.0, 0.0, 0.0, 0.01, 0.01, 0.01), "Solid");
    AddBlock(interior, Box(0.02, 0.0, 0.0, 0.03, 0.01, 0.0), "Following", kGeomRect)->SetProps(Patch(true, 300));
    AddBlock(interior, Box(0.04, 0.0, 0.0, 0.05, 0.01, 0.0), "Own", kGeomRect)->SetProps(Patch(false, 280));
    AddBlock(interior, Box(0.06, 0.0, 0.0, 0.07, 0.01, 0.0), "Fan", kGeomRect)->SetProps(CreateModelProps(kPropsFAN));
    Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
    sink->SetName("Sink");
    sink->ResetLayout(&doc);
    interior->AddChild(sink.get());
    doc.ClearHistory();
    doc.SetModifiedFlag(false);
    app.Listeners().Add(&listener);
  }
  ~ResetFixture() { app.Listeners().Remove(&listener); }
  static CProps_EWP* Patch(bool following, double ambient) {
    auto* patch = new CProps_EWP;
    patch->useDocumentAmbient = following ? 1 : 0;
    patch->ambientTemperature.SetValue(ambient);
    return patch;
  }
  CNodeObj* Named(const char* name) { return doc.GetRoot()->GetInterior()->FindChildByName(name); }
  double InitialOf(const char* name) {
    ScalarView view;
    CNodeObj* node = Named(name);
    if (CParametricObj* object = node->AsParametric()) {
      EXPECT_TRUE(object->GetLayout()->GetInitialTemperatureProp(view));
    } else {
      EXPECT_TRUE(node->AsCompObj()->GetProps()->GetInitialTemperature(view)) << name;
    }
    return view ? view->Get() : -1;
  }
  double AmbientOf(const char* name) {
    return static_cast<CProps_EWP*>(Named(name)->AsCompObj()->GetProps())->ambientTemperature.GetIndependentValue();
  }
  doc_testing::RecordingListener listener;
};

TEST(InitialTemperatures, TheResetReachesSolidsLayoutsAndFollowingPatchesInOneUndoStep) {
  ResetFixture f;
  const double solid = f.InitialOf("Solid"), sink = f.InitialOf("Sink");
  ScalarView none;
  EXPECT_FALSE(f.Named("Fan")->AsCompObj()->GetProps()->GetInitialTemperature(none));
  ResetInitialTemperatures(f.doc, 310.0, 90000.0);
  EXPECT_EQ(f.InitialOf("Solid"), 310.0);
  EXPECT_EQ(f.InitialOf("Sink"), 310.0);
  // Both of the sink's sets, base and fins, through the one accessor.
  const auto& layout = *static_cast<CHeatSinkPinsObj*>(f.Named("Sink"))->Layout();
  for (CModelProps* set : {layout.baseMaterial.get(), layout.finMaterial.get()}) {
    if (set == nullptr) continue;
    ScalarView view;
    ASSERT_TRUE(set->GetInitialTemperature(view));
    EXPECT_EQ(view->Get(), 310.0);
  }
  EXPECT_EQ(f.AmbientOf("Following"), 310.0);
  EXPECT_EQ(f.AmbientOf("Own"), 280.0);
  EXPECT_EQ(f.doc.GetGlobalSettings()->fTemperature, 310.0);
  EXPECT_EQ(f.doc.GetGlobalSettings()->fPressure, 90000.0);
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_NE(f.listener.Combined() & hints::kObjectChanged, 0u);
  EXPECT_EQ(f.doc.UndoPosition(), 1);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.InitialOf("Solid"), solid);
  EXPECT_EQ(f.InitialOf("Sink"), sink);
  EXPECT_EQ(f.AmbientOf("Following"), 300.0);
}

TEST(InitialTemperatures, TheWalkAloneChangesOnlyTheSubtreeItStartsFrom) {
  ResetFixture f;
  SetInitialTemperatures(f.Named("Sink"), 330.0);
  EXPECT_EQ(f.InitialOf("Sink"), 330.0);
  EXPECT_NE(f.InitialOf("Solid"), 330.0);
  SetInitialTemperatures(nullptr, 330.0);  // nothing to walk
  EXPECT_EQ(f.doc.UndoPosition(), 0);
}

}  // namespace
}  // namespace modeller
