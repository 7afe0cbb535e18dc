#include "modeller/forms/tools/group_to_resistor_form.hpp"

#include <cmath>
#include <functional>

#include "common/units/number_text.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

namespace {

namespace rc = resistor_controls;

constexpr int kFlags = 40;
constexpr double kPoweredAbove = 2.220446049250313e-16;
// Bit 0x1000: a block made by the conversion.
constexpr std::uint32_t kConvertedBlock = 0x1000;

// The names the message lists, by flag: the property kinds, then the special cases.
const char* const kProhibitedNames[kFlags] = {
    "Solid Block", "Poros Volume Resistance", "Heat Source", "Plate", "Planar Porous Resistance", "Fan",
    "Heat Source (2D)", "Enclosure Wall Patch", "Enclosure Vent", "Enclosure Fan", "Enclosure Open",
    "Enclosure Symmetry Wall", "Cutout", "Gauge", "Cooling Pipe", "Submodel", "Flow Source", "Monitor Probe",
    "Contact Resistance", "Enclosure Cyclic boundary conditions", "Thermo Electric Cooler", "Resistor Model",
    "Thermal Via", "Fluid Region", "Resistors Network", "Empty", "Heat Pipe", "Cold Plate", "PCM Block",
    "Specified Temperature Plate", "ColdPlate Plate", "Baffle", "Specified Temperature Solid Block",
    "ColdPlate Solid Block", "Cylinder", "Prism", "Tetrahedron", "Pyramid", "Cap", "Inclined Block"};

double PowerOf(CCompObj& comp) {
  CDependentPropImpl power;
  if (comp.GetParamDependent(param_ids::kPower, power) == 0) return 0;
  return power.IsDependent() ? 1.0 : power.GetIndependentValue();
}

// A part's power (0 for a passive one), or the flag it sets (-1: allowed).
struct PartVisit {
  double power = 0;
  int flag = -1;
  bool conducts = false;
};

PartVisit Visit(CCompObj& comp) {
  PartVisit v;
  CModelProps* set = comp.GetProps();
  const std::int32_t geom = comp.GetGeometry() != nullptr ? comp.GetGeometry()->GetGeomKind() : -1;
  if (set == nullptr) return v;
  const std::int32_t kind = set->GetKind();
  if (kind == kPropsPLT) {
    if (geom == kGeomBaffle) {
      v.flag = 31;
    // A plate's own resistor rule.
    } else if (auto* plate = dynamic_cast<CProps_PLT*>(set); plate != nullptr && geom == kGeomRect) {
      if (plate->thermalModel == CProps_PLT::kSpecifiedTemperature) v.flag = 29;
      if (plate->thermalModel == CProps_PLT::kColdPlate) v.flag = 30;
      if (plate->thermalModel == CProps_PLT::kConjugate) v.power = PowerOf(comp), v.conducts = true;
    } else {
      v.flag = kind;
    }
  } else if (kind == kPropsSBL) {
    const struct {
      std::int32_t geom;
      int flag;
    } shapes[] = {{kGeomCylinder, 34}, {kGeomPrism, 35}, {kGeomTetrahedron, 36}, {kGeomPyramid, 37}, {kGeomCap, 38}, {kGeomIBlock, 39}};
    for (const auto& s : shapes)
      if (geom == s.geom) v.flag = s.flag;
    auto* block = dynamic_cast<CProps_SBL*>(set);  // a block's own resistor rule
    if (v.flag < 0 && block != nullptr && geom == kGeomBox) {
      if (block->blockType == CProps_SBL::kSpecifiedTemperature) v.flag = 32;
      if (block->blockType == CProps_SBL::kLiquidCooled) v.flag = 33;
      if (block->blockType == CProps_SBL::kConducting) v.power = PowerOf(comp), v.conducts = true;
    } else if (v.flag < 0) {
      v.flag = kind;
    }
  } else if (kind != 13 && kind != 17 && kind != 18) {  // gauges, probes and contact resistances
    v.flag = kind >= 0 && kind < kFlags ? kind : -1;
  }
  return v;
}

// Every component of the subtree that is not disabled, with the frame of its parent.
void Walk(CNodeObj& node, const CTransform& frame, const std::function<void(CCompObj&, const CTransform&)>& each) {
  if (node.HasFlags(node_flags::kDisabled)) return;
  if (CCompObj* comp = node.AsCompObj()) {
    each(*comp, frame);
    return;
  }
  if (CGroupObj* group = node.AsGroupObj()) {
    CTransform inner;
    inner.SetProduct(frame, group->GetTransform());
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Walk(*group->GetChildAt(i), inner, each);
  }
}

// The turn that brings the chosen top side (+x, -x, +y, -y, +z, -z) to +z.
CTransform TopTurn(int top) {
  const struct {
    int axis, turns;
  } rows[6] = {{1, 3}, {1, 1}, {0, 1}, {0, 3}, {2, 0}, {1, 2}};
  CTransform t;
  if (rows[top].turns != 0) t.RotateQuarterTurns(rows[top].axis, rows[top].turns);
  return t;
}

}  // namespace

