// The geometry of the two-handle range control: limits [min, max], the chosen values
// [low, high] and their pixel rows on a vertical track (min at the bottom), with the drags of
// the upper handle, the lower handle and the band between them.
#pragma once

namespace viewer {

class CRangeTrack {
 public:
  enum Mode : int { kNone = 0, kUpper = 3, kLower = 4, kBand = 5 };

  // The track's rows top..bottom - 1 carry the values; a track under two rows holds none.
  void SetTrack(int top, int bottom);
  // A zero-width (or reversed) range keeps min = max: the handles sit at the track's ends and
  // both values are that one value.
  void SetLimits(double min, double max);
  // A low outside [min, max) becomes min, a high outside (min, max] max; two values on one row
  // part by a row (the upper one up, or the lower one down at the track's top), and the values
  // follow their rows.
  void SetValues(double low, double high);

  int RowOf(double value) const;
  double ValueOf(int row) const;

  // Zones of a point: 3 above the upper row, 4 below the lower one, 5 between (within the band).
  int Zone(int y, int band_top, int band_bottom) const;

  void BeginDrag(int mode, int y);
  // Moves the dragged handle (or the band, kept whole inside the track) by y - the press.
  void DragTo(int y);
  // Ends the drag where it is; Cancel brings back the values of the press.
  void EndDrag() { mode_ = kNone; }
  void CancelDrag();
  // A key's move of the upper or lower handle or the band by dy rows (down positive), clamped
  // as the matching drag is; nothing during a drag.
  void MoveBy(int mode, int dy);
  // The rows a key moves: 3, 6 with Ctrl, 1 with Shift (before Ctrl), none during a drag.
  int KeyStep(bool ctrl, bool shift) const { return mode_ != kNone ? 0 : shift ? 1 : ctrl ? 6 : 3; }
  int dragging() const { return mode_; }

  double min() const { return min_; }
  double max() const { return max_; }
  double low() const { return low_; }
  double high() const { return high_; }
  int lower_row() const { return lower_y_; }
  int upper_row() const { return upper_y_; }
  int top() const { return top_; }
  int bottom() const { return bottom_; }

 private:
  void ValuesFromRows();
  bool Flat() const { return !(max_ > min_); }
  int top_ = 0, bottom_ = 2;
  double min_ = 0, max_ = 1, low_ = 0, high_ = 1, scale_ = 1;
  int lower_y_ = 1, upper_y_ = 0;
  int mode_ = kNone, press_y_ = 0, press_lower_ = 0, press_upper_ = 0;
  double press_low_ = 0, press_high_ = 1;
};

}  // namespace viewer
