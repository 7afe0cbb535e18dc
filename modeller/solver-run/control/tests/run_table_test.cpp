// Small models built through the document, written the way a run writes them (the resource
// checks first, so side plates, radiation surfaces and the sun's loads are in) and run by the
// built solver for one pass: every record the modeller writes is one the solver takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/solver-input/input-set/tests/input_paths.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/grid/elements/tests/body_fixture.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"
#include "modeller/objects/parametric/inclined_block.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/datacentre/tests/dc_test_room.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "modeller/solver-input/jex-file/tests/block_links.hpp"
#include "modeller/solver-run/control/doc_input_writer.hpp"
#include "modeller/solver-run/control/doc_run.hpp"
#include "modeller/solver-run/control/tests/test_paths.hpp"
#include "modeller/solver-run/testing/written_case.hpp"
#include "results/tests/plot_walker.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"
#include "testing/case_writer.hpp"
#include "testing/program_run.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

using elements_testing::AddPlate;
using elements_testing::AddPorous;
using elements_testing::BodyFixture;
using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

std::string ContentsOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void SetPower(CCompObj* c, double watts) {
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(c->GetProps()->GetPower(power));
  power->SetValue(watts);
}

void PoweredBlock(BodyFixture& f) {
  ASSERT_NO_FATAL_FAILURE(SetPower(AddBlock(f.interior, Box(0.03, 0.03, 0.03, 0.06, 0.07, 0.05), "Hot"), 20.0));
}

// A fan inside the box whose flow follows twelve points of time.
void FanOverTime(BodyFixture& f) {
  CCompObj* fan = AddBlock(f.interior, Box(0.03, 0.03, 0.04, 0.07, 0.07, 0.04), "Fan", kGeomRect);
  auto* set = new CProps_FAN;
  set->curveKind = 3;
  Ref<CPieceLinearFunc> over_time(new CPieceLinearFunc);
  for (int i = 0; i < 12; ++i) over_time->Add(0.001 * i, 1e-4 * (1 + i % 4));
  set->timeFlow.SetDependenceFunc(over_time.get());
  fan->SetProps(set);
  f.doc.GetSolverSettings()->temporalBehaviour = 1;
}

void PoweredPlate(BodyFixture& f) {
  ASSERT_NO_FATAL_FAILURE(SetPower(AddPlate(f.interior, Box(0.02, 0.02, 0.05, 0.07, 0.06, 0.05), "Board"), 5.0));
}

// The block crosses the nested zone's side, so it is in both grid blocks.
void BlockCutByZone(BodyFixture& f) {
  AddZone(f.interior, Box(0.04, 0.02, 0.02, 0.08, 0.08, 0.08), false);
  ASSERT_NO_FATAL_FAILURE(SetPower(AddBlock(f.interior, Box(0.02, 0.03, 0.03, 0.06, 0.06, 0.06), "Hot"), 10.0));
}

void HtcZone(BodyFixture& f) {
  AddZone(f.interior, Box(0.02, 0.02, 0.02, 0.08, 0.08, 0.08), true);
  ASSERT_NO_FATAL_FAILURE(SetPower(AddBlock(f.interior, Box(0.03, 0.03, 0.03, 0.06, 0.06, 0.06), "Hot"), 10.0));
}

void PorousAlongX(BodyFixture& f) {
  AddPorous(f.interior, Box(0.02, 0.03, 0.03, 0.07, 0.07, 0.07), "Filter", CProps_PVR::kCustomFilter, 0);
}

void CutBodies(BodyFixture& f) {
  ASSERT_NO_FATAL_FAILURE(
      SetPower(AddBlock(f.interior, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.05), "Cylinder", kGeomCylinder), 3.0));
  AddBlock(f.interior, Box(0.05, 0.05, 0.01, 0.09, 0.09, 0.05), "Pyramid", kGeomPyramid);
  ASSERT_NO_FATAL_FAILURE(
      SetPower(AddBlock(f.interior, Box(0.01, 0.05, 0.05, 0.05, 0.09, 0.09), "Cap", kGeomCap), 2.0));
}

// Radiation model 1 between a hot block and a plate.
void RadiatingBlock(BodyFixture& f) {
  CGlobalSettings* gs = f.doc.GetGlobalSettings();
  gs->bEnableHeatTransfer = 1;
  gs->bEnableRadiation = 1;
  gs->nRadiationModel = 1;
  PoweredBlock(f);
  AddPlate(f.interior, Box(0.02, 0.02, 0.08, 0.08, 0.08, 0.08), "Shield");
}

// The sun straight overhead on a block and a plate above part of it.
void SunOverhead(BodyFixture& f) {
  CGlobalSettings* gs = f.doc.GetGlobalSettings();
  gs->bEnableHeatTransfer = 1;
  gs->bSolarEnabled = 1;
  gs->fSolarHeatFlux = 1000.0;
  gs->fGVector[0] = 0, gs->fGVector[1] = 0, gs->fGVector[2] = -9.81;
  gs->SolarAlpha = std::numbers::pi / 2;
  gs->UpdateSolarDirection();
  AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.06, 0.06, 0.04), "Block");
  AddPlate(f.interior, Box(0.04, 0.01, 0.07, 0.08, 0.08, 0.07), "Shade");
}

