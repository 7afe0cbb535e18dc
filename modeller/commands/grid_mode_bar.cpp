#include "modeller/commands/grid_mode_bar.hpp"

#include <cstdio>
#include <cstdlib>

#include "common/units/units_table.hpp"
#include "modeller/grid/editor/grid_ui.hpp"

namespace modeller {
namespace {

constexpr int kLengthCategory = 9;
// The grid edit mode of each edit-mode button, in the buttons' order.
constexpr std::int32_t kModeOfRadio[6] = {0, 1, 3, 2, 5, 4};

std::optional<double> PlainNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  return value;
}

std::string Plain(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

GridModeBarFields::GridModeBarFields(std::function<CGridUi*()> editor, std::int32_t& grid_edit_mode,
                                     const common::CUnitsTable& units)
    : editor_(std::move(editor)), grid_edit_mode_(grid_edit_mode), units_(units) {}

int GridModeBarFields::RadioOfMode(std::int32_t mode) {
  for (int radio = 0; radio < 6; ++radio)
    if (kModeOfRadio[radio] == mode) return radio;
  return 0;
}

std::int32_t GridModeBarFields::ModeOfRadio(int radio) { return radio >= 0 && radio < 6 ? kModeOfRadio[radio] : 0; }

GridModeBarView GridModeBarFields::Refresh() {
  GridModeBarView view;
  CGridUi* editor = editor_ ? editor_() : nullptr;
  if (editor == nullptr || editor->GetGrid() == nullptr) return view;
  view.grid_group = true;
  view.automatic = editor->IsAutomaticGrid();
  view.manual_group = !view.automatic;
  if (view.automatic) grid_edit_mode_ = 0;
  const CGridInsSettings& ins = editor->InsSettings();
  view.change = Plain(ins.Ratio);
  view.amount = std::to_string(ins.Count);
  view.add_kind = ins.Kind;
  for (int axis = 0; axis < 3; ++axis) view.axes[axis] = editor->axis_switch[axis] != 0;
  view.edit_radio = RadioOfMode(grid_edit_mode_);
  view.add_group = view.edit_radio == 4 || view.edit_radio == 5;
  const GridLine line = editor->GetSelectedGridLine();
  if (const CGridNode* node = line.IsNone() ? nullptr : editor->GetGridLine(line)) {
    static const char* const axes[3] = {"X", "Y", "Z"};
    view.line_label = std::string(axes[line.axis]) + "[" + std::to_string(line.index) + "]:";
    view.position = Plain(units_.FromSICurrent(kLengthCategory, node->coord, false));
    view.position_enabled = editor->IsMovableGridLine(line);
  }
  return view;
}

void GridModeBarFields::SetAutomatic(bool on) {
  if (CGridUi* editor = Editor()) editor->SetAutomaticGrid(on);
}

void GridModeBarFields::ChooseEditRadio(int radio) { grid_edit_mode_ = ModeOfRadio(radio); }

void GridModeBarFields::ChooseAddKind(int kind) {
  CGridUi* editor = Editor();
  if (editor != nullptr && kind >= 0 && kind <= 2) editor->InsSettings().Kind = kind;
}

bool GridModeBarFields::SetAmountText(const std::string& text) {
  CGridUi* editor = Editor();
  if (editor == nullptr) return false;
  const std::optional<double> n = PlainNumber(text);
  if (!n || *n < kMinAmount || *n > kMaxAmount || *n != static_cast<double>(static_cast<int>(*n))) return false;
  editor->InsSettings().Count = static_cast<std::int32_t>(*n);
  return true;
}

std::optional<GridModeBarFields::FactorResult> GridModeBarFields::SetChangeFactorText(const std::string& text) {
  const std::optional<double> n = PlainNumber(text);
  CGridUi* editor = Editor();
  if (!n || editor == nullptr) return std::nullopt;
  FactorResult result;
  double factor = *n;
  if (factor < 1.0 || factor > 2.0) {
    result.message = "Please specify change factor >= 1 and <= 2";
    factor = factor < 1.0 ? 1.0 : 2.0;
  }
  editor->InsSettings().Ratio = factor;
  result.shown = Plain(factor);
  return result;
}

void GridModeBarFields::SetAxis(int axis, bool on) {
  CGridUi* editor = Editor();
  if (editor != nullptr && axis >= 0 && axis < 3) editor->axis_switch[axis] = on ? 1 : 0;
}

std::optional<std::string> GridModeBarFields::Apply(const std::string& position_text) {
  const std::optional<double> typed = PlainNumber(position_text);
  CGridUi* editor = Editor();
  if (!typed || editor == nullptr) return std::nullopt;
  // The field shows the selected line: Enter moves that line, it inserts none.
  if (editor->MoveGridLine(units_.ToSICurrent(kLengthCategory, *typed, false))) return std::nullopt;
  return "Invalid grid line position specified";
}

}  // namespace modeller
