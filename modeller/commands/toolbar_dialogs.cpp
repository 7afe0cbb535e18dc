#include "modeller/commands/toolbar_dialogs.hpp"

#include <algorithm>
#include <array>

namespace modeller {
namespace {

constexpr std::array<int, kToolbarRows> kConfigureIds{11143, 11144, 11167, 11145, 11146, 11147, 11148, 11149,
                                                      11151, 11153, 11155, 11157, 11159, 11161, 11163, 11165};

bool ShownNow(const ToolBarButtons& buttons, int command) {
  for (const ToolBarButtons::Item& item : buttons.Items())
    if (!item.separator && item.command == command) return item.visible;
  return false;
}

}  // namespace

int ToolbarCheckBoxId(int row) { return row >= 0 && row < kToolbarRows ? 10618 + row : -1; }
int ToolbarConfigureButtonId(int row) {
  return row >= 0 && row < kToolbarRows ? kConfigureIds[static_cast<std::size_t>(row)] : -1;
}

int CToolbarsDlgForm::RowCount() const { return std::clamp(frame_.BarCount(), 0, kToolbarRows); }

CToolbarsDlgForm::Row CToolbarsDlgForm::RowAt(int row) const {
  if (row < 0 || row >= RowCount()) return {"", false, false};
  const bool shown = frame_.IsBarShown(row);
  return {frame_.BarContents(row).caption, shown, shown};
}

void CToolbarsDlgForm::Check(int row, bool checked) {
  if (row < 0 || row >= RowCount()) return;
  frame_.ShowBar(row, checked);
}

CToolbarConfigDlgForm::CToolbarConfigDlgForm(IToolBarFrame& frame, int bar) : frame_(frame), bar_(bar) {
  if (bar < 0 || bar >= frame.BarCount()) return;
  const ToolBarButtons& buttons = frame.Buttons(bar);
  const std::vector<ToolBarButtons::Item>& items = buttons.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int position = static_cast<int>(i);
    if (items[i].separator || items[i].command == 0 || buttons.IsRemoved(position)) continue;
    lines_.push_back({position, items[i].command, ToolBarButtonTip(items[i].command), items[i].visible});
  }
}

std::string CToolbarConfigDlgForm::Caption() const {
  if (bar_ < 0 || bar_ >= frame_.BarCount()) return "";
  return frame_.BarContents(bar_).caption + " Toolbar Configuration";
}

bool CToolbarConfigDlgForm::IsChecked(int line) const {
  return InList(line) && ShownNow(frame_.Buttons(bar_), lines_[static_cast<std::size_t>(line)].command);
}

void CToolbarConfigDlgForm::Check(int line, bool checked) {
  if (!InList(line) || IsChecked(line) == checked) return;
  frame_.Buttons(bar_).Show(lines_[static_cast<std::size_t>(line)].command, checked);
  Refresh();
}

void CToolbarConfigDlgForm::Reset() {
  if (lines_.empty()) return;
  frame_.Buttons(bar_).Reset();
  frame_.RefreshBar(bar_);
}

void CToolbarConfigDlgForm::Cancel() {
  if (lines_.empty()) return;
  ToolBarButtons& buttons = frame_.Buttons(bar_);
  for (const Line& line : lines_) buttons.Show(line.command, line.opening_shown);
  Refresh();
}

void CToolbarConfigDlgForm::Refresh() {
  frame_.Buttons(bar_).TidySeparators();
  frame_.RefreshBar(bar_);
}

}  // namespace modeller
