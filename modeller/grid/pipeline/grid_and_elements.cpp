#include "modeller/grid/pipeline/grid_and_elements.hpp"

#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

template <class F>
void PreOrder(CSolverGrid* grid, F f) {
  if (grid == nullptr) return;
  f(grid);
  for (const auto& c : grid->Children()) PreOrder(c.get(), f);
}

template <class F>
void PostOrder(CSolverGrid* grid, F f) {
  if (grid == nullptr) return;
  for (const auto& c : grid->Children()) PostOrder(c.get(), f);
  f(grid);
}

// By axis, whether both enclosure sides across it are symmetry over their whole face: a side
// with a patch of its own (a fan, an opening) is not.
std::array<bool, 3> SymmetrySides(const CKelviaDoc& doc) {
  std::array<bool, 3> out{false, false, false};
  const CPackageObj* root = doc.GetRoot();
  const CEnclosureObj* enclosure = root != nullptr ? root->GetEnclosure() : nullptr;
  if (enclosure == nullptr) return out;
  auto symmetric = [](const CESideObj* side) {
    return side != nullptr && side->GetSideKind() == kPropsESW && side->GetChildCount() == 1;
  };
  for (int a = 0; a < 3; ++a) out[static_cast<std::size_t>(a)] = symmetric(enclosure->GetSideOf(a, 0)) && symmetric(enclosure->GetSideOf(a, 1));
  return out;
}

}  // namespace

CGridAndElements::CGridAndElements(IGridModelSource& source) : source_(source) {
  source_.Document().App().Listeners().Add(this);
  context_.log = [this](const std::string& line) { source_.Document().App().AppendLog(line); };
}

CGridAndElements::~CGridAndElements() {
  source_.Document().App().Listeners().Remove(this);
  root_elements_.reset();
  root_grid_.reset();
}

void CGridAndElements::RefreshContext() {
  CKelviaDoc& doc = source_.Document();
  context_.model_tolerance = GetModelTolerance();
  context_.length_tolerance = doc.GetProjectSettings() != nullptr ? doc.GetProjectSettings()->minObjectSize : 1e-6;
  context_.zone_ratio = doc.GetSolverSettings() != nullptr ? doc.GetSolverSettings()->gridZoneRatio : 8.0;
  context_.undoing = doc.IsUndoing();
}

double CGridAndElements::GetModelSize() const { return data_ != nullptr ? data_->GetModelSize() : 1.0; }
double CGridAndElements::GetModelTolerance() const { return data_ != nullptr ? data_->GetTolerance() : 0.0; }

CSolverGrid* CGridAndElements::GetMainGrid() const {
  return root_grid_ && !root_grid_->Children().empty() ? root_grid_->Children().front().get() : nullptr;
}

void CGridAndElements::ReleaseStaleStages() {
  using namespace grid_stages;
  if ((stale_ & kApproximation) != 0) {
    approx_.Clear();
    // The side plates point at porous elements of the approximation just dropped.
    if (root_elements_) root_elements_->DeleteBoundaryPlates();
    stale_ |= kAll;
  }
  if ((stale_ & kGridTree) != 0) {
    root_elements_.reset();
    root_grid_.reset();
    current_ = nullptr;
    stale_ |= kAll & ~kApproximation;
  }
  if ((stale_ & kCurrentLines) != 0) {
    if (current_ != nullptr) current_->ClearLines(false, current_->IsAutomatic());
    stale_ |= kCurrentLines | kFinishedGrid | kElements | kRadiation;
  }
  if ((stale_ & kFinishedGrid) != 0) stale_ |= kFinishedGrid | kElements | kRadiation;
  if ((stale_ & kElements) != 0) {
    root_elements_.reset();
    stale_ |= kElements | kRadiation;
  }
  // Surfaces made for faces that have since changed would be written as they were.
  if ((stale_ & kRadiation) != 0 && root_elements_) root_elements_->DeleteRadiationSurfaces();
}

