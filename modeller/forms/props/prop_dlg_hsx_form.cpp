#include "modeller/forms/props/prop_dlg_hsx_form.hpp"

#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hsx = hsx_controls;
namespace u = unit_categories;

namespace {
constexpr int kThermalExpansionCoefficient = 21;  // the units table's category of 1/K
}  // namespace

CPropDlgHSxForm::CPropDlgHSxForm(FormHost host, CProps_HSx& set) : CPropDlgBaseForm(std::move(host)), set_(set) {
  work_.reset(static_cast<CProps_HSx*>(set.Clone()));
  if (work_->powerMode < CProps_HSx::kConstant || work_->powerMode > CProps_HSx::kJoule)
    work_->powerMode = CProps_HSx::kConstant;
  power_ = work_->powerMode == CProps_HSx::kTime ? work_->timePower.GetIndependentValue()
                                                   : work_->tempPower.GetIndependentValue();
  AddField(hsx::kPower, u::kPower, &power_);
  AddCheck(hsx::kDependence, nullptr);
  AddButton(hsx::kMenuButton);
  AddButton(hsx::kPower + kTableButtonOffset);  // "Edit Table...", shown while the power is a table
  AddButton(hsx::kEditJoule);
  AddCheck(hsx::kJoule, nullptr);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
}

CPropDlgHSxForm::~CPropDlgHSxForm() = default;

std::int32_t CPropDlgHSxForm::PowerKind() const { return work_->powerMode; }

bool CPropDlgHSxForm::KindIsTable(std::int32_t kind) const {
  if (kind == CProps_HSx::kTime) return work_->timePower.IsDependent();
  if (kind == CProps_HSx::kTemperature) return work_->tempPower.IsDependent();
  return false;
}

void CPropDlgHSxForm::AfterLoad() {
  const std::int32_t kind = work_->powerMode;
  FormControl& edit = *Controls().FindIn(hsx::kPower, kDialogItself);
  FormControl& dependence = *Controls().FindIn(hsx::kDependence, kDialogItself);
  FormControl& joule = *Controls().FindIn(hsx::kJoule, kDialogItself);
  FormControl& edit_joule = *Controls().FindIn(hsx::kEditJoule, kDialogItself);
  edit.shown = kind != CProps_HSx::kJoule;
  edit_joule.shown = kind == CProps_HSx::kJoule;
  dependence.shown = kind == CProps_HSx::kTemperature || kind == CProps_HSx::kTime;
  joule.shown = !dependence.shown;
  // A table's constant is not what the solver uses: the edit stays, not editable.
  edit.enabled = !KindIsTable(kind);
  dependence.value = KindIsTable(kind) ? 1 : 0;
  dependence.text = kind == CProps_HSx::kTime ? "Transient" : "T Curve";
  joule.text = kind == CProps_HSx::kJoule ? "Joule" : "Constant";
  joule.value = 1;
  joule.enabled = kind == CProps_HSx::kJoule;
  Controls().FindIn(hsx::kPower + kTableButtonOffset, kDialogItself)->shown = KindIsTable(kind);
}

void CPropDlgHSxForm::KeepTypedPower() {
  // The shown number belongs to the kind shown; a refused text keeps the last one read.
  if (Save()) return;
  if (work_->powerMode == CProps_HSx::kTime)
    work_->timePower.SetIndependentValue(power_);
  else if (work_->powerMode != CProps_HSx::kJoule)
    work_->tempPower.SetIndependentValue(power_);
}

void CPropDlgHSxForm::SwitchKind(std::int32_t kind) {
  KeepTypedPower();
  // Without a table a T curve or a transient has nothing to follow: the power stays constant.
  if ((kind == CProps_HSx::kTemperature || kind == CProps_HSx::kTime) && !KindIsTable(kind)) kind = CProps_HSx::kConstant;
  work_->powerMode = kind;
  power_ = kind == CProps_HSx::kTime ? work_->timePower.GetIndependentValue() : work_->tempPower.GetIndependentValue();
  Load();
}

Check CPropDlgHSxForm::OnCheck(int id) {
  // Unchecking "Joule" or the dependence box makes the power constant.
  const FormControl* box = Control(id);
  if ((id == hsx::kJoule || id == hsx::kDependence) && box != nullptr && box->value == 0) {
    if (id == hsx::kDependence) {
      KeepTypedPower();
      CDependentPropImpl& table = work_->powerMode == CProps_HSx::kTime ? static_cast<CDependentPropImpl&>(work_->timePower)
                                                                         : work_->tempPower;
      table.SetFunction(nullptr);
    }
    SwitchKind(CProps_HSx::kConstant);
  } else {
    Load();  // a table is made in the table dialog, not by the box
  }
  return std::nullopt;
}

