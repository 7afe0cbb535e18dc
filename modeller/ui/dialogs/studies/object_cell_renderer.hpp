// The object cell of a study grid: the object's kind icon, as the objects tree shows it, then
// its name. The icons come from the grid's own list; which one a row shows is the grid's to say
// (none: the name alone, as for a row without an object).
#pragma once

#include <wx/grid.h>
#include <wx/imaglist.h>

#include <functional>

namespace modeller {

class CObjectCellRenderer final : public wxGridCellRenderer {
 public:
  // The icon index of a row in `icons` (-1: none); both outlive the renderer.
  using IconOf = std::function<int(int row)>;
  CObjectCellRenderer(wxImageList& icons, IconOf iconOf);
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
  wxGridCellRenderer* Clone() const override { return new CObjectCellRenderer(icons_, iconOf_); }
  // Where a row's icon starts in its cell (tests read its pixels there).
  static wxPoint IconAt(const wxRect& cell, int iconHeight);

 private:
  wxImageList& icons_;
  IconOf iconOf_;
};

}  // namespace modeller