void CGridAndElements::Update(std::int32_t mask) {
  using namespace grid_stages;
  CPreprocModelData* data = source_.GetModelData();
  const std::int32_t serial = data != nullptr ? data->serial() : -1;
  if (data != data_) {
    data_ = data;
    data_serial_ = serial;
    stale_ |= kApproximation;
  } else if (serial != data_serial_) {
    data_serial_ = serial;
    stale_ |= kApproximation;
  }
  // A side turned to or from symmetry makes a model plane or not: the grid is made again.
  const std::array<bool, 3> sides = SymmetrySides(source_.Document());
  if (sides != context_.symmetry_sides) {
    context_.symmetry_sides = sides;
    stale_ |= kGridTree;
  }
  ReleaseStaleStages();
  if (data_ == nullptr) return;
  RefreshContext();
  if (root_grid_) root_grid_->Invalidate();
  if ((mask & AndLater(kApproximation)) != 0 && (stale_ & kApproximation) != 0) {
    if (context_.stage_done) context_.stage_done("pre-processing");
    approx_.Build(*data_);
    for (const CPreprocObj* o : approx_.LeftOutObjects())
      if (context_.log && o->GetNode() != nullptr)
        context_.log("'" + o->GetNode()->GetName() + "' lies outside the enclosure: the part outside is left out of the grid");
    stale_ &= ~kApproximation;
    if (context_.stage_done) context_.stage_done("approximation");
  }
  if ((mask & AndLater(kGridTree)) != 0 && (stale_ & kGridTree) != 0) {
    root_grid_ = std::make_unique<CSolverGrid>(&context_);
    root_grid_->SetUpFromZone(nullptr);
    if (approx_.GetRoot() != nullptr) {
      for (const auto& zone : approx_.GetRoot()->GetChildZones())
        if (!zone->GetGridZone()->IsOverlap()) CreateSolverGrids(zone.get(), root_grid_.get());
    }
    PreOrder(root_grid_.get(), [](CSolverGrid* g) {
      // The heat sinks' own minimum cells come from the kinds that registered a source.
      g->SetHeatSinks(RegisteredHeatSinks());
      g->SetImportedLines(RegisteredImportedLines());
      if (g->GetParent() != nullptr) g->PrepareNodes();
    });
    approx_.ComputeFragmentExtents();
    if (context_.stage_done) context_.stage_done("grid tree and anchors");
    PreOrder(root_grid_.get(), [](CSolverGrid* g) { g->GenerateLines(); });
    SelectCurrentGrid(nullptr, false);
    stale_ &= ~kGridTree;
  }
  if ((mask & kCurrentChoice) != 0 && (stale_ & kCurrentChoice) != 0) {
    SelectCurrentGrid(nullptr, false);
    stale_ &= ~kCurrentChoice;
  }
  if ((mask & AndLater(kCurrentLines)) != 0 && (stale_ & kCurrentLines) != 0) {
    stale_ &= ~kCurrentLines;
    mask |= kFinishedGrid;
  }
  if ((mask & AndLater(kFinishedGrid)) != 0 && (stale_ & kFinishedGrid) != 0) {
    if (current_ != nullptr) current_->GenerateLines();
    stale_ &= ~kFinishedGrid;
    mask |= kElements;
  }
  if ((mask & AndLater(kElements)) != 0 && (stale_ & kElements) != 0) {
    if (current_ != nullptr) current_->GenerateLines();
    root_elements_ = std::make_unique<CSolvElemsContainer>(root_grid_.get(), nullptr);
    for (const auto& g : root_grid_->Children())
      if (!g->GetZone()->GetGridZone()->IsOverlap()) CreateElementsContainers(g.get(), root_elements_.get());
    // Pre-order numbers: the solver's block numbers.
    std::int32_t next = 0;
    auto number = [&](auto&& self, CSolvElemsContainer* c) -> void {
      c->number = next++;
      for (const auto& child : c->Children()) self(self, child.get());
    };
    number(number, root_elements_.get());
    PreOrder(root_grid_.get(), [this](CSolverGrid* g) {
      if (g->GetParent() != nullptr && !context_.undoing) g->Renumber();
    });
    if (context_.stage_done) context_.stage_done("element containers");
    RunInterfaceStages();
    if (context_.stage_done) context_.stage_done("interface stages");
    BuildAllElements();
    if (context_.stage_done) context_.stage_done("elements");
    stale_ &= ~kElements;
    mask |= kRadiation;
  }
  if ((mask & kRadiation) != 0 && (stale_ & kRadiation) != 0) stale_ &= ~kRadiation;
}

void CGridAndElements::CreateSolverGrids(CApproxFragmentZone* zone, CSolverGrid* parent) {
  CSolverGrid* grid = parent->AddChild(std::make_unique<CSolverGrid>(&context_));
  grid->SetUpFromZone(zone);
  for (const auto& child : zone->GetChildZones())
    if (!child->GetGridZone()->IsOverlap()) CreateSolverGrids(child.get(), grid);
}

void CGridAndElements::CreateElementsContainers(CSolverGrid* grid, CSolvElemsContainer* parent) {
  CSolvElemsContainer* container = parent->AddChild(std::make_unique<CSolvElemsContainer>(grid, parent));
  for (const auto& child : grid->Children())
    if (!child->GetZone()->GetGridZone()->IsOverlap()) CreateElementsContainers(child.get(), container);
}

