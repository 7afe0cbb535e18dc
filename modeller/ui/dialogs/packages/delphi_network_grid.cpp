#include "modeller/ui/dialogs/packages/delphi_network_grid.hpp"

#include <cstdio>

#include "common/units/number_text.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace delphi_network_grid {

namespace d = del_controls;

const std::vector<TNetworkResistor>& Network(const CChipPropsTabs& sheet) {
  return static_cast<const CChipObjLayout_DEL&>(sheet.Buffer()).network;
}

std::string ResistanceText(double r) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", r);
  return text;
}

// The node names a node cell offers: all but the other column's node.
wxArrayString NodeChoices(std::int32_t other) {
  wxArrayString names;
  for (std::int32_t n : DelphiNodesBeside(other)) names.Add(gui::ToWx(DelphiNodeName(n)));
  return names;
}

}  // namespace delphi_network_grid

CDelphiNetworkGrid::CDelphiNetworkGrid(wxWindow* parent, const CChipPropsTabs& sheet, DelphiGridHooks hooks)
    : grid_(new common::CMyUG(parent, del_controls::kRows, wxDefaultPosition, wxSize(390, 160))),
      sheet_(sheet),
      hooks_(std::move(hooks)) {
  grid_->CreateGrid(0, 3);
  grid_->SetRowLabelSize(0);
  grid_->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  grid_->SetColLabelValue(0, "Node i");
  grid_->SetColLabelValue(1, "Node j");
  grid_->SetColLabelValue(2, gui::ToWx("Resistance (°C/W)"));
  grid_->SetDefaultRowSize(grid_->GetDefaultRowSize() + 2);
  grid_->SetColSize(0, 110);
  grid_->SetColSize(1, 110);
  grid_->SetColSize(2, 150);
  grid_->SetHelper(this);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    const int row = e.GetRow(), column = e.GetCol();
    // The grid is filled again once its editor has gone; the text is the edit's, taken now.
    std::string text = gui::FromWx(grid_->GetCellValue(row, column));
    grid_->CallAfter([this, row, column, text = std::move(text)] { CellChanged(row, column, text); });
  });
  grid_->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    if (!filling_ && hooks_.choose) grid_->CallAfter([this, row = e.GetRow()] { hooks_.choose(del_controls::kRows, row); });
    e.Skip();
  });
}

void CDelphiNetworkGrid::Fill(int current_row) {
  namespace g = delphi_network_grid;
  filling_ = true;
  const std::vector<TNetworkResistor>& network = g::Network(sheet_);
  const int rows = static_cast<int>(network.size());
  if (grid_->IsCellEditControlEnabled()) grid_->DisableCellEditControl();
  if (grid_->GetNumberRows() > rows) grid_->DeleteRows(rows, grid_->GetNumberRows() - rows);
  if (grid_->GetNumberRows() < rows) grid_->AppendRows(rows - grid_->GetNumberRows());
  const bool editable = !hooks_.editable || hooks_.editable();
  // Rows added or removed show every value afresh; otherwise a typed text stays while it holds.
  if (shown_.size() != network.size()) shown_.clear();
  shown_.resize(network.size(), ShownRow{0.0, std::string()});
  for (int r = 0; r < rows; ++r) {
    const TNetworkResistor& resistor = network[static_cast<std::size_t>(r)];
    grid_->SetCellValue(r, 0, gui::ToWx(resistor.node1 > 0 ? DelphiNodeName(resistor.node1) : std::string()));
    grid_->SetCellValue(r, 1, gui::ToWx(resistor.node2 > 0 ? DelphiNodeName(resistor.node2) : std::string()));
    ShownRow& shown = shown_[static_cast<std::size_t>(r)];
    if (shown.text.empty() || shown.resistance != resistor.resistance)
      shown = ShownRow{resistor.resistance, g::ResistanceText(resistor.resistance)};
    grid_->SetCellValue(r, 2, gui::ToWx(shown.text));
    grid_->SetCellEditor(r, 0, new wxGridCellChoiceEditor(g::NodeChoices(resistor.node2)));
    grid_->SetCellEditor(r, 1, new wxGridCellChoiceEditor(g::NodeChoices(resistor.node1)));
    for (int c = 0; c < 3; ++c) grid_->SetReadOnly(r, c, !editable);
  }
  if (current_row >= 0 && current_row < rows) grid_->SetGridCursor(current_row, grid_->GetGridCursorCol() < 0 ? 0 : grid_->GetGridCursorCol());
  grid_->ForceRefresh();
  filling_ = false;
}

void CDelphiNetworkGrid::CellChanged(int row, int column, const std::string& text) {
  namespace d = del_controls;
  const std::vector<TNetworkResistor>& network = delphi_network_grid::Network(sheet_);
  if (row < 0 || row >= static_cast<int>(network.size()) || !hooks_.choose) return;
  const TNetworkResistor resistor = network[static_cast<std::size_t>(row)];
  hooks_.choose(d::kRows, row);
  if (column == 2) {
    // A text that is no number is dropped by the form: the cell shows its former text again.
    // A number taken stays shown as typed, not in the grid's two decimals.
    hooks_.type(d::kResistance, text);
    hooks_.choose(d::kRows, row);
    double typed = 0;
    const std::vector<TNetworkResistor>& now = delphi_network_grid::Network(sheet_);
    const auto at = static_cast<std::size_t>(row);
    if (at < now.size() && at < shown_.size() && common::ParseDouble(text.c_str(), typed) &&
        now[at].resistance == typed) {
      shown_[at] = ShownRow{typed, text};
      grid_->SetCellValue(row, 2, gui::ToWx(text));
    }
    return;
  }
  const std::vector<std::int32_t> nodes = DelphiNodesBeside(column == 0 ? resistor.node2 : resistor.node1);
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (DelphiNodeName(nodes[i]) == text) {
      hooks_.choose(column == 0 ? d::kNodeI : d::kNodeJ, static_cast<int>(i));
      return;
    }
  hooks_.choose(d::kRows, row);  // no node of the list: the cell shows the row again
}

void CDelphiNetworkGrid::OnDoubleClicked(int col, int row) {
  if (row < 0 || col < 0 || grid_->IsReadOnly(row, col)) return;
  grid_->SetGridCursor(row, col);
  grid_->EnableCellEditControl();
}

void CDelphiNetworkGrid::OnKeyDown(int* key, bool) {
  if (grid_->IsCellEditControlEnabled()) return;  // the editor's own keys
  switch (*key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_INSERT:
      *key = WXK_NONE;
      if (hooks_.press) hooks_.press(del_controls::kAdd);
      break;
    case WXK_DELETE:
      *key = WXK_NONE;
      if (hooks_.press) hooks_.press(del_controls::kRemove);
      break;
    case WXK_ESCAPE:
      *key = WXK_NONE;
      if (hooks_.close) hooks_.close();
      break;
    default:
      break;
  }
}

}  // namespace modeller
