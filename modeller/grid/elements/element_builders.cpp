// The dispatch of BuildElements and the builders of plain objects: rectangles become plates,
// boxes blocks, fluid regions one region block with plates on their faces; plus the span filler
// of the body builders and the later passes over the built list.
#include <algorithm>
#include <cmath>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/thermal_via.hpp"

namespace modeller {
namespace {

std::int32_t ObjectKind(const CSolvElem& e) {
  const CPreprocObj* o = e.Object();
  return o != nullptr ? o->GetPropsKind() : -1;
}

}  // namespace

ElementNodes CSolvElemsContainer::FragmentNodes(const CApproxFragment& fragment) const {
  ElementNodes n{};
  for (int a = 0; a < 3; ++a)
    for (int s = 0; s < 2; ++s) n[static_cast<std::size_t>(2 * a + s)] = fragment.GetEdge(a, s).node;
  return n;
}

Ref<CModelProps> CSolvElemsContainer::ElementProps(CApproxFragmentObj& fragment, double share) const {
  CPreprocObj* object = fragment.GetObject();
  return ElementProps(fragment, object->GetTransform(), share);
}

Ref<CModelProps> CSolvElemsContainer::ElementProps(CApproxFragmentObj& fragment, const CTransform& placement,
                                                   double share) const {
  Ref<CModelProps> out;
  CPreprocObj* object = fragment.GetObject();
  CCompObj* comp = object != nullptr ? object->GetNode() : nullptr;
  CModelProps* set = comp != nullptr ? comp->GetProps() : nullptr;
  if (set == nullptr) return out;
  if (!set->CreateSolverCopy(comp, placement, share, out) || !out) out.reset(set);
  // The copy stays with the component's document (the run mode and the ambient state).
  if (out.get() != set) out->SetOwner(comp);
  return out;
}

void CSolvElemsContainer::AppendCompanion(CApproxFragmentObj& fragment, CModelProps* set, const ElementNodes& nodes) {
  CCompObj* comp = fragment.GetObject()->GetNode();
  if (set == nullptr || !HasPowerProp(comp->GetProps())) return;
  Ref<CModelProps> inner;
  if (set->GetInnerProps(inner) && inner) Append<CSolvElemBox>(&fragment, inner.get(), nodes);
}

void CSolvElemsContainer::AppendBoxWithOwnPower(CApproxFragmentObj& fragment, CModelProps* set) {
  CPreprocObj* object = fragment.GetObject();
  const ElementNodes n = FragmentNodes(fragment);
  CSolvElem* e = Append<CSolvElemBox>(&fragment, set, n);
  object->Elements().push_back({e, 1.0});
  const double share = HasPowerProp(object->GetNode()->GetProps()) ? fragment.GetShare() : 1.0;
  Ref<CModelProps> element_set = ElementProps(fragment, share);
  AppendCompanion(fragment, element_set.get(), n);
}

void CSolvElemsContainer::BuildElements() {
  Clear(false);
  if (grid_ == nullptr || grid_->GetZone() == nullptr) return;
  CApproxFragmentZone* zone = grid_->GetZone();
  for (int pass = 0; pass < 3; ++pass) {
    for (const auto& f : zone->GetFragments()) {
      CPreprocObj* object = f->GetObject();
      if (f->degenerate || object == nullptr || object->GetNode() == nullptr) continue;
      const ElementNodes n = FragmentNodes(*f);
      if (std::any_of(n.begin(), n.end(), [](CGridNode* p) { return p == nullptr; })) continue;
      const std::int32_t geom = object->GetGeomKind();
      if (pass == 0 && geom == kGeomRect) BuildRectangle(*f);
      if (pass == 0 && (geom == kGeomBox || geom == kGeomFlatBox)) BuildBox(*f);
      if (pass == 0 && geom == kGeomBaffle) BuildInclinedPlate(*f);
      if (pass == 0 && geom == kGeomCylinder) BuildCylinder(*f);
      if (pass == 0 && geom == kGeomDisk) BuildDisk(*f);
      if (pass == 0 && geom == kGeomPrism) BuildPrism(*f);
      if (pass == 0 && geom == kGeomIBlock) BuildInclinedBlock(*f);
      if (pass == 0 && geom == kGeomCap) BuildCap(*f);
      if (pass == 0 && (geom == kGeomPyramid || geom == kGeomTetrahedron)) BuildPyramidOrTetrahedron(*f, geom == kGeomPyramid);
      if (pass == 1 && geom >= kGeomBaffle && geom != kGeomFlatBox && geom != kGeomPoint) BuildBodySurface(*f);
    }
  }
  for (const auto& z : zone->GetChildZones()) {
    const ElementNodes n = FragmentNodes(*z);
    if (std::any_of(n.begin(), n.end(), [](CGridNode* p) { return p == nullptr; })) continue;
    zones_.push_back(std::make_unique<CSolvElemZone>(z.get(), n));
  }
  SplitBoardDetail();
  RemoveBafflesInPlates();
  MergeRegionPlates();
  JoinHeatPipes();
}

void CSolvElemsContainer::BuildRectangle(CApproxFragmentObj& fragment) {
  CPreprocObj* object = fragment.GetObject();
  CCompObj* comp = object->GetNode();
  CModelProps* own = comp->GetProps();
  if (own == nullptr) return;
  const bool divided = HasPowerProp(own) || own->GetKind() == kPropsFSR;
  const double share = divided ? fragment.GetShare() : 1.0;
  const CCompGeom* geometry = comp->GetGeometry();
  const std::int32_t axis =
      geometry != nullptr && geometry->IsPlanar() ? object->GetTransform().InverseAxisIndex(2) : -1;
  Ref<CModelProps> set = ElementProps(fragment, share);
  const ElementNodes n = FragmentNodes(fragment);
  CSolvElem* e = Append<CSolvElemPlate>(&fragment, set.get(), n, axis);
  object->Elements().push_back({e, share});
  AppendCompanion(fragment, set.get(), n);
}

namespace {

// One kind's own box elements: its builder, given the set as the kind's class.
struct OwnBoxRow {
  std::int32_t kind;
  void (*build)(CSolvElemsContainer& container, CApproxFragmentObj& fragment, const CModelProps& set);
};

template <class Props, void (CSolvElemsContainer::*Build)(CApproxFragmentObj&, const Props&)>
void BuildAs(CSolvElemsContainer& container, CApproxFragmentObj& fragment, const CModelProps& set) {
  (container.*Build)(fragment, static_cast<const Props&>(set));
}

}  // namespace

void CSolvElemsContainer::BuildBox(CApproxFragmentObj& fragment) {
  CPreprocObj* object = fragment.GetObject();
  CModelProps* own = object->GetNode()->GetProps();
  if (own == nullptr) return;
  if (own->GetKind() == kPropsRGN) {
    BuildFluidRegion(fragment);
    return;
  }
  // The kinds whose box makes elements of its own, each kind one class of property set.
  static constexpr OwnBoxRow kOwnBoxes[] = {
      {kPropsHPP, BuildAs<CProps_HPP, &CSolvElemsContainer::BuildHeatPipe>},
      {kPropsTHV, BuildAs<CProps_THV, &CSolvElemsContainer::BuildThermalVia>},
      {kPropsCPL, BuildAs<CProps_CPL, &CSolvElemsContainer::BuildColdPlate>},
      {kPropsRES, BuildAs<CProps_RES, &CSolvElemsContainer::BuildResistor>},
      {kPropsCLP, BuildAs<CProps_CLP, &CSolvElemsContainer::BuildCoolingPipe>},
  };
  for (const OwnBoxRow& row : kOwnBoxes)
    if (own->GetKind() == row.kind) {
      row.build(*this, fragment, *own);
      return;
    }
  const double share = HasPowerProp(own) ? fragment.GetShare() : 1.0;
  Ref<CModelProps> set = ElementProps(fragment, share);
  const ElementNodes n = FragmentNodes(fragment);
  CSolvElem* e = Append<CSolvElemBox>(&fragment, set.get(), n);
  object->Elements().push_back({e, share});
  AppendCompanion(fragment, set.get(), n);
}

void CSolvElemsContainer::BuildHeatPipe(CApproxFragmentObj& fragment, const CProps_HPP& pipe) {
  CPreprocObj* object = fragment.GetObject();
  double size[3];
  object->GetNode()->GetSize(size);
  int length = 0;
  for (int k = 1; k < 3; ++k)
    if (size[k] > size[length]) length = k;
  const int a = (length + 1) % 3, b = (length + 2) % 3;
  Ref<CProps_SBL> set(new CProps_SBL);
  set->blockType = CProps_SBL::kConducting;
  const double across = pipe.pipeMaterial == 0 ? 198.1 : pipe.pipeMaterial == 1 ? 102.5 : 11.3;
  const double area = size[a] * size[b];
  const double along = area > 0.0 && pipe.thermalResistance != 0.0 ? size[length] / area / pipe.thermalResistance : 0.0;
  const common::CTransform& t = object->GetTransform();
  for (int k = 0; k < 3; ++k) {
    const int world = t.InverseAxisIndex(k);
    if (world >= 0) set->conductivity[world] = k == length ? along : across;
  }
  CSolvElem* e = Append<CSolvElemBox>(&fragment, set.get(), FragmentNodes(fragment));
  object->Elements().push_back({e, 1.0});
}

void CSolvElemsContainer::BuildThermalVia(CApproxFragmentObj& fragment, const CProps_THV& via) {
  CPreprocObj* object = fragment.GetObject();
  const common::CTransform& t = object->GetTransform();
  Ref<CProps_SBL> set(new CProps_SBL);
  set->blockType = CProps_SBL::kConducting;
  for (int k = 0; k < 3; ++k) {
    const int world = t.InverseAxisIndex(k);
    if (world >= 0) set->conductivity[world] = via.effectiveConductivity[k];
  }
  set->density.SetValue(via.effectiveDensity);
  set->heatCapacity.SetValue(via.effectiveHeatCapacity);
  set->initialTemperature = via.initialTemperature;
  // The via's own power, if it carries one, goes on a companion heat source.
  AppendBoxWithOwnPower(fragment, set.get());
}

void CSolvElemsContainer::BuildResistor(CApproxFragmentObj& fragment, const CProps_RES& resistor) {
  CPreprocObj* object = fragment.GetObject();
  const common::CTransform& t = object->GetTransform();
  Ref<CProps_SBL> set(new CProps_SBL);
  set->blockType = CProps_SBL::kConducting;
  // A resistor of the current model conducts through its height only (its network carries the
  // rest); one of the old conductivity model keeps that single conductivity every way.
  const bool network = resistor.resistorModel != 0;
  for (int k = 0; k < 3; ++k) {
    const int world = t.InverseAxisIndex(k);
    if (world >= 0) set->conductivity[world] = network ? (k == 2 ? 30.0 : 0.0) : resistor.packageValue;
  }
  set->resistorType = resistor.componentType == 3 ? 4 : resistor.componentType == 4 ? 5 : 3;
  const int w = t.InverseAxisIndex(2);
  set->resistorOrientation = w >= 0 ? -(w + 1) * (t.Rot.sign[static_cast<std::size_t>(w)] < 0 ? -1 : 1) : 0;
  set->junctionBoard = resistor.rJunctionBoard;
  set->junctionCase = resistor.rJunctionCase;
  set->junctionSide = resistor.rJunctionSide;
  set->initialTemperature = resistor.initialTemperature;
  set->density.SetValue(resistor.density);
  set->heatCapacity.SetValue(resistor.heatCapacity);
  set->emissivity = resistor.emissivity;
  AppendBoxWithOwnPower(fragment, set.get());
}

void CSolvElemsContainer::BuildColdPlate(CApproxFragmentObj& fragment, const CProps_CPL& cold) {
  CPreprocObj* object = fragment.GetObject();
  double size[3];
  object->GetNode()->GetSize(size);
  const double face = std::max({size[0] * size[2], size[1] * size[2], size[0] * size[1]});
  Ref<CProps_SBL> set(new CProps_SBL);
  set->blockType = CProps_SBL::kLiquidCooled;
  set->thermalResistance = face > 0.0 ? cold.thermalResistivity / face : 0.0;
  set->liquidFlowRate = cold.flowRate;
  set->inletTemperature = cold.inletTemperature;
  set->density.SetValue(cold.density);
  set->heatCapacity.SetValue(cold.heatCapacity);
  CSolvElem* e = Append<CSolvElemBox>(&fragment, set.get(), FragmentNodes(fragment));
  object->Elements().push_back({e, 1.0});
}

void CSolvElemsContainer::BuildCoolingPipe(CApproxFragmentObj& fragment, const CProps_CLP& pipe) {
  CPreprocObj* object = fragment.GetObject();
  const common::CTransform& t = object->GetTransform();
  const ElementNodes n = FragmentNodes(fragment);
  int world[3];
  double extent[3];
  for (int k = 0; k < 3; ++k) {
    world[k] = t.InverseAxisIndex(k);
    if (world[k] < 0) return;
    const auto w = static_cast<std::size_t>(world[k]);
    extent[k] = n[2 * w + 1]->coord - n[2 * w]->coord;
  }
  Ref<CProps_SBL> set(new CProps_SBL);
  set->blockType = CProps_SBL::kConducting;
  set->conductivity[world[0]] = set->conductivity[world[1]] = pipe.conductivity;
  const double across = extent[0] * extent[1];
  // The coolant's heat capacity flow spread over the pipe's cross-section.
  set->conductivity[world[2]] =
      across > 0.0 ? extent[2] * pipe.density * pipe.heatCapacity * pipe.flowRate / across : 0.0;
  CSolvElem* e = Append<CSolvElemBox>(&fragment, set.get(), n);
  object->Elements().push_back({e, 1.0});
  const auto z = static_cast<std::size_t>(world[2]);
  const bool reversed = t.Rot.sign[z] < 0;
  auto end_plate = [&](bool given, bool inlet, double temperature) {
    if (!given) return;
    Ref<CProps_PLT> plate(new CProps_PLT);
    plate->thermalModel = CProps_PLT::kSpecifiedTemperature;
    plate->specifiedTemperature.SetValue(temperature);
    ElementNodes p = n;
    CGridNode* node = n[2 * z + ((inlet != reversed) ? 0 : 1)];
    p[2 * z] = p[2 * z + 1] = node;
    Append<CSolvElemPlate>(&fragment, plate.get(), p, world[2]);
  };
  end_plate(pipe.inletGiven != 0, true, pipe.inletTemperature);
  end_plate(pipe.outletGiven != 0, false, pipe.outletTemperature);
}

void CSolvElemsContainer::BuildFluidRegion(CApproxFragmentObj& fragment) {
  CPreprocObj* object = fragment.GetObject();
  if (std::find(placed_regions_.begin(), placed_regions_.end(), object) == placed_regions_.end()) {
    placed_regions_.push_back(object);
    // One block over the union of the object's fragments in this grid.
    ElementNodes n = FragmentNodes(fragment);
    for (const auto& other : grid_->GetZone()->GetFragments()) {
      if (other->GetObject() != object || other->degenerate) continue;
      const ElementNodes o = FragmentNodes(*other);
      if (std::any_of(o.begin(), o.end(), [](CGridNode* p) { return p == nullptr; })) continue;
      for (std::size_t lo = 0; lo < 6; lo += 2) {
        if (o[lo]->index < n[lo]->index) n[lo] = o[lo];
        if (o[lo + 1]->index > n[lo + 1]->index) n[lo + 1] = o[lo + 1];
      }
    }
    Append<CSolvElemBox>(&fragment, object->GetNode()->GetProps(), n);
  }
  const TBox3D& box = object->GetBox();
  const bool package = grid_->GetZone()->GetGridZone() != nullptr && grid_->GetZone()->GetGridZone()->IsPackage();
  Ref<CProps_PLT> plate(new CProps_PLT);
  for (double& k : plate->conductivity) k = 1000.0;
  const ElementNodes n = FragmentNodes(fragment);
  for (int local = 0; local < 3; ++local) {
    const int a = object->GetTransform().InverseAxisIndex(local);
    if (a < 0) continue;
    const CGridNodesArray& line = grid_->Nodes(a);
    const double far = line.Count() > 0 ? line.Coord(line.Count() - 1) - line.Coord(0) : 0.0;
    for (int s = 0; s < 2; ++s) {
      CGridNode* node = n[static_cast<std::size_t>(2 * a + s)];
      const double x = node->coord;
      if (std::fabs(x - box.min(a)) > 0.001 && std::fabs(x - box.max(a)) > 0.001) continue;
      if (package && (x == 0.0 || x == far)) continue;
      ElementNodes p = n;
      p[static_cast<std::size_t>(2 * a)] = p[static_cast<std::size_t>(2 * a + 1)] = node;
      Append<CSolvElemPlate>(&fragment, plate.get(), p, a);
    }
  }
}

void CSolvElemsContainer::FillSpans(CApproxFragmentObj* fragment, const std::int32_t range[6], int u, int v, int w,
                                    std::vector<ElementSpan>& spans, bool baffle, bool plate) {
  if (fragment == nullptr || grid_ == nullptr || spans.empty()) return;
  CPreprocObj* object = fragment->GetObject();
  CCompObj* comp = object != nullptr ? object->GetNode() : nullptr;
  if (comp == nullptr || comp->GetProps() == nullptr) return;
  const std::int32_t u0 = range[2 * u], v0 = range[2 * v];
  auto coord = [&](int axis, std::int32_t i) {
    CGridNode* n = Node(axis, i);
    return n != nullptr ? n->coord : 0.0;
  };
  double total = 0.0;
  std::vector<double> area(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const auto k = static_cast<std::int32_t>(i);
    area[i] = (coord(v, v0 + spans[i].last) - coord(v, v0 + spans[i].first)) *
              (coord(u, u0 + k + 1) - coord(u, u0 + k));
    total += area[i];
  }
  for (std::size_t i = 0; i < spans.size(); ++i) {
    ElementSpan& s = spans[i];
    // A body that covers no area shares nothing rather than dividing by zero.
    s.share = total > 0.0 ? area[i] / total : 0.0;
    Ref<CModelProps> set = ElementProps(*fragment, s.share);
    const auto k = static_cast<std::int32_t>(i);
    auto nodes_for = [&](std::int32_t vlo, std::int32_t vhi, ElementNodes& out) {
      out[static_cast<std::size_t>(2 * u)] = Node(u, u0 + k);
      out[static_cast<std::size_t>(2 * u + 1)] = Node(u, u0 + k + 1);
      out[static_cast<std::size_t>(2 * v)] = Node(v, vlo);
      out[static_cast<std::size_t>(2 * v + 1)] = Node(v, vhi);
      out[static_cast<std::size_t>(2 * w)] = Node(w, range[2 * w]);
      out[static_cast<std::size_t>(2 * w + 1)] = Node(w, range[2 * w + 1]);
      return std::all_of(out.begin(), out.end(), [](CGridNode* p) { return p != nullptr; });
    };
    ElementNodes n{};
    if (s.last > s.first && !baffle && nodes_for(v0 + s.first, v0 + s.last, n)) {
      CSolvElem* e = plate ? static_cast<CSolvElem*>(Append<CSolvElemPlate>(fragment, set.get(), n, w))
                           : Append<CSolvElemBox>(fragment, set.get(), n);
      object->Elements().push_back({e, s.share});
      Ref<CModelProps> inner;
      if (set && set->GetInnerProps(inner) && inner) Append<CSolvElemBox>(fragment, inner.get(), n);
    }
    if (plate) continue;
    auto cut = [&](std::int32_t code, std::int32_t value, std::int32_t vlo) {
      ElementNodes c{};
      if (code == 0 || !nodes_for(vlo, vlo + 1, c)) return;
      std::array<double, 3> o{0, 0, 0};
      o[static_cast<std::size_t>(u)] = code;
      o[static_cast<std::size_t>(v)] = value;
      if (baffle)
        Append<CSolvElemBaffle>(fragment, set.get(), c, o);
      else
        Append<CSolvElemPrism>(fragment, set.get(), c, o);
    };
    cut(s.low_code, s.low_value, v0 + s.first - 1);
    cut(s.high_code, s.high_value, v0 + s.last);
  }
}

void CSolvElemsContainer::RemoveBafflesInPlates() {
  std::vector<CPreprocObj*> touched;
  for (auto& s : elements_) {
    if (!s || s->IsSurface() || s->Object() == nullptr || s->Object()->GetGeomKind() != kGeomBaffle) continue;
    std::int32_t a[6];
    s->GetNodeIndices(a);
    for (const auto& p : elements_) {
      if (!p || p.get() == s.get() || p->IsSurface()) continue;
      if (KindInteraction(s->PropsKind(), p->PropsKind()) == 0) continue;
      std::int32_t b[6];
      p->GetNodeIndices(b);
      bool inside = true, flat = false;
      for (int k = 0; k < 3; ++k) {
        inside = inside && b[2 * k] <= a[2 * k] && a[2 * k + 1] <= b[2 * k + 1];
        flat = flat || b[2 * k] == b[2 * k + 1];
      }
      if (!inside || !flat) continue;
      CPreprocObj* object = s->Object();
      if (object->DetachElement(s.get()) && std::find(touched.begin(), touched.end(), object) == touched.end())
        touched.push_back(object);
      s.reset();
      break;
    }
  }
  for (CPreprocObj* object : touched) {
    double gone = 0.0;
    for (const auto& entry : object->Elements())
      if (entry.element == nullptr) gone += entry.share;
    if (!(gone > 0.0 && gone < 1.0)) continue;
    // The remaining fan elements carry the object's whole flow.
    for (const auto& entry : object->Elements()) {
      if (entry.element == nullptr) continue;
      const auto* e = static_cast<const CSolvElem*>(entry.element);
      // A split fan's share of its flow.
      if (auto* fan = dynamic_cast<CProps_FANx*>(e->props.get())) fan->flowRate.SetIndependentValue(fan->flowRate.GetIndependentValue() / (1.0 - gone));
    }
  }
  RemoveEmptySlots();
}

void CSolvElemsContainer::MergeRegionPlates() {
  for (auto& q : elements_) {
    if (!q || ObjectKind(*q) != kPropsRGN) continue;
    std::int32_t a[6];
    q->GetNodeIndices(a);
    for (const auto& f : elements_) {
      if (!f || f.get() == q.get() || ObjectKind(*f) != kPropsFSR) continue;
      std::int32_t b[6];
      f->GetNodeIndices(b);
      bool inside = true;
      for (int k = 0; k < 3; ++k) inside = inside && b[2 * k] <= a[2 * k] && a[2 * k + 1] <= b[2 * k + 1];
      if (inside) {
        q.reset();
        break;
      }
    }
  }
  RemoveEmptySlots();
  auto is_region_plate = [](const std::unique_ptr<CSolvElem>& e) {
    return e && e->GetPlateAxis() >= 0 && dynamic_cast<const CSolvElemPlate*>(e.get()) != nullptr &&
           ObjectKind(*e) == kPropsRGN;
  };
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (!is_region_plate(elements_[i])) continue;
    for (std::size_t j = i + 1; j < elements_.size(); ++j) {
      if (!is_region_plate(elements_[j])) continue;
      CSolvElem& A = *elements_[i];
      CSolvElem& B = *elements_[j];
      const int n = A.GetPlateAxis();
      if (n < 0 || n > 2 || B.GetPlateAxis() != n) continue;
      std::int32_t ia[6], ib[6];
      A.GetNodeIndices(ia);
      B.GetNodeIndices(ib);
      const int p = (n + 1) % 3, q = (n + 2) % 3;
      if (std::max(ia[2 * n], ib[2 * n]) != std::min(ia[2 * n + 1], ib[2 * n + 1])) continue;
      if (std::max(ia[2 * p], ib[2 * p]) >= std::min(ia[2 * p + 1], ib[2 * p + 1])) continue;
      if (std::max(ia[2 * q], ib[2 * q]) >= std::min(ia[2 * q + 1], ib[2 * q + 1])) continue;
      // The parts of `from` that `other` leaves uncovered.
      std::vector<std::unique_ptr<CSolvElem>> parts;
      auto uncovered = [&](CSolvElem& from, const std::int32_t* f, const std::int32_t* o) {
        auto part = [&](int axis, std::int32_t lo, std::int32_t hi, int axis2, std::int32_t lo2, std::int32_t hi2) {
          if (lo >= hi || axis < 0 || axis > 2 || axis2 < 0 || axis2 > 2) return;
          ElementNodes nodes = from.nodes;
          nodes[static_cast<std::size_t>(2 * axis)] = Node(axis, lo);
          nodes[static_cast<std::size_t>(2 * axis + 1)] = Node(axis, hi);
          nodes[static_cast<std::size_t>(2 * axis2)] = Node(axis2, lo2);
          nodes[static_cast<std::size_t>(2 * axis2 + 1)] = Node(axis2, hi2);
          parts.push_back(std::make_unique<CSolvElemPlate>(from.owner, from.props.get(), nodes, n));
        };
        part(p, f[2 * p], std::min(f[2 * p + 1], o[2 * p]), q, f[2 * q], f[2 * q + 1]);
        part(p, std::max(f[2 * p], o[2 * p + 1]), f[2 * p + 1], q, f[2 * q], f[2 * q + 1]);
        const std::int32_t plo = std::max(f[2 * p], o[2 * p]), phi = std::min(f[2 * p + 1], o[2 * p + 1]);
        part(q, f[2 * q], std::min(f[2 * q + 1], o[2 * q]), p, plo, phi);
        part(q, std::max(f[2 * q], o[2 * q + 1]), f[2 * q + 1], p, plo, phi);
      };
      uncovered(B, ib, ia);
      uncovered(A, ia, ib);
      elements_[j].reset();
      elements_[i].reset();
      for (auto& part : parts) elements_.push_back(std::move(part));
      break;
    }
  }
  RemoveEmptySlots();
}

