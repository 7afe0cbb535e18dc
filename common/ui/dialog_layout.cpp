#include "common/ui/dialog_layout.hpp"

#include <wx/window.h>
#include <wx/wupdlock.h>

namespace common {

void TDlgLayout::Init() {
  parent_ = nullptr;
  entries_.clear();
  dx_ = dy_ = 0;
}

bool TDlgLayout::AttachRange(wxWindow* parent, int first_id, int count, int anchoring) {
  entries_.clear();
  parent_ = parent;
  if (parent == nullptr) return false;
  const wxWindowList& children = parent->GetChildren();
  bool inside = first_id == -1;
  for (wxWindow* child : children) {
    if (!inside && child->GetId() == first_id) inside = true;
    if (!inside || child->IsTopLevel()) continue;
    if (count >= 0 && static_cast<int>(entries_.size()) >= count) break;
    entries_.push_back({child, anchoring});
  }
  if (entries_.empty()) return false;
  Capture();
  return true;
}

void TDlgLayout::AttachList(wxWindow* parent, std::initializer_list<std::pair<int, int>> controls) {
  entries_.clear();
  parent_ = parent;
  for (const auto& [id, flags] : controls) {
    entries_.push_back({parent != nullptr ? parent->FindWindow(id) : nullptr, flags});
  }
  Capture();
}

bool TDlgLayout::Capture() {
  if (parent_ == nullptr || entries_.empty()) return false;
  const wxSize client = parent_->GetClientSize();
  for (Entry& e : entries_) {
    if (e.window == nullptr) continue;
    const wxRect r = e.window->GetRect();
    const int right = r.x + r.width, bottom = r.y + r.height;
    if (e.flags & kLeftToLeft) e.left = r.x;
    if (e.flags & kLeftToRight) e.left = client.x - r.x;
    if (e.flags & kRightToLeft) e.right = right;
    if (e.flags & kRightToRight) e.right = client.x - right;
    if (e.flags & kTopToTop) e.top = r.y;
    if (e.flags & kTopToBottom) e.top = client.y - r.y;
    if (e.flags & kBottomToTop) e.bottom = bottom;
    if (e.flags & kBottomToBottom) e.bottom = client.y - bottom;
  }
  return true;
}

bool TDlgLayout::Apply() {
  if (parent_ == nullptr || entries_.empty()) return false;
  wxWindowUpdateLocker once(parent_);
  const wxSize client = parent_->GetClientSize();
  for (const Entry& e : entries_) {
    if (e.window == nullptr) continue;
    const wxRect r = e.window->GetRect();
    int left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
    // Of a pair, the distance to the right or bottom edge governs.
    if (e.flags & kLeftToRight) {
      left = client.x - e.left;
    } else if (e.flags & kLeftToLeft) {
      left = e.left;
    }
    if (e.flags & kRightToRight) {
      right = client.x - e.right;
    } else if (e.flags & kRightToLeft) {
      right = e.right;
    }
    if (e.flags & kTopToBottom) {
      top = client.y - e.top;
    } else if (e.flags & kTopToTop) {
      top = e.top;
    }
    if (e.flags & kBottomToBottom) {
      bottom = client.y - e.bottom;
    } else if (e.flags & kBottomToTop) {
      bottom = e.bottom;
    }
    e.window->SetSize(left + dx_, top + dy_, right - left, bottom - top, wxSIZE_ALLOW_MINUS_ONE);
  }
  return true;
}

}  // namespace common
