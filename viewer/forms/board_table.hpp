// The "Printed Circuit Board" table without its window: the boards of the model, one row per
// heat-dissipating component of a board (resistor models, and solid blocks with a power other
// than 0) with its 16 cells, the board's own axes measured from its "Board" body, and the
// order of a click on a column heading. The copy's text is shared with the data-centre table.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace common {
class CUnitsTable;
}

namespace viewer {
class CTableData;
class CObjManNode;
class CObjManComp;
class CObjManGroupComp;
class CPlot3DDoc;
struct TAxisRotation;
}  // namespace viewer

namespace viewer::forms {

inline constexpr int kBoardColumns = 16;

// The number of the rotation's pair whose axis is `axis` (0 when none is).
int AxisRotationInverseIndex(const TAxisRotation& rotation, int axis);
// The box's reference corner under the rotation: per axis the low side for a positive pair,
// else the high side.
std::array<double, 3> AxisRotationTransform(const TAxisRotation& rotation, const std::array<double, 3>& lo,
                                            const std::array<double, 3>& hi);

// The captions with the current units' names ("Power (W)").
std::vector<std::string> BoardTableCaptions(const common::CUnitsTable* units);
// The groups the reader marked as boards, depth first; a board's own subtree is not searched.
std::vector<CObjManGroupComp*> CollectBoards(CObjManNode& root);

struct BoardRow {
  CObjManComp* node = nullptr;
  std::array<std::string, kBoardColumns> cells;
  double power = 0;                    // as sorted: none -DBL_MAX, no parts 0
  std::array<double, 8> quantities{};  // columns 8 to 15, -DBL_MAX where missing
};

class CBoardTable {
 public:
  CBoardTable(const CPlot3DDoc& doc, const CObjManGroupComp* board);
  const std::vector<BoardRow>& Rows() const { return rows_; }
  // Only name, power and the results sort.
  static bool Sortable(int column) { return column >= 0 && column < kBoardColumns && (column < 2 || column > 7); }
  // -1, 0 or 1; negated when descending.
  static int Compare(const BoardRow& a, const BoardRow& b, int column, bool ascending);

 private:
  std::vector<BoardRow> rows_;
};

// A data-centre table's headings with the current units' names.
std::vector<std::string> DataCentreCaptions(const CTableData& table);

// The table as text: the headings (a line break in one as "-") and every row, cells by tabs,
// lines ended by CR LF; empty without rows.
std::string TableText(const std::vector<std::string>& captions, const std::vector<std::vector<std::string>>& rows);
inline constexpr char kTableCopiedMessage[] =
    "Table data has been copied to Clipboard. To paste the \ndata, open the desired application and press the Paste "
    "\nbutton, Ctrl-V, or Shift-Insert.";

}  // namespace viewer::forms
