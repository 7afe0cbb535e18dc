#include "modeller/objects/parametric/child_state_map.hpp"

#include <vector>

#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace {
// Depth first, the owner excluded, in child order.
template <class F>
void ForEachComponent(CGroupObj& group, F f) {
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
    CNodeObj* child = group.GetChildAt(i);
    if (CCompObj* comp = child->AsCompObj()) f(*comp);
    if (CGroupObj* inner = child->AsGroupObj()) ForEachComponent(*inner, f);
  }
}
}  // namespace

void CChildStateMap::Store() {
  ForEachComponent(owner_, [this](CCompObj& comp) {
    Saved& entry = saved_[comp.GetName()];
    entry.visual.reset(comp.GetVisualProps());
    entry.flags = comp.GetFlags();
  });
}

void CChildStateMap::Restore(bool share) {
  ForEachComponent(owner_, [this, share](CCompObj& comp) {
    const auto it = saved_.find(comp.GetName());
    if (it == saved_.end()) return;
    const Saved& entry = it->second;
    if (!keep_appearance_ && entry.visual) {
      if (share || comp.GetVisualProps() == nullptr)
        comp.SetVisualProps(entry.visual.get());
      else
        comp.GetVisualProps()->CopyFrom(*entry.visual);
    }
    comp.SetFlags(entry.flags & kKeptViewFlags, ~entry.flags & kKeptViewFlags);
  });
}

}  // namespace modeller
