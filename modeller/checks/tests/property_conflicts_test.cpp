#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/checks/property_conflicts.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {
namespace {

using check_testing::Box;
using check_testing::CheckFixture;

std::vector<const CCompPropsConflict*> PropsConflicts(CheckFixture& f) {
  CollectErrors(f.Settings(), check_category::kPropertyConflicts, f.kept);
  std::vector<const CCompPropsConflict*> out;
  for (const FindingPtr& p : f.kept) out.push_back(static_cast<const CCompPropsConflict*>(p.get()));
  return out;
}

// Sizes below the model tolerance (1e-6 m): flat shapes may be flat,
// boxes may not; a 3D heat source box and a flat cutout may also be thin across x and y.
TEST(PropertyConflicts, MinimumSizes) {
  struct Case {
    const char* what;
    std::int32_t kind, geometry;
    TBox3D box;
    bool conflict;
  };
  for (const Case& c : {Case{"flat box", kPropsSBL, kGeomBox, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.01), true},
                        Case{"rectangle", kPropsSBL, kGeomRect, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.01), false},
                        Case{"heat source thin in x", kPropsHS3, kGeomBox, Box(0.01, 0.01, 0.01, 0.01, 0.02, 0.02), false},
                        Case{"block thin in x", kPropsSBL, kGeomBox, Box(0.01, 0.01, 0.01, 0.01, 0.02, 0.02), true},
                        Case{"block 0.5 um thick", kPropsSBL, kGeomBox, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.0100005), true},
                        Case{"block 0.9 um thick", kPropsSBL, kGeomBox, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.0100009), true},
                        Case{"block 1.1 um thick", kPropsSBL, kGeomBox, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.0100011), false}}) {
    CheckFixture f;
    f.Add(c.kind, c.box, "Thin", c.geometry);
    CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings());
    const auto found = PropsConflicts(f);
    ASSERT_EQ(found.size(), c.conflict ? 1u : 0u) << c.what;
    if (c.conflict) {
      EXPECT_EQ(found[0]->code, 8) << c.what;
      EXPECT_EQ(found[0]->objectPath, "/Interior/Thin");
    }
  }
  CheckFixture f;
  f.Add(kPropsSBL, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.0100005), "Thin");
  f.app.Units().Category(9).current = 1;  // cm
  CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings());
  const auto found = PropsConflicts(f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->text, "Component's Thin z-size, 5e-05 cm, is less than Minimum Allowed Object Size, 0.0001 cm.");
}

// Choices the run type cannot honour and a climate colder than the solver allows.
TEST(PropertyConflicts, RunTypeAndSettings) {
  CheckFixture f;
  CCompObj* fan = f.Add(kPropsFAN, Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.01), "Curve fan", kGeomRect);
  auto& set = static_cast<CProps_FAN&>(*fan->GetProps());
  set.curveKind = 1;
  set.flowRate.SetDependenceFunc(new CPieceLinearFunc);
  f.doc.GetGlobalSettings()->fTemperature = 200.0;
  CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings());
  std::vector<std::int32_t> codes;
  for (const auto* c : PropsConflicts(f)) codes.push_back(c->code);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{13}));  // a steady run takes a fan curve

  f.doc.GetSolverSettings()->temporalBehaviour = 1;
  ClearErrors(f.Settings());
  f.doc.GetGlobalSettings()->fTemperature = 293.15;
  EXPECT_EQ(CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings()), 1);
  const auto found = PropsConflicts(f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->code, 14);
  EXPECT_EQ(found[0]->objectName, "Curve fan");
}

// An opening that lets in air colder than the solver allows.
TEST(PropertyConflicts, ColdInflow) {
  for (const double t : {213.0, 214.0}) {
    CheckFixture f;
    CCompObj* open = f.Add(kPropsEOP, Box(0.01, 0.01, 0.0, 0.02, 0.02, 0.0), "Inlet", kGeomRect);
    CDependentPropImpl* temperature = nullptr;
    ASSERT_TRUE(open->GetProps()->GetAmbientTemperature(temperature));
    temperature->SetValue(t);
    CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings());
    const auto found = PropsConflicts(f);
    ASSERT_EQ(found.size(), t < 213.15 ? 1u : 0u) << t;
    if (!found.empty()) {
      EXPECT_EQ(found[0]->code, 13);
      EXPECT_EQ(found[0]->objectName, "Inlet");
    }
  }
}

// Fluid regions that meet must be alike; each pair is reported once.
TEST(PropertyConflicts, ConnectedFluidRegions) {
  for (const bool differ : {false, true}) {
    CheckFixture f;
    f.Add(kPropsRGN, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.03), "Left");
    CCompObj* right = f.Add(kPropsRGN, Box(0.05, 0.01, 0.01, 0.09, 0.05, 0.03), "Right");
    if (differ) static_cast<CProps_RGN&>(*right->GetProps()).liquidConductivity = 0.5;
    EXPECT_EQ(CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings()), differ ? 1 : 0);
    EXPECT_EQ(CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings()), 0);  // already listed
    const auto conflicts = f.Conflicts();
    ASSERT_EQ(conflicts.size(), differ ? 1u : 0u);
    if (differ) {
      EXPECT_EQ(conflicts[0]->reason, 2);
      EXPECT_EQ(conflicts[0]->GetText(), "Connected regions must have the same properties");
    }
  }
}

// Ten heat sinks are the most; the eleventh met is one conflict.
TEST(PropertyConflicts, ElevenHeatSinks) {
  CheckFixture f;
  for (int i = 0; i < 11; ++i) {
    Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
    sink->SetName("Sink" + std::to_string(i + 1));
    sink->GetLayout()->SetDefaultsSized(&f.doc, 0.01, 0.01, 0.01);
    sink->Rebuild();
    CTransform at;
    at.Trans = {0.015 * (i % 10) + 0.01, 0.02 + 0.03 * (i / 10), 0.01};
    sink->SetTransform(at);
    f.interior->AddChild(sink.get());
  }
  CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings());
  std::vector<const CComponentConflict*> sinks;
  for (const auto* c : f.Conflicts())
    if (c->reason == 1) sinks.push_back(c);
  ASSERT_EQ(sinks.size(), 1u);
  EXPECT_EQ(sinks[0]->path1, "/Interior/Sink11");
  EXPECT_EQ(sinks[0]->GetText(), "Number of Heat Sinks exceeded");
}

}  // namespace
}  // namespace modeller
