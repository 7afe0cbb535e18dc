#pragma once
// Controls of a resizable dialog or panel kept at their distances to the parent's edges:
// recorded once at the design size, applied on every resize (one repaint for all moves).
#include <initializer_list>
#include <utility>
#include <vector>

class wxWindow;

namespace common {

// Anchoring bits: which parent edge each control edge keeps its distance to.
enum DlgAnchor : int {
  kLeftToLeft = 0x01, kLeftToRight = 0x02, kRightToLeft = 0x04, kRightToRight = 0x08,
  kTopToTop = 0x10, kTopToBottom = 0x20, kBottomToTop = 0x40, kBottomToBottom = 0x80,
};

class TDlgLayout {
 public:
  void Init();
  // The control `first_id` (the first child for -1) and the siblings after it, `count` of them
  // (all for -1), with one anchoring; false when no control was found.
  bool AttachRange(wxWindow* parent, int first_id, int count, int anchoring);
  // One entry per (id, anchoring); an id the parent lacks is skipped later.
  void AttachList(wxWindow* parent, std::initializer_list<std::pair<int, int>> controls);
  // Records the distances the anchoring keeps; false when empty.
  bool Capture();
  // Moves and sizes every control so that its anchored edges keep their distances, shifted by
  // the displacement; false when empty.
  bool Apply();
  void Clear() { Init(); }
  void SetDisplacement(int dx, int dy) {
    dx_ = dx;
    dy_ = dy;
  }

 private:
  struct Entry {
    wxWindow* window;
    int flags;
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  wxWindow* parent_ = nullptr;
  std::vector<Entry> entries_;
  int dx_ = 0, dy_ = 0;
};

}  // namespace common
