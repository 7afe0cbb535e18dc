// A report list whose cells each have a text and a background colour, whose rows keep the
// caller's item data, and which sorts by a click on a column heading: as hexadecimal numbers
// when both cells read wholly as such, else as decimal numbers (a trailing percent sign
// allowed), else as dates, else as case-sensitive text. After every sort its parent receives
// kEvtReportSorted with the column (GetInt) and 1 for ascending, 0 for descending (GetExtraLong).
#pragma once

#include <wx/listctrl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace viewer::controls {

wxDECLARE_EVENT(kEvtReportSorted, wxCommandEvent);

// -1, 0 or 1 as the first cell text sorts before, with or after the second.
int CompareCells(const std::string& a, const std::string& b);
// How a text reads as a number by the first two rules; false when it does not wholly.
bool ReadHexCell(const std::string& text, std::uint32_t& value);
bool ReadDecimalCell(const std::string& text, double& value);

class CReportCtrl : public wxListCtrl {
 public:
  CReportCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);
  // A column at `index`; every row gets a cell of the default colours there.
  long InsertColumn(long index, const wxString& heading, int format = wxLIST_FORMAT_LEFT, int width = -1);
  // A row with its first cell's text and the caller's data; forgets the last sort.
  long InsertItem(long index, const wxString& text, std::intptr_t data = 0);
  bool SetItemText(long item, int column, const wxString& text);
  wxString GetItemText(long item, int column = 0) const;
  bool SetItemData(long item, std::intptr_t data);
  std::intptr_t GetItemData(long item) const;
  // Colours of cells: a valid item and column that cell; an invalid column the whole row; an
  // invalid item that column of every row; both invalid every cell. wxNullColour: the default.
  void SetItemTextColor(long item, int column, const wxColour& colour, bool redraw = true);
  void SetItemBackColor(long item, int column, const wxColour& colour, bool redraw = true);
  wxColour CellTextColour(long item, int column) const;
  bool DeleteAllItems();
  long Count() const { return static_cast<long>(rows_.size()); }
  // Sorts by the column (nothing for a column out of range or a heading without buttons) and
  // tells the parent.
  void SortItems(int column, bool ascending);
  int SortColumn() const { return sort_column_; }
  bool SortAscending() const { return ascending_; }

 protected:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemColumnAttr(long item, long column) const override;

 private:
  struct Row {
    std::intptr_t data = 0;
    std::vector<std::string> texts;
    std::vector<wxColour> text_colours, back_colours;
  };
  void SetColours(long item, int column, const wxColour& colour, bool text, bool redraw);
  std::vector<Row> rows_;
  int columns_ = 0;
  int sort_column_ = -1;
  bool ascending_ = true;
  mutable wxItemAttr attr_;
};

}  // namespace viewer::controls
