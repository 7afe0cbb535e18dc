#include "modeller/forms/frame/table_dlg_form.hpp"

#include <charconv>
#include <cmath>

#include "common/units/number_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
FormHost WithoutDocument(FormHost host) {
  host.doc = nullptr;
  return host;
}

namespace c = linear_func_controls;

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
    : CPropDlgBaseForm(WithoutDocument(host)),
      value_(table.value),
      table_(Host().units, table.value != nullptr ? table.value->GetFunction() : nullptr, table.byValue),
      editor_(editor),
      byValue_(table.byValue),
      confirmed_(std::move(confirmed)),
      root_(host.doc != nullptr ? host.doc->GetRoot() : nullptr),
      altitudeTarget_(table.altitudeOn) {
  table_.SetColumns(table.title, table.argument, table.result, false);
  table_.SetArgumentIsDifference(table.argumentDifference);
  table_.SetPointCheck(table.check);
  table_.SetAltitudeAdjust(table.altitudeOn != nullptr, table.altitudeFactor,
                           table.altitudeOn != nullptr && *table.altitudeOn != 0);
  for (int id : {c::kRemove, c::kRemoveAll, form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
  if (table_.AltitudeAvailable()) {
    altitudeOn_ = table_.AltitudeOn() ? 1 : 0;
    AddCheck(c::kAltitude, &altitudeOn_);
  }
  if (table.argumentDifference) source_ = dynamic_cast<CDependentPropObjImpl*>(table.value);
  if (source_ != nullptr) {
    t2Mode_ = source_->GetMode() == 1 ? 1 : 0;
    constantT2_ = source_->GetConstantT2();
    AddField(c::kT1, -1, nullptr).text = source_->GetObjectPath(0);
    AddButton(c::kT1Select);
    AddChoice(c::kT2Mode, &t2Mode_, {"T2 from", "Constant T2"});
    AddField(c::kT2, -1, nullptr).text = source_->GetObjectPath(1);
    AddButton(c::kT2Select);
    // An absolute temperature, unlike the table's argument (a difference).
    AddField(c::kConstantT2, unit_categories::kTemperature, &constantT2_);
  }
  SetCaption(table.title);
}

void CTableDlgForm::AfterLoad() {
  const bool editable = table_.Editable();
  Enable(c::kRemove, editable);
  Enable(c::kRemoveAll, editable);
  if (table_.AltitudeAvailable()) Control(c::kAltitude)->value = table_.AltitudeOn() ? 1 : 0;
  if (source_ == nullptr) return;
  const bool choose = static_cast<bool>(Host().chooseProbe);
  Enable(c::kT1Select, choose);
  Enable(c::kT2, t2Mode_ == 0);
  Enable(c::kT2Select, choose && t2Mode_ == 0);
  Enable(c::kConstantT2, t2Mode_ == 1);
}

PressOutcome CTableDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id == c::kAltitude) {
    table_.SetAltitudeOn(Control(id)->value != 0);
    AfterLoad();
    return std::nullopt;
  }
  if (id == c::kT2Mode) return Switched(t2Mode_, id);
  if ((id == c::kT1Select || id == c::kT2Select) && Host().chooseProbe) {
    const std::string chosen = Host().chooseProbe();
    if (!chosen.empty()) Control(id == c::kT1Select ? c::kT1 : c::kT2)->text = chosen;
    return PressOutcome::Done(false);
  }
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

CCompObj* CTableDlgForm::Resolve(int control, bool& valid) const {
  valid = false;
  const FormControl* name = Controls().Find(control, kDialogItself);
  if (name == nullptr || name->text.empty() || root_ == nullptr) return nullptr;
  CNodeObj* node = FindNodeByPath(root_, name->text);
  CCompObj* comp = node != nullptr ? node->AsCompObj() : nullptr;
  if (comp == nullptr) return nullptr;
  const CModelProps* set = comp->GetProps();
  valid = IsProbeObject(comp) || (set != nullptr && set->GetKind() == kPropsGAU);
  return comp;
}

Check CTableDlgForm::Validate() {
  if (Check refused = table_.Confirm()) return refused;
  // A table emptied makes the value constant again: it follows no temperature.
  if (source_ == nullptr || table_.GetPointCount() == 0) return std::nullopt;
  bool valid = false;
  Resolve(c::kT1, valid);
  if (!valid) return Refusal{c::kInvalidProbe, "Invalid probe name specified.", c::kT1};
  if (t2Mode_ == 0) {
    Resolve(c::kT2, valid);
    if (!valid) return Refusal{c::kInvalidProbe, "Invalid probe name specified.", c::kT2};
  }
  return std::nullopt;
}

TableOutcome CTableDlgForm::SetTable(int id, const std::vector<double>& pairs) {
  if ((id != linear_func_controls::kGrid && id != editor_) || pairs.size() % 2 != 0) return {false, {}, std::nullopt};
  if (!table_.Editable()) return {true, "the points cannot be edited while Altitude Adjust is on", std::nullopt};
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
  if (source_ != nullptr) {
    source_->SetConstantT2(constantT2_);
    source_->SetMode(t2Mode_);
    // A name left empty leaves its object as it was.
    bool valid = false;
    for (const auto& [control, index] : {std::pair{c::kT1, 0}, std::pair{c::kT2, 1}})
      if (CCompObj* comp = Resolve(control, valid)) source_->SetObject(index, comp);
  }
  if (altitudeTarget_ != nullptr) *altitudeTarget_ = table_.AltitudeOn() ? 1 : 0;
  if (confirmed_) confirmed_();
}

}  // namespace modeller