void CGridAndElements::BuildAllElements() {
  // The objects' element lists refer to the elements about to be replaced.
  auto forget = [](auto&& self, CApproxFragmentZone* zone) -> void {
    if (zone == nullptr) return;
    for (const auto& f : zone->GetFragments())
      if (f->GetObject() != nullptr) f->GetObject()->Elements().clear();
    for (const auto& z : zone->GetChildZones()) self(self, z.get());
  };
  forget(forget, approx_.GetRoot());
  auto build = [](auto&& self, CSolvElemsContainer* c) -> void {
    if (c->GetParent() != nullptr) {
      c->BuildElements();
      c->ReplaceUnfitNonRectElements();
    }
    for (const auto& child : c->Children()) self(self, child.get());
  };
  build(build, root_elements_.get());
}

void CGridAndElements::RunInterfaceStages() {
  auto down_up = [](auto&& self, CSolverGrid* g) -> void {
    g->RemoveZoneLines();
    for (const auto& c : g->Children()) self(self, c.get());
    g->SplitZoneFaceCells();
    g->Renumber();
  };
  down_up(down_up, root_grid_.get());
  PostOrder(root_grid_.get(), [](CSolverGrid* g) {
    g->AlignZoneFaces();
    g->Renumber();
  });
  PostOrder(root_grid_.get(), [](CSolverGrid* g) {
    g->MatchZoneResolution();
    g->Renumber();
  });
  PostOrder(root_grid_.get(), [](CSolverGrid* g) {
    g->AlignSiblingZones();
    g->Renumber();
  });
}

void CGridAndElements::Invalidate() {
  data_ = nullptr;
  data_serial_ = -1;
  stale_ = grid_stages::kAll;
  ReleaseStaleStages();
}

void CGridAndElements::Rebuild() {
  if (CPreprocModelData* data = source_.GetModelData()) data->ForceRebuild();
  stale_ = grid_stages::kAll;
  Update(grid_stages::kAll);
}

CSolverGrid* CGridAndElements::GetGrid(bool finished) {
  Update(finished ? grid_stages::kFinishedGrid : grid_stages::kCurrentLines);
  return current_;
}

CSolverGrid* CGridAndElements::GetCurrentGrid(bool refresh) {
  if (refresh) Update(grid_stages::kFinishedGrid);
  return current_;
}

CSolvElemsContainer* CGridAndElements::GetElements(bool refresh) {
  if (refresh) Update(grid_stages::kElements);
  return root_elements_.get();
}

void CGridAndElements::InvalidateGrid() {
  stale_ |= grid_stages::kFinishedGrid;
  Update(grid_stages::kFinishedGrid);
}

void CGridAndElements::RegenerateGrid(bool regenerate) {
  if (!regenerate) return;
  stale_ |= grid_stages::kCurrentLines;
  Update(grid_stages::kCurrentLines);
}

CSolverGrid* CGridAndElements::ResetGridLines(bool regenerate) {
  chosen_ = nullptr;
  if (regenerate) {
    stale_ |= grid_stages::kCurrentChoice;
    Update(grid_stages::kCurrentChoice);
  }
  return current_;
}

void CGridAndElements::ShiftGrid(const double offset[3]) {
  if (current_ == nullptr) {
    stale_ = grid_stages::kAll;
    Update(grid_stages::kAll);
  }
  current_ = GetMainGrid();
  if (current_ != nullptr) {
    if (current_->IsAutomatic()) {
      current_->ClearLines(true, true);
    } else {
      for (int a = 0; a < 3; ++a) current_->Nodes(a).RemoveKinds(node_kinds::kAnchor | node_kinds::kFixed | node_kinds::kFixedZone);
      current_->Shift(offset);
      current_->UpdateObjectGrid();
      current_->ClearLines(true, false);
    }
  }
  stale_ |= grid_stages::kAll & ~grid_stages::kApproximation;
}

void CGridAndElements::ClearCurrentGrid() {
  if (current_ == nullptr) return;
  current_->SetAutomatic(false);
  for (int a = 0; a < 3; ++a) {
    current_->Nodes(a).RemoveKinds(node_kinds::kEditable | node_kinds::kFixed | node_kinds::kFixedZone);
    current_->Nodes(a).Renumber();
  }
  stale_ |= grid_stages::kElements;
}

void CGridAndElements::RestoreDefaultGrid() {
  if (current_ != nullptr) current_->SetAutomatic(true);
  stale_ |= grid_stages::kCurrentLines;
  Update(grid_stages::kFinishedGrid);
}

void CGridAndElements::MarkGridEdited(bool edited) {
  if (!edited || current_ == nullptr) return;
  current_->SetAutomatic(false);
  stale_ |= grid_stages::kFinishedGrid;
}

