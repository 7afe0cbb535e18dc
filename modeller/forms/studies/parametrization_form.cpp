#include "modeller/forms/studies/parametrization_form.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/unstaged_marks.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/parametrization_center.hpp"
#include "common/text/text_helpers.hpp"

namespace modeller {

namespace parametrization_form {

std::string Printf(const char* format, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

std::string Trim(const std::string& s) { return common::Trimmed(s, " \t"); }

bool OneNumber(const std::string& text, double& out) {
  const std::string t = Trim(text);
  return !t.empty() && common::ParseDouble(t.c_str(), out);
}

// More than this many case projects are asked about first.
constexpr int kAskAbove = 100;

}  // namespace parametrization_form

namespace pz = parametrization_controls;

CParametrizationDlgForm::CParametrizationDlgForm(FormHost host, ParametrizationContext context)
    : CPropDlgBaseForm(std::move(host)), context_(std::move(context)) {
  SetCaption("Parameterization");
  for (int id : {pz::kRows, pz::kRowProperty, pz::kCases}) Controls().Add(id, ControlKind::kChoice);
  Controls().Add(pz::kRowValues, ControlKind::kEdit);
  Controls().Add(pz::kCaseIncluded, ControlKind::kCheck);
  for (int id : {pz::kAddObject, pz::kRemoveRow, pz::kRemoveAll, pz::kRemoveData, pz::kCreateMap, pz::kClearMap,
                 pz::kSaveFiles, pz::kCopy, pz::kPaste, pz::kUndo, pz::kRedo, form_buttons::kCancel})
    Controls().Add(id, ControlKind::kButton);
}

void CParametrizationDlgForm::OnOpen() {
  C(pz::kRows).value = context_.center->RowCount() > 0 ? 0 : -1;
  PushHistory();
  Refresh();
  RefreshCases();
}

std::string CParametrizationDlgForm::PropertyText(std::int32_t property) {
  if (property < 0) return {};
  const std::int32_t category = GetParamPropertyType(property);
  const common::CUnitsTable& units = *Host().units;
  if (category < 0 || category >= units.CategoryCount()) return GetParamPropertyName(property);
  return GetParamPropertyName(property) + " (" + units.Category(category).CurrentUnit().name + ")";
}

double CParametrizationDlgForm::Shown(std::int32_t property, double si) {
  const std::int32_t category = property >= 0 ? GetParamPropertyType(property) : -1;
  if (category < 0 || category >= Host().units->CategoryCount()) return si;
  return Host().units->FromSICurrent(category, si, false);
}

double CParametrizationDlgForm::ToSI(std::int32_t property, double shown) {
  const std::int32_t category = property >= 0 ? GetParamPropertyType(property) : -1;
  if (category < 0 || category >= Host().units->CategoryCount()) return shown;
  return Host().units->ToSICurrent(category, shown, false);
}

std::vector<ParametrizationRowView> CParametrizationDlgForm::RowViews() {
  std::vector<ParametrizationRowView> out;
  CParametrizationCenter& center = *context_.center;
  for (int r = 0; r < center.RowCount(); ++r) {
    COptCaseInstance& row = center.Row(r);
    ParametrizationRowView view;
    view.object = row.object ? row.object->GetName() : std::string();
    view.property = PropertyText(row.property);
    if (row.parameter)
      for (double v : row.parameter->Values())
        view.values.push_back(parametrization_form::Printf("%.4g", Shown(row.property, v)));
    out.push_back(std::move(view));
  }
  return out;
}

bool CParametrizationDlgForm::IsPropertyUsedByOtherRow(int row, std::int32_t property) {
  CParametrizationCenter& center = *context_.center;
  const CNodeObj* object = center.Row(row).object.get();
  for (int r = 0; r < center.RowCount(); ++r)
    if (r != row && center.Row(r).object.get() == object && center.Row(r).property == property) return true;
  return false;
}

std::vector<std::int32_t> CParametrizationDlgForm::PropertyChoices(int row) {
  std::vector<std::int32_t> out;
  if (row < 0 || row >= context_.center->RowCount()) return out;
  const CNodeObj* object = context_.center->Row(row).object.get();
  if (object == nullptr) return out;
  for (std::int32_t id = 0; id < ParamPropertyEnd(); ++id)
    if (IsParamPropertyId(id) && object->IsParamSupported(id) && !IsPropertyUsedByOtherRow(row, id)) out.push_back(id);
  return out;
}

std::int32_t CParametrizationDlgForm::FirstFreeProperty(int row) {
  const std::vector<std::int32_t> free = PropertyChoices(row);
  return free.empty() ? -1 : free.front();
}

void CParametrizationDlgForm::Changed() {
  MarkStudyChanged(*context_.doc);
  PushHistory();
  Refresh();
}

void CParametrizationDlgForm::PushHistory() {
  Snapshot snapshot;
  CParametrizationCenter& center = *context_.center;
  for (int r = 0; r < center.RowCount(); ++r) {
    const COptCaseInstance& row = center.Row(r);
    snapshot.push_back({row.object, row.property, row.parameter ? row.parameter->Values() : std::vector<double>{}});
  }
  // A change after an undo drops the steps that were undone.
  if (!history_.empty()) history_.resize(position_ + 1);
  history_.push_back(std::move(snapshot));
  if (history_.size() > kParametrizationHistory) history_.erase(history_.begin());
  position_ = history_.size() - 1;
}

void CParametrizationDlgForm::Restore(const Snapshot& snapshot) {
  CParametrizationCenter& center = *context_.center;
  center.RemoveAllRows();
  for (const RowState& state : snapshot) {
    COptCaseInstance& row = center.InsertRow(-1, nullptr);
    row.object = state.object;
    row.property = state.property;
    for (double v : state.values) row.parameter->AddValue(v);
  }
  Refresh();
}

void CParametrizationDlgForm::Undo() {
  if (!CanUndo()) return;
  Restore(history_[--position_]);
}

void CParametrizationDlgForm::Redo() {
  if (!CanRedo()) return;
  Restore(history_[++position_]);
}

void CParametrizationDlgForm::SetSelection(int first_row, int last_row, int first_value, int last_value) {
  first_row_ = std::min(first_row, last_row);
  last_row_ = std::max(first_row, last_row);
  first_value_ = std::min(first_value, last_value);
  last_value_ = std::max(first_value, last_value);
}

std::string CParametrizationDlgForm::CopyText() {
  const std::vector<ParametrizationRowView> rows = RowViews();
  if (rows.empty()) return {};
  const int first = std::max(first_row_ < 0 ? C(pz::kRows).value : first_row_, 0);
  const int last = std::min(first_row_ < 0 ? first : last_row_, static_cast<int>(rows.size()) - 1);
  std::string text;
  for (int r = first; r <= last; ++r) {
    const std::vector<std::string>& values = rows[static_cast<std::size_t>(r)].values;
    for (int v = std::max(first_value_, 0); v <= last_value_; ++v) {
      if (v > std::max(first_value_, 0)) text += '\t';
      if (v < static_cast<int>(values.size())) text += values[static_cast<std::size_t>(v)];
    }
    text += "\r\n";
  }
  return text;
}

Check CParametrizationDlgForm::Paste(const std::string& text) {
  CParametrizationCenter& center = *context_.center;
  if (center.RowCount() == 0) return std::nullopt;
  const int target = first_row_ < 0 ? C(pz::kRows).value : first_row_;
  if (target < 0 || target >= center.RowCount() || first_value_ < 0 || center.Row(target).property < 0)
    return Refusal{kPasteOutsideMessage,
                   "Cannot Paste because the Copy area and Paste area are different in size and shape.", pz::kRows};
  // What the clipboard's buffer took: a longer text is none.
  if (text.size() + 1 > 4096) return std::nullopt;
  int row = target;
  for (std::size_t start = 0; start < text.size() && row < center.RowCount(); ++row) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    COptCaseInstance& r = center.Row(row);
    int slot = first_value_;
    for (std::size_t cell = start; cell <= end;) {
      std::size_t stop = std::min(text.find('\t', cell), end);
      std::string value = text.substr(cell, stop - cell);
      value.erase(value.find_last_not_of(" \t\r") + 1);
      cell = stop + 1;
      double v = 0;
      if (value.empty() || r.property < 0 || !r.parameter || !parametrization_form::OneNumber(value, v)) continue;
      if (slot < r.parameter->GetValueCount())
        r.parameter->SetValue(slot, ToSI(r.property, v));
      else
        r.parameter->AddValue(ToSI(r.property, v));
      ++slot;
    }
    start = end + 1;
  }
  Changed();
  return std::nullopt;
}

void CParametrizationDlgForm::Refresh() {
  CParametrizationCenter& center = *context_.center;
  const std::vector<ParametrizationRowView> views = RowViews();
  FormControl& rows = C(pz::kRows);
  rows.items.clear();
  for (const ParametrizationRowView& v : views) rows.items.push_back(v.object + "\t" + v.property);
  if (rows.value >= static_cast<int>(views.size())) rows.value = static_cast<int>(views.size()) - 1;
  const int row = rows.value;
  property_choices_ = PropertyChoices(row);
  FormControl& property = C(pz::kRowProperty);
  property.items.clear();
  property.value = -1;
  // The row's own property heads the choices' order as the table gives it.
  const std::int32_t current = row >= 0 ? center.Row(row).property : -1;
  for (std::size_t i = 0; i < property_choices_.size(); ++i) {
    property.items.push_back(GetParamPropertyName(property_choices_[i]));
    if (property_choices_[i] == current) property.value = static_cast<int>(i);
  }
  std::string values;
  if (row >= 0)
    for (std::size_t i = 0; i < views[static_cast<std::size_t>(row)].values.size(); ++i)
      values += (i > 0 ? ";" : "") + views[static_cast<std::size_t>(row)].values[i];
  C(pz::kRowValues).text = values;
  Enable(pz::kRowProperty, !property_choices_.empty());
  Enable(pz::kRowValues, row >= 0 && current >= 0);
  Enable(pz::kCreateMap, center.RowCount() > 0);
  Enable(pz::kRemoveRow, row >= 0);
  Enable(pz::kUndo, CanUndo());
  Enable(pz::kRedo, CanRedo());
}

void CParametrizationDlgForm::RefreshCases() {
  CParametrizationCenter& center = *context_.center;
  FormControl& cases = C(pz::kCases);
  cases.items.clear();
  for (int i = 0; i < center.CaseCount(); ++i) cases.items.push_back(center.Case(i).name);
  if (cases.value >= center.CaseCount() || (cases.value < 0 && center.CaseCount() > 0))
    cases.value = center.CaseCount() > 0 ? 0 : -1;
  C(pz::kCaseIncluded).value = cases.value >= 0 && CaseIncluded(cases.value) ? 1 : 0;
  Enable(pz::kCaseIncluded, cases.value >= 0);
  Enable(pz::kClearMap, center.CaseCount() > 0);
  Enable(pz::kSaveFiles, center.CountIncludedCases() > 0);
}

bool CParametrizationDlgForm::SetRowProperty(int row, std::int32_t property) {
  if (row < 0 || row >= context_.center->RowCount()) return false;
  COptCaseInstance& r = context_.center->Row(row);
  if (r.property == property) return false;
  // Each value keeps the number shown: read back in the new property's unit.
  if (r.parameter) {
    const std::vector<double> old = r.parameter->Values();
    r.parameter->ClearValues();
    for (double v : old) r.parameter->AddValue(ToSI(property, Shown(r.property, v)));
  }
  r.property = property;
  Changed();
  return true;
}

bool CParametrizationDlgForm::EditValue(int row, int column, const std::string& text) {
  if (row < 0 || row >= context_.center->RowCount() || column < 0) return false;
  COptCaseInstance& r = context_.center->Row(row);
  if (!r.object || r.property < 0 || !r.parameter) return false;
  CCmdParameter& values = *r.parameter;
  double v = 0;
  if (parametrization_form::OneNumber(text, v)) {
    if (column < values.GetValueCount())
      values.SetValue(column, ToSI(r.property, v));
    else
      values.AddValue(ToSI(r.property, v));
  } else if (parametrization_form::Trim(text).empty() && column < values.GetValueCount()) {
    values.RemoveValue(column);
  } else {
    return false;
  }
  Changed();
  return true;
}

void CParametrizationDlgForm::AddObjects(const std::vector<CNodeObj*>& objects) {
  if (objects.empty()) return;
  CParametrizationCenter& center = *context_.center;
  for (CNodeObj* object : objects) {
    COptCaseInstance& row = center.InsertRow(-1, nullptr);
    row.object.reset(object);
    row.property = FirstFreeProperty(center.RowCount() - 1);
  }
  C(pz::kRows).value = center.RowCount() - 1;
  Changed();
}

void CParametrizationDlgForm::RemoveRows(int first, int last) {
  CParametrizationCenter& center = *context_.center;
  first = std::max(first, 0);
  last = std::min(last, center.RowCount() - 1);
  if (first > last) return;
  for (int r = last; r >= first; --r) center.RemoveRow(r);
  Changed();
}

void CParametrizationDlgForm::TakeTypedValues(int id) {
  if (id != pz::kRowValues) return;
  const int row = C(pz::kRows).value;
  if (row < 0) return;
  COptCaseInstance& r = context_.center->Row(row);
  if (!r.parameter || r.property < 0) return;
  // The whole list typed: its numbers in order, the rest dropped as the cell editor drops it.
  std::vector<double> values;
  const std::string text = C(pz::kRowValues).text;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    double v = 0;
    if (parametrization_form::OneNumber(text.substr(start, end - start), v)) values.push_back(ToSI(r.property, v));
    start = end + 1;
  }
  r.parameter->ClearValues();
  for (double v : values) r.parameter->AddValue(v);
  // The field stays as typed; the change is a step of the rows' history like a cell's.
  MarkStudyChanged(*context_.doc);
  PushHistory();
}

