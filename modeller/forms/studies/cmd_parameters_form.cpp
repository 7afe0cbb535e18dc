#include "modeller/forms/studies/cmd_parameters_form.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/expr/expr_compiler.hpp"
#include "common/expr/expr_errors.hpp"
#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/unstaged_marks.hpp"
#include "modeller/studies/cmd_parameter.hpp"
#include "modeller/studies/formula_eval.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "common/text/text_helpers.hpp"

namespace modeller {

namespace cmd_parameters_form {

namespace ids = cmd_parameters_controls;
namespace msg = cmd_parameters_messages;

Refusal Refuse(int id, int control) { return Refusal{id, CmdParametersMessage(id), control}; }

// A cancelled question: the user is only put back at the control.
Refusal Quiet(int control) { return Refusal{0, {}, control}; }

std::string Trim(const std::string& s) { return common::Trimmed(s, " \t"); }

bool OneNumber(const std::string& text, double& out) {
  const std::string t = Trim(text);
  return !t.empty() && common::ParseDouble(t.c_str(), out);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

CCmdParameter* FindNoCase(const CCmdParametersLib& lib, const std::string& name) {
  for (int i = 0; i < lib.Count(); ++i)
    if (EqualNoCase(lib.At(i)->GetName(), name)) return lib.At(i);
  return nullptr;
}

// Held by an optimisation case or an entry besides the library's own reference.
bool HeldElsewhere(const CCmdParameter& p) { return p.refCount() > 1; }

}  // namespace cmd_parameters_form

namespace ids = cmd_parameters_controls;
namespace msg = cmd_parameters_messages;
using cmd_parameters_form::OneNumber;
using cmd_parameters_form::Quiet;
using cmd_parameters_form::Refuse;

CCmdParametersDlgForm::CCmdParametersDlgForm(FormHost host, ParametersDlgContext context)
    : CPropDlgBaseForm(std::move(host)), context_(std::move(context)) {
  SetCaption("Optimization Parameters");
  for (int id : {ids::kName, ids::kFormula, ids::kValues, ids::kSteps, ids::kMin, ids::kMax, ids::kStepSize})
    Controls().Add(id, ControlKind::kEdit);
  for (int id : {ids::kList, ids::kType, ids::kDependency, ids::kLinked, ids::kDistributionKind})
    Controls().Add(id, ControlKind::kChoice);
  for (int id : {ids::kAdd, ids::kUpdate, ids::kRemove, ids::kRemoveAll, ids::kAddDistribution, ids::kRemoveAllValues,
                 form_buttons::kOk, form_buttons::kCancel})
    Controls().Add(id, ControlKind::kButton);
  C(ids::kDependency).items = {"&Independent Parameter", "&Linked with", "&Function (SI Units)"};
  C(ids::kDistributionKind).items = {"Max", "# of Steps"};
}

bool CCmdParametersDlgForm::UpdatePending() const {
  const FormControl* c = Controls().Find(ids::kUpdate, kDialogItself);
  return c != nullptr && c->enabled;
}

void CCmdParametersDlgForm::OnOpen() {
  const common::CUnitsTable& units = *Host().units;
  type_categories_.clear();
  C(ids::kType).items.clear();
  for (int category = -1; category < units.CategoryCount(); ++category) {
    if (!IsParamPropertyType(category)) continue;
    type_categories_.push_back(category);
    C(ids::kType).items.push_back(units.Category(category).name);
  }
  if (context_.mode == ParametersMode::kManage) C(form_buttons::kOk).shown = false;
  FillLinked();
  C(ids::kDistributionKind).value = 0;
  C(ids::kSteps).text = common::FormatDouble(steps_);
  C(ids::kMin).text = common::FormatDouble(min_);
  C(ids::kMax).text = common::FormatDouble(max_);
  C(ids::kStepSize).text = common::FormatDouble(step_size_);
  ShowEmpty();
  EnableOk(false);
  chosen_ = context_.preselected;
  FillList();
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == context_.preselected) {
      SelectRow(static_cast<int>(i));
      ShowParameter(*rows_[i]);
      EnableOk(true);
    }
  if (selected_row_ < 0) SelectType(context_.typeFilter);
  ApplyDistributionKind();
  SetUpdate(false);
}

void CCmdParametersDlgForm::FillList() {
  rows_.clear();
  FormControl& list = C(ids::kList);
  list.items.clear();
  const common::CUnitsTable& units = *Host().units;
  for (int i = 0; i < context_.lib->Count(); ++i) {
    CCmdParameter* p = context_.lib->At(i);
    rows_.push_back(p);
    const std::int32_t type = p->GetType();
    const bool known = type >= -1 && type < units.CategoryCount();
    list.items.push_back(p->GetName() + "\t" + (known ? units.Category(type).name : std::string()));
  }
  list.value = -1;
  selected_row_ = -1;
}

void CCmdParametersDlgForm::FillLinked() {
  linked_.clear();
  FormControl& linked = C(ids::kLinked);
  linked.items.clear();
  for (int i = 0; i < context_.lib->Count(); ++i) {
    CCmdParameter* p = context_.lib->At(i);
    if (p->GetKind() != kParamIndependent) continue;
    linked_.push_back(p);
    linked.items.push_back(p->GetName());
  }
  linked.value = -1;
}

void CCmdParametersDlgForm::SelectRow(int row) {
  C(ids::kList).value = row;
  selected_row_ = row;
}

void CCmdParametersDlgForm::SelectType(std::int32_t category) {
  const auto it = std::find(type_categories_.begin(), type_categories_.end(), category);
  C(ids::kType).value = it == type_categories_.end() ? -1 : static_cast<int>(it - type_categories_.begin());
  OnTypeChange();
}

std::int32_t CCmdParametersDlgForm::SelectedType() {
  const int index = C(ids::kType).value;
  return index >= 0 && index < static_cast<int>(type_categories_.size())
             ? type_categories_[static_cast<std::size_t>(index)]
             : -1;
}

void CCmdParametersDlgForm::OnTypeChange() {
  if (C(ids::kType).value < 0)
    values_caption_ = "Values ";
  else
    values_caption_ = "Values (" + Host().units->Category(SelectedType()).CurrentUnit().name + ")";
  SetUpdate(true);
}

void CCmdParametersDlgForm::ApplyDependencyRule() {
  const int kind = C(ids::kDependency).value;
  const bool function = kind == kParamFunction;
  Enable(ids::kLinked, kind == kParamLinked);
  Enable(ids::kFormula, function);
  for (int id :
       {ids::kRemoveAllValues, ids::kMin, ids::kStepSize, ids::kAddDistribution, ids::kDistributionKind, ids::kValues})
    Enable(id, !function);
  if (function) {
    Enable(ids::kMax, false);
    Enable(ids::kSteps, false);
  } else {
    ApplyDistributionKind();
  }
  SetUpdate(true);
}

void CCmdParametersDlgForm::ApplyDistributionKind() {
  if (C(ids::kDependency).value == kParamFunction) return;
  const bool by_max = C(ids::kDistributionKind).value == 0;
  Enable(ids::kMax, by_max);
  Enable(ids::kSteps, !by_max);
}

void CCmdParametersDlgForm::SetValueRows(std::vector<std::string> rows, bool show) {
  value_rows_ = std::move(rows);
  value_rows_.emplace_back();
  if (!show) return;
  std::string text;
  for (std::size_t i = 0; i + 1 < value_rows_.size(); ++i) text += (i > 0 ? ";" : "") + value_rows_[i];
  C(ids::kValues).text = text;
}

void CCmdParametersDlgForm::ShowParameter(const CCmdParameter& p) {
  C(ids::kName).text = p.GetName();
  SelectType(p.GetType());
  C(ids::kDependency).value = p.GetKind();
  ApplyDependencyRule();
  C(ids::kLinked).value = -1;
  if (p.GetKind() == kParamLinked)
    for (std::size_t i = 0; i < linked_.size(); ++i)
      if (p.HasArgument(linked_[i])) {
        C(ids::kLinked).value = static_cast<int>(i);
        break;
      }
  C(ids::kFormula).text = p.GetFormula();
  std::vector<std::string> rows;
  for (double v : p.Values()) rows.push_back(common::FormatDouble(Host().units->FromSICurrent(p.GetType(), v, false)));
  SetValueRows(std::move(rows));
  SetUpdate(false);
}

void CCmdParametersDlgForm::ShowEmpty() {
  const CCmdParameter empty;
  ShowParameter(empty);
}

void CCmdParametersDlgForm::FollowTyped(int id) {
  if (id == ids::kValues) {
    // The rows typed: each one number, as the cell editor takes it.
    std::vector<std::string> rows;
    const std::string& text = C(ids::kValues).text;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find(';', start), text.size());
      double v = 0;
      const std::string cell = text.substr(start, end - start);
      if (OneNumber(cell, v)) rows.push_back(cmd_parameters_form::Trim(cell));
      start = end + 1;
    }
    // The text stays as typed: the window's field is being edited.
    SetValueRows(std::move(rows), false);
    SetUpdate(true);
  }
  if (id == ids::kName || id == ids::kFormula) SetUpdate(true);
}