// A source returning the air an extracting source draws (the solver takes inlets among the flow
// sources), and a fluid region beside them.
void FlowSourceAndRegion(BodyFixture& f) {
  CCompObj* intake = AddBlock(f.interior, Box(0.02, 0.02, 0.03, 0.04, 0.04, 0.03), "Intake", kGeomRect);
  intake->SetId(GUID{7, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});
  auto* sink = new CProps_FSR;
  sink->sink = 1;
  sink->massFlowRate = 1e-4;
  intake->SetProps(sink);
  CCompObj* source = AddBlock(f.interior, Box(0.05, 0.06, 0.05, 0.08, 0.08, 0.05), "Source", kGeomRect);
  auto* fsr = new CProps_FSR;
  fsr->massFlowRate = 1e-4;
  fsr->inlets = {intake->GetId()};
  source->SetProps(fsr);
  AddBlock(f.interior, Box(0.05, 0.01, 0.01, 0.08, 0.04, 0.04), "Region")->SetProps(CreateModelProps(kPropsRGN));
}

// Parametric objects as the insert commands make them: the kind's defaults and a first build.
template <class Kind>
Kind* AddParametric(BodyFixture& f, const char* name, const std::array<double, 3>& at, void (*set_up)(Kind&) = nullptr) {
  RegisterParametricKinds();
  Ref<Kind> object(new Kind);
  object->SetName(name);
  if (set_up != nullptr) set_up(*object);
  object->ResetLayout(&f.doc);
  CTransform t;
  t.Trans = at;
  object->SetTransform(t);
  f.interior->AddChild(object.get());
  return object.get();
}

void PoweredArray(BodyFixture& f) {
  CCompArrayObj* array = AddParametric<CCompArrayObj>(f, "Array", {0.02, 0.02, 0.02});
  ASSERT_TRUE(array->SetParam(7, 2.0));
}

void AxialFanWithShroudAndHub(BodyFixture& f) {
  CFanHubShroudObj* fan = AddParametric<CFanHubShroudObj>(f, "Axial", {0.02, 0.02, 0.04});
  CFanHubShroudLayout* layout = fan->Layout();
  layout->fanSize[0] = layout->fanSize[1] = 0.06;
  layout->shroudDepth = 0.02;
  layout->hubDiameter = 0.02;
  static_cast<CProps_FAN*>(layout->fanProps.get())->flowRate.SetValue(1e-4);
  fan->ReleaseChildren();
  fan->Rebuild();
}

void HeatSinkOf(BodyFixture& f, std::int32_t type) {
  CHeatSinkPinsObj* sink = AddParametric<CHeatSinkPinsObj>(f, "Sink", {0.03, 0.03, 0.02});
  sink->SetHeatSinkType(type);
  sink->ResetLayout(&f.doc);
  SetPower(sink->GetChildAt(0)->AsCompObj(), 4.0);
}

// A powered housing of six walls sharing one set.
void PoweredHollowBox(BodyFixture& f) {
  CHollowBoxObj* box = AddParametric<CHollowBoxObj>(f, "Housing", {0.02, 0.02, 0.02});
  CHollowBoxLayout* layout = box->Layout();
  layout->outerSize[0] = layout->outerSize[1] = 0.06;
  layout->outerSize[2] = 0.04;
  layout->wallThickness.fill(0.005);
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(layout->wallProps[CHollowBoxLayout::kShared]->GetPower(power));
  power->SetValue(3.0);
  box->ReleaseChildren();
  box->Rebuild();
}

void PoweredRadialSink(BodyFixture& f) {
  CRadialHeatSinkObj* sink = AddParametric<CRadialHeatSinkObj>(f, "Radial", {0.03, 0.03, 0.02});
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(sink->Layout()->props->GetPower(power));
  power->SetValue(2.0);
  sink->ReleaseChildren();
  sink->Rebuild();
}

// An LED of 5 mm; with `curve` its forward voltage follows the temperature its probe reads.
void Led(BodyFixture& f, bool curve) {
  CLedObj* led = AddParametric<CLedObj>(f, "D1", {0.04, 0.04, 0.04});
  CLedLayout* layout = led->Layout();
  layout->size[0] = layout->size[1] = layout->size[2] = 0.005;
  if (curve) {
    Ref<CPieceLinearFunc> volts(new CPieceLinearFunc);
    volts->Add(293.15, 2.0);
    volts->Add(373.15, 1.8);
    layout->voltage.SetDependenceFunc(volts.get());
  }
  led->Rebuild();
}

// Two by two copies of a 1.5 W block at 0.03 m apart.
void PoweredObjectsArray(BodyFixture& f) {
  const double size[3] = {0.01, 0.01, 0.01}, origin[3] = {0, 0, 0};
  Ref<CCompObj> block = MakePart(CreateModelProps(kPropsSBL), kGeomBox, "Cap", size, origin);
  SetPower(block.get(), 1.5);
  CObjArrayObj* array = AddParametric<CObjArrayObj>(f, "Bank", {0.02, 0.02, 0.02});
  array->Layout()->pattern.reset(block.get());
  ASSERT_TRUE(array->SetParam(59, 0.03));  // rebuilt over the pattern
  ASSERT_TRUE(array->SetParam(60, 0.03));
}

// A 2 W ramp of 0.04 m rising 0.03 m under its 0.01 m thickness: its staircase shares the power.
void PoweredInclinedBlock(BodyFixture& f) {
  CInclinedObj* ramp = AddParametric<CInclinedObj>(f, "Ramp", {0.03, 0.03, 0.03});
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(ramp->Layout()->props->GetPower(power));
  power->SetValue(2.0);
  const double size[3] = {0.04, 0.04, 0.04};
  ramp->SetSize(size);
}

