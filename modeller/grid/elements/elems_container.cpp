#include "modeller/grid/elements/elems_container.hpp"

#include <algorithm>
#include <cstdio>

#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"

namespace modeller {

CSolvElemsContainer::CSolvElemsContainer(CSolverGrid* grid, CSolvElemsContainer* parent) : grid_(grid), parent_(parent) {}

CSolvElemsContainer::~CSolvElemsContainer() { Clear(true); }

CSolvElemsContainer* CSolvElemsContainer::AddChild(std::unique_ptr<CSolvElemsContainer> child) {
  children_.push_back(std::move(child));
  return children_.back().get();
}

CGridNode* CSolvElemsContainer::Node(int axis, std::int32_t index) const {
  if (grid_ == nullptr || axis < 0 || axis > 2) return nullptr;
  CGridNodesArray& nodes = grid_->Nodes(axis);
  return index >= 0 && index < nodes.Count() ? nodes.At(index) : nullptr;
}

void CSolvElemsContainer::Clear(bool forget_links) {
  elements_.clear();
  zones_.clear();
  placed_regions_.clear();
  boundary_plates_.reset();
  radiation_surfaces_.reset();
  if (forget_links) grid_ = nullptr;
}

void CSolvElemsContainer::BuildBoundaryPlates() {
  boundary_plates_.reset();
  if (parent_ != nullptr && grid_ != nullptr) {
    boundary_plates_ = std::make_unique<CBoundaryPlatePVRContainer>();
    boundary_plates_->Build(*this);
  }
  for (const auto& c : children_) c->BuildBoundaryPlates();
}

void CSolvElemsContainer::DeleteBoundaryPlates() {
  boundary_plates_.reset();
  for (const auto& c : children_) c->DeleteBoundaryPlates();
}

void CSolvElemsContainer::BuildRadiationSurfaces(const RadiationSettings& settings) {
  radiation_surfaces_.reset();
  if (parent_ != nullptr && grid_ != nullptr) {
    radiation_surfaces_ = std::make_unique<CRadSurfsContainer>();
    radiation_surfaces_->Build(*this, settings);
  }
  for (const auto& c : children_) c->BuildRadiationSurfaces(settings);
}

void CSolvElemsContainer::DeleteRadiationSurfaces() {
  radiation_surfaces_.reset();
  for (const auto& c : children_) c->DeleteRadiationSurfaces();
}

std::int32_t CSolvElemsContainer::CountRadiationSurfaces() const {
  std::int32_t n = radiation_surfaces_ ? static_cast<std::int32_t>(radiation_surfaces_->Surfaces().size()) : 0;
  for (const auto& c : children_) n += c->CountRadiationSurfaces();
  return n;
}

bool CSolvElemsContainer::PrepareElements(const ElementPreparation& preparation) {
  if (grid_ == nullptr && parent_ != nullptr) return false;
  const auto waiting = std::count_if(elements_.begin(), elements_.end(),
                                     [](const auto& e) { return e && e->needs_preparation != 0; });
  auto prepare = [&](std::int32_t i) {
    if (preparation.prepare_cell) preparation.prepare_cell(*this, i);
    else PrepareBoardCell(*this, i);
  };
  if (waiting > 10 && preparation.run_dialog) {
    auto worker = [&](IPrepareProgress& progress) {
      char text[64];
      auto show = [&](std::int32_t p) {
        if (progress.Cancelled()) return;
        std::snprintf(text, sizeof text, "Processing PCB - %d%%", p);
        progress.SetText(text);
        progress.SetBar(p);
      };
      show(0);
      // The list may grow behind the worker (heat-source blocks of the cells): walk the count
      // it had when the run began.
      const auto n = static_cast<std::int32_t>(elements_.size());
      std::int32_t shown = 0;
      for (std::int32_t i = 0; i < n && !progress.Cancelled(); ++i) {
        prepare(i);
        const std::int32_t p = static_cast<std::int32_t>((100LL * (i + 1)) / n);
        if (p > shown) {
          shown = p;
          show(p);
        }
      }
      if (!progress.Cancelled()) {
        progress.SetText("Done.");
        progress.SetBar(100);
      }
      return true;
    };
    if (!preparation.run_dialog("Please Wait..", worker)) return false;
  } else {
    const auto n = static_cast<std::int32_t>(elements_.size());
    for (std::int32_t i = 0; i < n; ++i) prepare(i);
  }
  for (const auto& c : children_)
    if (!c->PrepareElements(preparation)) return false;
  return true;
}

void CSolvElemsContainer::RemoveMarkedElements() {
  std::erase_if(elements_, [](const auto& e) { return e && e->remove_mark != 0; });
  for (const auto& c : children_) c->RemoveMarkedElements();
}

void CSolvElemsContainer::RemoveEmptySlots() {
  std::erase_if(elements_, [](const auto& e) { return e == nullptr; });
}

void CSolvElemsContainer::ReplaceUnfitNonRectElements() {
  if (parent_ == nullptr) return;
  for (auto& e : elements_) {
    if (!e || !e->IsNonRect() || e->IsSingleCell()) continue;
    if (dynamic_cast<CSolvElemBaffle*>(e.get()) != nullptr) {
      e.reset();
    } else {
      e = std::make_unique<CSolvElemBox>(e->owner, e->props.get(), e->nodes);
    }
  }
  RemoveEmptySlots();
}

std::int32_t CSolvElemsContainer::GetMaxTableSize() const {
  std::int32_t size = 0;
  for (const auto& e : elements_)
    if (e && e->props) size = std::max(size, e->props->GetMaxTableSize());
  return size;
}

std::int32_t CSolvElemsContainer::CountGrids() const {
  std::int32_t n = parent_ != nullptr ? 1 : 0;
  for (const auto& c : children_) n += c->CountGrids();
  return n;
}

void CSolvElemsContainer::CountCells(std::int64_t& nodes, std::int64_t& cells) const {
  if (parent_ != nullptr && grid_ != nullptr) {
    const std::int64_t nx = grid_->Nodes(0).Count(), ny = grid_->Nodes(1).Count(), nz = grid_->Nodes(2).Count();
    nodes += nx * ny * nz;
    if (nx > 0 && ny > 0 && nz > 0) cells += (nx - 1) * (ny - 1) * (nz - 1);
  }
  for (const auto& c : children_) c->CountCells(nodes, cells);
}

std::int64_t CSolvElemsContainer::EstimateMemory() const {
  std::int64_t mb = 0;
  if (parent_ != nullptr && grid_ != nullptr) {
    // In 64 bits: a grid past 2^31 nodes must not wrap into a small estimate.
    const std::int64_t nodes = static_cast<std::int64_t>(grid_->Nodes(0).Count()) * grid_->Nodes(1).Count() *
                               grid_->Nodes(2).Count();
    const auto count = static_cast<double>(elements_.size() + zones_.size());
    mb += static_cast<std::int64_t>(static_cast<double>(nodes) * 0.000354 + count * 0.0267);
  }
  for (const auto& c : children_) mb += c->EstimateMemory();
  return mb;
}

std::int32_t CSolvElemsContainer::CountOwnElementsOfKind(std::int32_t kind) const {
  std::int32_t n = 0;
  for (const auto& e : elements_)
    if (e && !e->IsNonRect() && !e->IsSurface() && e->virtual_solid == 0 && e->PropsKind() == kind) ++n;
  return n;
}

std::int32_t CSolvElemsContainer::CountElementsOfKind(std::int32_t kind) const {
  std::int32_t n = CountOwnElementsOfKind(kind);
  for (const auto& c : children_) n += c->CountElementsOfKind(kind);
  return n;
}

std::int32_t CSolvElemsContainer::CountNonRectElements() const {
  return static_cast<std::int32_t>(
      std::count_if(elements_.begin(), elements_.end(), [](const auto& e) { return e && e->IsNonRect(); }));
}

std::int32_t CSolvElemsContainer::CollectWallPatches(std::vector<CSolvElem*>& out) const {
  out.clear();
  const std::string reserved = "[" + GetPropsKindName(kPropsEWP) + "]";
  for (const auto& e : elements_) {
    if (!e || e->IsNonRect() || e->IsSurface() || e->PropsKind() != kPropsEWP) continue;
    const CPreprocObj* object = e->Object();
    if (object == nullptr || object->GetNode() == nullptr) continue;
    if (object->GetNode()->GetName() != reserved) out.push_back(e.get());
  }
  return static_cast<std::int32_t>(out.size());
}

bool CSolvElemsContainer::HasDependentFan() const {
  for (const auto& e : elements_)
    if (e && e->props.get() != nullptr && e->props->HasDependentFlowRate()) return true;
  return std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->HasDependentFan(); });
}

}  // namespace modeller
