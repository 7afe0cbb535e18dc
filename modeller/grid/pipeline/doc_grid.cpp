#include "modeller/grid/pipeline/doc_grid.hpp"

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