PressOutcome CCmdParametersDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    FollowTyped(id);
    return std::nullopt;
  }
  Check refused;
  switch (id) {
    case ids::kType: OnTypeChange(); break;
    case ids::kDependency: ApplyDependencyRule(); break;
    case ids::kDistributionKind: ApplyDistributionKind(); break;
    case ids::kLinked: SetUpdate(true); break;
    case ids::kList: {
      const int now = C(ids::kList).value;
      if (UpdatePending() && selected_row_ >= 0) AskToUpdate(selected_row_);
      SelectRow(now);
      if (now < 0 || now >= static_cast<int>(rows_.size())) {
        ShowEmpty();
        chosen_ = nullptr;
        EnableOk(false);
      } else {
        ShowParameter(*rows_[static_cast<std::size_t>(now)]);
        chosen_ = rows_[static_cast<std::size_t>(now)];
        EnableOk(true);
      }
      break;
    }
    case ids::kAdd:
      refused = Add();
      break;
    case ids::kUpdate:
      refused = UpdateRow(C(ids::kList).value);
      break;
    case ids::kRemove:
      refused = Remove();
      break;
    case ids::kRemoveAll:
      RemoveAll();
      break;
    case ids::kAddDistribution:
      refused = AddDistribution();
      break;
    case ids::kRemoveAllValues:
      SetValueRows({});
      SetUpdate(true);
      break;
    default:
      return PressOutcome::Unknown();
  }
  if (refused) return PressOutcome::Refused(*refused);
  return PressOutcome::Done(false);
}

