// The probe legend's rows, without a window: which five of the listed probes are visible, how the
// scroll bar moves them, and what a point of the legend hits (its header band, a row's eye or a
// row's name). The legend window paints and hands its mouse and scroll events to it.
#pragma once

namespace modeller {

// The legend's fixed layout, in legend pixels.
namespace probe_legend {
inline constexpr int kWidth = 240, kFoldedHeight = 12, kUnfoldedHeight = 158;
inline constexpr int kRowsTop = 57, kFirstRowY = 62, kRowHeight = 19, kRowsShown = 5;
inline constexpr int kEyeRight = 27, kNameRight = 114, kTipLeft = 27;
}  // namespace probe_legend

enum class ProbeLegendPart { kNone, kHeader, kEye, kName };

struct ProbeLegendHit {
  ProbeLegendPart part = ProbeLegendPart::kNone;
  int row = -1;  // the listed probe's index for kEye and kName
};

class ProbeLegendRows {
 public:
  int Count() const { return count_; }
  int First() const { return first_; }
  int Last() const { return last_; }
  // Whether the scroll bar has anything to move (more rows than a page).
  bool Scrolls() const { return count_ > probe_legend::kRowsShown; }

  // The list was rebuilt with `count` probes, or one of them was removed: back to the top.
  void Reset(int count);
  void RemoveOne() { Reset(count_ > 0 ? count_ - 1 : 0); }

  // The scroll bar's moves; each says whether the visible rows changed. A page down that does not
  // fit whole, or a thumb position with fewer than five rows from it, moves nothing.
  bool LineUp();
  bool LineDown();
  bool PageUp();
  bool PageDown();
  bool Thumb(int position);

  // A click at (x, y): the header band (its bottom line included), an eye, a name, or nothing
  // (rows past the list, the caption lines).
  ProbeLegendHit HitAt(int x, int y) const;
  // The row whose name the mouse rests on for the tip: the name column of a visible row, else -1.
  int TipRowAt(int x, int y) const;

 private:
  bool MoveTo(int first);
  int count_ = 0, first_ = 0, last_ = -1;
};

}  // namespace modeller
