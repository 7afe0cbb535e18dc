#include "modeller/studies/model_state.hpp"

#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

#include <algorithm>

namespace modeller {

namespace {

CGridGenSettings* OwnGridSettings(CNodeObj* node) {
  auto* group = dynamic_cast<CGroupObj*>(node);
  if (group == nullptr || group->GetObjectGrid() == nullptr) return nullptr;
  return group->GetObjectGrid()->GetSettings();
}

void CollectGridNodes(CNodeObj* node, std::vector<CNodeObj*>& out) {
  auto* group = dynamic_cast<CGroupObj*>(node);
  if (group == nullptr) return;
  if (OwnGridSettings(group) != nullptr) out.push_back(group);
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectGridNodes(group->GetChildAt(i), out);
}

}  // namespace

void StudyModelState::Save(const std::vector<std::unique_ptr<COptCenterCasePart>>& parts, CNodeObj* root) {
  Clear();
  for (const auto& part : parts) {
    double now = 0;
    if (part->object && part->object->GetParam(part->property, now) == 1)
      values_.push_back({part->object, part->property, now});
  }
  if (root == nullptr) return;
  std::vector<CNodeObj*> nodes;
  CollectGridNodes(root, nodes);
  for (CNodeObj* node : nodes) {
    const CGridGenSettings& s = *OwnGridSettings(node);
    grids_.push_back({StudyObjectRef(node), s.ATolerance.Data, s.ETolerance.Data, s.ATolerance.Isotropic,
                      s.ETolerance.Isotropic});
  }
}

void StudyModelState::Restore() const {
  for (auto it = values_.rbegin(); it != values_.rend(); ++it) it->object->SetParam(it->property, it->value);
  for (const Grid& saved : grids_) {
    CGridGenSettings* s = OwnGridSettings(saved.object.get());
    if (s == nullptr) continue;
    s->ATolerance.Data = saved.first;
    s->ETolerance.Data = saved.second;
    s->ATolerance.Isotropic = saved.firstFlag;
    s->ETolerance.Isotropic = saved.secondFlag;
  }
}

bool StudyModelState::WidenTolerances(const std::vector<std::pair<std::string, double>>& gaps, const CNodeObj* root,
                                      double model_size) const {
  bool changed = false;
  for (const Grid& saved : grids_) {
    const CNodeObj* node = saved.object.get();
    const std::string path = node == root ? std::string("Package") : GetNodePath(node, root, true);
    double widest = -1;
    for (const auto& [named, width] : gaps)
      if (named == path || (node == root && named.empty())) widest = std::max(widest, width);
    if (widest < 0) continue;
    const double m = std::min(model_size / 10, widest);
    CGridGenSettings* s = OwnGridSettings(saved.object.get());
    if (s == nullptr || !(saved.first[0] < m)) continue;
    s->ATolerance.Data = {m, m, m};
    s->ATolerance.Isotropic = 1;
    changed = true;
  }
  return changed;
}

void StudyModelState::Clear() {
  values_.clear();
  grids_.clear();
}

}  // namespace modeller
