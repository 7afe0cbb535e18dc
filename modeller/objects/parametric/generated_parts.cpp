#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

Ref<CCompObj> MakePart(CModelProps* set, std::int32_t geom_kind, const std::string& name, const double size[3],
                       const double at[3]) {
  Ref<CCompObj> part(CreateCompObjWithProps(set, geom_kind, false));
  part->Release();  // the creator's reference passes to the holder
  part->SetName(name);
  part->SetSize(size);
  CTransform t;
  t.Trans = {at[0], at[1], at[2]};
  part->SetTransform(t);
  return part;
}

Ref<CGroupObj> MakeGroup(const std::string& name, const double at[3]) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name);
  CTransform t;
  t.Trans = {at[0], at[1], at[2]};
  group->SetTransform(t);
  return group;
}

void GrowAlongLocal(CNodeObj* node, int local_axis, double by) {
  if (node == nullptr) return;
  double size[3];
  node->GetSize(size);
  size[local_axis] += by;
  node->SetSize(size);
}

bool EmissivityUpdateDue(const CModelProps* set) {
  auto* s = const_cast<CModelProps*>(set);
  return s != nullptr && HasSurfaceProp(s) && s->CanDisableRadiation();
}

Ref<CModelProps> CloneSet(const CModelProps* set) { return Ref<CModelProps>(set != nullptr ? set->Clone() : nullptr); }

bool SameSets(const CModelProps* a, const CModelProps* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->GetKind() == b->GetKind() && a->IsEqual(*b);
}

}  // namespace modeller
