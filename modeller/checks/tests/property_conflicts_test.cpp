#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/checks/element_power.hpp"
#include "modeller/checks/property_conflicts.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"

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

// One planted fault per model; its twin, differing only by the fault, is silent. Each case says
// which object the finding names.
namespace planted {

struct Case {
  const char* what;
  std::int32_t code;
  const char* path;  // the reported object
  // Builds the model; `faulty` plants the fault.
  void (*build)(CheckFixture& f, bool faulty);
};

void FilterPad(CheckFixture& f, bool faulty) {
  // The first medium is a quarter inch thick, taken here across z.
  const double z = faulty ? 0.006 : 0.00635;
  CCompObj* pad = f.Add(kPropsPVR, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.01 + z), "Pad");
  auto& set = static_cast<CProps_PVR&>(*pad->GetProps());
  set.objectType = CProps_PVR::kLibraryFilter;
  set.libraryFilter = 0;
  set.libraryFlowDirection = 2;
}

void ColdPlate(CheckFixture& f, bool faulty) {
  CCompObj* plate = f.Add(kPropsPLT, Box(0.01, 0.01, 0.02, 0.05, 0.05, 0.02), "Plate", kGeomRect);
  static_cast<CProps_PLT&>(*plate->GetProps()).thermalModel = faulty ? CProps_PLT::kColdPlate : CProps_PLT::kConjugate;
}

void CrowdedVias(CheckFixture& f, bool faulty) {
  // 10 x 10 mm of 1 mm vias hold a hundred side by side.
  CCompObj* via = f.Add(kPropsTHV, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.0116), "Vias");
  auto& set = static_cast<CProps_THV&>(*via->GetProps());
  set.diameter = 0.001;
  set.viaCount = faulty ? 101 : 100;
}

void ProbeOutsideModel(CheckFixture& f, bool faulty) {
  CCompObj* probe = f.Add(kPropsSBL, Box(0.06, 0.01, 0.01, 0.07, 0.02, 0.02), "Probe");
  CCompObj* source = f.Add(kPropsHS3, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Source");
  auto& set = static_cast<CProps_HS3&>(*source->GetProps());
  set.powerMode = CProps_HSx::kTemperature;
  set.tempPower.SetDependenceFunc(new CPieceLinearFunc);
  static Ref<CCompObj> gone;  // deleted from the model, still named by the power
  gone = Ref<CCompObj>(new CCompObj);
  set.tempPower.SetObject(0, faulty ? gone.get() : probe);
}

void AnisotropicImport(CheckFixture& f, bool faulty) {
  Ref<CImportObj> body = parametric_testing::ImportedBoxBody(0.01, 0.01, 0.01);
  CTransform at;
  at.Trans = {0.05, 0.05, 0.02};
  body->SetTransform(at);
  f.interior->AddChild(body.get());
  auto& block = static_cast<CProps_SBL&>(*body->Layout()->props);
  block.blockType = CProps_SBL::kConducting;
  block.conductivity[0] = block.conductivity[1] = block.conductivity[2] = 20.0;
  if (faulty) block.conductivity[2] = 5.0;
}

void BoardLayersTooThick(CheckFixture& f, bool faulty) {
  Ref<CNewPcbObj> board(new CNewPcbObj);
  board->SetName("Board");
  f.interior->AddChild(board.get());
  if (faulty) board->GetLayer(0)->thickness = 0.01;  // the stack outgrows the board
}

void CompactSinkWithoutFlow(CheckFixture& f, bool faulty) {
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->GetLayout()->SetDefaultsSized(&f.doc, 0.02, 0.02, 0.01);
  sink->Layout()->useCompactModel = 1;
  sink->Rebuild();
  CTransform at;
  at.Trans = {0.05, 0.05, 0.01};
  sink->SetTransform(at);
  f.interior->AddChild(sink.get());
  f.doc.GetGlobalSettings()->bEnableFlow = faulty ? 0 : 1;
}

void FastSolverWithCyclicSide(CheckFixture& f, bool faulty) {
  f.Add(kPropsECY, Box(0.0, 0.0, 0.0, 0.2, 0.1, 0.0), "Cyclic", kGeomRect);
  f.doc.GetSolverSettings()->amg[CSolverSettings::kAmgTemperature].useAmg = faulty ? 1 : 0;
}

TEST(PropertyConflicts, PlantedFaultsAndTheirCleanTwins) {
  const Case cases[] = {
      {"filter pad thinner than its medium", 3, "/Interior/Pad", FilterPad},
      {"plate as cold plate", 19, "/Interior/Plate", ColdPlate},
      {"101 vias in a hundred's room", 23, "/Interior/Vias", CrowdedVias},
      {"power probe outside the model", 10, "/Interior/Source", ProbeOutsideModel},
      {"imported body not isotropic", 28, "/Interior/Body", AnisotropicImport},
      {"board layers thicker than the board", 1, "/Interior/Board", BoardLayersTooThick},
      {"compact heat sink without flow", 4, "/Interior/Sink", CompactSinkWithoutFlow},
      {"fast solver with a cyclic side", 18, kSolverSettingsKey, FastSolverWithCyclicSide},
  };
  for (const Case& c : cases)
    for (const bool faulty : {false, true}) {
      CheckFixture f;
      c.build(f, faulty);
      const std::int32_t counted = CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings());
      const auto found = PropsConflicts(f);
      ASSERT_EQ(found.size(), faulty ? 1u : 0u) << c.what << (faulty ? "" : " (clean twin)");
      EXPECT_EQ(counted, faulty ? 1 : 0) << c.what;
      EXPECT_EQ(CountErrors(f.Settings(), check_category::kWarning), 0) << c.what;
      if (!faulty) continue;
      EXPECT_EQ(found[0]->code, c.code) << c.what;
      EXPECT_EQ(found[0]->objectPath, c.path) << c.what;
    }
}

}  // namespace planted

