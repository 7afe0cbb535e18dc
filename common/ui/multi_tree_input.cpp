// The multi-selection tree's mouse and keys: presses on items become clicks or drags, presses
// elsewhere a rubber band, and the arrows move the caret with Shift ranges and Ctrl alone.
// Single-selection mode leaves every message to the toolkit.
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/ui/multi_tree.hpp"

namespace common {

namespace {

constexpr int kScrollTick = 75;  // ms between automatic scroll steps while the band is outside

wxSize DragDistance(const wxWindow* window) {
  const int x = wxSystemSettings::GetMetric(wxSYS_DRAG_X, window), y = wxSystemSettings::GetMetric(wxSYS_DRAG_Y, window);
  return {x > 0 ? x : 4, y > 0 ? y : 4};
}

bool Beyond(const wxPoint& from, const wxPoint& to, const wxSize& distance) {
  return std::abs(to.x - from.x) > distance.x || std::abs(to.y - from.y) > distance.y;
}

wxRect Normalised(const wxPoint& a, const wxPoint& b) {
  return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

}  // namespace

void CMultiTree::BindInput() {
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnButtonDown(e, false); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { OnButtonDown(e, true); });
  Bind(wxEVT_MOTION, &CMultiTree::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CMultiTree::OnButtonUp, this);
  Bind(wxEVT_RIGHT_UP, &CMultiTree::OnButtonUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    // Neither a click nor a drag: the press ends with nothing done.
    press_.reset();
    if (band_) EndBand(false);
  });
  Bind(wxEVT_KEY_DOWN, &CMultiTree::OnKeyDown, this);
  Bind(wxEVT_PAINT, &CMultiTree::OnPaintBand, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    // Outside the window the band goes on moving (and scrolling) with the mouse standing still.
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    if (band_ && !wxRect(GetClientSize()).Contains(at)) TrackBand(at);
  });
}

void CMultiTree::OnButtonDown(wxMouseEvent& e, bool right) {
  if (!IsMultiSelect() || press_ || band_) {
    e.Skip();
    return;
  }
  int flags = 0;
  const wxTreeItemId item = HitTest(e.GetPosition(), flags);
  if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMBUTTON) != 0) {
    e.Skip();  // the toolkit expands or collapses
    return;
  }
  const bool ctrl = e.ControlDown(), shift = e.ShiftDown();
  if (!item.IsOk() || (flags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMSTATEICON)) == 0) {
    StartBand(e.GetPosition(), ctrl, shift);
    band_->right = right;
    return;
  }
  // A press on a selected item keeps the selection, so that the whole of it can be dragged;
  // the release decides whether it was a click.
  const auto takeItem = [&] {
    const bool was = IsSelected(item);
    SelectItemEx(item, kTreeItemFocused | kTreeItemSelected, kTreeItemFocused | kTreeItemSelected);
    if (!was) SetAllVisible(false, item);
  };
  if (!right && shift) {
    if (!anchor_.IsOk()) anchor_ = GetFocusedItem().IsOk() ? GetFocusedItem() : item;
    SelectRange(anchor_, item, !ctrl);
    SelectItemEx(item, kTreeItemFocused, kTreeItemFocused);
  } else if (!right) {
    if (!ctrl) takeItem();
    anchor_ = wxTreeItemId();
  } else if (ctrl && !shift) {
    anchor_ = item;
  } else if (!shift) {
    takeItem();  // the anchor stays
  }
  SetFocus();
  press_ = Press{item, right, ctrl, shift, e.GetPosition()};
  if (!HasCapture()) CaptureMouse();
}

void CMultiTree::OnMotion(wxMouseEvent& e) {
  // A release that never came here (a message box took it) ends the press with nothing done.
  if ((press_ || band_) && !e.LeftIsDown() && !e.RightIsDown()) {
    if (band_) EndBand(false);
    EndTracking();
    e.Skip();
    return;
  }
  if (band_) {
    TrackBand(e.GetPosition());
    return;
  }
  if (!press_) {
    e.Skip();
    return;
  }
  if (!Beyond(press_->at, e.GetPosition(), DragDistance(this))) return;
  const Press press = *press_;
  EndTracking();
  release_taken_ = true;  // the release ends the drag, not a click of the toolkit's
  BeginDrag(press);
}

