#include "modeller/checks/warning_checks.hpp"

#include <memory>

#include "modeller/checks/model_findings.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

std::int32_t CheckCloselySpaced(const CPreprocModelData& data, CKelviaDoc& doc, CModelErrorSettings& settings) {
  if (!doc.IsReady()) return 0;
  if (CGlobalSettings* global = doc.GetGlobalSettings()) global->UpdateModelRefSize();
  std::int32_t found = 0;
  std::vector<std::pair<double, double>> pairs;
  for (const auto& zone : data.Grids()) {
    if (zone.get() == data.GetRootGrid() || zone->IsOverlap()) continue;
    const CGroupObj* owner = zone->GetZoneGroup();
    const std::string path = owner ? GetNodePath(owner, doc.GetRoot(), true) : std::string();
    const std::string name = owner ? owner->GetName() : std::string();
    for (int axis = 0; axis < 3; ++axis) {
      data.FindCloseSpacings(axis, pairs, zone.get(), nullptr);
      for (const auto& [lo, hi] : pairs) {
        auto w = std::make_shared<CCloseSpcWarning>();
        w->ownerPath = path;
        w->objectName = name;
        w->axis = axis;
        w->position1 = lo;
        w->position2 = hi;
        AddError(settings, std::move(w));
        ++found;
      }
    }
  }
  return found;
}

bool CloselySpacedMaySetRefSize(const CKelviaDoc& doc) {
  const CGlobalSettings* global = doc.GetGlobalSettings();
  return doc.IsReady() && global != nullptr && !global->ModelRefSizeIsCurrent();
}

bool MatesNeedPurging(const CKelviaDoc& doc) {
  for (const Ref<CMateAnchor>& group : doc.Mates())
    if (!group || !group->IsPurged()) return true;
  return false;
}

std::int32_t CheckMates(CKelviaDoc& doc, CModelErrorSettings& settings) {
  // A copy: removing a group changes the document's array under the walk.
  const std::vector<Ref<CMateAnchor>> groups = doc.Mates();
  for (auto j = static_cast<std::int32_t>(groups.size()) - 1; j >= 0; --j)
    if (!groups[j] || !groups[j]->Purge()) doc.RemoveMate(j, -1);
  std::int32_t added = 0;
  const auto& now = doc.Mates();
  for (std::size_t j = 0; j < now.size(); ++j) {
    if (!now[j]) continue;
    for (std::int32_t k = 0; k < now[j]->GetMateCount(); ++k)
      if (!doc.IsMateSatisfied(static_cast<std::int32_t>(j), k)) {
        AddError(settings, std::make_shared<CMatingWarning>(static_cast<std::int32_t>(j), k));
        ++added;
      }
  }
  return added;
}

bool CheckSolarSettings(CKelviaDoc& doc, CModelErrorSettings& settings) {
  const CGlobalSettings* g = doc.GetGlobalSettings();
  if (!g || g->bSolarEnabled == 0 || g->bEnableHeatTransfer == 0) return true;
  const auto d = g->GetSolarDirection();
  if (d[0] != 0.0 || d[1] != 0.0 || d[2] != 0.0) return true;
  auto c = std::make_shared<CCompPropsConflict>();
  c->code = 5;
  AddError(settings, std::move(c));
  return false;
}

}  // namespace modeller
