#include "modeller/forms/frame/prop_dlg_base_form.hpp"

#include <algorithm>
#include <cmath>

#include "common/expr/expr_evaluator.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/props/field_form.hpp"

namespace modeller {

namespace {
// The exchange reads at most this much of a field, as the program's number fields do.
constexpr std::size_t kFieldTextLimit = 63;
}  // namespace

PhysicsSwitches ReadPhysicsSwitches(CKelviaDoc* doc) {
  PhysicsSwitches p;
  if (doc == nullptr) return p;
  p.transient = doc->IsTransient();
  if (const CGlobalSettings* g = doc->GetGlobalSettings()) {
    p.heatTransfer = g->bEnableHeatTransfer != 0;
    p.radiation = g->bEnableRadiation != 0;
    p.emissivitySwitch = g->nRadiationModel == 1;
    p.solar = p.heatTransfer && g->bSolarEnabled != 0;
  }
  return p;
}

bool RuleHolds(EnableRule rule, const PhysicsSwitches& physics) {
  switch (rule) {
    case EnableRule::kHeatTransfer: return physics.heatTransfer;
    case EnableRule::kTransientHeat: return physics.heatTransfer && physics.transient;
    case EnableRule::kRadiation: return physics.radiation;
    case EnableRule::kSolar: return physics.solar;
    default: return true;
  }
}

CPropDlgBaseForm::CPropDlgBaseForm(FormHost host) : host_(std::move(host)), physics_(ReadPhysicsSwitches(host_.doc)) {}

FormControl* CPropDlgBaseForm::Binding::control() const { return &controls->All()[index]; }

FormControl& CPropDlgBaseForm::Bind(FormControl& control, int category, double* value, std::int32_t* flag,
                                    EnableRule rule, Scale scale) {
  const std::size_t index = static_cast<std::size_t>(&control - controls_.All().data());
  bindings_.push_back({&controls_, index, category, value, flag, rule, scale, false, nullptr, {}});
  return control;
}

FormControl& CPropDlgBaseForm::AddField(int control, int category, double* member, EnableRule rule, int panel,
                                        Scale scale) {
  return Bind(controls_.Add(control, ControlKind::kEdit, panel), category, member, nullptr, rule, scale);
}

FormControl& CPropDlgBaseForm::AddField(int control, const PropField& row, double* member, EnableRule rule, int panel,
                                        Scale scale) {
  FormControl& c = AddField(control, row.unit, member, rule, panel, scale);
  bindings_.back().row = &row;
  return c;
}

FormControl& CPropDlgBaseForm::AddCheck(int control, std::int32_t* member, EnableRule rule, int panel) {
  return Bind(controls_.Add(control, ControlKind::kCheck, panel), -1, nullptr, member, rule, Scale::kPlain);
}

FormControl& CPropDlgBaseForm::AddChoice(int control, std::int32_t* member, std::vector<std::string> items,
                                         EnableRule rule, int panel) {
  FormControl& c = controls_.Add(control, ControlKind::kChoice, panel);
  c.items = std::move(items);
  return Bind(c, -1, nullptr, member, rule, Scale::kPlain);
}

FormControl& CPropDlgBaseForm::AddButton(int control, EnableRule rule, int panel) {
  return Bind(controls_.Add(control, ControlKind::kButton, panel), -1, nullptr, nullptr, rule, Scale::kPlain);
}

void CPropDlgBaseForm::AcceptExpression(int control, int panel) {
  for (Binding& b : bindings_)
    if (b.value != nullptr && b.control()->id == control && b.control()->panel == panel) b.expression = true;
}

void CPropDlgBaseForm::Enable(int id, bool enable, int panel) {
  if (FormControl* c = controls_.FindIn(id, panel)) c->enabled = enable;
}

void CPropDlgBaseForm::Open() {
  RefreshUnitLabels();
  OnOpen();
  Load();
}

void CPropDlgBaseForm::Load() {
  for (Binding& b : bindings_) {
    FormControl& c = *b.control();
    c.enabled = RuleHolds(b.rule, physics_);
    if (b.value != nullptr) {
      double shown = *b.value;
      if (b.category >= 0) shown = host_.units->FromSICurrent(b.category, shown, false);
      if (b.scale == Scale::kPercent) shown *= 100.0;
      c.text = common::FormatDouble(shown);
      b.shown = c.text;
    } else if (b.flag != nullptr) {
      c.value = c.kind == ControlKind::kCheck ? (*b.flag != 0 ? 1 : 0) : *b.flag;
    }
  }
  AfterLoad();
}

bool CPropDlgBaseForm::ReadTyped(const Binding& b, const std::string& whole, double& si) const {
  double typed = 0;
  const std::string text = whole.substr(0, kFieldTextLimit);
  const bool read = text.find('\0') == std::string::npos &&
                    (common::ParseDouble(text.c_str(), typed) ||
                     (b.expression && common::EvaluateFormula(text.c_str(), typed) && std::isfinite(typed)));
  if (!read) return false;
  if (b.scale == Scale::kPercent) typed /= 100.0;
  si = b.category >= 0 ? host_.units->ToSICurrent(b.category, typed, false) : typed;
  return true;
}

Check CPropDlgBaseForm::Save() {
  for (Binding& b : bindings_) {
    const FormControl& c = *b.control();
    if (b.value != nullptr) {
      if (c.text == b.shown) continue;
      if (!ReadTyped(b, c.text, *b.value))
        return WarnAndFocus(b.expression ? form_messages::kNotAnExpression : form_messages::kNotANumber, c.id);
      b.shown = c.text;  // the member is what this text gives now
    } else if (b.flag != nullptr) {
      *b.flag = c.value;
    }
  }
  return std::nullopt;
}

Check CPropDlgBaseForm::RowRange(const Binding& b, double si) const {
  static constexpr int kMessages[] = {form_messages::kNotBelow, form_messages::kAbove, form_messages::kNotAbove,
                                      form_messages::kBelow};
  const std::optional<FieldLimit> broken = BrokenFieldLimit(*b.row, si);
  if (!broken) return std::nullopt;
  // A percentage's limit is shown as the field shows its value.
  FieldLimit shown = *broken;
  if (b.scale == Scale::kPercent) shown.limit *= 100.0;
  return Refusal{kMessages[static_cast<int>(broken->check)], FieldLimitText(*b.row, shown, *host_.units),
                 b.control()->id};
}

Check CPropDlgBaseForm::RowRanges() const {
  // Controls of switched-off physics are not checked: they keep the set's own values.
  for (const Binding& b : bindings_)
    if (b.row != nullptr && b.control()->enabled)
      if (Check r = RowRange(b, *b.value)) return r;
  return std::nullopt;
}

DialogMemory* ProgramMemoryOf(const FormHost& host) {
  if (host.memory != nullptr) return host.memory;
  return host.doc != nullptr ? &host.doc->App().Dialogs() : nullptr;
}

int CPropDlgBaseForm::RememberedPage(std::string_view dialog, int pages) const {
  const DialogMemory* memory = ProgramMemoryOf(host_);
  return memory != nullptr ? memory->Page(dialog, pages) : 0;
}

void CPropDlgBaseForm::RememberPage(std::string_view dialog, int page) const {
  if (DialogMemory* memory = ProgramMemoryOf(host_)) memory->KeepPage(dialog, page);
}

const PropField* CPropDlgBaseForm::FieldRowOf(const FormControl& control) const {
  for (const Binding& b : bindings_)
    if (b.control() == &control) return b.row;
  return nullptr;
}

Check CPropDlgBaseForm::SaveAndCheck() {
  if (Check refused = Save()) return refused;
  if (Check refused = Validate()) return refused;
  return RowRanges();
}

Check CPropDlgBaseForm::SaveBeforeModelChange(std::int32_t& model) {
  const std::int32_t before = model;
  Check refused = SaveAndCheck();
  if (refused) {
    model = before;
    Load();
  }
  return refused;
}

Check CPropDlgBaseForm::SaveBeforeChoiceChange(FormControl& choice, std::int32_t& member) {
  const std::int32_t before = member;
  Check refused = SaveAndCheck();
  if (refused) {
    member = before;
    choice.value = before;
  }
  return refused;
}

bool CPropDlgBaseForm::SetText(int id, const std::string& text) {
  FormControl* c = Control(id);
  if (c == nullptr || c->kind != ControlKind::kEdit || !c->enabled || closed_) return false;
  c->text = text;
  (void)OnControl({id, ControlEvent::Act::kTyped});
  return true;
}

bool CPropDlgBaseForm::IsShown(const FormControl& c) const {
  // A control hidden by its own flag may be on a tab the form draws itself (its value kept):
  // only the panels decide here.
  return c.panel == kDialogItself || c.panel == shown_panel_ || PanelAtHand(c.panel);
}

Check CPropDlgBaseForm::TypeText(int id, const std::string& text, bool* known) {
  const FormControl* c = Control(id);
  // A field on a page the user cannot reach (whose values nothing would keep) takes no typing.
  const bool typable = c != nullptr && c->kind == ControlKind::kEdit && c->enabled && IsShown(*c) && !closed_;
  if (known != nullptr) *known = typable;
  if (!typable) return std::nullopt;
  for (const Binding& b : bindings_) {
    double si = 0;
    if (b.control() == c && b.row != nullptr && ReadTyped(b, text, si))
      if (Check refused = RowRange(b, si)) return refused;
  }
  (void)SetText(id, text);
  return std::nullopt;
}

Check CPropDlgBaseForm::SetCheck(int id, bool on, bool* known) {
  FormControl* c = Control(id);
  const bool ok = c != nullptr && c->kind == ControlKind::kCheck && c->enabled && IsShown(*c) && !closed_;
  if (known != nullptr) *known = ok;
  if (!ok) return std::nullopt;
  c->value = on ? 1 : 0;
  opened_.reset();
  Check refused = OnControl({id, ControlEvent::Act::kChecked}).refusal;
  if (opened_) opened_->Open();
  return refused;
}

Check CPropDlgBaseForm::Choose(int id, int index, bool* known) {
  FormControl* c = Control(id);
  const bool ok = c != nullptr && c->kind == ControlKind::kChoice && c->enabled && IsShown(*c) && !closed_ && index >= 0 &&
                  index < static_cast<int>(c->items.size()) &&
                  std::find(c->greyed.begin(), c->greyed.end(), index) == c->greyed.end();
  if (known != nullptr) *known = ok;
  if (!ok) return std::nullopt;
  c->value = index;
  return OnControl({id, ControlEvent::Act::kChosen}).refusal;
}

PressOutcome CPropDlgBaseForm::Press(int id) {
  if (closed_) return PressOutcome::Unknown();
  if (const FormControl* c = Control(id); c != nullptr && !c->enabled) return PressOutcome::Unknown();
  switch (id) {
    case form_buttons::kOk: return Ok();
    case form_buttons::kCancel: return Cancel();
    case form_buttons::kApply: return Apply();
    case form_buttons::kUnits: return Units();
    default: {
      PressOutcome out = OnControl({id, ControlEvent::Act::kPressed});
      if (!out.known && id > kTableButtonOffset) out = OpenTable(id - kTableButtonOffset);
      if (out.child) out.child->Open();
      return out;
    }
  }
}

void CPropDlgBaseForm::StoreInCommit(bool store, std::uint64_t extra) {
  if (host_.doc == nullptr) {
    if (store) StoreProperties();
    return;
  }
  CCommit commit(*host_.doc, CommitKind::kEdit, "Properties");
  commit.Stage(Change::kValuesSet, edited_);
  if (store) {
    StoreProperties();
    host_.doc->ApplyToSelection();
  }
  if (extra != 0) commit.Also(extra, nullptr);
  commit.Push();
}

PressOutcome CPropDlgBaseForm::Ok() {
  if (std::optional<PressOutcome> instead = OkInstead()) return std::move(*instead);
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  if (!modeless_) {
    StoreProperties();
    if (host_.doc != nullptr) host_.doc->ApplyToSelection();
    Close(true);
    return PressOutcome::Done(true);
  }
  StoreInCommit(true, AcceptedHints());
  applied_ = true;
  Close(true);
  return PressOutcome::Done(true);
}

PressOutcome CPropDlgBaseForm::Apply() {
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  StoreInCommit(true, 0);
  applied_ = true;
  return PressOutcome::Done(false);
}

PressOutcome CPropDlgBaseForm::Cancel() {
  if (KeepOpenOnCancel()) return PressOutcome::Done(false);
  if (host_.doc != nullptr) host_.doc->RestoreSelection();
  const bool reverted = RevertChanges();
  // Applied values that stay are an accepted edit: its step, the modified mark.
  const bool accepted = applied_ && !reverted;
  if (modeless_ && applied_) StoreInCommit(false, accepted ? AcceptedHints() : 0);
  Close(accepted);
  return PressOutcome::Done(true);
}

PressOutcome CPropDlgBaseForm::Units() {
  (void)Save();
  if (!host_.unitsSetup || !host_.unitsSetup()) return PressOutcome::Done(false);
  RefreshUnitLabels();
  Load();
  return PressOutcome::Done(false);
}

void CPropDlgBaseForm::OnUnitsChanging() { (void)Save(); }

void CPropDlgBaseForm::OnUnitsChanged() {
  if (host_.unitsChanged)
    host_.unitsChanged();
  else if (host_.doc != nullptr)
    host_.doc->App().Broadcast(nullptr, doc_hints::kUnits, nullptr);
  RefreshUnitLabels();
  Load();
}

void CPropDlgBaseForm::NotifyModified(bool accepted) {
  if (host_.doc != nullptr) host_.doc->FinishObjectDialog(accepted);
}

void CPropDlgBaseForm::Close(bool accepted) {
  closed_ = true;
  accepted_ = accepted;
  if (modeless_) NotifyModified(accepted);
}

PressOutcome CPropDlgBaseForm::Switched(std::int32_t& member, int id) {
  member = Control(id)->value;
  AfterLoad();
  return std::nullopt;
}

void CPropDlgBaseForm::FollowTableBox(int box, CDependentPropImpl& value, int opens) {
  (void)Save();
  const bool ticked = Control(box)->value != 0;  // the load below shows the box as the value is
  value.SetDependent(ticked);
  Load();
  if (opens != 0 && ticked && !value.IsDependent())
    if (PressOutcome table = OpenTable(opens); table.child) OpenAbove(std::move(table.child));
}

PressOutcome CPropDlgBaseForm::ToggleTable(CDependentPropImpl& value, int editor, const double& constant) {
  if (!value.IsDependent()) return OpenTable(editor);
  (void)Save();
  value.SetIndependentValue(constant);
  value.SetDependent(false);
  Load();
  return PressOutcome::Done(false);
}

PressOutcome CPropDlgBaseForm::OpenTable(int id) {
  std::optional<ValueTable> table = TableOf(id);
  if (!table || table->value == nullptr) return PressOutcome::Unknown();
  return PressOutcome::Opens(std::make_shared<CTableDlgForm>(
      host_, *table, id, [this, id] { (void)OnControl({id, ControlEvent::Act::kTableChanged}); }));
}

TableOutcome CPropDlgBaseForm::SetTable(int id, const std::vector<double>& pairs) {
  std::optional<ValueTable> table = TableOf(id);
  if (!table || table->value == nullptr || pairs.size() % 2 != 0) return {false, {}, std::nullopt};
  // The points typed in replace the table, as a dialog emptied with Remove All and filled row by row.
  CLinearFuncDlgForm dialog(host_.units, nullptr, table->byValue);
  dialog.SetColumns(table->title, table->argument, table->result, false);
  dialog.SetArgumentIsDifference(table->argumentDifference);
  dialog.SetPointCheck(table->check);
  for (std::size_t i = 0; i < pairs.size(); i += 2)
    if (dialog.AddPoint(pairs[i], pairs[i + 1]) < 0)
      return {true, "point " + std::to_string(i / 2 + 1) + " repeats another's " + (table->byValue ? "value" : "argument"),
              std::nullopt};
  if (Check refused = dialog.Confirm()) return {true, {}, std::move(refused)};
  ApplyEditedTable(*table->value, dialog.Edited());
  (void)OnControl({id, ControlEvent::Act::kTableChanged});
  return {};
}

}  // namespace modeller
