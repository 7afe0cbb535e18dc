#include "modeller/checks/property_conflicts.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "modeller/checks/finding_helpers.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/checks/warning_checks.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/checks/element_power.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"

namespace modeller {

namespace {

constexpr int kLengthCategory = 9;
constexpr std::int32_t kMostHeatSinks = 10;
constexpr double kEpsilon = 2.220446049250313e-16;
constexpr double kPowerTolerance = 1e-5;  // W
constexpr const char* kBoardThicknessText =
    "The board thickness (dz) is greater than its width/length (dy and/or dx). If this is an error, resize the board "
    "to make dz its thickness. Otherwise your board's conductivity will be incorrect as the layers are assumed "
    "perpendicular to z-direction.";


struct Context {
  const CPreprocModelData& data;
  CKelviaDoc& doc;
  CModelErrorSettings& settings;
  std::int32_t count = 0;

  void Conflict(const CNodeObj* node, std::int32_t code, std::string text = {}) {
    auto c = std::make_shared<CCompPropsConflict>();
    c->objectPath = GetNodePath(node, data.GetPathRoot(), true);
    c->objectName = node->GetName();
    c->code = code;
    c->text = std::move(text);
    AddError(settings, std::move(c));
    ++count;
  }
  void SettingsConflict(const char* key, std::int32_t code) {
    auto c = std::make_shared<CCompPropsConflict>();
    c->objectPath = key;
    c->objectName = doc.GetRoot() ? doc.GetRoot()->GetName() : std::string();
    c->code = code;
    AddError(settings, std::move(c));
    ++count;
  }
};


// The first axis below the model tolerance, or -1; zero sizes allowed where the shape is flat.
int UndersizedAxis(const CPreprocObj& o, const CCompGeom& geom, double tol, double size[3]) {
  o.GetNode()->GetSize(size);
  const std::int32_t kind = o.GetPropsKind(), g = geom.GetGeomKind();
  const bool zero_ok = (kind == kPropsHS3 && g == kGeomBox) || (kind == kPropsCUT && g == kGeomFlatBox);
  for (int a = 0; a < 2; ++a)
    if ((size[a] == 0.0 && !zero_ok) || (size[a] > 0.0 && size[a] < tol)) return a;
  const bool z_may_be_zero = zero_ok || geom.IsPlanar();
  if (z_may_be_zero ? (size[2] > 0.0 && size[2] < tol) : (size[2] >= 0.0 && size[2] < tol)) return 2;
  return -1;
}

void CheckMinimumSize(Context& c, const CPreprocObj& o) {
  const CCompGeom* geom = o.GetNode()->GetGeometry();
  if (!geom || geom->GetGeomKind() == kGeomPoint) return;
  const double tol = GetModelTolerance(&c.doc);
  double size[3];
  const int axis = UndersizedAxis(o, *geom, tol, size);
  if (axis < 0) return;
  const common::CUnitsTable& units = c.doc.App().Units();
  const std::string unit = units.Category(kLengthCategory).CurrentUnit().name;
  const std::string text = "Component's " + o.GetNode()->GetName() + " " + std::string(1, static_cast<char>('x' + axis)) +
                           "-size, " + FormatSignificant7(units.FromSICurrent(kLengthCategory, size[axis], false)) + " " + unit +
                           ", is less than Minimum Allowed Object Size, " +
                           FormatSignificant7(units.FromSICurrent(kLengthCategory, tol, false)) + " " + unit + ".";
  c.Conflict(o.GetNode(), 8, text);
}

void CheckFanCurveForRun(Context& c, const CPreprocObj& o, bool transient) {
  if (o.GetPropsKind() != kPropsFAN && o.GetPropsKind() != kPropsEFN) return;
  const auto* fan = dynamic_cast<const CProps_FANx*>(o.GetNode()->GetProps());  // the fan's own curve
  if (!fan || fan->failedFan != 0 || fan->flowSpec != 0) return;
  if (transient && fan->curveKind == 1) c.Conflict(ReportedNode(o.GetNode()), 14);
  if (!transient && fan->curveKind == 3) c.Conflict(ReportedNode(o.GetNode()), 22);
}

void CheckBlockEmissivity(Context& c, const CPreprocObj& o, bool radiation_check) {
  if (!radiation_check || o.GetPropsKind() != kPropsSBL) return;
  const auto* block = dynamic_cast<const CProps_SBL*>(o.GetNode()->GetProps());  // the block's own emissivity rule
  if (!block || block->radiationEnabled != 0) return;
  if (block->blockType == CProps_SBL::kSpecifiedTemperature) {
    c.Conflict(o.GetNode(), 26);
    return;
  }
  const CPieceLinearFunc* table = block->conductivityCurve.IsDependent() ? block->conductivityCurve.GetFunction() : nullptr;
  const bool has_points = table && table->GetCount() > 0;
  if (block->blockType == CProps_SBL::kConducting && !has_points && block->conductivity[0] == 0 &&
      block->conductivity[1] == 0 && block->conductivity[2] == 0)
    c.Conflict(o.GetNode(), 27);
}

// The heat-source part of the kinds that carry one.
const CProps_HSx* HeatSourcePart(const CPreprocObj& o) {
  CModelProps* set = o.GetNode()->GetProps();
  switch (o.GetPropsKind()) {
    case kPropsHS3: case kPropsHS2: return dynamic_cast<const CProps_HSx*>(set);  // the heat source's own power
    case kPropsSBL: case kPropsPVR: case kPropsPLT: case kPropsPPR: case kPropsRES: {
      Ref<CModelProps> inner;
      // A body's inner heat source.
      return set->GetInnerProps(inner) ? dynamic_cast<const CProps_HSx*>(inner.get()) : nullptr;
    }
    default: return nullptr;
  }
}

void CheckTimePowerForRun(Context& c, const CPreprocObj& o, bool transient) {
  if (transient) return;
  const CProps_HSx* source = HeatSourcePart(o);
  if (source && source->powerMode == CProps_HSx::kTime && source->timePower.IsDependent())
    c.Conflict(ReportedNode(o.GetNode()), 24);
}

// A library filter pad must be as thick as its medium along its flow axis (compared exactly: the
// pad's loss is the medium's at that thickness).
void CheckFilterThickness(Context& c, const CPreprocObj& o) {
  if (o.GetPropsKind() != kPropsPVR) return;
  const auto* pad = dynamic_cast<const CProps_PVR*>(o.GetNode()->GetProps());  // the filter pad's medium
  if (!pad || pad->objectType != CProps_PVR::kLibraryFilter) return;
  if (pad->libraryFilter < 0 || pad->libraryFilter >= kFilterMediaCount) return;
  const std::int32_t axis = pad->libraryFlowDirection;
  if (axis < 0 || axis > 2) return;
  double size[3];
  o.GetNode()->GetSize(size);
  if (size[axis] != GetFilterMedium(pad->libraryFilter).thickness) c.Conflict(o.GetNode(), 3);
}

void CheckColdPlate(Context& c, const CPreprocObj& o) {
  if (o.GetPropsKind() != kPropsPLT) return;
  const auto* plate = dynamic_cast<const CProps_PLT*>(o.GetNode()->GetProps());  // the plate's thermal model
  if (plate && plate->thermalModel == CProps_PLT::kColdPlate) c.Conflict(o.GetNode(), 19);
}

// The vias must fit the footprint side by side: a via takes a square of its diameter.
void CheckViaCount(Context& c, const CPreprocObj& o) {
  if (o.GetPropsKind() != kPropsTHV) return;
  const auto* via = dynamic_cast<const CProps_THV*>(o.GetNode()->GetProps());  // the via's diameter
  if (!via || !(via->diameter > 0.0)) return;
  double size[3];
  o.GetNode()->GetSize(size);
  const double fit = std::trunc(size[1] / via->diameter) * std::trunc(size[0] / via->diameter);
  if (fit < static_cast<double>(via->viaCount)) c.Conflict(o.GetNode(), 23);
}

// A power that follows another object's temperature needs that object in the model.
void CheckPowerProbe(Context& c, const CPreprocObj& o) {
  CDependentPropImpl* power = nullptr;
  if (!o.GetNode()->GetProps()->GetPower(power) || !power) return;
  const auto* follows = dynamic_cast<const CDependentPropObjImpl*>(power);
  if (follows && !follows->CheckObjects()) c.Conflict(o.GetNode(), 10);
}

// Owners met while walking the objects: each kept once, in the order first met.
struct OwnerList {
  std::vector<const CGroupObj*> order;
  std::unordered_set<const CGroupObj*> seen;
};
bool NoteOnce(OwnerList& list, const CGroupObj* item) {
  if (!item || !list.seen.insert(item).second) return false;
  list.order.push_back(item);
  return true;
}

struct Owners {
  OwnerList sinks, imports, boards;
};

void NoteHeatSink(const CPreprocObj& o, OwnerList& sinks) {
  const CGroupObj* owner = o.GetNode()->FindAncestorOfClass(CParametricObj::kClass);
  if (!owner || !(owner->isKindOf(CHeatSinkPinsObj::kClass) || owner->isKindOf(CRadialHeatSinkObj::kClass))) return;
  NoteOnce(sinks, owner);
}

// The import's body is gridded as blocks whose faces need not follow the part's axes: only one
// conductivity holds in every direction.
void CheckImportConductivity(Context& c, const CPreprocObj& o, Owners& owners) {
  const auto* import = dynamic_cast<const CImportObj*>(o.GetNode()->FindAncestorOfClass(CParametricObj::kClass));
  if (!import || !NoteOnce(owners.imports, import)) return;
  const CImportObjLayout* layout = import->Layout();
  // The imported block's conductivity.
  const auto* block = layout ? dynamic_cast<const CProps_SBL*>(layout->props.get()) : nullptr;
  if (!block || block->blockType != CProps_SBL::kConducting) return;
  const double* k = block->conductivity;
  if (std::fabs(k[1] - k[0]) > kEpsilon || std::fabs(k[2] - k[0]) > kEpsilon) c.Conflict(import, 28);
}

// A layered board stacks its layers along z: a board standing on edge is told, and layers thicker
// than the board together refuse the run.
void CheckBoard(Context& c, const CPreprocObj& o, Owners& owners) {
  const auto* board = dynamic_cast<const CNewPcbObj*>(o.GetNode()->FindAncestorOfClass(CNewPcbObj::kClass));
  if (!board || !NoteOnce(owners.boards, board)) return;
  if (!board->IsBoardThinnerThanSides()) {
    auto w = std::make_shared<CPropsMiscWarning>();
    w->text = kBoardThicknessText;
    w->objectKey = GetNodePath(board, c.data.GetPathRoot(), true);
    AddError(c.settings, std::move(w));
  } else if (!board->LayersFitBoardThickness()) {
    c.Conflict(board, 1);
  }
}

// A compact heat-sink model is a loss in the flow: without flow it has nothing to act on.
void CheckCompactSinksNeedFlow(Context& c, const std::vector<const CGroupObj*>& sinks, const CGlobalSettings* global) {
  if (!global || global->bEnableFlow != 0) return;
  for (const CGroupObj* s : sinks)
    if (const auto* pins = dynamic_cast<const CHeatSinkPinsObj*>(s); pins && pins->Layout() && pins->Layout()->useCompactModel != 0)
      c.Conflict(pins, 4);
}

// What the objects carry against what their solver elements carry: a difference means the
// elements lost a heat source on the way.
void CheckElementPower(Context& c, const CSolvElemsContainer* elements) {
  if (!elements) return;
  ModelStatistics stats;
  c.data.CollectModelStatistics(stats, nullptr, false);
  const bool transient = c.doc.IsTransient();
  const double held = stats.power + SumWallFluxPower(c.data, transient);
  if (std::fabs(held - SumElementPower(*elements, transient)) <= kPowerTolerance) return;
  auto f = std::make_shared<CCompPropsConflict>();
  f->objectName = c.doc.GetRoot() ? c.doc.GetRoot()->GetName() : std::string();
  f->objectPath = f->objectName;
  f->code = 17;
  AddError(c.settings, std::move(f));
  c.count = 1;
}

}  // namespace

std::int32_t CheckPropertyConflicts(const CPreprocModelData& data, CKelviaDoc& doc, CModelErrorSettings& settings,
                                    const CSolvElemsContainer* elements) {
  Context c{data, doc, settings};
  const bool transient = doc.IsTransient();
  const CGlobalSettings* global = doc.GetGlobalSettings();
  const bool radiation_check =
      global && global->bEnableHeatTransfer != 0 && global->bEnableRadiation != 0 && global->nRadiationModel == 1;
  Owners owners;
  std::vector<const CPreprocObj*> regions;
  bool cyclic = false;
  for (const auto& ref : data.Objects()) {
    const CPreprocObj& o = *ref;
    if (!o.GetNode()) continue;
    CheckMinimumSize(c, o);
    if (o.GetPropsKind() == kPropsECY) cyclic = true;
    if (o.GetPropsKind() == kPropsRGN) regions.push_back(&o);
    if (o.GetNode()->GetProps()) {
      CheckFilterThickness(c, o);
      CheckColdPlate(c, o);
      CheckViaCount(c, o);
      CheckFanCurveForRun(c, o, transient);
      CheckBlockEmissivity(c, o, radiation_check);
      CheckTimePowerForRun(c, o, transient);
      CheckPowerProbe(c, o);
    }
    NoteHeatSink(o, owners.sinks);
    CheckImportConductivity(c, o, owners);
    CheckBoard(c, o, owners);
  }
  const std::vector<const CGroupObj*>& sinks = owners.sinks.order;
  // Heat sinks beyond the tenth, each one conflict.
  for (std::size_t i = kMostHeatSinks; i < sinks.size(); ++i) {
    auto f = std::make_shared<CComponentConflict>();
    f->path1 = f->path2 = GetNodePath(sinks[i], data.GetPathRoot(), true);
    f->typeName1 = f->typeName2 = "";
    f->reason = CComponentConflict::kTooManyHeatSinks;
    AddError(settings, std::move(f));
    ++c.count;
  }
  CheckCompactSinksNeedFlow(c, sinks, global);
  if (!CheckSolarSettings(doc, settings)) ++c.count;
  const CSolverSettings* solver = doc.GetSolverSettings();
  if (cyclic && solver &&
      (solver->amg[CSolverSettings::kAmgPressure].useAmg != 0 || solver->amg[CSolverSettings::kAmgTemperature].useAmg != 0))
    c.SettingsConflict(kSolverSettingsKey, 18);
  const double lowest = doc.App().Preferences().minimumTemperature;
  if (global && global->fTemperature < lowest) c.SettingsConflict(kGlobalSettingsKey, 13);
  // Air that comes in colder than the solver allows.
  for (const auto& ref : data.Objects()) {
    const std::int32_t kind = ref->GetPropsKind();
    CModelProps* set = ref->GetNode() ? ref->GetNode()->GetProps() : nullptr;
    if (!set || (kind != kPropsEFN && kind != kPropsEOP && kind != kPropsEVT)) continue;
    CDependentPropImpl* temperature = nullptr;
    if (set->GetAmbientTemperature(temperature) && temperature && GetDependentPropMin(*temperature, false) < lowest)
      c.Conflict(ref->GetNode(), 13);
  }
  // Fluid regions that meet must carry the same properties.
  const double tol = data.GetTolerance();
  for (std::size_t i = 0; i < regions.size(); ++i)
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const CModelProps* a = regions[i]->GetNode()->GetProps();
      const CModelProps* b = regions[j]->GetNode()->GetProps();
      if (!a || !b || regions[i]->GetBox().IsApart(regions[j]->GetBox(), tol) || a->IsEqual(*b)) continue;
      auto f = std::make_shared<CComponentConflict>();
      for (auto [r, path, type, geom] : {std::tuple{regions[i], &f->path1, &f->typeName1, &f->geomKind1},
                                         std::tuple{regions[j], &f->path2, &f->typeName2, &f->geomKind2}}) {
        *path = GetNodePath(r->GetNode(), data.GetPathRoot(), false);
        *type = GetPreprocObjTypeName(r->GetNode(), r->GetPropsKind(), r->GetGeomKind());
        *geom = r->GetGeomKind();
      }
      f->reason = CComponentConflict::kConnectedRegions;
      if (AddError(settings, std::move(f))) ++c.count;
    }
  // Only a model clean so far is compared: a conflict above may well be why power went missing.
  if (c.count == 0) CheckElementPower(c, elements);
  return c.count;
}

}  // namespace modeller