// The objects' power against their solver elements' (built at 10 W, then the object's power
// moved by hand): 1e-5 W apart is rounding, more means the elements lost heat. A heat-flux wall
// patch counts on both sides as flux times area.
TEST(PropertyConflicts, PowerLostByTheElements) {
  struct Case {
    const char* what;
    double moved_to;  // W
    bool other_conflict;
    std::vector<std::int32_t> codes;
  };
  for (const Case& c : {Case{"unchanged", 10.0, false, {}}, Case{"within rounding", 10.00001, false, {}},
                        Case{"heat lost", 10.0001, false, {17}},
                        Case{"another conflict first", 10.0001, true, {19}}}) {
    CheckFixture f;
    CCompObj* source = f.Add(kPropsHS3, Box(0.02, 0.02, 0.01, 0.04, 0.04, 0.02), "Source");
    auto& power = static_cast<CProps_HS3&>(*source->GetProps());
    power.SetPower(10.0);
    CCompObj* wall = f.Add(kPropsEWP, Box(0.05, 0.02, 0.0, 0.09, 0.06, 0.0), "Heated wall", kGeomRect);
    auto& patch = static_cast<CProps_EWP&>(*wall->GetProps());
    patch.wallType = CProps_EWP::kHeatFlux;
    patch.heatFlux.SetValue(500.0);  // 0.8 W over 0.04 x 0.04 m
    if (c.other_conflict) planted::ColdPlate(f, true);
    const CSolvElemsContainer* elements = f.grid.Pipeline().GetElements(true);
    ASSERT_NE(elements, nullptr);
    ASSERT_NEAR(SumElementPower(*elements, false), 10.8, 1e-9) << c.what;
    power.SetPower(c.moved_to);
    const std::int32_t counted = CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings(), elements);
    std::vector<std::int32_t> codes;
    for (const auto* p : PropsConflicts(f)) codes.push_back(p->code);
    EXPECT_EQ(codes, c.codes) << c.what;
    EXPECT_EQ(counted, static_cast<std::int32_t>(c.codes.size())) << c.what;
    if (codes == std::vector<std::int32_t>{17}) EXPECT_EQ(PropsConflicts(f)[0]->objectPath, f.doc.GetRoot()->GetName());
  }
}

// A board standing on edge is told once, as a warning, and not also as a layer conflict.
TEST(PropertyConflicts, BoardOnEdgeIsAWarning) {
  CheckFixture f;
  Ref<CNewPcbObj> board(new CNewPcbObj);
  board->SetName("Board");
  f.interior->AddChild(board.get());
  const double on_edge[3] = {0.001, 0.05, 0.03};
  board->GetBoardGroup()->SetSize(on_edge);
  board->GetLayer(0)->thickness = 0.01;
  ASSERT_FALSE(board->IsBoardThinnerThanSides());
  EXPECT_EQ(CheckPropertyConflicts(*f.grid.GetModelData(), f.doc, f.Settings()), 0);
  EXPECT_EQ(CountErrors(f.Settings(), check_category::kConflict), 0);
  std::vector<FindingPtr> warnings;
  CollectErrors(f.Settings(), check_category::kMiscellaneous, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  const auto& w = static_cast<const CPropsMiscWarning&>(*warnings[0]);
  EXPECT_EQ(w.objectKey, "/Interior/Board");
  EXPECT_EQ(w.text.rfind("The board thickness (dz) is greater than its width/length (dy and/or dx).", 0), 0u);
}

}  // namespace
}  // namespace modeller