// A crossflow unit of 0.06 by 0.04 by 0.04 m, its top open, blowing out of its front.
void CrossflowFan(BodyFixture& f) {
  CCrossflowFanObj* fan = AddParametric<CCrossflowFanObj>(f, "Cross", {0.02, 0.02, 0.02});
  CCrossflowFanLayout* layout = fan->Layout();
  layout->size[0] = 0.06;
  layout->size[1] = layout->size[2] = 0.04;
  layout->leftPanel = layout->rightPanel = 0.005;
  layout->outletHeight = 0.02;
  static_cast<CProps_FAN*>(layout->fanProps.get())->flowRate.SetValue(1e-4);
  fan->ReleaseChildren();
  fan->Rebuild();
}

// A blower of 0.06 by 0.05 by 0.03 m with both inlets, blowing 1e-4 m3/s out of its side.
void BlowerBothInlets(BodyFixture& f) {
  AddParametric<CBlowerObj>(f, "Blower", {0.02, 0.02, 0.03}, [](CBlowerObj& blower) {
    blower.Layout()->shape = BlowerShape{0.06, 0.05, 0.025, 0.02, 0.03, true, true};
    static_cast<CProps_FAN*>(blower.Layout()->fanProps.get())->flowRate.SetValue(1e-4);
  });
}

// A 3 W body of 0.04 by 0.03 by 0.02 m imported in the bounds-only mode, or with the two boxes
// of an L that a detailed approximation stored.
void ImportedBody(BodyFixture& f, bool stored_boxes) {
  CImportObj* body = AddParametric<CImportObj>(f, "Cad", {0.03, 0.03, 0.03});
  ImportedMesh mesh = parametric_testing::BoxMesh(0.04, 0.03, 0.02);
  mesh.importMode = stored_boxes ? 0 : CImportObjLayout::kBoundsOnlyMode;
  // A fixed step coarse enough for a short run (automatic steps cut the body a hundred times).
  for (int a = 0; a < 3; ++a) {
    mesh.autoResolution[a] = 0;
    mesh.resolution[a] = 0.015;
  }
  const double offset[3] = {0, 0, 0};
  body->SetImportedGeometry(mesh, offset, 2, false);
  CImportObjLayout* layout = body->Layout();
  if (stored_boxes) {
    layout->boxes = {ApproxBox{{0, 0, 0}, {0.04, 0.03, 0.01}, 0}, ApproxBox{{0, 0, 0.01}, {0.02, 0.03, 0.02}, 0}};
    for (int a = 0; a < 3; ++a) layout->gridLines[a] = {0.0, layout->bounds.max(a)};
    layout->gridLines[0].insert(layout->gridLines[0].begin() + 1, 0.02);
    layout->gridLines[2].insert(layout->gridLines[2].begin() + 1, 0.01);
  }
  ASSERT_TRUE(body->SetParam(7, 3.0));
}

// IC packages of every form: a detailed DIP, a QFP in the compact model (the built
// package-resistance program gives its block), a resistor model and a DELPHI network.
CChipObj* AddPackage(BodyFixture& f, CChipObjLayout* layout, const char* name, const std::array<double, 3>& at,
                     double watts, void (*set_up)(CChipObjLayout&) = nullptr) {
  RegisterPackageKinds();
  Ref<CChipObj> chip(new CChipObj(layout));
  chip->SetName(name);
  CTransform t;
  t.Trans = at;
  chip->SetTransform(t);
  f.interior->AddChild(chip.get());
  layout->SetDefaults(&f.doc);
  if (set_up != nullptr) set_up(*layout);
  chip->Rebuild();
  EXPECT_EQ(chip->SetParam(7, watts), 1) << name;
  return chip.get();
}

void EveryPackageForm(BodyFixture& f) {
  f.app.programFolder = fs::path(SUITE_TESSAR_PROGRAM).parent_path().string() + "/";
  AddPackage(f, new CChipObjLayout_Dip, "Dip", {0.01, 0.01, 0.0}, 1.5);
  CChipObj* qfp = AddPackage(f, new CChipObjLayout_Qfp, "Qfp", {0.05, 0.01, 0.0}, 2.0, [](CChipObjLayout& l) {
    l.modelMode = CChipObjLayout::kCompact;
    l.compactType = CChipObjLayout::kVornholt2RPlus;
  });
  EXPECT_TRUE(qfp->Layout()->compactModel.computed);
  AddPackage(f, new CChipObjLayout_RES, "Res", {0.05, 0.05, 0.0}, 1.0);
  AddPackage(f, new CChipObjLayout_DEL, "Delphi", {0.01, 0.05, 0.0}, 0.5, [](CChipObjLayout& l) {
    static_cast<CChipObjLayout_DEL&>(l).network = {{4, 1, 12.5}, {4, 5, 3.25}};
  });
}

// A layered board of 0.05 x 0.05 m, 1.6 mm thick and one cell across its thickness, in a mode.
void LayeredBoardInMode(BodyFixture& f, std::int32_t mode) {
  RegisterBoardKinds();
  f.doc.GetRoot()->GetObjectGrid()->GetAxis(2)->AddPosition(0.0516);
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  CNewPcbBoardGrp* group = pcb->GetBoardGroup();
  const double size[3] = {0.05, 0.05, 0.0016};
  group->SetSize(size);
  CTransform at;
  at.Trans = {0.025, 0.025, 0.05};
  pcb->SetTransform(at);
  group->mode = mode;
  pcb->RecomputeBoard();
  f.interior->AddChild(pcb.get());
}

