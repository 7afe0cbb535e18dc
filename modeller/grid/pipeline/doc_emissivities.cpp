#include <algorithm>
#include <cmath>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace {

struct Candidates {
  std::vector<CCompObj*> components;
  std::vector<IEmissivityUpdateRole*> layouts;
};

// A parametric object answers for the elements its layout makes; its children are not asked.
void Collect(CNodeObj* node, Candidates& out) {
  if (auto* layout = dynamic_cast<IEmissivityUpdateRole*>(node)) {
    out.layouts.push_back(layout);
    return;
  }
  if (auto* comp = dynamic_cast<CCompObj*>(node)) out.components.push_back(comp);
  if (auto* group = dynamic_cast<CGroupObj*>(node))
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Collect(group->GetChildAt(i), out);
}

double LargestSize(const CCompObj& comp) {
  double size[3];
  comp.GetSize(size);
  return std::max({std::fabs(size[0]), std::fabs(size[1]), std::fabs(size[2])});
}

// A set whose radiation is on hands out its surface; one that may switch it off is due.
bool EmissivityUpdateDue(CModelProps* set) {
  return set != nullptr && HasSurfaceProp(set) && set->CanDisableRadiation();
}

}  // namespace

bool CDocGrid::UpdateEmissivities() {
  if (doc_.GetRoot() == nullptr || doc_.GetGlobalSettings() == nullptr) return false;
  const double threshold = doc_.GetGlobalSettings()->fMinRadsrfRelSize * GetModelData()->GetModelSize();
  Candidates found;
  Collect(doc_.GetRoot(), found);
  CCommit commit = doc_.Commit(CommitKind::kProject, "Update Emissivities");
  bool updated = false, rebuilt = false;
  for (CCompObj* comp : found.components) {
    CModelProps* set = comp->GetProps();
    if (LargestSize(*comp) >= threshold || !EmissivityUpdateDue(set)) continue;
    set->DisableRadiation();
    // A set that kept its surface did not change (its switch could not be turned off after all).
    updated = updated || !HasSurfaceProp(set);
  }
  for (IEmissivityUpdateRole* layout : found.layouts) {
    if (!layout->IsEmissivityUpdateNeeded(threshold)) continue;
    layout->UpdateEmissivity(threshold);
    updated = rebuilt = true;
  }
  if (!updated) return false;
  commit.Stage(Change::kProperties);
  // A layout's update rebuilds its object: the grid must see the new children, or the
  // elements would carry the parts the rebuild released.
  if (rebuilt) commit.Stage(Change::kInserted);
  commit.Push();
  return true;
}

}  // namespace modeller
