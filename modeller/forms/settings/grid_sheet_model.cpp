#include "modeller/forms/settings/grid_sheet_model.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

namespace grid_sheet_model {
constexpr std::int32_t kGridMode = 2;

class CGridZonesCollector final : public INodeProcessor {
 public:
  explicit CGridZonesCollector(std::vector<CGroupObj*>& out) : out_(out) {}
  std::int32_t Process(const NodeVisit& visit) override {
    CGroupObj* group = visit.node->AsGroupObj();
    if (group != nullptr && group->GetObjectGrid() != nullptr) out_.push_back(group);
    return 1;
  }

 private:
  std::vector<CGroupObj*>& out_;
};
}  // namespace grid_sheet_model
using namespace grid_sheet_model;

std::vector<CGroupObj*> CollectGridZones(CNodeObj* root) {
  std::vector<CGroupObj*> zones;
  CGridZonesCollector collector(zones);
  CNodeTreeWalker(&collector, true).Walk(root);
  return zones;
}

GridSheetModel GridSheetModelOf(CKelviaDoc& doc, CGridAndElements& pipeline) {
  GridSheetModel model;
  if (doc.GetRoot() == nullptr) return model;
  model.settings = pipeline.GetCurrentGridSettings();
  model.modelSize = pipeline.GetModelSize();
  const CObjectGrid* current = pipeline.GetCurrentObjectGrid();
  const std::vector<CGroupObj*> zones = CollectGridZones(doc.GetRoot());
  for (std::size_t i = 0; i < zones.size(); ++i) {
    model.zoneNames.push_back(zones[i]->GetName());
    if (zones[i]->GetObjectGrid() == current) model.zone = static_cast<int>(i);
  }
  model.counts = [&pipeline] {
    GridCellCounts counts;
    if (const CSolverGrid* grid = pipeline.GetGrid(false)) {
      counts.zone = 1;
      for (int a = 0; a < 3; ++a) {
        counts.axis[a] = std::max(grid->Nodes(a).Count() - 1, 0);
        counts.zone *= counts.axis[a];
      }
    }
    GridCellStats stats;
    CGridAndElements::CountCells(pipeline.GetRootGrid(), stats);
    counts.total = stats.total;
    return counts;
  };
  model.switchZone = [&pipeline, zones](int index) -> CGridGenSettings* {
    if (index < 0 || index >= static_cast<int>(zones.size())) return nullptr;
    pipeline.SelectCurrentGrid(zones[static_cast<std::size_t>(index)]->GetObjectGrid(), true);
    return zones[static_cast<std::size_t>(index)]->GetObjectGrid()->GetSettings();
  };
  if (doc.GetEditMode() == kGridMode) model.apply = [&pipeline] { pipeline.GetGrid(true); };
  return model;
}

}  // namespace modeller