bool CCmdParametersDlgForm::Ask(int message, const std::string& text, int buttons_ok_cancel) {
  (void)message;
  if (Host().prompt == nullptr) return false;
  const auto buttons = buttons_ok_cancel != 0 ? common::PromptButtons::OkCancel : common::PromptButtons::YesNo;
  const common::PromptAnswer a = Host().prompt->Ask(text, buttons, common::PromptIcon::Question);
  return a == common::PromptAnswer::Ok || a == common::PromptAnswer::Yes;
}

void CCmdParametersDlgForm::AskToUpdate(int row) {
  if (Ask(msg::kUpdateIt, CmdParametersMessage(msg::kUpdateIt), 1)) {
    if (Check refused = UpdateRow(row); refused && Host().prompt != nullptr && !refused->text.empty())
      common::ShowWarningMessage(*Host().prompt, refused->text);
  }
}

// Manage mode keeps OK hidden and disabled.
void CCmdParametersDlgForm::EnableOk(bool enabled) {
  Enable(form_buttons::kOk, enabled && context_.mode == ParametersMode::kSelect);
}

void CCmdParametersDlgForm::MarkModified() {
  if (context_.doc != nullptr) MarkStudyChanged(*context_.doc);
}

void CCmdParametersDlgForm::ReadDistributionField(int id, double& member) {
  double v = 0;
  if (OneNumber(C(id).text, v)) member = v;
}

Check CCmdParametersDlgForm::AddDistribution() {
  ReadDistributionField(ids::kSteps, steps_);
  ReadDistributionField(ids::kMin, min_);
  ReadDistributionField(ids::kMax, max_);
  ReadDistributionField(ids::kStepSize, step_size_);
  std::vector<double> values;
  if (C(ids::kDistributionKind).value == 0) {
    if (!(min_ < max_)) return Refuse(msg::kMinMax, ids::kMin);
    if (!(step_size_ > 0)) return Refuse(msg::kStepSize, ids::kStepSize);
    // Each by multiplication: a sum would drift past Max.
    for (long k = 0; min_ + static_cast<double>(k) * step_size_ <= max_; ++k)
      values.push_back(min_ + static_cast<double>(k) * step_size_);
  } else {
    if (!(steps_ > 0)) return Refuse(msg::kSteps, ids::kSteps);
    const long n = static_cast<long>(std::ceil(steps_));
    for (long k = 0; k <= n; ++k) values.push_back(min_ + static_cast<double>(k) * step_size_);
  }
  std::vector<std::string> rows(value_rows_.begin(), value_rows_.end() - 1);
  for (double v : values) rows.push_back(common::FormatDouble(v));
  SetValueRows(std::move(rows));
  SetUpdate(true);
  return std::nullopt;
}