// A layered board in a mode with what mounts on it: a drawn layer of one track carrying 2 A, a
// via of the listed and one of the spread kind, a 1.5 W resistor model and a plate-fin sink.
void PopulatedLayeredBoard(BodyFixture& f, std::int32_t mode) {
  LayeredBoardInMode(f, mode);
  auto* pcb = dynamic_cast<CNewPcbObj*>(f.interior->GetChildAt(f.interior->GetChildCount() - 1));
  CNewPcbLayer* top = pcb->GetLayer(3);
  top->drawn = 1;
  top->current = 2.0;
  auto* track = new CNewPcbLayerEntity_Line;
  track->x1 = 0.005f, track->y1 = 0.01f, track->x2 = 0.045f, track->y2 = 0.01f, track->area = 4e-5f;
  top->AddEntity(track);
  pcb->GetBoardGroup()->importedVias = {{0.02, 0.02, 0.0006}, {0.03, 0.03, 0.0006}};
  pcb->RecomputeBoard();
  CCompObj* chip = CreatePcbPart(*pcb, kPcbResistor, nullptr, &f.doc);
  const double chip_size[3] = {0.0166667, 0.0166667, 0.0083333};
  chip->SetSize(chip_size);
  chip->Transform().Trans[0] = chip->Transform().Trans[1] = 0.0083333;
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(chip->GetProps()->GetPower(power));
  power->SetValue(1.5);
  ASSERT_NE(CreatePcbHeatSink(*pcb, *chip, 32949, &f.doc), nullptr);
}

// A classic board with a component on a solid gap, one on a plate gap and a cut-out.
void ClassicBoardWithGaps(BodyFixture& f) {
  RegisterBoardKinds();
  Ref<CPcbObj> pcb(new CPcbObj);
  pcb->SetName("Classic");
  pcb->ResetLayout(&f.doc);
  CPcbLayout& layout = *pcb->Layout();
  layout.board->geometry->outline->SetSquare(0.06);
  layout.board->material->power = 1.0;
  auto cut = std::make_unique<CPcbBoardCutout_Rect>();
  cut->name = "Slot";
  cut->rect = {0.04, 0.01, 0.05, 0.05};
  layout.board->geometry->cutouts.push_back(std::move(cut));
  Ref<CPcbComp_Box> type(new CPcbComp_Box);
  type->Reset();
  type->name = "Chip";
  type->power = 2.0;
  type->body = TBox3D{0, 0, 0, 0.01, 0.01, 0.004};
  for (std::int32_t gap : {CPcbCompInterface::kSolidBlock, CPcbCompInterface::kPlate}) {
    auto placed = std::make_unique<CPcbCompInstance>();
    placed->Clear(type.get());
    placed->name = gap == CPcbCompInterface::kPlate ? "U2" : "U1";
    placed->x = gap == CPcbCompInterface::kPlate ? 0.025 : 0.0083;
    placed->y = 0.02;
    placed->gap->gapType = gap;
    placed->gap->gapHeight = 0.0083333;
    layout.components.push_back(std::move(placed));
  }
  pcb->Rebuild();
  CTransform at;
  at.Trans = {0.0166667, 0.0166667, 0.025};
  pcb->SetTransform(at);
  f.interior->AddChild(pcb.get());
}

// The room of every data-centre kind on the automatic grid (the hand-made lines of 0.1 m would
// not fit it).
void DataCentreRoom(BodyFixture& f) {
  RegisterDataCentreKinds();
  CObjectGrid* g = f.doc.GetRoot()->GetObjectGrid();
  g->GetSettings()->AutomaticGrid = 1;
  for (int a = 0; a < 3; ++a) g->GetAxis(a)->RemoveAllNodes();
  dc_testing::FurnishTestRoom(f.doc);
}

// The paths of the flow-source records of an elements file ("MSRC", its number, its path).
std::vector<std::string> FlowSourcePaths(const std::string& elm) {
  std::vector<std::string> out;
  for (std::size_t at = elm.find("\nMSRC\n"); at != std::string::npos; at = elm.find("\nMSRC\n", at + 1)) {
    const std::size_t begin = elm.find('\n', at + 6) + 1;
    out.push_back(elm.substr(begin, elm.find('\n', begin) - begin));
  }
  return out;
}

