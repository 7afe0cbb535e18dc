#include "modeller/document/updaters/load_updaters.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

namespace {

// Every node of a tree, parents before children.
void Walk(CNodeObj* node, const std::function<void(CNodeObj*)>& visit) {
  if (node == nullptr) return;
  visit(node);
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Walk(group->GetChildAt(i), visit);
}

CModelProps* PropsOf(CNodeObj* node) {
  CCompObj* comp = node->AsCompObj();
  return comp ? comp->GetProps() : nullptr;
}

// The pressure an enclosure vent, opening or fan stores, or null for other sets.
CDependentPropImpl* SidePressure(CModelProps* set) {
  if (set == nullptr) return nullptr;
  switch (set->GetKind()) {
    case kPropsEVT: return &static_cast<CProps_EVT*>(set)->gaugePressure;
    case kPropsEOP: return &static_cast<CProps_EOP*>(set)->gaugePressure;
    case kPropsEFN: return &static_cast<CProps_EFN*>(set)->gaugePressure;
    default: return nullptr;
  }
}

// Absolute pressures of older projects become gauge pressures, once per set.
void ShiftToGauge(CModelProps* set, double ambient) {
  CDependentPropImpl* p = SidePressure(set);
  if (p == nullptr || (set->marks & 1u) != 0) return;
  p->AddOffset(-ambient);
  set->marks |= 1u;
}

struct Updater {
  const char* name;
  bool (*applies)(std::uint32_t version);
  void (*run)(const UpdaterContext& context, CNodeObj* tree);
  bool model_only;
};

constexpr std::uint32_t V(std::uint32_t major, std::uint32_t minor, std::uint32_t build) {
  return (major << 24) | (minor << 16) | build;
}

const Updater kUpdaters[] = {
    {"CPCBUpdater", [](std::uint32_t v) { return v < V(11, 1, 0); },
     [](const UpdaterContext& c, CNodeObj* t) { RunPcbUpdater(t, c.nodeLeaving); }, false},
    {"CFSRTransformer", [](std::uint32_t v) { return v <= V(5, 76, 477); },
     [](const UpdaterContext& c, CNodeObj* t) { RunFSRTransformer(t, c.fluidDensity); }, false},
    {"CHSRCUpdater", [](std::uint32_t v) { return v < V(11, 4, 0); },
     [](const UpdaterContext& c, CNodeObj* t) { RunHsrcUpdater(t, c.root); }, false},
    {"CImpObjUpdater", [](std::uint32_t v) { return v < V(13, 1, 0); },
     [](const UpdaterContext& c, CNodeObj* t) {
       CImpObjUpdater updater;
       updater.Collect(t);
       updater.Run(c.runBatch);
     },
     true},
    {"CRMUpdater", [](std::uint32_t v) { return v < V(13, 6, 0); },
     [](const UpdaterContext&, CNodeObj* t) { RunRMUpdater(t); }, false},
    {"CAmbientUpdater", [](std::uint32_t v) { return v < V(14, 1, 0); },
     [](const UpdaterContext& c, CNodeObj* t) {
       if (c.hasGlobalSettings) RunAmbientUpdater(t, c.ambientPressure);
     },
     false},
    {"CFanUpdater", [](std::uint32_t v) { return v < V(14, 2, 0); },
     [](const UpdaterContext&, CNodeObj* t) {
       std::vector<const CModelProps*> handled;
       RunFanUpdater(t, handled);
     },
     false},
    {"CHeatsinkUpdater", [](std::uint32_t v) { return v < V(15, 12, 0); },
     [](const UpdaterContext&, CNodeObj* t) { RunRoleUpdater(t, "heatsink"); }, false},
    {"CSolidBlockUpdater", [](std::uint32_t v) { return v < V(16, 1, 0); },
     [](const UpdaterContext&, CNodeObj* t) { RunSolidBlockUpdater(t); }, false},
    {"CCutoutUpdater", [](std::uint32_t v) { return v < V(16, 10, 0); },
     [](const UpdaterContext&, CNodeObj* t) { RunCutoutUpdater(t); }, false},
    {"CRackUpdater", [](std::uint32_t v) { return v < V(21, 0, 59); },
     [](const UpdaterContext&, CNodeObj* t) { RunRoleUpdater(t, "rack"); }, false},
};

}  // namespace

void RunAmbientUpdater(CNodeObj* tree, double ambient) {
  Walk(tree, [&](CNodeObj* node) { ShiftToGauge(PropsOf(node), ambient); });
}