ResistorGroupCheck CheckResistorGroup(CNodeObj& group) {
  ResistorGroupCheck out;
  bool flags[kFlags] = {};
  CGroupObj* g = group.AsGroupObj();
  if (g == nullptr) return out;
  for (std::int32_t i = 0; i < g->GetChildCount(); ++i)
    Walk(*g->GetChildAt(i), CTransform{}, [&](CCompObj& comp, const CTransform&) {
      const PartVisit v = Visit(comp);
      if (v.flag >= 0) flags[v.flag] = true;
      if (std::fabs(v.power) > kPoweredAbove) {
        ++out.powered;
        out.power += v.power;
      }
    });
  for (int f = 0; f < kFlags; ++f)
    if (flags[f]) out.prohibited.push_back(kProhibitedNames[f]);
  return out;
}

CGroupToResistorForm::CGroupToResistorForm(CKelviaDoc* doc, FormHost host, TessarRunContext run)
    : CToolDlgForm(doc, std::move(host)), run_(std::move(run)) {
  SetCaption("Convert Complex Object to Resistor Model");
  for (int i = 0; i < 6; ++i) AddCheck(rc::kTopFirst + i, &tops_[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 3; ++i) AddCheck(rc::kTypeFirst + i, &types_[static_cast<std::size_t>(i)]);
  AddCheck(rc::kForced, &convection_[0]);
  AddCheck(rc::kFree, &convection_[1]);
  AddCheck(rc::kHeatSink, &heat_sink_);
  Controls().Add(rc::kRjb, ControlKind::kEdit);
  Controls().Add(rc::kRjc, ControlKind::kEdit);
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);

  object_ = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  if (object_ == nullptr || object_->AsGroupObj() == nullptr || object_->GetParent() == nullptr) {
    failure_ = Refusal{rc::kNonePowered,
                       "Selected Complex Object must contain components with non-zero power.\nPlease specify power in at least one component.", 0};
    return;
  }
  const ResistorGroupCheck check = CheckResistorGroup(*object_);
  if (!check.prohibited.empty()) {
    std::string names;
    for (const std::string& n : check.prohibited) names += (names.empty() ? "" : ", ") + n;
    failure_ = Refusal{rc::kProhibited, "Selected Complex Object contains prohibited component type(s): " + names +
                                            ".\nRemove prohibited component types and try again.", 0};
  } else if (check.powered >= 2) {
    failure_ = Refusal{rc::kSeveralPowered,
                       "Selected Complex Object must contain only one component with non - zero power.\nPlease specify power in one component only.", 0};
  } else if (check.power == 0) {
    failure_ = Refusal{rc::kNonePowered,
                       "Selected Complex Object must contain components with non-zero power.\nPlease specify power in at least one component.", 0};
  }
  power_ = check.power;
  // The top faces the group's thinnest extent.
  TBox3D box;
  object_->GetBounds(box, CTransform{});
  if (!box.IsEmpty()) {
    const double ext[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
    top_ = ext[0] < ext[1] && ext[0] < ext[2] ? 0 : ext[1] < ext[2] ? 2 : 4;
  }
}

void CGroupToResistorForm::AfterLoad() {
  for (int i = 0; i < 6; ++i) Control(rc::kTopFirst + i)->value = i == top_ ? 1 : 0;
  for (int i = 0; i < 3; ++i) Control(rc::kTypeFirst + i)->value = i + 1 == type_ ? 1 : 0;
  Control(rc::kForced)->value = free_convection_ == 0 ? 1 : 0;
  Control(rc::kFree)->value = free_convection_ != 0 ? 1 : 0;
  const bool vornholt = type_ == 1;
  for (int id : {rc::kForced, rc::kFree, rc::kHeatSink}) Enable(id, vornholt);
  Enable(rc::kRjb, type_ == 3);
  Enable(rc::kRjc, type_ == 3);
  const common::CUnitsTable& units = *Host().units;
  for (const auto& [id, value] : {std::pair{rc::kRjb, rjb_}, std::pair{rc::kRjc, rjc_}})
    Control(id)->text = vornholt ? std::string()
                                 : common::FormatDouble(units.FromSICurrent(unit_categories::kThermalResistance, value, true));
}

PressOutcome CGroupToResistorForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (!event.Checked()) return PressOutcome::Unknown();
  if (id >= rc::kTopFirst && id < rc::kTopFirst + 6) top_ = id - rc::kTopFirst;
  if (id >= rc::kTypeFirst && id < rc::kTypeFirst + 3) {
    // Leaving the typed values: what is typed stays when it is a number.
    for (const auto& [field, value] : {std::pair{rc::kRjb, &rjb_}, std::pair{rc::kRjc, &rjc_}}) {
      double typed = 0;
      if (common::ParseDouble(Control(field)->text.c_str(), typed))
        *value = Host().units->ToSICurrent(unit_categories::kThermalResistance, typed, true);
    }
    type_ = id - rc::kTypeFirst + 1;
  }
  if (id == rc::kForced || id == rc::kFree) free_convection_ = id == rc::kFree ? 1 : 0;
  AfterLoad();
  return std::nullopt;
}

