#include "modeller/forms/settings/settings_sheet_form.hpp"

#include <stdexcept>

#include "common/expr/expr_evaluator.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

FormControl& CSettingsPageForm::PageControl(CSettingsSheetForm& sheet, int id, int page, const char* what) {
  FormControl* c = sheet.Controls().FindIn(id, page);
  if (c == nullptr) throw std::logic_error(std::string(what) + ": no control " + std::to_string(id));
  return *c;
}

void CSettingsPageForm::CheckAddedAt(int page, int own_page, const char* what) {
  if (page != own_page) throw std::logic_error(std::string(what) + " added at another page");
}

namespace {
// The exchange reads at most this much of a field, as the program's number fields do.
constexpr std::size_t kFieldTextLimit = 63;

FormHost BaseHost(const SheetHost& sheet) {
  // The sheet makes its own commits: the base is given no document.
  FormHost host;
  host.units = sheet.units;
  host.unitsChanged = sheet.unitsChanged;
  if (!host.unitsChanged) host.unitsChanged = [] {};
  host.memory = sheet.memory != nullptr ? sheet.memory : sheet.doc != nullptr ? &sheet.doc->App().Dialogs() : nullptr;
  return host;
}
}  // namespace

CSettingsSheetForm::CSettingsSheetForm(SheetHost host, std::string caption)
    : CPropDlgBaseForm(BaseHost(host)), sheet_(std::move(host)) {
  SetCaption(std::move(caption));
  // A property sheet's OK and Cancel end it, modeless or not; its window is the closing's only
  // caller, so the sheet runs as a modeless form (its close tells NotifyModified).
  SetModeless(true);
  Controls().Add(form_buttons::kOk, ControlKind::kButton);
  Controls().Add(form_buttons::kCancel, ControlKind::kButton);
  Controls().Add(sheet_controls::kExpertKeys, ControlKind::kButton).shown = false;
}

void CSettingsSheetForm::AddPage(std::unique_ptr<CSettingsPageForm> page) {
  const int index = PageCount();
  page->AddControls(*this, index);
  pages_.push_back(std::move(page));
  made_.push_back(false);
}

void CSettingsSheetForm::OnOpen() {
  FormControl& tabs = Controls().Add(sheet_controls::kTabs, ControlKind::kChoice);
  for (int p = 0; p < TabCount(); ++p) tabs.items.push_back(Page(p).Title());
  const int start = start_ >= 0 && start_ < TabCount() ? start_ : 0;
  MakePage(start);
}

void CSettingsSheetForm::RevealPages() {
  tabs_ = -1;
  FormControl* tabs = Controls().FindIn(sheet_controls::kTabs, kDialogItself);
  if (tabs == nullptr) return;
  tabs->items.clear();
  for (const auto& page : pages_) tabs->items.push_back(page->Title());
}

void CSettingsSheetForm::MakePage(int page) {
  made_.at(static_cast<std::size_t>(page)) = true;
  ShowPanel(page);
  if (FormControl* tabs = Controls().FindIn(sheet_controls::kTabs, kDialogItself)) tabs->value = page;
}

void CSettingsSheetForm::AfterLoad() {
  for (auto& page : pages_) page->Load(*this);
}

Check CSettingsSheetForm::Validate() {
  // The active page first (its leaving may ask), then the other made pages in tab order.
  const int active = ActivePage();
  if (Check refused = pages_.at(static_cast<std::size_t>(active))->Exchange(*this)) return refused;
  for (int p = 0; p < PageCount(); ++p) {
    if (p == active || !IsPageMade(p)) continue;
    if (Check refused = Page(p).Exchange(*this)) {
      MakePage(p);
      return refused;
    }
  }
  return Page(active).Leave(*this);
}

void CSettingsSheetForm::StoreMadePages() {
  for (int p = 0; p < PageCount(); ++p)
    if (IsPageMade(p)) Page(p).Store(*this);
}

bool CSettingsSheetForm::SelectPage(int page) {
  if (page < 0 || page >= TabCount()) return false;
  if (page == ActivePage()) return true;
  CSettingsPageForm& current = Page(ActivePage());
  if (current.Exchange(*this) || current.Leave(*this)) return false;
  MakePage(page);
  return true;
}