void CSolvElemsContainer::JoinHeatPipes() {
  const std::size_t count = elements_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!elements_[i] || ObjectKind(*elements_[i]) != kPropsHPP) continue;
    for (std::size_t j = i + 1; j < count; ++j) {
      if (!elements_[j] || ObjectKind(*elements_[j]) != kPropsHPP) continue;
      CSolvElem& A = *elements_[i];
      CSolvElem& B = *elements_[j];
      std::int32_t a[6], b[6];
      A.GetNodeIndices(a);
      B.GetNodeIndices(b);
      int touching = 0, touch_axis = -1;
      bool apart = false;
      for (int k = 0; k < 3; ++k) {
        const std::int32_t lo = std::max(a[2 * k], b[2 * k]), hi = std::min(a[2 * k + 1], b[2 * k + 1]);
        if (lo > hi) apart = true;
        if (lo == hi) {
          ++touching;
          touch_axis = k;
        }
      }
      if (apart || touching > 1) continue;
      auto* sa = dynamic_cast<CProps_SBL*>(A.props.get());  // two touching blocks' contact
      auto* sb = dynamic_cast<CProps_SBL*>(B.props.get());  // two touching blocks' contact
      if (sa == nullptr || sb == nullptr) continue;
      ElementNodes n{};
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        std::int32_t lo = std::max(a[2 * k], b[2 * k]), hi = std::min(a[2 * k + 1], b[2 * k + 1]);
        if (k == touch_axis) {
          // Across the touching ends: the whole length of the thinner pipe.
          const bool a_thinner = a[2 * k + 1] - a[2 * k] < b[2 * k + 1] - b[2 * k];
          lo = a_thinner ? a[2 * k] : b[2 * k];
          hi = a_thinner ? a[2 * k + 1] : b[2 * k + 1];
        }
        n[static_cast<std::size_t>(2 * k)] = Node(k, lo);
        n[static_cast<std::size_t>(2 * k + 1)] = Node(k, hi);
        ok = ok && n[static_cast<std::size_t>(2 * k)] != nullptr && n[static_cast<std::size_t>(2 * k + 1)] != nullptr;
      }
      if (!ok) continue;
      double k_max = 0.0;
      for (int k = 0; k < 3; ++k) k_max = std::max({k_max, std::fabs(sa->conductivity[k]), std::fabs(sb->conductivity[k])});
      Ref<CProps_SBL> joint(new CProps_SBL(*sa));
      for (double& k : joint->conductivity) k = k_max;
      Append<CSolvElemBox>(A.owner, joint.get(), n);
    }
  }
}

}  // namespace modeller
