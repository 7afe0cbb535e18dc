#include "modeller/forms/frame/table_dlg_form.hpp"

#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

namespace {
FormHost WithoutDocument(FormHost host) {
  host.doc = nullptr;
  return host;
}
}  // namespace

CTableDlgForm::CTableDlgForm(FormHost host, const ValueTable& table, int editor, std::function<void()> confirmed)
    : CPropDlgBaseForm(WithoutDocument(std::move(host))),
      value_(table.value),
      table_(Host().units, table.value != nullptr ? table.value->GetFunction() : nullptr, table.byValue),
      editor_(editor),
      byValue_(table.byValue),
      confirmed_(std::move(confirmed)) {
  table_.SetColumns(table.title, table.argument, table.result, false);
  table_.SetArgumentIsDifference(table.argumentDifference);
  table_.SetPointCheck(table.check);
  namespace c = linear_func_controls;
  for (int id : {c::kRemove, c::kRemoveAll, form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
  SetCaption(table.title);
}

TableOutcome CTableDlgForm::SetTable(int id, const std::vector<double>& pairs) {
  if ((id != linear_func_controls::kGrid && id != editor_) || pairs.size() % 2 != 0) return {false, {}, std::nullopt};
  table_.RemoveAll();
  for (std::size_t i = 0; i < pairs.size(); i += 2)
    if (table_.AddPoint(pairs[i], pairs[i + 1]) < 0)
      return {true, "point " + std::to_string(i / 2 + 1) + " repeats another's " + (byValue_ ? "value" : "argument"),
              std::nullopt};
  return {};
}

void CTableDlgForm::StoreProperties() {
  if (value_ == nullptr) return;
  ApplyEditedTable(*value_, table_.Edited());
  if (confirmed_) confirmed_();
}

PressOutcome CTableDlgForm::OnButton(int id) {
  if (id == linear_func_controls::kRemove) {
    table_.DeletePoint(table_.GetSelectedPoint());
    return PressOutcome::Done(false);
  }
  if (id == linear_func_controls::kRemoveAll) {
    table_.RemoveAll();
    return PressOutcome::Done(false);
  }
  return PressOutcome::Unknown();
}

}  // namespace modeller
