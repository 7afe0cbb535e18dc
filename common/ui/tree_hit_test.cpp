#include "common/ui/tree_hit_test.hpp"

#include <wx/imaglist.h>

#include <functional>

namespace common {

namespace {

// Whether a point hits the same item on the same kind of icon.
class CTreeItemProbe : public IPointProbe {
 public:
  CTreeItemProbe(wxTreeCtrl& tree, const wxTreeItemId& item, int icon_flag) : tree_(tree), item_(item), flag_(icon_flag) {}
  bool Hits(const wxPoint& point) override {
    int flags = 0;
    const wxTreeItemId hit = tree_.HitTest(point, flags);
    return hit.IsOk() && hit == item_ && (flags & flag_) != 0;
  }

 private:
  wxTreeCtrl& tree_;
  wxTreeItemId item_;
  int flag_;
};

}  // namespace

int BisectEdge(int low, int high, const std::function<bool(int)>& hits) {
  if (hits(low)) return low;
  // hits(low) is false, hits(high) true: narrow the step between them.
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    if (hits(middle))
      high = middle;
    else
      low = middle;
  }
  return high;
}

wxTreeItemId TreeHitTestIcon(wxTreeCtrl& tree, const wxPoint& point, int& flags, wxPoint& offset) {
  flags = 0;
  const wxTreeItemId item = tree.HitTest(point, flags);
  if (!item.IsOk()) return item;
  const int icon_flag = (flags & wxTREE_HITTEST_ONITEMICON) != 0 ? wxTREE_HITTEST_ONITEMICON
                        : (flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0 ? wxTREE_HITTEST_ONITEMSTATEICON
                                                                        : 0;
  if (icon_flag == 0) return item;
  wxImageList* images = icon_flag == wxTREE_HITTEST_ONITEMICON ? tree.GetImageList() : tree.GetStateImageList();
  int width = 0, height = 0;
  if (images == nullptr || !images->GetSize(0, width, height)) return item;
  CTreeItemProbe probe(tree, item, icon_flag);
  const int left = BisectEdge(point.x - width, point.x, [&](int x) { return probe.Hits({x, point.y}); });
  const int top = BisectEdge(point.y - height, point.y, [&](int y) { return probe.Hits({point.x, y}); });
  offset = {point.x - left, point.y - top};
  return item;
}

}  // namespace common