// Every flow source of the room at its hand value (1.2 kg/m3 air of 1007 J/kg K): the CRAC's
// 3.30361 m3/s through two openings each way; the coolers' 1200, 833 and 2250 cfm, the first on
// its two points (22.2 C, 4530 W) and (23.9 C, 4740 W), the others rising 1.4 and 1.8 K per 5 K
// of return; the racks passing their servers' flows, rack A's rear door taking 70 % of its
// 1400 W. A unit's outlets share its inlets' air (rack A's by their areas), and draw only from
// inlets of their own unit, though both racks' openings bear the same names.
void CheckDataCentreFlows(const std::string& elm) {
  using dc_testing::RecordInlets;
  using dc_testing::RecordValue;
  constexpr double kRho = 1.2, kCp = 1007, kCfm = 0.0004719474432;
  const auto c = [](double celsius) { return celsius + 273.15; };
  const auto f = [](double fahrenheit) { return (fahrenheit - 32) / 1.8 + 273.15; };
  const double cooler0 = 1200 * kCfm;
  struct Flow {
    std::string path;
    double mass;                   // NaN: held by the unit's balance only
    double supply, returnT, slope;  // NaN: an inlet, whose law the solver does not use
  };
  const std::vector<Flow> flows = {
      {"/Interior/CRAC A/Outlet-0", 3.30361 / 2 * kRho, 287.85, 297.0388889, 0.66},
      {"/Interior/CRAC A/Outlet-1", 3.30361 / 2 * kRho, 287.85, 297.0388889, 0.66},
      {"/Interior/CRAC A/Inlet-0", -3.30361 / 2 * kRho, NAN, NAN, NAN},
      {"/Interior/CRAC A/Inlet-1", -3.30361 / 2 * kRho, NAN, NAN, NAN},
      {"/Interior/Cooler 0/Outlet-0", cooler0 * kRho, c(22.2) - 4530 / (kRho * kCp * cooler0), c(22.2),
       1 - (4740 - 4530) / (kRho * kCp * cooler0 * (23.9 - 22.2))},
      {"/Interior/Cooler 0/Inlet-0", -cooler0 * kRho, NAN, NAN, NAN},
      {"/Interior/Cooler 13/Outlet-0", 833 * kCfm * kRho, f(66.55), f(98), 1.4 / 5},
      {"/Interior/Cooler 13/Inlet-0", -833 * kCfm * kRho, NAN, NAN, NAN},
      {"/Interior/Cooler 15/Outlet-0", 2250 * kCfm * kRho, f(68), f(92), 1.8 / 5},
      {"/Interior/Cooler 15/Inlet-0", -2250 * kCfm * kRho / 2, NAN, NAN, NAN},
      {"/Interior/Cooler 15/Inlet-1", -2250 * kCfm * kRho / 2, NAN, NAN, NAN},
      {"/Interior/Rack A/Outlet-5", NAN, c(24) + 0.3 * 1400 / (kRho * kCp * 0.3), c(24), 1.0},
      {"/Interior/Rack A/Outlet-8", NAN, c(24) + 0.3 * 1400 / (kRho * kCp * 0.3), c(24), 1.0},
      {"/Interior/Rack A/Inlet-1", -0.1 * kRho, NAN, NAN, NAN},
      {"/Interior/Rack A/Inlet-4", -0.2 * kRho, NAN, NAN, NAN},
      {"/Interior/Rack B/Outlet-2", 0.5 * kRho, c(24) + 4000 / (kRho * kCp * 0.5), c(24), 1.0},
      {"/Interior/Rack B/Inlet-1", -0.5 * kRho, NAN, NAN, NAN},
  };
  std::vector<std::string> listed;
  for (const Flow& flow : flows) listed.push_back(flow.path);
  std::vector<std::string> written = FlowSourcePaths(elm);
  std::sort(listed.begin(), listed.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, listed);  // every source once, none missing

  std::map<std::string, double> balance;  // per unit: its sources' mass flows added up
  for (const Flow& flow : flows) {
    const std::string& p = flow.path;
    const double mass = RecordValue(elm, p, "MSRC.MassFlowRate");
    balance[p.substr(0, p.rfind('/'))] += mass;
    if (!std::isnan(flow.mass)) EXPECT_NEAR(mass, flow.mass, 1e-8) << p;
    if (std::isnan(flow.supply)) {
      EXPECT_LT(mass, 0) << p;
      continue;
    }
    EXPECT_GT(mass, 0) << p;
    EXPECT_NEAR(RecordValue(elm, p, "MSRC.SupplyAirTemperature"), flow.supply, 1e-6) << p;
    EXPECT_NEAR(RecordValue(elm, p, "MSRC.ReturnAirTemperature"), flow.returnT, 1e-6) << p;
    EXPECT_NEAR(RecordValue(elm, p, "MSRC.Slope"), flow.slope, 1e-8) << p;
    const std::string unit = p.substr(0, p.rfind('/') + 1);
    const std::vector<std::string> inlets = RecordInlets(elm, p);
    EXPECT_FALSE(inlets.empty()) << p;
    for (const std::string& inlet : inlets) EXPECT_EQ(inlet.rfind(unit + "Inlet-", 0), 0u) << p << " draws from " << inlet;
  }
  EXPECT_EQ(balance.size(), 6u);
  for (const auto& [unit, sum] : balance) EXPECT_NEAR(sum, 0, 1e-8) << unit;
  // The raised floor's leak: 0.2 % open over its thickness.
  EXPECT_NEAR(RecordValue(elm, "/Interior/Floor", "cFlt_PERF"), 14000000, 1e-3);
}

// The three conductivities of every solid record of the named object (its other records skipped).
std::vector<std::array<double, 3>> SolidConductivities(const std::string& elements, const std::string& path) {
  std::vector<std::array<double, 3>> out;
  const std::string key = "\n" + path + "\n";
  for (std::size_t at = elements.find(key); at != std::string::npos; at = elements.find(key, at + 1)) {
    // The record's kind stands two lines above its path.
    const std::size_t id_line = elements.rfind('\n', at - 1);
    const std::size_t kind_line = id_line == std::string::npos || id_line == 0 ? std::string::npos : elements.rfind('\n', id_line - 1);
    if (kind_line == std::string::npos || elements.compare(kind_line + 1, id_line - kind_line - 1, "SOLID") != 0) continue;
    const std::size_t end = elements.find("\n#", at);
    std::array<double, 3> k{};
    std::size_t from = at;
    bool whole = true;
    for (int a = 0; a < 3 && whole; ++a) {
      const std::size_t p = elements.find(std::string("lam_SOLID_") + "XYZ"[a], from);
      whole = p != std::string::npos && p < end;
      if (!whole) break;
      const std::size_t line = elements.rfind('\n', p);
      k[static_cast<std::size_t>(a)] = std::stod(elements.substr(line + 1, p - line - 1));
      from = p;
    }
    if (whole) out.push_back(k);
  }
  return out;
}

struct RunCase {
  const char* name;
  std::function<void(BodyFixture&)> build;
  std::vector<std::string> carries;  // lines of the elements file that show the case is in it
  bool transient = false;
  int radModel = 0;  // the test task's: radiation model 1 is the solver's 2
  // The project's own task file is run; false runs the test support's task instead.
  bool ownTask = true;
  double power = -1.0;  // when set: what the heat sources of the elements file add up to (W)
  std::function<void(const std::string&)> check = {};  // further checks of the elements file
};