void CMultiTree::OnButtonUp(wxMouseEvent& e) {
  if (band_) {
    EndBand(false);
    return;
  }
  if (!press_) {
    if (!std::exchange(release_taken_, false)) e.Skip();
    return;
  }
  const Press press = *press_;
  EndTracking();
  ClickItem(press);
}

void CMultiTree::EndTracking() {
  press_.reset();
  if (HasCapture()) ReleaseMouse();
}

void CMultiTree::ClickItem(const Press& press) {
  if (!press.right && !press.shift) {
    if (press.ctrl) {
      SelectItemEx(press.item, IsSelected(press.item) ? 0u : kTreeItemSelected, kTreeItemSelected);
      SelectItemEx(press.item, kTreeItemFocused, kTreeItemFocused);
    } else {
      SetAllVisible(false, press.item);
      SelectItemEx(press.item, kTreeItemFocused | kTreeItemSelected, kTreeItemFocused | kTreeItemSelected);
    }
  }
  SetFocus();
  if (press.right) {
    // As the toolkit's own right click: the click, then the item's context menu.
    for (const wxEventType type : {wxEVT_TREE_ITEM_RIGHT_CLICK, wxEVT_TREE_ITEM_MENU}) {
      wxTreeEvent told(type, this, press.item);
      told.SetPoint(press.at);
      GetEventHandler()->ProcessEvent(told);
    }
  }
}

void CMultiTree::BeginDrag(const Press& press) {
  // The dragged item joins the selection; the rest of it stays.
  SelectItemEx(press.item, kTreeItemFocused | kTreeItemSelected, kTreeItemFocused | kTreeItemSelected);
  wxTreeEvent told(press.right ? wxEVT_TREE_BEGIN_RDRAG : wxEVT_TREE_BEGIN_DRAG, this, press.item);
  told.SetPoint(press.at);
  GetEventHandler()->ProcessEvent(told);
}

void CMultiTree::StartBand(const wxPoint& at, bool ctrl, bool shift) {
  SetFocus();
  band_ = RubberBand{};
  band_->start = CalcUnscrolledPosition(at);
  band_->ctrl = ctrl;
  band_->shift = shift;
  if (ctrl || shift) GetSelectedTreeItems(*this, band_->remembered);
  if (!HasCapture()) CaptureMouse();
  scroll_timer_.Start(kScrollTick);
}

void CMultiTree::TrackBand(const wxPoint& at) {
  if (!band_) return;
  const wxPoint start = CalcScrolledPosition(band_->start);
  if (!band_->drawn) {
    if (!Beyond(start, at, DragDistance(this))) return;
    if (!band_->ctrl && !band_->shift) SetAllVisible(false);
    band_->drawn = true;
  }
  // Outside the window the tree scrolls a step toward the mouse.
  const wxSize client = GetClientSize();
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  const int dx = at.x < 0 ? -1 : at.x >= client.x ? 1 : 0, dy = at.y < 0 ? -1 : at.y >= client.y ? 1 : 0;
  if (dx != 0 || dy != 0) Scroll(std::max(0, x + dx), std::max(0, y + dy));
  band_->rect = Normalised(CalcScrolledPosition(band_->start), at);
  SelectInBand(band_->rect);
  Refresh(false);
}

void CMultiTree::EndBand(bool cancelled) {
  if (!band_) return;
  scroll_timer_.Stop();
  if (HasCapture()) ReleaseMouse();
  const RubberBand band = std::move(*band_);
  band_.reset();
  // A press on empty space that drew no band clears the selection (with neither key held).
  if (cancelled || (!band.drawn && !band.ctrl && !band.shift)) SetAllVisible(false);
  Refresh(false);
  if (band.right) {
    wxTreeEvent told(wxEVT_TREE_ITEM_RIGHT_CLICK, this, wxTreeItemId());
    told.SetPoint(CalcScrolledPosition(band.start));
    GetEventHandler()->ProcessEvent(told);
  }
}