PressOutcome CParametrizationDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  CParametrizationCenter& center = *context_.center;
  Check refused;
  switch (id) {
    case pz::kRowValues:
      if (event.Typed()) TakeTypedValues(id);
      return std::nullopt;
    case pz::kRows: Refresh(); return std::nullopt;
    case pz::kRowProperty: {
      const int index = C(pz::kRowProperty).value;
      if (index >= 0 && index < static_cast<int>(property_choices_.size()))
        SetRowProperty(C(pz::kRows).value, property_choices_[static_cast<std::size_t>(index)]);
      return std::nullopt;
    }
    case pz::kCases: RefreshCases(); return std::nullopt;
    case pz::kCaseIncluded: {
      const int index = C(pz::kCases).value;
      if (index >= 0 && (C(pz::kCaseIncluded).value != 0) != CaseIncluded(index)) ToggleCase(index);
      RefreshCases();
      return std::nullopt;
    }
    case pz::kAddObject:
      if (context_.selectObjects) AddObjects(context_.selectObjects());
      break;
    case pz::kRemoveRow:
      // The selected block's rows, or the current row.
      if (first_row_ >= 0)
        RemoveRows(first_row_, last_row_);
      else
        RemoveRows(C(pz::kRows).value, C(pz::kRows).value);
      first_row_ = last_row_ = -1;
      break;
    case pz::kRemoveAll:
      center.RemoveAllRows();
      Changed();
      break;
    case pz::kRemoveData:
      for (int r = 0; r < center.RowCount(); ++r)
        if (center.Row(r).parameter) center.Row(r).parameter->ClearValues();
      Changed();
      break;
    case pz::kCreateMap:
      refused = CreateMap();
      break;
    case pz::kClearMap:
      center.ClearCaseMap();
      RefreshCases();
      break;
    case pz::kSaveFiles:
      SaveFiles();
      break;
    case pz::kUndo:
      Undo();
      break;
    case pz::kRedo:
      Redo();
      break;
    case pz::kCopy:
      if (context_.setClipboardText && center.RowCount() > 0) context_.setClipboardText(CopyText());
      break;
    case pz::kPaste:
      if (const std::optional<std::string> text = context_.clipboardText ? context_.clipboardText() : std::nullopt)
        refused = Paste(*text);
      break;
    default:
      return PressOutcome::Unknown();
  }
  if (refused) return PressOutcome::Refused(*refused);
  return PressOutcome::Done(false);
}