void FixEnclosureSidePressures(CPackageObj* package, double ambient) {
  if (package == nullptr || package->GetEnclosure() == nullptr) return;
  for (int i = 0; i < 6; ++i) {
    CESideObj* side = package->GetEnclosure()->GetSide(i);
    if (side == nullptr) continue;
    for (std::int32_t kind : {kPropsEVT, kPropsEOP, kPropsEFN}) ShiftToGauge(side->FindSideProps(kind), ambient);
  }
}

void RunFanUpdater(CNodeObj* tree, std::vector<const CModelProps*>& handled) {
  Walk(tree, [&](CNodeObj* node) {
    CModelProps* set = PropsOf(node);
    if (set == nullptr && node->AsCompObj() == nullptr)
      if (auto* layout = dynamic_cast<ILayoutPropsRole*>(node)) set = layout->FanProps();
    if (set == nullptr || (set->GetKind() != kPropsFAN && set->GetKind() != kPropsEFN)) return;
    if (std::find(handled.begin(), handled.end(), set) != handled.end()) return;
    handled.push_back(set);
    auto* fan = static_cast<CProps_FANx*>(set);
    if (fan->curveKind != 0) return;
    // Older projects gave the flow through the whole fan; now it is the flow along its axis.
    const double d = std::fabs(fan->flowDirection[2]);
    if (d >= std::numeric_limits<double>::min() && d <= 1.0) fan->flowRate.Scale(d);
  });
}

void RunHsrcUpdater(CNodeObj* tree, CNodeObj* root) {
  Walk(tree, [&](CNodeObj* node) {
    if (CModelProps* set = PropsOf(node)) set->ResolveObjects(root);
  });
}

void RunFSRTransformer(CNodeObj* tree, double density) {
  Walk(tree, [&](CNodeObj* node) {
    CModelProps* set = PropsOf(node);
    if (set == nullptr || set->GetKind() != kPropsFSR) return;
    auto* source = static_cast<CProps_FSR*>(set);
    if (source->legacyVolumeFlow == 0) return;
    // Old sources gave a volume flow; the solver takes a mass flow.
    source->flowType = 1;
    source->massFlowRate = source->volumeFlowRate * density;
    source->legacyVolumeFlow = 0;
  });
}

void RunRMUpdater(CNodeObj* tree) {
  Walk(tree, [&](CNodeObj* node) {
    CModelProps* set = PropsOf(node);
    if (set == nullptr && node->AsCompObj() == nullptr)
      if (auto* layout = dynamic_cast<ILayoutPropsRole*>(node)) set = layout->ResistorModelProps();
    if (set == nullptr || set->GetKind() != kPropsRES) return;
    auto* resistor = static_cast<CProps_RES*>(set);
    if (resistor->resistorModel != 0) return;
    // The oldest resistors were a conducting block: the same block as a three-resistor package.
    double size[3];
    node->GetSize(size);
    const double k = resistor->packageValue;
    const double a = size[0], b = size[1], c = size[2];
    resistor->resistorModel = 3;
    resistor->componentType = 5;
    if (k <= 0 || a <= 0 || b <= 0 || c <= 0) return;  // no block to convert: the defaults stay
    resistor->rJunctionCase = resistor->rJunctionBoard = c / (2 * a * b * k);
    resistor->rJunctionSide = a / (2 * b * c * k);
  });
}

void RunSolidBlockUpdater(CNodeObj* tree) {
  Walk(tree, [&](CNodeObj* node) {
    CCompObj* comp = node->AsCompObj();
    CModelProps* set = comp ? comp->GetProps() : nullptr;
    if (set == nullptr || set->GetKind() != kPropsSBL) return;
    auto* block = static_cast<CProps_SBL*>(set);
    if (block->blockType != CProps_SBL::kLiquidCooled) return;
    // Liquid-cooled blocks became cold plates; the resistance per face area becomes a resistivity.
    double size[3];
    node->GetSize(size);
    const double area = std::max({size[0] * size[1], size[1] * size[2], size[0] * size[2]});
    auto* plate = new CProps_CPL;
    plate->coolant = CProps_CPL::kCustom;
    plate->density = block->density.GetIndependentValue();
    plate->heatCapacity = block->heatCapacity.GetIndependentValue();
    plate->flowRate = block->liquidFlowRate;
    plate->inletTemperature = block->inletTemperature;
    plate->thermalResistivity = area * block->thermalResistance;
    comp->SetProps(plate);
  });
}