void CMultiTree::SelectInBand(const wxRect& rect) {
  const int width = std::max(GetClientSize().x, GetVirtualSize().x);
  for (const wxTreeItemId& item : VisibleTreeItems(*this)) {
    wxRect r;
    if (!GetBoundingRect(item, r, band_on_labels_)) continue;
    if (!band_on_labels_) {
      r.x = 0;
      r.width = width;
    }
    std::vector<wxTreeItemId>& remembered = band_->remembered;
    const auto kept = std::find(remembered.begin(), remembered.end(), item);
    const bool isRemembered = kept != remembered.end(), selected = IsSelected(item);
    if (r.Intersects(rect)) {
      if (!selected && !isRemembered) {
        SelectItemEx(item, kTreeItemSelected, kTreeItemSelected);
      } else if (band_->ctrl && isRemembered) {
        // Ctrl toggles what was selected at the press while the band covers it.
        if (selected) SelectItemEx(item, 0, kTreeItemSelected);
      } else if (band_->shift && isRemembered) {
        // With Shift it stays selected while covered, and goes once the band leaves it.
        remembered.erase(kept);
      }
    } else if (isRemembered) {
      if (!selected) SelectItemEx(item, kTreeItemSelected, kTreeItemSelected);
    } else if (selected) {
      SelectItemEx(item, 0, kTreeItemSelected);
    }
  }
}

void CMultiTree::OnPaintBand(wxPaintEvent& e) {
  if (!band_ || !band_->drawn) {
    e.Skip();
    return;
  }
  wxGenericTreeCtrl::OnPaint(e);
  wxPaintDC dc(this);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(band_->rect);
}

void CMultiTree::OnKeyDown(wxKeyEvent& e) {
  if (!IsMultiSelect()) {
    e.Skip();
    return;
  }
  const int key = e.GetKeyCode();
  if (band_) {
    if (key == WXK_ESCAPE) EndBand(true);
    return;
  }
  const bool up = key == WXK_UP || key == WXK_NUMPAD_UP, down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
  const wxTreeItemId caret = GetFocusedItem();
  if (key == WXK_SPACE && e.ControlDown() && !e.ShiftDown() && caret.IsOk()) {
    // Ctrl+Space takes the caret in or out, as Ctrl+click does.
    SelectItemEx(caret, IsSelected(caret) ? 0u : kTreeItemSelected, kTreeItemSelected);
    return;
  }
  if ((!up && !down) || !caret.IsOk()) {
    // The toolkit's own moves (Home, End, the page keys) start a new range where they land.
    if (!e.ShiftDown() && !e.ControlDown()) anchor_ = wxTreeItemId();
    e.Skip();
    return;
  }
  const std::vector<wxTreeItemId> items = VisibleTreeItems(*this);
  const auto at = std::find(items.begin(), items.end(), caret);
  if (at == items.end()) {
    e.Skip();
    return;
  }
  if ((up && at == items.begin()) || (down && at + 1 == items.end())) return;
  const wxTreeItemId next = up ? *(at - 1) : *(at + 1);
  if (!anchor_.IsOk()) anchor_ = caret;
  if (e.ShiftDown()) {
    SelectRange(anchor_, next, true);
    SelectItemEx(next, kTreeItemFocused, kTreeItemFocused);
  } else if (e.ControlDown()) {
    SelectItemEx(next, kTreeItemFocused, kTreeItemFocused);
  } else {
    anchor_ = wxTreeItemId();
    SetAllVisible(false, next);
    SelectItemEx(next, kTreeItemFocused | kTreeItemSelected, kTreeItemFocused | kTreeItemSelected);
  }
  EnsureVisible(next);
}

}  // namespace common
