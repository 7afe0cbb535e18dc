#include "modeller/grid/pipeline/doc_grid.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

CPreprocModelData* CDocGrid::GetModelData() {
  whole_.Rebuild(doc_.GetRoot());
  return &whole_;
}

CPreprocModelData* CDocGrid::GetActiveModelData() {
  active_.Rebuild(doc_.GetActiveContainer());
  return &active_;
}

double CDocGrid::GetSuggestedCellCount() {
  GridCellStats stats;
  CGridAndElements::CountCells(pipeline_.GetRootGrid(), stats);
  std::int64_t sum[3] = {0, 0, 0};
  for (std::size_t i = 0; i < stats.nx.size(); ++i) {
    sum[0] += stats.nx[i];
    sum[1] += stats.ny[i];
    sum[2] += stats.nz[i];
  }
  std::int32_t axis = -1;
  const std::int32_t fans = GetModelData()->CountWorkingFans(&axis);
  std::int64_t result = 0;
  if (fans == 0) {
    const double* g = doc_.GetGlobalSettings() != nullptr ? doc_.GetGlobalSettings()->fGVector : nullptr;
    axis = 1;
    if (g != nullptr) {
      axis = 0;
      for (int a = 1; a < 3; ++a)
        if (std::fabs(g[a]) > std::fabs(g[axis])) axis = a;
    }
    result = sum[axis] / 2;
  } else if (axis < 0) {
    result = (sum[0] + sum[1] + sum[2]) / 6;
  } else {
    result = sum[axis] / 2;
  }
  return static_cast<double>(std::clamp<std::int64_t>(result, 5, 20));
}

std::int32_t CDocGrid::CollectMonitoredObjects(std::vector<CPreprocObj*>& out, bool with_gauges) {
  out.clear();
  for (const auto& o : GetModelData()->Objects())
    if (IsProbeObject(o->GetNode()) || (with_gauges && o->GetPropsKind() == kPropsGAU)) out.push_back(o.get());
  return static_cast<std::int32_t>(out.size());
}

std::int32_t CDocGrid::IndexOfMonitoredObject(const std::string& path) {
  if (path.empty()) return -1;
  const CNodeObj* node = FindNodeByPath(doc_.GetRoot(), path);
  if (node == nullptr) return -1;
  std::vector<CPreprocObj*> objects;
  CollectMonitoredObjects(objects, false);
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (objects[i]->GetNode() == node) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace modeller
