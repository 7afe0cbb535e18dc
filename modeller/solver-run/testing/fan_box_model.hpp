// A fan-cooled electronics box built through the document as a user builds it: air box of
// 200 x 150 x 50 mm with adiabatic walls, an enclosure fan of 40 x 40 mm blowing 10 l/s in on
// the x-min side, an opening of 100 x 40 mm on the x-max side, a board with three packages of
// 10, 5 and 2 W.
#pragma once

#include <algorithm>
#include <cmath>

#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller::fan_box {

inline constexpr double kLength = 0.2, kWidth = 0.15, kHeight = 0.05;
inline constexpr double kFanFlow = 0.01;  // m3/s
inline constexpr double kPowers[3] = {10.0, 5.0, 2.0};
inline constexpr double kCentresX[3] = {0.05, 0.10, 0.14};
inline constexpr const char* kPackages[3] = {"U1", "U2", "U3"};
inline constexpr double kPackageY[2] = {0.065, 0.085};  // the packages' faces across y

// A rectangle on an enclosure side, placed by its world box (flat along the side's axis).
inline CCompObj* AddSidePatch(CKelviaDoc& doc, int axis, int end, std::int32_t kind, const TBox3D& world) {
  CESideObj* side = doc.GetRoot()->GetEnclosure()->GetSideOf(axis, end);
  Ref<CCompObj> patch(CreateCompObj(kind, kGeomRect));
  patch->Release();
  side->AddChild(patch.get());
  // The side's frame turns the patch's (u, v) plane onto the side: place it by mapping the
  // world corner into that frame and taking the sizes along the frame's axes.
  CTransform side_frame;
  GetRelativeTransform(side_frame, side, doc.GetRoot());
  const double lo[3] = {world.xmin, world.ymin, world.zmin}, hi[3] = {world.xmax, world.ymax, world.zmax};
  double lo_local[3], hi_local[3];
  side_frame.Invert();
  side_frame.Apply(lo, lo_local);
  side_frame.Apply(hi, hi_local);
  CTransform t;
  double size[3];
  for (int a = 0; a < 3; ++a) {
    t.Trans[static_cast<std::size_t>(a)] = std::min(lo_local[a], hi_local[a]);
    size[a] = std::abs(hi_local[a] - lo_local[a]);
  }
  patch->SetTransform(t);
  patch->SetSize(size);
  return patch.get();
}

struct Model {
  CCompObj* packages[3] = {};
  CCompObj* board = nullptr;
};

enum class Outlet { kOpening, kPerforatedVent };

// The board's conductivity across its plane, W/(m K) (along it 20).
inline constexpr double kBoardAcross = 0.4;

// A new document of an air box of `size` (m) with adiabatic walls: gravity along -z, air at 20 C
// and 101325 Pa, radiation off, heat and flow solved. Returns its global settings.
inline CGlobalSettings* AdiabaticAirBox(CKelviaDoc& doc, const double (&size)[3]) {
  doc.InitNewDocument();
  doc.ResizeModel(size, nullptr, false);
  CGlobalSettings* gs = doc.GetGlobalSettings();
  gs->fGVector[0] = 0, gs->fGVector[1] = 0, gs->fGVector[2] = -9.81;
  gs->fTemperature = 293.15;
  gs->fPressure = 101325.0;
  gs->bEnableRadiation = 0;
  gs->bEnableHeatTransfer = 1;
  gs->bEnableFlow = 1;
  CEnclosureObj* enclosure = doc.GetRoot()->GetEnclosure();
  for (int axis = 0; axis < 3; ++axis)
    for (int end = 0; end < 2; ++end) {
      CESideObj* side = enclosure->GetSideOf(axis, end);
      side->SetSideKind(kPropsEWP);
      auto* wall = static_cast<CProps_EWP*>(side->FindSideProps(kPropsEWP));
      wall->wallType = CProps_EWP::kHeatFlux;
      wall->heatFlux.SetValue(0.0);
    }
  return gs;
}

// The generator's preset 0..2 for the document's grid, or `cells` along every axis when above 0.
inline void SetGrid(CKelviaDoc& doc, int preset, double cells) {
  CGridGenSettings* grid = doc.GetRoot()->GetObjectGrid()->GetSettings();
  grid->SetGridType(preset);
  if (cells > 0.0)
    for (auto& a : grid->NodesDistrib.Data) a.CellSize = cells;
}

// The grid generator's preset 0..2, or `cells` along every axis when above 0; the fan's flow in
// m3/s; the board's conductivity across its plane; the packages' powers times `power_scale`.
inline Model Build(CKelviaDoc& doc, int preset, double cells = 0.0, Outlet outlet_kind = Outlet::kOpening,
                   double fan_flow = kFanFlow, double board_across = kBoardAcross, double power_scale = 1.0) {
  const double size[3] = {kLength, kWidth, kHeight};
  CGlobalSettings* gs = AdiabaticAirBox(doc, size);
  CCompObj* fan = AddSidePatch(doc, 0, 0, kPropsEFN, grid_testing::Box(0, 0.055, 0.005, 0, 0.095, 0.045));
  auto* fan_set = static_cast<CProps_EFN*>(fan->GetProps());
  fan_set->flowSpec = 0;
  fan_set->curveKind = 0;
  fan_set->flowRate.SetValue(fan_flow);
  // The x-min side's frame has its normal pointing out of the box: the fan blows against it.
  fan_set->flowDirection[2] = -1.0;
  fan_set->ambientTemperature.SetValue(gs->fTemperature);
  fan->SetName("Fan");
  const TBox3D outlet_box = grid_testing::Box(kLength, 0.025, 0.005, kLength, 0.125, 0.045);
  CCompObj* outlet = nullptr;
  if (outlet_kind == Outlet::kOpening) {
    outlet = AddSidePatch(doc, 0, 1, kPropsEOP, outlet_box);
    static_cast<CProps_EOP*>(outlet->GetProps())->ambientTemperature.SetValue(gs->fTemperature);
  } else {
    outlet = AddSidePatch(doc, 0, 1, kPropsEVT, outlet_box);
    auto* vent = static_cast<CProps_EVT*>(outlet->GetProps());
    vent->ventType = CProps_EVT::kPerforatedPlate;
    vent->ambientTemperature.SetValue(gs->fTemperature);
  }
  outlet->SetName("Outlet");

  CGroupObj* interior = doc.GetRoot()->GetInterior();
  Model m;
  m.board = grid_testing::AddBlock(interior, grid_testing::Box(0.02, 0.025, 0.005, 0.18, 0.125, 0.0066), "Board");
  auto* board_set = static_cast<CProps_SBL*>(m.board->GetProps());
  board_set->conductivity[0] = board_set->conductivity[1] = 20.0;
  board_set->conductivity[2] = board_across;
  for (int p = 0; p < 3; ++p) {
    const double x = kCentresX[p];
    m.packages[p] = grid_testing::AddBlock(interior, grid_testing::Box(x - 0.01, kPackageY[0], 0.0066, x + 0.01, kPackageY[1], 0.0116),
                                           kPackages[p]);
    auto* set = static_cast<CProps_SBL*>(m.packages[p]->GetProps());
    set->conductivity[0] = set->conductivity[1] = set->conductivity[2] = 5.0;
    CDependentPropImpl* power = nullptr;
    if (set->GetPower(power)) power->SetValue(kPowers[p] * power_scale);
  }
  SetGrid(doc, preset, cells);
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  return m;
}

}  // namespace modeller::fan_box
