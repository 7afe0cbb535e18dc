#include "modeller/forms/props/power_kinds_form.hpp"

#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hsx = hsx_controls;

CPowerKindsForm::CPowerKindsForm(FormHost host, const CProps_HSx& source, int panel, EnableRule rule, PowerControlIds ids)
    : CPropDlgBaseForm(std::move(host)), panel_(panel), rule_(rule), ids_(ids) {
  work_.reset(static_cast<CProps_HSx*>(source.Clone()));
  if (work_->powerMode < CProps_HSx::kConstant || work_->powerMode > CProps_HSx::kJoule)
    work_->powerMode = CProps_HSx::kConstant;
  power_ = work_->powerMode == CProps_HSx::kTime ? work_->timePower.GetIndependentValue()
                                                   : work_->tempPower.GetIndependentValue();
  // Both powers are a power in one range: the shown kind's row.
  AddField(ids_.power, FieldRow(*work_, work_->powerMode == CProps_HSx::kTime ? "timePower" : "tempPower"), &power_,
           rule, panel);
  AddCheck(ids_.dependence, nullptr, rule, panel);
  AddButton(hsx::kMenuButton, rule, panel);
  AddButton(ids_.power + kTableButtonOffset, rule, panel);  // "Edit Table...", while the power is a table
  AddButton(hsx::kEditJoule, rule, panel);
  AddCheck(hsx::kJoule, nullptr, rule, panel);
}

CPowerKindsForm::~CPowerKindsForm() = default;

std::int32_t CPowerKindsForm::PowerKind() const { return work_->powerMode; }

bool CPowerKindsForm::KindIsTable(std::int32_t kind) const {
  if (kind == CProps_HSx::kTime) return work_->timePower.IsDependent();
  if (kind == CProps_HSx::kTemperature) return work_->tempPower.IsDependent();
  return false;
}

void CPowerKindsForm::AfterLoad() {
  const std::int32_t kind = work_->powerMode;
  const bool enabled = PowerEnabled();
  FormControl& edit = PowerControl(ids_.power);
  FormControl& dependence = PowerControl(ids_.dependence);
  FormControl& joule = PowerControl(hsx::kJoule);
  FormControl& edit_joule = PowerControl(hsx::kEditJoule);
  edit.shown = kind != CProps_HSx::kJoule;
  edit_joule.shown = kind == CProps_HSx::kJoule;
  dependence.shown = kind == CProps_HSx::kTemperature || kind == CProps_HSx::kTime;
  joule.shown = !dependence.shown;
  // A table's constant is not what the solver uses: the edit stays, not editable.
  edit.enabled = enabled && !KindIsTable(kind);
  dependence.value = KindIsTable(kind) ? 1 : 0;
  dependence.text = kind == CProps_HSx::kTime ? "Transient" : "T Curve";
  joule.text = kind == CProps_HSx::kJoule ? "Joule" : "Constant";
  joule.value = 1;
  joule.enabled = enabled && kind == CProps_HSx::kJoule;
  PowerControl(ids_.power + kTableButtonOffset).shown = KindIsTable(kind);
}

void CPowerKindsForm::KeepTypedPower() {
  // The shown number belongs to the kind shown; a refused text keeps the last one read.
  if (Save()) return;
  if (work_->powerMode == CProps_HSx::kTime)
    work_->timePower.SetIndependentValue(power_);
  else if (work_->powerMode != CProps_HSx::kJoule)
    work_->tempPower.SetIndependentValue(power_);
}

void CPowerKindsForm::SwitchKind(std::int32_t kind) {
  KeepTypedPower();
  // Without a table a T curve or a transient has nothing to follow: the power stays constant.
  if ((kind == CProps_HSx::kTemperature || kind == CProps_HSx::kTime) && !KindIsTable(kind)) kind = CProps_HSx::kConstant;
  work_->powerMode = kind;
  power_ = kind == CProps_HSx::kTime ? work_->timePower.GetIndependentValue() : work_->tempPower.GetIndependentValue();
  Load();
}

PressOutcome CPowerKindsForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    if (id == ids_.power) FollowPowerTable();
    return std::nullopt;
  }
  if (id == hsx::kJoule || id == ids_.dependence) return PowerBoxChanged(id);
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
    if (tableKindPending_ >= 0) return OpenTable(ids_.power);
    break;
  }
  return PressOutcome::Done(false);
}

Check CPowerKindsForm::PowerBoxChanged(int id) {
  // Unchecking "Joule" or the dependence box makes the power constant.
  const FormControl& box = PowerControl(id);
  if (box.value == 0) {
    if (id == ids_.dependence) {
      KeepTypedPower();
      CDependentPropImpl& table = work_->powerMode == CProps_HSx::kTime ? static_cast<CDependentPropImpl&>(work_->timePower)
                                                                         : work_->tempPower;
      table.SetFunction(nullptr);
    }
    SwitchKind(CProps_HSx::kConstant);
  } else if (id == ids_.dependence && !KindIsTable(work_->powerMode)) {
    // Ticked on a T curve or transient without a table: its table dialog opens, as from the
    // popup; until it is confirmed with points the power is the constant shown (a cancel
    // unticks the box and leaves that number).
    const std::int32_t kind = work_->powerMode;
    KeepTypedPower();
    const double shown = power_;
    SwitchKind(CProps_HSx::kConstant);
    work_->tempPower.SetIndependentValue(power_ = shown);
    Load();
    tableKindPending_ = kind;
    PressOutcome table = OpenTable(ids_.power);
    if (!table.child) tableKindPending_ = -1;
    OpenAbove(std::move(table.child));
  } else {
    Load();  // a table is made in the table dialog, not by the box
  }
  return std::nullopt;
}

void CPowerKindsForm::FollowPowerTable() {
  const std::int32_t kind = tableKindPending_ >= 0 ? tableKindPending_
                            : work_->powerMode == CProps_HSx::kTime ? CProps_HSx::kTime
                                                                      : CProps_HSx::kTemperature;
  tableKindPending_ = -1;
  // The power follows a table with points; a table emptied leaves it constant.
  SwitchKind(KindIsTable(kind) ? kind : CProps_HSx::kConstant);
}

std::optional<ValueTable> CPowerKindsForm::TableOf(int id) {
  namespace u = unit_categories;
  if (id != ids_.power || !PowerEnabled()) return std::nullopt;
  // The table of the kind just chosen, else of the kind shown (a constant's is its T curve).
  const std::int32_t kind = tableKindPending_ >= 0 ? tableKindPending_ : work_->powerMode;
  if (kind == CProps_HSx::kJoule) return std::nullopt;
  if (kind == CProps_HSx::kTime)
    return ValueTable{&work_->timePower, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  return ValueTable{&work_->tempPower, "Temperature Dependent Power = F(T1 - T2)", {"T1 - T2", u::kTemperature},
                    {"Power", u::kPower}, false, true, {}};
}

void CPowerKindsForm::StorePower(CProps_HSx& target) {
  KeepTypedPower();
  // The two powers keep one constant: the transient one's in a transient run's kind 2.
  if (Physics().transient && work_->powerMode == CProps_HSx::kTime)
    work_->tempPower.SetIndependentValue(work_->timePower.GetIndependentValue());
  else
    work_->timePower.SetIndependentValue(work_->tempPower.GetIndependentValue());
  target.CopyFrom(*work_);
}

}  // namespace modeller