PressOutcome CPropDlgHSxForm::OnButton(int id) {
  if (id == hsx::kEditJoule) {
    if (work_->powerMode != CProps_HSx::kJoule) return PressOutcome::Unknown();
    return PressOutcome::Opens(std::make_shared<CPropDlgJouleForm>(Host(), *work_));
  }
  if (id != hsx::kMenuButton) return PressOutcome::Unknown();
  const int chosen = Host().selectPowerType ? Host().selectPowerType(work_->powerMode, Physics().transient) : 0;
  struct Item {
    int command;
    std::int32_t kind;
  };
  static constexpr Item kItems[] = {{hsx::kConstantItem, CProps_HSx::kConstant},
                                    {hsx::kCurveItem, CProps_HSx::kTemperature},
                                    {hsx::kTransientItem, CProps_HSx::kTime},
                                    {hsx::kJouleItem, CProps_HSx::kJoule}};
  for (const Item& item : kItems) {
    if (item.command != chosen || item.kind == work_->powerMode) continue;
    // "&Transient" is offered in a transient run only.
    if (item.kind == CProps_HSx::kTime && !Physics().transient) break;
    tableKindPending_ = KindIsTable(item.kind) || item.kind == CProps_HSx::kConstant || item.kind == CProps_HSx::kJoule
                            ? -1
                            : item.kind;
    SwitchKind(item.kind);
    // A T curve or a transient without a table yet: its table dialog opens at once.
    if (tableKindPending_ >= 0) return OpenTable(hsx::kPower);
    break;
  }
  return PressOutcome::Done(false);
}

std::optional<ValueTable> CPropDlgHSxForm::TableOf(int id) {
  if (id != hsx::kPower) return std::nullopt;
  // The table of the kind just chosen, else of the kind shown (a constant's is its T curve).
  const std::int32_t kind = tableKindPending_ >= 0 ? tableKindPending_ : work_->powerMode;
  if (kind == CProps_HSx::kJoule) return std::nullopt;
  if (kind == CProps_HSx::kTime)
    return ValueTable{&work_->timePower, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  return ValueTable{&work_->tempPower, "Temperature Dependent Power = F(T1 - T2)", {"T1 - T2", u::kTemperature},
                    {"Power", u::kPower}, false, true, {}};
}

void CPropDlgHSxForm::OnTableChanged(int /*id*/) {
  const std::int32_t kind = tableKindPending_ >= 0 ? tableKindPending_
                            : work_->powerMode == CProps_HSx::kTime ? CProps_HSx::kTime
                                                                      : CProps_HSx::kTemperature;
  tableKindPending_ = -1;
  // The power follows a table with points; a table emptied leaves it constant.
  SwitchKind(KindIsTable(kind) ? kind : CProps_HSx::kConstant);
}

void CPropDlgHSxForm::StoreProperties() {
  KeepTypedPower();
  // The two powers keep one constant: the transient one's in a transient run's kind 2.
  if (Physics().transient && work_->powerMode == CProps_HSx::kTime)
    work_->tempPower.SetIndependentValue(work_->timePower.GetIndependentValue());
  else
    work_->timePower.SetIndependentValue(work_->tempPower.GetIndependentValue());
  set_.CopyFrom(*work_);
}

CPropDlgJouleForm::CPropDlgJouleForm(FormHost host, CProps_HSx& set) : CPropDlgBaseForm(std::move(host)), set_(set) {
  current_ = set.current;
  direction_ = set.currentAxis >= 0 && set.currentAxis <= 2 ? set.currentAxis : 0;
  resistivity_ = set.resistivity;
  tempCoeff_ = set.resistivityCoefficient;
  tref_ = set.referenceTemperature;
  tlow_ = set.beginTemperature;
  thigh_ = set.endTemperature;
  AddField(hsx::kCurrent, u::kCurrent, &current_);
  AddChoice(hsx::kCurrentDir, &direction_, {"x", "y", "z"});
  AddField(hsx::kResistivity, u::kElectricalResistivity, &resistivity_);
  AddField(hsx::kTempCoeff, kThermalExpansionCoefficient, &tempCoeff_);
  AddField(hsx::kTref, u::kTemperature, &tref_);
  AddField(hsx::kTlow, u::kTemperature, &tlow_);
  AddField(hsx::kThigh, u::kTemperature, &thigh_);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption("Joule Heating Properties");
}

Check CPropDlgJouleForm::Validate() {
  if (Check r = ValidateNotBelow(current_, 0, Limit(u::kCurrent, hsx::kCurrent))) return r;
  if (Check r = ValidateNotBelow(tref_, 0, Limit(u::kTemperature, hsx::kTref))) return r;
  if (Check r = ValidateNotBelow(tlow_, 0, Limit(u::kTemperature, hsx::kTlow))) return r;
  return ValidateNotBelow(thigh_, 0, Limit(u::kTemperature, hsx::kThigh));
}

void CPropDlgJouleForm::StoreProperties() {
  set_.current = current_;
  set_.currentAxis = direction_;
  set_.resistivity = resistivity_;
  set_.resistivityCoefficient = tempCoeff_;
  set_.referenceTemperature = tref_;
  set_.beginTemperature = tlow_;
  set_.endTemperature = thigh_;
}

}  // namespace modeller