int CCmdParametersDlgForm::CheckFormula(CCmdParameter& p) {
  CCmdParameterFormulaEval eval;
  eval.Init(context_.lib);
  common::TExprProgram program;
  try {
    common::TExprComp().Compile(p.GetFormula(), program);
  } catch (const common::TEEEBase&) {
    return 0;
  }
  std::vector<CCmdParameter*> collected;
  for (const std::string& name : program.names) {
    CCmdParameter* named = cmd_parameters_form::FindNoCase(*context_.lib, name);
    if (eval.IsKnownName(name)) {
      if (named != nullptr && named->GetKind() == kParamIndependent && named != &p) collected.push_back(named);
      continue;
    }
    return named == nullptr ? 0 : 1;
  }
  p.Unlink();
  for (CCmdParameter* argument : collected) {
    p.AddArgument(argument);
    argument->AddDependent(&p);
  }
  return 2;
}

// Not transactional when updating: a refusal keeps what the steps before it wrote.
Check CCmdParametersDlgForm::ApplyForm(CCmdParameter& p, bool updating) {
  std::string name = C(ids::kName).text;
  const CCmdParameterNameChecker checker(context_.lib, updating ? &p : nullptr);
  if (!checker.IsValidName(name)) return Refuse(msg::kInvalidName, ids::kName);
  if (!checker.IsUnique(name)) {
    std::string renamed;
    const auto is_free = [&checker](const std::string& n) { return checker.IsValidName(n) && checker.IsUnique(n); };
    if (!context_.resolveConflict || !context_.resolveConflict(is_free, name, renamed)) return Quiet(ids::kName);
    name = renamed;
  }
  const std::int32_t type = SelectedType();
  if (updating) {
    p.RenameInFormulas(name);
    p.SetName(name);
    if (type != p.GetType() && cmd_parameters_form::HeldElsewhere(p)) {
      SelectType(p.GetType());
      return Refuse(msg::kTypeInUse, ids::kType);
    }
  } else {
    p.SetName(name);
  }
  p.SetType(type);
  p.ClearValues();
  for (const std::string& row : value_rows_) {
    double v = 0;
    if (OneNumber(row, v)) p.AddValue(Host().units->ToSICurrent(type, v, false));
  }
  const int kind = C(ids::kDependency).value;
  if (kind == kParamFunction) {
    SetValueRows({});
    SetUpdate(true);
  }
  if (updating) {
    if (p.GetKind() == kParamIndependent && kind != kParamIndependent && p.GetDependentCount() > 0) {
      C(ids::kDependency).value = kParamIndependent;
      ApplyDependencyRule();
      return Refuse(msg::kDependencyInUse, ids::kDependency);
    }
    if (p.GetKind() != kParamIndependent) p.Unlink();
  }
  p.SetKind(kind);
  p.SetFormula(C(ids::kFormula).text);
  if (kind == kParamLinked) {
    const int index = C(ids::kLinked).value;
    if (index < 0 || index >= static_cast<int>(linked_.size())) return Refuse(msg::kChooseLink, ids::kLinked);
    CCmdParameter* target = linked_[static_cast<std::size_t>(index)];
    if (updating) {
      if (target == &p) return Refuse(msg::kLinkSelf, ids::kLinked);
      if (target->GetValueCount() != p.GetValueCount() &&
          !Ask(msg::kLinkCounts, CmdParametersMessage(msg::kLinkCounts), 1))
        return Quiet(ids::kLinked);
      p.Unlink();
    }
    target->AddDependent(&p);
    p.AddArgument(target);
    return std::nullopt;
  }
  if (kind == kParamIndependent) return std::nullopt;
  if (updating) p.Unlink();
  const int checked = CheckFormula(p);
  if (checked == 2) return std::nullopt;
  return Refuse(checked == 1 ? msg::kFunctionNames : msg::kCannotEvaluate, ids::kFormula);
}