void CSettingsSheetForm::ToggleExpert() { Page(ActivePage()).ToggleExpert(*this); }

int CSettingsSheetForm::PageOf(int id) const {
  const FormControl* c = Controls().Find(id, ShownPanel());
  return c != nullptr ? c->panel : kDialogItself;
}

PressOutcome CSettingsSheetForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id == sheet_controls::kTabs) {
    FormControl& tabs = At(id);
    const int wanted = tabs.value;
    tabs.value = ActivePage();
    if (wanted < 0 || wanted >= TabCount()) return std::nullopt;
    CSettingsPageForm& current = Page(ActivePage());
    if (Check refused = current.Exchange(*this)) return refused;
    if (Check refused = current.Leave(*this)) return refused;
    MakePage(wanted);
    return std::nullopt;
  }
  if (id == sheet_controls::kExpertKeys) {
    ToggleExpert();
    return PressOutcome::Done(false);
  }
  const int page = PageOf(id);
  return page >= 0 ? Page(page).OnControl(*this, event) : PressOutcome::Unknown();
}

std::optional<ValueTable> CSettingsSheetForm::TableOf(int id) {
  const int page = PageOf(id);
  return page >= 0 ? Page(page).TableOf(id) : std::nullopt;
}

void CSettingsSheetForm::OnUnitsChanging() {
  // The typed values are kept in SI before the units change (a field that does not read keeps
  // its member).
  for (int p = 0; p < PageCount(); ++p)
    if (IsPageMade(p)) (void)Page(p).Exchange(*this);
}

FormControl& CSettingsSheetForm::AddEdit(int id, int page) { return Controls().Add(id, ControlKind::kEdit, page); }

FormControl& CSettingsSheetForm::AddCheckBox(int id, int page) { return Controls().Add(id, ControlKind::kCheck, page); }

FormControl& CSettingsSheetForm::AddButtonOn(int id, int page) { return Controls().Add(id, ControlKind::kButton, page); }

FormControl& CSettingsSheetForm::AddChoiceBox(int id, int page, std::vector<std::string> items) {
  FormControl& c = Controls().Add(id, ControlKind::kChoice, page);
  c.items = std::move(items);
  return c;
}

FormControl& CSettingsSheetForm::At(int id) {
  FormControl* c = Controls().Find(id, ShownPanel());
  if (c == nullptr) throw std::logic_error("settings sheet: no control " + std::to_string(id));
  return *c;
}

void CSettingsSheetForm::ShowValue(int id, int category, double si, int digits) {
  const double shown = category >= 0 ? sheet_.units->FromSICurrent(category, si, false) : si;
  const int before = digits > 0 ? common::SetDisplayPrecision(digits) : 0;
  At(id).text = common::FormatDouble(shown);
  if (digits > 0) common::SetDisplayPrecision(before);
  shown_[id] = {At(id).text, category, si};
}

bool CSettingsSheetForm::PeekValue(int id, int category, double& si, bool formula) const {
  const FormControl* c = Controls().Find(id, ShownPanel());
  if (c == nullptr) return false;
  if (const auto was = shown_.find(id); was != shown_.end() && was->second.text == c->text && was->second.category == category) {
    si = was->second.si;
    return true;
  }
  const std::string text = c->text.substr(0, kFieldTextLimit);
  if (text.find('\0') != std::string::npos) return false;
  double typed = 0;
  if (!common::ParseDouble(text.c_str(), typed) && !(formula && common::EvaluateFormula(text.c_str(), typed)))
    return false;
  si = category >= 0 ? sheet_.units->ToSICurrent(category, typed, false) : typed;
  return true;
}

Check CSettingsSheetForm::ReadValue(int id, int category, double& si, bool formula) const {
  if (PeekValue(id, category, si, formula)) return std::nullopt;
  return WarnAndFocus(formula ? form_messages::kNotAnExpression : form_messages::kNotANumber, id);
}

common::PromptAnswer CSettingsSheetForm::Ask(const std::string& text, common::PromptButtons buttons) const {
  if (sheet_.prompt == nullptr) return common::PromptAnswer::Cancel;
  return sheet_.prompt->Ask(text, buttons, common::PromptIcon::Question);
}

}  // namespace modeller
