// A unit's inlets and outlets as the "Inlets and Outlets" grid edits them: each row's type, the
// face it lies on and its rectangle on that face (A its height, B its width, C and D its offsets),
// inlets and outlets in one list. Values in SI.
#pragma once

#include <string>

#include "modeller/forms/frame/refusal.hpp"
#include "modeller/objects/datacentre/dc_flow.hpp"

namespace modeller {

namespace opening_grid {
inline constexpr int kType = 0, kSide = 1, kA = 2, kB = 3, kC = 4, kD = 5, kColumns = 6;
inline constexpr int kNotPositive = 5376, kNegative = 5377, kTooHigh = 5378, kTooWide = 5379;
}  // namespace opening_grid

// "Left", "Right", "Bottom", "Top", "Rear", "Front"; empty outside 0..5.
const char* OpeningSideName(int side);

class COpeningRows {
 public:
  // The inlets, then the outlets; one empty inlet when there are none.
  void Load(const CFlowArray& inlets, const CFlowArray& outlets);
  // A trailing empty row dropped; each row to its list by direction.
  void Store(CFlowArray& inlets, CFlowArray& outlets) const;
  const CFlowArray& Rows() const { return rows_; }

  // Column 0: 0 inlet, 1 outlet; column 1: the side 0..5.
  bool Choose(int row, int column, int index);
  // Columns 2..5, metres.
  bool SetValue(int row, int column, double value);
  // A new empty row after a valid one (or into an empty grid); the index of the last row.
  int Add();
  void Remove(int first, int last);
  void RemoveAll();
  // The first bad row refuses with the text of its last failing check. `size` is the unit's.
  Check Validate(const double size[3]) const;

 private:
  bool Valid(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
  CFlowArray rows_;
};

}  // namespace modeller