int CParametrizationDlgForm::CaseCount() { return context_.center->CaseCount(); }

bool CParametrizationDlgForm::CaseIncluded(int index) { return context_.center->Case(index).state == kCasePending; }

void CParametrizationDlgForm::ToggleCase(int index) {
  if (index < 0 || index >= CaseCount()) return;
  COptCenterCase& c = context_.center->Case(index);
  if (c.state == kCasePending)
    c.state = kCaseInvalid;
  else if (c.state == kCaseInvalid)
    c.state = kCasePending;
  RefreshCases();
}

void CParametrizationDlgForm::RenameCase(int index, const std::string& text) {
  if (index < 0 || index >= CaseCount() || text.empty()) return;
  const std::size_t dot = text.rfind('.');
  context_.center->Case(index).name = (dot == std::string::npos ? text : text.substr(0, dot)) + ".hcb";
  RefreshCases();
}

std::vector<std::string> CParametrizationDlgForm::CaseHeaders() {
  std::vector<std::string> out{"Status/File"};
  if (CaseCount() == 0) return out;
  const common::CUnitsTable& units = *Host().units;
  for (const auto& part : context_.center->Case(0).params) {
    const std::int32_t category = GetParamPropertyType(part->property);
    const bool has_unit = category >= 0 && category < units.CategoryCount();
    std::string header = (part->object ? part->object->GetName() : std::string()) + "\n" +
                         GetParamPropertyName(part->property) + "(" +
                         (has_unit ? units.Category(category).CurrentUnit().name : std::string()) + ")";
    // Without a unit the empty parentheses go.
    if (!has_unit) header.resize(header.size() - 2);
    out.push_back(std::move(header));
  }
  return out;
}