void RunCutoutUpdater(CNodeObj* tree) {
  Walk(tree, [&](CNodeObj* node) {
    CCompObj* comp = node->AsCompObj();
    if (comp == nullptr || comp->GetProps() == nullptr || comp->GetProps()->GetKind() != kPropsCUT) return;
    CCompGeom* geometry = comp->GetGeometry();
    if (geometry == nullptr || geometry->GetGeomKind() != kGeomBox) return;
    CCompGeom* flat = CreateCompGeom(kGeomFlatBox);
    if (flat == nullptr) return;
    TPoint3D size;
    geometry->GetSize(size);
    flat->SetSize(size);
    comp->SetGeometry(flat);
  });
}

void RunGrpObjUpdater(CNodeObj* tree) {
  Walk(tree, [&](CNodeObj* node) {
    CGroupObj* group = node->AsGroupObj();
    // A parametric object's parts are built from its layout relative to its own origin, some of
    // them behind it (a CRAC's duct below the raised floor, a rack's body behind its front): moved
    // to their corner, the next rebuild put them back at their layout's places and the object no
    // longer stood where it did.
    if (group == nullptr || node->HasFlags(0x40) || node->AsParametric() != nullptr) return;
    TBox3D box;
    box.SetEmpty();
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
      TBox3D child;
      child.SetEmpty();
      group->GetChildAt(i)->GetBounds(child, CTransform{});  // in the group's axes
      box.Include(child);
    }
    if (box.IsEmpty()) return;
    const double corner[3] = {box.xmin, box.ymin, box.zmin};
    if (corner[0] == 0 && corner[1] == 0 && corner[2] == 0) return;
    group->Transform().TranslateLocal(corner);
    CTransform back;
    back.Trans = {-corner[0], -corner[1], -corner[2]};
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) group->GetChildAt(i)->Transform().PreMultiply(back);
  });
}

void RunRoleUpdater(CNodeObj* tree, const char* role) {
  const std::string which(role);
  Walk(tree, [&](CNodeObj* node) {
    if (which == "rack") {
      if (auto* rack = dynamic_cast<IRackRole*>(node)) rack->Rebuild();
    } else if (which == "heatsink") {
      auto* pins = dynamic_cast<IHeatSinkPinsRole*>(node);
      if (pins && pins->NeedsRebuild() && !pins->HasCylinderPins()) pins->Rebuild();
    } else if (which == "impobj") {
      if (auto* imported = dynamic_cast<IImportObjRole*>(node)) imported->ApplyResolutionToLayout();
    }
  });
  if (which == "pcb") RunPcbUpdater(tree, {});
}

std::vector<CNodeObj*> ListInvalidHeatSinks(CNodeObj* tree) {
  std::vector<CNodeObj*> out;
  Walk(tree, [&](CNodeObj* node) {
    if (auto* sink = dynamic_cast<IHeatSinkPinsRole*>(node); sink != nullptr && sink->IsInvalidConversion())
      out.push_back(node);
  });
  return out;
}

void RunPcbUpdater(CNodeObj* tree, const std::function<void(CNodeObj*)>& node_leaving) {
  Walk(tree, [&](CNodeObj* node) {
    auto* board = dynamic_cast<ILayeredBoardRole*>(node);
    if (board == nullptr) return;
    CNodeObj* old = board->OldBoardGroup();
    if (old == nullptr) return;
    if (node_leaving) node_leaving(old);
    board->ReplaceOldBoardGroup();
  });
}

std::vector<std::string> RunLoadTimeUpdaters(const UpdaterContext& c, std::uint32_t version) {
  std::vector<std::string> ran;
  for (const Updater& u : kUpdaters) {
    if (!u.applies(version)) continue;
    if (!u.model_only) u.run(c, c.projectObjects);
    u.run(c, c.root);
    ran.push_back(u.name);
    if (std::string(u.name) == "CAmbientUpdater" && c.hasGlobalSettings)
      FixEnclosureSidePressures(dynamic_cast<CPackageObj*>(c.root), c.ambientPressure);
  }
  // The collectors concern only the oldest raw projects, read elsewhere.
  for (CNodeObj* tree : {c.projectObjects, c.root}) RunGrpObjUpdater(tree);
  ran.push_back("CGrpObjUpdater");
  for (CNodeObj* tree : {c.projectObjects, c.root}) RunRoleUpdater(tree, "impobj");
  ran.push_back("CImpObjResUpdater");
  return ran;
}

}  // namespace modeller
