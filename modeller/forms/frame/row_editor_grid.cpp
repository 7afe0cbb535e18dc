// A row editor seen as a grid: the rows read through the editor's own cells, a cell edited
// through them and the editor's button, so that the form's checks hold for both.
#include <algorithm>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

namespace {
// A choice's item as a list shows it (without its mnemonic).
std::string ItemWords(const std::string& item) {
  std::string words;
  for (std::size_t i = 0; i < item.size(); ++i) {
    if (item[i] == '&' && i + 1 < item.size() && item[i + 1] != '&') continue;
    if (item[i] == '&' && i + 1 < item.size()) ++i;  // "&&" is one "&"
    words += item[i];
  }
  return words;
}
}  // namespace

std::vector<std::vector<RowCell>> CPropDlgBaseForm::RowEditorCells(int id, int panel) {
  std::vector<std::vector<RowCell>> rows;
  FormControl* list = controls_.FindIn(id, panel);
  if (list == nullptr || list->cells.empty()) return rows;
  const int chosen = list->value;
  const int count = static_cast<int>(list->items.size());
  for (int r = 0; r < count; ++r) {
    list->value = r;
    (void)OnControl({id, ControlEvent::Act::kChosen});
    std::vector<RowCell>& row = rows.emplace_back();
    for (int cell : list->cells) {
      const FormControl* c = controls_.FindIn(cell, panel);
      RowCell shown;
      if (c != nullptr) {
        shown.enabled = c->enabled && list->enabled;
        if (c->kind == ControlKind::kChoice) {
          for (const std::string& item : c->items) shown.items.push_back(ItemWords(item));
          if (c->value >= 0 && c->value < static_cast<int>(c->items.size()))
            shown.text = shown.items[static_cast<std::size_t>(c->value)];
        } else {
          shown.text = c->text;
        }
      }
      row.push_back(std::move(shown));
    }
  }
  // The list (and so the cells) as they were; a list without rows keeps its "none".
  list = controls_.FindIn(id, panel);
  list->value = chosen < static_cast<int>(list->items.size()) ? chosen : -1;
  (void)OnControl({id, ControlEvent::Act::kChosen});
  return rows;
}

Check CPropDlgBaseForm::EditRowCell(int id, int panel, int row, int column, const std::string& text) {
  FormControl* list = controls_.FindIn(id, panel);
  if (list == nullptr || column < 0 || column >= static_cast<int>(list->cells.size())) return std::nullopt;
  const int cell_id = list->cells[static_cast<std::size_t>(column)];
  const int enter = list->enter;
  bool known = false;
  if (Check refused = Choose(id, row, &known)) return refused;
  if (!known) return std::nullopt;
  FormControl* cell = controls_.FindIn(cell_id, panel);
  if (cell == nullptr || !cell->enabled) return std::nullopt;
  if (cell->kind == ControlKind::kChoice) {
    const auto at = std::find_if(cell->items.begin(), cell->items.end(),
                                 [&](const std::string& item) { return ItemWords(item) == text; });
    if (at == cell->items.end()) return std::nullopt;
    if (Check refused = Choose(cell_id, static_cast<int>(at - cell->items.begin()))) return refused;
  } else if (!SetText(cell_id, text)) {
    return std::nullopt;
  }
  return Press(enter).refusal;
}

}  // namespace modeller