void CGroupToResistorForm::StoreProperties() {
  if (failure_ || object_ == nullptr || Document() == nullptr) return;
  if (type_ == 3) {
    for (const auto& [field, value] : {std::pair{rc::kRjb, &rjb_}, std::pair{rc::kRjc, &rjc_}}) {
      double typed = 0;
      if (common::ParseDouble(Control(field)->text.c_str(), typed))
        *value = Host().units->ToSICurrent(unit_categories::kThermalResistance, typed, true);
    }
  }
  Convert();
}

void CGroupToResistorForm::Convert() {
  CKelviaDoc& doc = *Document();
  CGroupObj* parent = object_->GetParent();
  const CTransform turn = TopTurn(top_);
  TBox3D box;
  object_->GetBounds(box, turn);
  if (box.IsEmpty()) return;
  const double size[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
  if (type_ != 3) {
    // The group's conducting parts in the package frame (its lowest corner the origin).
    CCompactModel model;
    Walk(*object_, turn, [&](CCompObj& comp, const CTransform& frame) {
      const PartVisit v = Visit(comp);
      if (!v.conducts) return;
      TBox3D part;
      comp.GetBounds(part, frame);
      double at[3], extent[3], k[3] = {0, 0, 0};
      for (int a = 0; a < 3; ++a) {
        at[a] = part.min(a) - box.min(a);
        extent[a] = part.max(a) - part.min(a);
      }
      std::int32_t kind = 0;
      if (auto* plate = dynamic_cast<CProps_PLT*>(comp.GetProps())) {  // the plate's conductivity
        int normal = 2;
        for (int a = 0; a < 3; ++a)
          if (extent[a] == 0) normal = a;
        extent[normal] = plate->thickness;
        kind = 1 + normal;
        std::copy(plate->conductivity, plate->conductivity + 3, k);
      } else if (auto* block = dynamic_cast<CProps_SBL*>(comp.GetProps())) {  // the block's conductivity
        std::copy(block->conductivity, block->conductivity + 3, k);
      }
      model.AddSolid(at, extent, k, kind, power_ != 0 ? v.power / power_ : 0);
    });
    // A run that fails converts nothing: its message is shown and the model stays as it was.
    if (!model.Solve(type_, heat_sink_ != 0, free_convection_ != 0, run_, object_->GetName())) return;
    rjb_ = model.Rjb;
    rjc_ = model.Rjc;
  }
  CCommit commit(doc, CommitKind::kEdit, "Convert to Resistor Model", object_);
  commit.Stage(Change::kInserted).Stage(Change::kEnabled);
  auto* set = static_cast<CProps_RES*>(CreateModelProps(kPropsRES));
  Ref<CModelProps> held(set);
  set->InitForDocument(doc);
  set->resistorModel = 3;
  set->rJunctionBoard = rjb_;
  set->rJunctionCase = rjc_;
  set->rJunctionSide = 1e10;
  set->componentType = type_ == 1 ? 3 : 5;
  Ref<CCompObj> block(CreateCompObjWithProps(set, kGeomBox, false));
  block->Release();
  block->SetName(object_->GetName() + "-2Resistor");
  block->SetSize(size);
  // Placed at the group's box corner in the turned frame, then turned back: its +z face is the top.
  CTransform placed;
  placed.Trans = {box.xmin, box.ymin, box.zmin};
  CTransform back = turn;
  back.Invert();
  CTransform at;
  at.SetProduct(back, placed);
  block->SetTransform(at);
  block->SetParam(param_ids::kPower, power_);
  block->SetFlags(kConvertedBlock, 0);
  parent->InsertChild(parent->IndexOfChild(object_), block.get(), true);
  doc.SetObjectDisabled(object_, true);
  doc.SetCurrentObject(block.get(), true, true, true);
  result_ = block.get();
  commit.Push();
}

}  // namespace modeller