void CGridAndElements::SmoothGrid(bool add_lines, bool x, bool y, bool z) {
  Update(grid_stages::kCurrentLines);
  if (current_ == nullptr) return;
  current_->SetAutomatic(false);
  current_->Smooth(add_lines, x, y, z);
  current_->UpdateObjectGrid();
  stale_ |= grid_stages::kCurrentLines;
  Update(grid_stages::kCurrentLines);
}

void CGridAndElements::CountCells(const CSolverGrid* grid, GridCellStats& stats) {
  if (grid == nullptr || grid->GetParent() == nullptr) {
    stats = GridCellStats{};
    if (grid == nullptr) return;
  } else {
    const std::int32_t n[3] = {grid->Nodes(0).Count() - 1, grid->Nodes(1).Count() - 1, grid->Nodes(2).Count() - 1};
    ++stats.grids;
    stats.total += static_cast<std::int64_t>(n[0]) * n[1] * n[2];
    stats.nx.push_back(n[0]);
    stats.ny.push_back(n[1]);
    stats.nz.push_back(n[2]);
  }
  for (const auto& c : grid->Children()) CountCells(c.get(), stats);
}

CSolverGrid* CGridAndElements::FindObjectGrid(CSolverGrid* grid, const CObjectGrid* object_grid) {
  if (grid == nullptr) return nullptr;
  if (grid->GetParent() != nullptr && grid->GetObjectGrid() == object_grid) return grid;
  for (const auto& c : grid->Children())
    if (CSolverGrid* found = FindObjectGrid(c.get(), object_grid)) return found;
  return nullptr;
}

CObjectGrid* CGridAndElements::GetCurrentObjectGrid() const { return current_ != nullptr ? current_->GetObjectGrid() : nullptr; }

CGridGenSettings* CGridAndElements::GetCurrentGridSettings() {
  if (current_ == nullptr) {
    stale_ = grid_stages::kAll;
    Update(grid_stages::kAll);
  }
  return current_ != nullptr && current_->GetObjectGrid() != nullptr ? current_->GetObjectGrid()->GetSettings() : nullptr;
}

void CGridAndElements::StoreCurrentGridLines() {
  if (current_ != nullptr) current_->UpdateObjectGrid();
}

void CGridAndElements::StoreGridLines(CSolverGrid* grid) {
  PreOrder(grid, [](CSolverGrid* g) {
    if (g->GetParent() != nullptr) g->UpdateObjectGrid();
  });
}

void CGridAndElements::SelectCurrentGrid(CObjectGrid* object_grid, bool explicit_choice) {
  CObjectGrid* found = nullptr;
  for (CNodeObj* node = source_.Document().GetActiveContainer(); node != nullptr; node = node->GetParent()) {
    CGroupObj* group = node->AsGroupObj();
    if (group != nullptr && group->GetObjectGrid() != nullptr && !group->HasFlags(node_flags::kHidden)) {
      found = group->GetObjectGrid();
      break;
    }
  }
  if (explicit_choice) {
    chosen_ = object_grid;
    found = object_grid;
  } else if (chosen_ != nullptr) {
    found = chosen_;
  }
  current_ = found != nullptr ? FindObjectGrid(root_grid_.get(), found) : nullptr;
  if (current_ == nullptr) current_ = GetMainGrid();
}

void CGridAndElements::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  if ((hint & doc_hints::kElementSettings) != 0) stale_ |= grid_stages::kElements;
}

std::vector<CGridAndElements::CCloseSpcWarning> CGridAndElements::CheckGrid() {
  std::vector<CCloseSpcWarning> out;
  CKelviaDoc& doc = source_.Document();
  const double threshold = doc.GetProjectSettings() != nullptr ? doc.GetProjectSettings()->closeSpacingThreshold : 0.001;
  CNodeObj* path_root = source_.GetModelData()->GetPathRoot();
  PostOrder(root_grid_.get(), [&](CSolverGrid* g) {
    if (g->GetParent() == nullptr || g->GetObjectGrid() == nullptr) return;
    auto* owner = dynamic_cast<CNodeObj*>(g->GetObjectGrid()->GetOwner());
    if (owner == nullptr) return;
    for (int a = 0; a < 3; ++a) {
      const CGridNodesArray& arr = g->Nodes(a);
      const double extent = g->GetBox().max(a) - g->GetBox().min(a);
      // The last gap of the axis is not checked.
      for (std::int32_t i = 0; i + 2 < arr.Count(); ++i) {
        const bool editable = arr.At(i)->GetKind() == node_kinds::kEditable || arr.At(i + 1)->GetKind() == node_kinds::kEditable;
        if (editable && arr.Coord(i + 1) - arr.Coord(i) < extent * threshold)
          out.push_back({GetNodePath(owner, path_root, false), owner->GetName(), a, arr.Coord(i), arr.Coord(i + 1), 1});
      }
    }
  });
  return out;
}

}  // namespace modeller