// The heat sources' constant powers of an elements file, added up.
double WrittenPower(const std::string& elements) {
  double sum = 0.0;
  std::istringstream in(elements);
  for (std::string line; std::getline(in, line);)
    if (line.find("Const_Power") != std::string::npos) sum += std::stod(line);
  return sum;
}

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ModelRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(ModelRuns, TheBuiltSolverTakesTheWrittenSetAndEndsCleanly) {
  const RunCase& c = GetParam();
  BodyFixture f(12);
  c.build(f);
  f.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);

  // One pass or time step, in the project's own solver settings: the whole set run below is the
  // modeller's, task file included.
  CSolverSettings* settings = f.doc.GetSolverSettings();
  settings->maxIterations = 1;
  settings->savePlot = 1;
  if (c.transient) {
    settings->temporalBehaviour = 1;
    settings->timeInterval = 1e-3;
    settings->timeStep.SetValue(1e-3);
  }

  // The run's order: emissivities, the grid, the checks that add plates, surfaces and loads.
  f.grid.UpdateEmissivities();
  ASSERT_NE(f.grid.Pipeline().GetGrid(true), nullptr);
  RunResourceEstimate estimate;
  ASSERT_TRUE(EstimateRunResources(f.grid, ElementPreparation{}, estimate));
  numkit::testing::TempFolder written{"run-table"};
  const fs::path dir = written.path();
  const SolverInputPaths paths = input_testing::InputPathsIn(dir.string());
  CDocSolverInputParts parts(f.grid, MakeElementsFileWriter(f.grid));
  DocSolverInputWriter writer(f.grid, parts, SolverInputOptions{"/nonexistent-programs", false});
  ASSERT_TRUE(writer.WriteSolverInput(paths)) << writer.Message();
  EXPECT_FALSE(fs::exists(dir / "grid.dah"));  // no hybrid cells: the solver runs without

  const std::string elements = ContentsOf(paths.elements);
  for (const std::string& line : c.carries) EXPECT_NE(elements.find("\n" + line + "\n"), std::string::npos) << line;
  if (c.power >= 0) {
    EXPECT_NEAR(WrittenPower(elements), c.power, 1e-6 * c.power);
  }
  if (c.check) c.check(elements);

  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = ContentsOf(paths.grid);
  desc.elements.raw = elements;
  if (c.ownTask) {
    desc.task.raw = ContentsOf(paths.task);
    EXPECT_NE(desc.task.raw->find(c.transient ? "\n       F               Steady\n" : "\n       T               Steady\n"),
              std::string::npos) << *desc.task.raw;
  } else {
    desc.task.Rad_Model = c.radModel;
    desc.task.MIter = 1;
    desc.task.preGraphics = true;
  }
  // The modeller's block goes with the run, as the result file carries it.
  desc.run_files[10] = paths.jex;
  folder.write(desc);
  const solver::testing::ProgramRun run = solver::testing::run_solver_program(folder, {}, "batch.dat");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("ERR"), std::string::npos) << run.out;
  // One pass of a run that had more to do.
  EXPECT_EQ(run.last_line(), c.transient ? " >>>>>  Assigned time was reached" : " >>>>>  Not converged: Max iterations reached")
      << run.out;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".dah")) << entry.path();

  // The result file is on: every component it lists links to a component of the block.
  const walker::PlotFile plot = walker::Walk_File(folder.file("task.plt").string());
  EXPECT_FALSE(plot.components.empty());
  // The block rides in the result file (padded to whole words) for the viewer to read back.
  EXPECT_EQ(plot.info_bytes, (fs::file_size(paths.jex) + 3) / 4 * 4);
  const std::set<std::int32_t> links = jex_testing::BlockLinkIds(blockbase::testing::Library{}, paths.jex);
  for (const walker::Component& comp : plot.components) {
    const auto link = jex_testing::LinkNumber(comp.link);
    EXPECT_TRUE(link && links.count(*link)) << comp.name << " links to \"" << comp.link << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelRuns,
    ::testing::Values(
        RunCase{"NewProject", [](BodyFixture&) {}, {"FAN", "OPEN", "WALL", "CYCLIC"}},
        RunCase{"FanOverTime", FanOverTime, {"      12               FAN.FlowRate.numPoints"}, true},
        RunCase{"PoweredBlock", PoweredBlock, {"SOLID", "HSRC"}},
        RunCase{"PoweredPlate", PoweredPlate, {"PLATE", "HSRC"}},
        // The nested block keeps a solid slot for the parent's block reaching into its edge.
        RunCase{"BlockCutByZone", BlockCutByZone, {"GRDBLK", "       1               Number of BNDELEM"}},
        RunCase{"HtcZone", HtcZone, {"GRDBLK"}},
        RunCase{"PorousAlongX", PorousAlongX, {"POROUS", "PLATE\n-1\n/Interior/Filter"}},
        RunCase{"CutBodies", CutBodies, {"TRICELL", "SURFACE"}},
        RunCase{"RadiationModel1", RadiatingBlock, {"RADSRF"}},
        RunCase{"SunOverhead", SunOverhead, {"HSRC"}},
        RunCase{"FlowSourceAndRegion", FlowSourceAndRegion, {"MSRC", "REGION"}},
        RunCase{"ComponentsArray", PoweredArray, {"/Interior/Array/z1-y2-x2", "HSRC"}, false, 0, true, 4 * 2.0},
        RunCase{"AxialFanWithShroudAndHub", AxialFanWithShroudAndHub,
                {"/Interior/Axial/Fan", "/Interior/Axial/Shroud/y-max", "/Interior/Axial/Hub"}},
        // An extruded sink's fins carry no power: the base's is all.
        RunCase{"PlateFinSink", [](BodyFixture& f) { HeatSinkOf(f, 0); }, {"/Interior/Sink/Pins/pin-y1-x5", "HSRC"}, false, 0,
                true, 4.0},
        RunCase{"PinFinSink", [](BodyFixture& f) { HeatSinkOf(f, 1); }, {"/Interior/Sink/Pins/pin-y5-x5", "HSRC"}},
        RunCase{"HollowBox", PoweredHollowBox, {"/Interior/Housing/z-max", "HSRC"}, false, 0, true, 3.0},
        RunCase{"RadialSink", PoweredRadialSink, {"/Interior/Radial/Pin - 4", "/Interior/Radial/ContactPost"}, false, 0, true,
                2.0},
        RunCase{"LedConstant", [](BodyFixture& f) { Led(f, false); }, {"/Interior/D1/D1"}, false, 0, true, 0.3},
        RunCase{"LedCurve", [](BodyFixture& f) { Led(f, true); }, {"/Interior/D1/D1", "/Interior/D1/Monitor Probe"}},
        RunCase{"ObjectsArray", PoweredObjectsArray, {"/Interior/Bank/z1-y2-x2", "HSRC"}, false, 0, true, 4 * 1.5},
        RunCase{"InclinedBlock", PoweredInclinedBlock, {"/Interior/Ramp/Segment-01", "/Interior/Ramp/Segment-06"}, false,
                0, true, 2.0},
        RunCase{"CrossflowFan", CrossflowFan,
                {"/Interior/Cross/Fan", "/Interior/Cross/Sidepanel-Left", "/Interior/Cross/Bottompanel", "FAN"}},
        // The housing's triangles are its surface; the walls, plates, gauges and outlet plain elements.
        RunCase{"BlowerBothInlets", BlowerBothInlets,
                {"/Interior/Blower/Blower", "/Interior/Blower/pGaugeMin", "/Interior/Blower/pGaugeMax",
                 "/Interior/Blower/C011", "/Interior/Blower/Fan", "SURFACE", "FAN"}},
        // The body's surface names its set's record, written once.
        RunCase{"ImportedBoundsOnly", [](BodyFixture& f) { ImportedBody(f, false); },
                {"/Interior/Cad/Cad", "HSRC", "       1               Number of ArbProps", "PROPERTY\n       1               Property ID",
                 "       1               Properties ID"},
                false, 0, true, 3.0},
        // The L's upper box is a solid of its own, half as long as the lower.
        RunCase{"ImportedStoredBoxes", [](BodyFixture& f) { ImportedBody(f, true); },
                {"/Interior/Cad/Cad", "       5       7       iBeg, iEnd\n       5      10       jBeg, jEnd", "HSRC"}, false, 0, true, 3.0},
        // Hand-entered layers, the board one cell thick: the stack's mix along and through it.
        RunCase{"LayeredBoardLayersMode", [](BodyFixture& f) { LayeredBoardInMode(f, CNewPcbBoardGrp::kLayers); },
                {"/Interior/PCB/Board/Board"}, false, 0, true, -1.0,
                [](const std::string& elements) {
                  const auto blocks = SolidConductivities(elements, "/Interior/PCB/Board/Board");
                  ASSERT_FALSE(blocks.empty());
                  for (const auto& k : blocks) {
                    EXPECT_NEAR(k[0], 11.2888, 1e-4);
                    EXPECT_NEAR(k[1], 11.2888, 1e-4);
                    EXPECT_NEAR(k[2], 0.32037, 1e-5);
                  }
                }},
        // The board plate and both components carry their power; the gaps none.
        RunCase{"ClassicBoardWithGaps", ClassicBoardWithGaps,
                {"/Interior/Classic/Board/Plate", "/Interior/Classic/Components/U1-gap",
                 "/Interior/Classic/Components/U2-gap"},
                false, 0, true, 1.0 + 2 * 2.0},
        // A drawn layer's Joule heat, 4 A2 x 1.68e-8 ohm m x 0.04 m / (1 mm x 34 um), reaches the
        // board's cells in full beside the resistor's 1.5 W.
        RunCase{"LayeredBoardImportedVias", [](BodyFixture& f) { PopulatedLayeredBoard(f, CNewPcbBoardGrp::kImportedVias); },
                {"/Interior/PCB/Board/Board", "/Interior/PCB/U1/U1", "/Interior/PCB/U1/Heat Sink/Base"}, false, 0, true,
                1.5 + 4.0 * 1.68e-8 * 0.04 / (0.001 * 3.4e-5)},
        RunCase{"LayeredBoardSpreadVias", [](BodyFixture& f) { PopulatedLayeredBoard(f, CNewPcbBoardGrp::kLayersAndVias); },
                {"/Interior/PCB/Board/Board", "/Interior/PCB/U1/U1"}, false, 0, true,
                1.5 + 4.0 * 1.68e-8 * 0.04 / (0.001 * 3.4e-5)},
        RunCase{"LayeredBoardLayersDrawn", [](BodyFixture& f) { PopulatedLayeredBoard(f, CNewPcbBoardGrp::kLayers); },
                {"/Interior/PCB/Board/Board", "/Interior/PCB/U1/U1"}, false, 0, true,
                1.5 + 4.0 * 1.68e-8 * 0.04 / (0.001 * 3.4e-5)},
        // Entered values reach every board block unchanged; no board cells, no Joule heat.
        RunCase{"LayeredBoardEntered",
                [](BodyFixture& f) {
                  PopulatedLayeredBoard(f, CNewPcbBoardGrp::kEntered);
                  auto* pcb = dynamic_cast<CNewPcbObj*>(f.interior->FindChildByName("PCB"));
                  pcb->GetBoardGroup()->SetBoardConductivity(7.5, 0.45, 1800.0, 900.0);
                },
                {"/Interior/PCB/Board/Board"}, false, 0, true, 1.5,
                [](const std::string& elements) {
                  const auto blocks = SolidConductivities(elements, "/Interior/PCB/Board/Board");
                  ASSERT_FALSE(blocks.empty());
                  for (const auto& k : blocks) {
                    EXPECT_EQ(k[0], 7.5);
                    EXPECT_EQ(k[2], 0.45);
                  }
                }},
        // A raised floor and a drop ceiling with a unit of every data-centre kind; the cut-out and
        // missing tiles are holes in the floor, with no records of their own.
        RunCase{"DataCentreRoom", DataCentreRoom,
                {"/Interior/Floor", "/Interior/Ceiling", "/Interior/CRAC A/Outlet-0", "/Interior/Rack A/Inlet-4",
                 "/Interior/Rack B/Outlet-2", "/Interior/Cooler 13/Outlet-0", "/Interior/Cooler 15/Outlet-0",
                 "/Interior/Tile 1/Tile", "/Interior/Tile 3/Tile", "/Interior/Ceiling Tile/Tile", "MSRC"},
                false, 0, true, -1.0, CheckDataCentreFlows},
        RunCase{"IcPackages", EveryPackageForm,
                {"/Interior/Dip/Lead down 16", "/Interior/Qfp/Qfp", "/Interior/Res/Res", "/Interior/Delphi/Resistors Network",
                 "       2               Number of Resistors", "       4       1        1.250000000E+01"},
                false, 0, true, 1.5 + 2.0 + 1.0}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Every kind alone in a new project, its set as a new object of the kind has it, written and run
// by the built solver for one pass: the run ends cleanly, or the modeller refuses it before
// writing with its reason. Enclosure-side kinds take the high x side.
class KindAlone : public ::testing::TestWithParam<std::int32_t> {};

#if defined(SUITE_SANITIZE_ADDRESS)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

TEST_P(KindAlone, EndsCleanlyOrIsRefusedBeforeWriting) {
  if (kSanitizedBuild) GTEST_SKIP() << "29 solver runs: the release pass runs them";
  const std::int32_t kind = GetParam();
  BodyFixture f(5);  // 0.02 m cells: the objects below span one or two
  if (IsEnclosureSidePropsKind(kind) && kind != kPropsEWP) {
    f.doc.GetRoot()->GetEnclosure()->GetSideOf(0, 1)->SetSideKind(kind);
  } else {
    // A solid where the kind allows one, else a flat shape in z = 0.05.
    const bool solid = GetCompKindGeomImage(kind, kGeomBox) >= 0;
    std::int32_t geom = solid ? kGeomBox : kGeomRect;
    if (GetCompKindGeomImage(kind, geom) < 0)
      for (geom = 0; geom <= 12 && GetCompKindGeomImage(kind, geom) < 0; ++geom) {
      }
    ASSERT_LE(geom, 12) << "no geometry for kind " << kind;
    const TBox3D box = solid ? Box(0.02, 0.02, 0.02, 0.06, 0.06, 0.06) : Box(0.02, 0.02, 0.04, 0.06, 0.06, 0.04);
    CGroupObj* parent = f.interior;
    if (kind == kPropsEWP) parent = f.doc.GetRoot()->GetEnclosure()->GetSideOf(2, 0);  // a patch on the floor
    CCompObj* comp = AddBlock(parent, kind == kPropsEWP ? Box(0.02, 0.0, 0.02, 0.06, 0.0, 0.06) : box, "Alone", geom);
    Ref<CModelProps> set(CreateModelProps(kind));
    set->InitForDocument(f.doc);
    comp->SetProps(set.get());
  }
  f.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  CSolverSettings* settings = f.doc.GetSolverSettings();
  settings->maxIterations = 1;
  f.grid.UpdateEmissivities();
  ASSERT_NE(f.grid.Pipeline().GetGrid(true), nullptr);
  RunResourceEstimate estimate;
  ASSERT_TRUE(EstimateRunResources(f.grid, ElementPreparation{}, estimate));
  numkit::testing::TempFolder written{"kind-alone"};
  const SolverInputPaths paths = input_testing::InputPathsIn(written.path().string());
  CDocSolverInputParts parts(f.grid, MakeElementsFileWriter(f.grid));
  DocSolverInputWriter writer(f.grid, parts, SolverInputOptions{"/nonexistent-programs", false});
  if (!writer.WriteSolverInput(paths)) {
    // Only what the modeller knows the solver cannot take is refused, and with its reason.
    const bool known = kind == kPropsECY || kind == kPropsRNT;
    EXPECT_TRUE(known) << writer.Message();
    EXPECT_FALSE(writer.Message().empty());
    EXPECT_FALSE(fs::exists(paths.elements));
    return;
  }
  solver::testing::RunFolder folder;
  folder.write(run_testing::WrittenCase(paths));
  const solver::testing::ProgramRun run = solver::testing::run_solver_program(folder, {}, "batch.dat");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("ERR"), std::string::npos) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Not converged: Max iterations reached") << run.out;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindAlone, ::testing::Range(std::int32_t{0}, std::int32_t{kPropsKindCount}),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                           return std::string(GetPropsKindInfo(info.param).code);
                         });

}  // namespace
}  // namespace modeller
