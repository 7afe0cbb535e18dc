#include "modeller/forms/frame/table_dlg_form.hpp"

#include <charconv>
#include <cmath>

#include "common/units/number_text.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

namespace {
FormHost WithoutDocument(FormHost host) {
  host.doc = nullptr;
  return host;
}

// The paste's block limit: the clipboard's text with its closing zero below 4096 bytes.
constexpr std::size_t kPasteLimit = 4095;

// A number at the start of a field (after blanks); false when there is none or it is not finite.
bool LeadingNumber(std::string_view field, double& value) {
  const std::size_t start = field.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const char* first = field.data() + start;
  if (*first == '+') ++first;  // as the C reader takes it
  const auto [end, ec] = std::from_chars(first, field.data() + field.size(), value);
  return ec == std::errc() && end != first && std::isfinite(value);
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

std::string CTableDlgForm::CopyText(const std::string* pending_cells) const {
  std::string text;
  for (std::int32_t i = 0; i < table_.GetPointCount(); ++i) {
    double x = 0, y = 0;
    table_.GetPoint(i, x, y);
    text += common::FormatDouble(x) + "\t" + common::FormatDouble(y) + "\r\n";
  }
  if (pending_cells != nullptr) text += pending_cells[0] + "\t" + pending_cells[1] + "\r\n";
  return text;
}

bool CTableDlgForm::PasteText(const std::string& text) {
  if (text.size() + 1 > kPasteLimit) return false;
  table_.RemoveAll();
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end_of_line = rest.find('\n');
    std::string_view line = rest.substr(0, end_of_line);
    rest = end_of_line == std::string_view::npos ? std::string_view() : rest.substr(end_of_line + 1);
    const std::size_t first_end = line.find_first_of("\t\r");
    const std::string_view first = line.substr(0, first_end);
    std::string_view second;
    if (first_end != std::string_view::npos && line[first_end] == '\t') {
      second = line.substr(first_end + 1);
      second = second.substr(0, second.find_first_of("\t\r"));
    }
    double x = 0, y = 0;
    // A refused line stays the row being typed in; the next line takes its place.
    if (LeadingNumber(first, x) && LeadingNumber(second, y)) table_.AddPoint(x, y);
  }
  return true;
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
