#include "modeller/forms/props/power_kinds.hpp"

#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hsx = hsx_controls;
namespace u = unit_categories;

CPowerKinds::CPowerKinds(const CProps_HSx* source) {
  work_.reset(source != nullptr ? static_cast<CProps_HSx*>(source->Clone()) : new CProps_HS2());
  if (work_->powerMode < CProps_HSx::kConstant || work_->powerMode > CProps_HSx::kJoule)
    work_->powerMode = CProps_HSx::kConstant;
  power_ = work_->powerMode == CProps_HSx::kTime ? work_->timePower.GetIndependentValue()
                                                   : work_->tempPower.GetIndependentValue();
}

bool CPowerKinds::IsTable(std::int32_t kind) const {
  if (kind == CProps_HSx::kTime) return work_->timePower.IsDependent();
  if (kind == CProps_HSx::kTemperature) return work_->tempPower.IsDependent();
  return false;
}

void CPowerKinds::Show(FormControls& controls, bool enabled) const {
  const std::int32_t kind = work_->powerMode;
  FormControl& edit = *controls.FindIn(hsx::kPower, kDialogItself);
  FormControl& dependence = *controls.FindIn(hsx::kDependence, kDialogItself);
  FormControl& joule = *controls.FindIn(hsx::kJoule, kDialogItself);
  FormControl& edit_joule = *controls.FindIn(hsx::kEditJoule, kDialogItself);
  edit.shown = kind != CProps_HSx::kJoule;
  edit_joule.shown = kind == CProps_HSx::kJoule;
  edit_joule.enabled = enabled;
  dependence.shown = kind == CProps_HSx::kTemperature || kind == CProps_HSx::kTime;
  dependence.enabled = enabled;
  joule.shown = !dependence.shown;
  // A table's constant is not what the solver uses: the edit stays, not editable.
  edit.enabled = enabled && !IsTable(kind);
  dependence.value = IsTable(kind) ? 1 : 0;
  dependence.text = kind == CProps_HSx::kTime ? "Transient" : "T Curve";
  joule.text = kind == CProps_HSx::kJoule ? "Joule" : "Constant";
  joule.value = 1;
  joule.enabled = enabled && kind == CProps_HSx::kJoule;
  if (FormControl* button = controls.FindIn(hsx::kMenuButton, kDialogItself)) button->enabled = enabled;
}

void CPowerKinds::KeepTyped(bool read) {
  // The shown number belongs to the kind shown; a refused text keeps the last one read.
  if (!read) return;
  if (work_->powerMode == CProps_HSx::kTime)
    work_->timePower.SetIndependentValue(power_);
  else if (work_->powerMode != CProps_HSx::kJoule)
    work_->tempPower.SetIndependentValue(power_);
}

void CPowerKinds::Switch(std::int32_t kind, bool read) {
  KeepTyped(read);
  // Without a table a T curve or a transient has nothing to follow: the power stays constant.
  if ((kind == CProps_HSx::kTemperature || kind == CProps_HSx::kTime) && !IsTable(kind)) kind = CProps_HSx::kConstant;
  work_->powerMode = kind;
  power_ = kind == CProps_HSx::kTime ? work_->timePower.GetIndependentValue() : work_->tempPower.GetIndependentValue();
}

bool CPowerKinds::Choose(int command, bool transient, bool read) {
  struct Item {
    int command;
    std::int32_t kind;
  };
  static constexpr Item kItems[] = {{hsx::kConstantItem, CProps_HSx::kConstant},
                                    {hsx::kCurveItem, CProps_HSx::kTemperature},
                                    {hsx::kTransientItem, CProps_HSx::kTime},
                                    {hsx::kJouleItem, CProps_HSx::kJoule}};
  for (const Item& item : kItems) {
    if (item.command != command || item.kind == work_->powerMode) continue;
    // "&Transient" is offered in a transient run only.
    if (item.kind == CProps_HSx::kTime && !transient) return false;
    tablePending_ =
        IsTable(item.kind) || item.kind == CProps_HSx::kConstant || item.kind == CProps_HSx::kJoule ? -1 : item.kind;
    Switch(item.kind, read);
    return true;
  }
  return false;
}

bool CPowerKinds::Uncheck(int id, bool read) {
  if (id == hsx::kDependence) {
    KeepTyped(read);
    CDependentPropImpl& table = work_->powerMode == CProps_HSx::kTime ? static_cast<CDependentPropImpl&>(work_->timePower)
                                                                       : work_->tempPower;
    table.SetFunction(nullptr);
  }
  Switch(CProps_HSx::kConstant, read);
  return true;
}

std::optional<ValueTable> CPowerKinds::Table() {
  // The table of the kind just chosen, else of the kind shown (a constant's is its T curve).
  const std::int32_t kind = tablePending_ >= 0 ? tablePending_ : work_->powerMode;
  if (kind == CProps_HSx::kJoule) return std::nullopt;
  if (kind == CProps_HSx::kTime)
    return ValueTable{&work_->timePower, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  return ValueTable{&work_->tempPower, "Temperature Dependent Power = F(T1 - T2)", {"T1 - T2", u::kTemperature},
                    {"Power", u::kPower}, false, true, {}};
}

void CPowerKinds::TableChanged(bool read) {
  const std::int32_t kind = tablePending_ >= 0                     ? tablePending_
                            : work_->powerMode == CProps_HSx::kTime ? CProps_HSx::kTime
                                                                     : CProps_HSx::kTemperature;
  tablePending_ = -1;
  // The power follows a table with points; a table emptied leaves it constant.
  Switch(IsTable(kind) ? kind : CProps_HSx::kConstant, read);
}

const CProps_HSx& CPowerKinds::Finished(bool transient, bool read) {
  KeepTyped(read);
  // The two powers keep one constant: the transient one's in a transient run's kind 2.
  if (transient && work_->powerMode == CProps_HSx::kTime)
    work_->tempPower.SetIndependentValue(work_->timePower.GetIndependentValue());
  else
    work_->timePower.SetIndependentValue(work_->tempPower.GetIndependentValue());
  return *work_;
}

}  // namespace modeller