Check CCmdParametersDlgForm::Add() {
  auto made = std::make_unique<CCmdParameter>();
  if (Check refused = ApplyForm(*made, false)) return refused;
  SetUpdate(false);
  CCmdParameter* p = made.release();
  context_.lib->Add(p);
  FillList();
  FillLinked();
  SelectRow(static_cast<int>(rows_.size()) - 1);
  chosen_ = p;
  EnableOk(true);
  MarkModified();
  return std::nullopt;
}

Check CCmdParametersDlgForm::UpdateRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
  CCmdParameter* p = rows_[static_cast<std::size_t>(row)];
  if (p == nullptr) return Refuse(msg::kSelectParameter, ids::kList);
  if (Check refused = ApplyForm(*p, true)) return refused;
  const int shown = C(ids::kList).value;
  FillList();
  FillLinked();
  SelectRow(shown);
  // The link shown again among the refilled items.
  if (p->GetKind() == kParamLinked)
    for (std::size_t i = 0; i < linked_.size(); ++i)
      if (p->HasArgument(linked_[i])) C(ids::kLinked).value = static_cast<int>(i);
  MarkModified();
  SetUpdate(false);
  return std::nullopt;
}

Check CCmdParametersDlgForm::Remove() {
  const int row = C(ids::kList).value;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
  CCmdParameter* p = rows_[static_cast<std::size_t>(row)];
  if (p->GetKind() == kParamIndependent && p->GetDependentCount() > 0) return Refuse(msg::kInfluences, ids::kList);
  if (cmd_parameters_form::HeldElsewhere(*p)) return Refuse(msg::kUsedInCases, ids::kList);
  if (chosen_ == p) chosen_ = nullptr;
  context_.lib->Remove(p);
  MarkModified();
  FillList();
  FillLinked();
  if (rows_.empty()) {
    ShowEmpty();
    chosen_ = nullptr;
    EnableOk(false);
    return std::nullopt;
  }
  SelectRow(std::min(row, static_cast<int>(rows_.size()) - 1));
  chosen_ = rows_[static_cast<std::size_t>(selected_row_)];
  ShowParameter(*chosen_);
  return std::nullopt;
}

void CCmdParametersDlgForm::RemoveAll() {
  if (rows_.empty() || !Ask(msg::kRemoveAllAsk, CmdParametersMessage(msg::kRemoveAllAsk), 0)) return;
  std::vector<CCmdParameter*> removed;
  bool kept = false;
  for (CCmdParameter* p : rows_) {
    bool stays = cmd_parameters_form::HeldElsewhere(*p);
    if (p->GetKind() == kParamIndependent)
      for (int d = 0; d < p->GetDependentCount(); ++d)
        stays = stays || cmd_parameters_form::HeldElsewhere(*p->GetDependent(d));
    if (stays)
      kept = true;
    else
      removed.push_back(p);
  }
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    if (chosen_ == *it) chosen_ = nullptr;
    (*it)->Unlink();
    context_.lib->Remove(*it);
  }
  // A removal is a change of the project like Remove's, to be saved or asked about at the close.
  if (!removed.empty()) MarkModified();
  FillList();
  FillLinked();
  if (kept) {
    if (Host().prompt != nullptr) common::ShowWarningMessage(*Host().prompt, CmdParametersMessage(msg::kSomeKept));
    SelectRow(0);
    chosen_ = rows_.front();
    ShowParameter(*chosen_);
  } else {
    ShowEmpty();
    chosen_ = nullptr;
    EnableOk(false);
  }
  SetUpdate(false);
}

Check CCmdParametersDlgForm::Validate() {
  const int row = C(ids::kList).value;
  if (UpdatePending() && chosen_ != nullptr) AskToUpdate(row);
  if (context_.mode != ParametersMode::kSelect) return std::nullopt;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return Quiet(ids::kList);
  CCmdParameter* p = rows_[static_cast<std::size_t>(row)];
  if (p->GetType() != context_.typeFilter) {
    const common::CUnitsTable& units = *Host().units;
    const bool known = context_.typeFilter >= -1 && context_.typeFilter < units.CategoryCount();
    return Refusal{msg::kWrongType,
                   common::FormatMessage(CmdParametersMessage(msg::kWrongType),
                                         known ? units.Category(context_.typeFilter).name : std::string()),
                   ids::kList};
  }
  chosen_ = p;
  return std::nullopt;
}

bool CCmdParametersDlgForm::RevertChanges() {
  if (UpdatePending() && chosen_ != nullptr) AskToUpdate(C(ids::kList).value);
  chosen_ = nullptr;
  return false;
}

}  // namespace modeller
