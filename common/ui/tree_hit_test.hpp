#pragma once
// A tree's hit test that also tells where inside the item's icon (or state icon) the point
// lies, so that the owner of a layered icon can tell which layer was clicked.
#include <wx/treectrl.h>

#include <functional>

namespace common {

// One question about a point: does it still hit what the first point hit?
class IPointProbe {
 public:
  virtual ~IPointProbe() = default;
  virtual bool Hits(const wxPoint& point) = 0;
};

// The lowest value in [low, high] for which `hits` holds, given that it holds at `high` and,
// inside the range, from some value on (a left or top edge).
int BisectEdge(int low, int high, const std::function<bool(int)>& hits);

// The item under `point` (client coordinates; none: not ok) with the hit flags; on an icon or a
// state icon `offset` becomes the point's place inside that icon (else it is left as it was).
wxTreeItemId TreeHitTestIcon(wxTreeCtrl& tree, const wxPoint& point, int& flags, wxPoint& offset);

}  // namespace common
