// The table dialog of a dependent value without a window: the points of a copy of the value's
// table, kept sorted (by argument, or by value) and free of equal keys by the table editor, shown
// in the current units of two columns. The grid and the graph both edit them here. OK runs the
// caller's point check over every point; a refused point keeps the dialog open at its row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modeller/forms/frame/refusal.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

class CDependentPropImpl;

namespace linear_func_controls {
inline constexpr int kGraph = 10264, kGrid = 10267, kAdd = 10262, kChange = 10263, kRemove = 10265,
                     kRemoveAll = 10266, kAltitude = 10974, kCopy = 11004, kPaste = 10740;
// The "Temperature Source" group: T1's object, the T2 mode (0 an object, 1 a constant; a choice
// indexed as its radio buttons), T2's object, the constant T2, the two "Select..." buttons.
inline constexpr int kSourceGroup = 10791, kT1Label = 10793, kT1 = 10796, kT1Select = 10799, kT2Mode = 10739,
                     kT2 = 10797, kT2Select = 10800, kConstantT2 = 10798;
inline constexpr int kInvalidProbe = 1027;
}

// 0 when the point (in SI) is acceptable, else the number of the message to show.
using PointCheck = std::function<int(double argument, double value)>;

// The check of a material's tables: argument (a temperature) not below 0 (1489), value above 0 (1490).
int CheckArgumentNotNegativeValuePositive(double argument, double value);

struct TableColumn {
  std::string name;
  int category = -1;  // the units table's category, -1 for none
};

class CLinearFuncDlgForm {
 public:
  // Edits a copy of `table` (none: an empty table).
  CLinearFuncDlgForm(const common::CUnitsTable* units, const CPieceLinearFunc* table, bool by_value);

  // `swap`: the graph's horizontal axis shows the value, its vertical one the argument.
  void SetColumns(std::string title, TableColumn argument, TableColumn value, bool swap);
  void SetPointCheck(PointCheck check) { check_ = std::move(check); }
  // The argument is a temperature difference (the value depends on other objects' temperatures):
  // it is shown without the unit's offset.
  void SetArgumentIsDifference(bool difference) { argumentDifference_ = difference; }
  // "Altit&ude Adjust": while on, every argument is shown multiplied by `factor` and no point can
  // be edited; the points themselves stay unadjusted. Not offered without a factor.
  void SetAltitudeAdjust(bool available, double factor, bool on);
  bool AltitudeAvailable() const { return altitudeAvailable_; }
  bool AltitudeOn() const { return altitudeOn_; }
  void SetAltitudeOn(bool on) { altitudeOn_ = altitudeAvailable_ && on; }
  bool Editable() const { return !altitudeOn_; }

  const std::string& Title() const { return title_; }
  const TableColumn& Column(int index) const { return columns_[index == 0 ? 0 : 1]; }
  std::string ColumnCaption(int index) const;

  std::int32_t GetPointCount() const { return editor_.GetCount(); }
  const TPlfPoint& Point(std::int32_t index) const { return *editor_.GetItem(index); }
  // A point's coordinates on the graph's axes, in the units shown.
  void GetPoint(std::int32_t index, double& x, double& y) const;
  std::int32_t GetSelectedPoint() const { return selected_ < GetPointCount() ? selected_ : -1; }
  void SelectPoint(std::int32_t index);

  // Graph edits, in the units shown: the point's index afterwards (MovePoint: the old one when
  // refused; AddPoint: negative when refused).
  std::int32_t MovePoint(std::int32_t index, double x, double y);
  std::int32_t AddPoint(double x, double y);
  void DeletePoint(std::int32_t index);
  void RemoveAll();
  // A grid row typed in, in SI: its index, negative when a point of that key exists.
  std::int32_t InsertPoint(const TPlfPoint& point);

  // OK: the point check over every point; a refusal selects the point's row.
  Check Confirm();
  const CPieceLinearFunc& Edited() const { return *edited_; }

 private:
  double Shown(int column, double si) const;
  double ToSI(int column, double shown) const;
  TPlfPoint FromAxes(double x, double y) const;

  const common::CUnitsTable* units_;
  common::Ref<CPieceLinearFunc> edited_;
  CPlfEditor editor_;
  std::string title_;
  TableColumn columns_[2];
  bool swap_ = false;
  bool argumentDifference_ = false;
  bool altitudeAvailable_ = false, altitudeOn_ = false;
  double altitudeFactor_ = 0;
  PointCheck check_;
  std::int32_t selected_ = 0;
};

// A confirmed table into the value: with points it becomes the value's table and the value
// follows it; without points the value is constant and keeps no table.
void ApplyEditedTable(CDependentPropImpl& value, const CPieceLinearFunc& edited);

}  // namespace modeller