std::vector<std::string> CParametrizationDlgForm::CaseCells(int index) {
  std::vector<std::string> out;
  if (index < 0 || index >= CaseCount()) return out;
  const COptCenterCase& c = context_.center->Case(index);
  out.push_back(c.name);
  for (const auto& part : c.params)
    out.push_back(parametrization_form::Printf("%8.4g", Shown(part->property, part->value)));
  return out;
}

Check CParametrizationDlgForm::CreateMap() {
  if (context_.center->RowCount() == 0) return std::nullopt;
  const CaseMapResult built = context_.center->BuildCaseMap(context_.doc->GetProjectName());
  C(pz::kCases).value = -1;
  RefreshCases();
  if (!built.ok) return Refusal{0, built.message, pz::kCreateMap};
  return std::nullopt;
}

void CParametrizationDlgForm::SaveFiles() {
  CParametrizationCenter& center = *context_.center;
  const int n = center.CountIncludedCases();
  if (n == 0 || Host().prompt == nullptr) return;
  common::IUserPrompt& prompt = *Host().prompt;
  if (n > parametrization_form::kAskAbove &&
      prompt.Ask(common::FormatMessage("Case map contains %s cases. Proceed?", std::to_string(n)),
                 common::PromptButtons::YesNo, common::PromptIcon::Information) != common::PromptAnswer::Yes)
    return;
  common::OpenFileRequest request;
  request.filter = "Kelvia Batch Files (*.bqf)|*.bqf|";
  request.extension = "bqf";
  request.initialName = DefaultBatchFileName(context_.doc->GetPathName());
  std::optional<std::string> chosen = prompt.ChooseNamedSaveFile(request);
  if (!chosen || chosen->empty()) return;
  std::filesystem::path path(*chosen);
  if (!path.has_extension()) path += ".bqf";
  // The batch lists full paths: the queue runs them from any folder.
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  if (!ec) path = full.lexically_normal();
  const CaseFilesResult written = center.SaveFiles(*context_.doc, path.string(), *Host().units, context_.writeBatch);
  if (written.written < n)
    prompt.Ask("Some files not created", common::PromptButtons::Ok, common::PromptIcon::Information);
  // Saving the cases cleared the mark; the study itself changed the project.
  MarkStudyChanged(*context_.doc);
}

std::vector<int> CParametrizationDlgForm::ColumnWidths(int count, double pixels_per_twip) {
  std::vector<std::int32_t>& stored = context_.center->ColumnWidths();
  if (!(pixels_per_twip > 0)) pixels_per_twip = 96.0 / 1440.0;
  if (!stored.empty() && stored.front() * pixels_per_twip > 30)
    stored.insert(stored.begin(), static_cast<std::int32_t>(20 / pixels_per_twip));
  std::vector<int> out;
  for (int c = 0; c < count; ++c) {
    if (c < static_cast<int>(stored.size()) && stored[static_cast<std::size_t>(c)] > 0)
      out.push_back(static_cast<int>(stored[static_cast<std::size_t>(c)] * pixels_per_twip));
    else
      out.push_back(c == 0 ? 20 : c < 3 ? 150 : 50);
  }
  return out;
}

void CParametrizationDlgForm::StoreColumnWidths(const std::vector<int>& pixels, double pixels_per_twip) {
  if (!(pixels_per_twip > 0)) return;
  std::vector<std::int32_t>& stored = context_.center->ColumnWidths();
  stored.clear();
  for (int w : pixels) stored.push_back(static_cast<std::int32_t>(w / pixels_per_twip));
}

}  // namespace modeller
