#include "modeller/ui/dialogs/studies/object_cell_renderer.hpp"

#include <algorithm>

namespace modeller {

namespace object_cell_renderer {
constexpr int kGap = 2;  // around the icon
}  // namespace object_cell_renderer

CObjectCellRenderer::CObjectCellRenderer(wxImageList& icons, IconOf iconOf) : icons_(icons), iconOf_(std::move(iconOf)) {}

wxPoint CObjectCellRenderer::IconAt(const wxRect& cell, int iconHeight) {
  return {cell.x + object_cell_renderer::kGap, cell.y + (cell.height - iconHeight) / 2};
}

void CObjectCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                               bool isSelected) {
  wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);  // the background
  wxRect text = rect;
  const int icon = iconOf_ ? iconOf_(row) : -1;
  int width = 0, height = 0;
  if (icon >= 0 && icon < icons_.GetImageCount() && icons_.GetSize(icon, width, height)) {
    const wxPoint at = IconAt(rect, height);
    icons_.Draw(icon, dc, at.x, at.y, wxIMAGELIST_DRAW_TRANSPARENT);
    const int used = width + 2 * object_cell_renderer::kGap;
    text.x += used;
    text.width = std::max(0, text.width - used);
  }
  SetTextColoursAndFont(grid, attr, dc, isSelected);
  grid.DrawTextRectangle(dc, grid.GetCellValue(row, col), text, attr);
}

wxSize CObjectCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) {
  dc.SetFont(attr.GetFont());
  wxSize size = dc.GetTextExtent(grid.GetCellValue(row, col));
  int width = 0, height = 0;
  const int icon = iconOf_ ? iconOf_(row) : -1;
  if (icon >= 0 && icons_.GetSize(icon, width, height)) {
    size.x += width + 2 * object_cell_renderer::kGap;
    size.y = std::max(size.y, height);
  }
  return size;
}

}  // namespace modeller
