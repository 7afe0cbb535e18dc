#include "modeller/forms/props/prop_dlg_small_forms.hpp"

#include "common/files/path_forms.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/submodel.hpp"

namespace modeller {

namespace u = unit_categories;

// ---- heat pipe ----

CPropDlgHPPForm::CPropDlgHPPForm(FormHost host, CProps_HPP& pipe) : CPropDlgBaseForm(std::move(host)), pipe_(pipe) {
  resistance_ = pipe.thermalResistance;
  material_ = pipe.pipeMaterial >= 0 && pipe.pipeMaterial <= 2 ? pipe.pipeMaterial : 0;
  AddField(hpp_controls::kResistance, FieldRow(pipe, "thermalResistance"), &resistance_);
  AddChoice(hpp_controls::kMaterial, &material_, {"Copper", "Aluminium", "Steel"});
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption(GetPropsKindName(pipe.GetKind()));
}

Check CPropDlgHPPForm::Validate() {
  // The resistance is held above 0 by its row, in the frame.
  return std::nullopt;
}

void CPropDlgHPPForm::StoreProperties() {
  pipe_.thermalResistance = resistance_;
  pipe_.pipeMaterial = material_;
}

// ---- submodel ----

CPropDlgSMOForm::CPropDlgSMOForm(FormHost host, CProps_SMO& submodel)
    : CPropDlgBaseForm(std::move(host)), submodel_(submodel) {
  FormControl& file = Controls().Add(smo_controls::kFile, ControlKind::kEdit);
  const std::optional<std::string> absolute = common::ToAbsolutePath(submodel.fileName, ProjectPath());
  // Shown as a path of this system; stored with the project's separators.
  file.text = absolute && !ProjectPath().empty() ? common::ToNativePath(*absolute) : submodel.fileName;
  AddButton(smo_controls::kBrowse);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption(GetPropsKindName(submodel.GetKind()));
}

std::string CPropDlgSMOForm::ProjectPath() const { return Host().doc != nullptr ? Host().doc->GetPathName() : std::string(); }

std::optional<std::string> CPropDlgSMOForm::Stored() const {
  const std::string& typed = Controls().Find(smo_controls::kFile, kDialogItself)->text;
  if (typed.empty()) return std::nullopt;
  std::string stored = typed;
  if (!ProjectPath().empty()) {
    const std::optional<std::string> relative = common::ToRelativePath(typed, ProjectPath());
    if (!relative) return std::nullopt;
    stored = *relative;
  }
  // The solver joins the name to the run's folder: it must stay inside it.
  if (!IsSafeSubmodelFileName(stored)) return std::nullopt;
  return stored;
}

// No name would be the project file itself, a name outside its folder one the solver is not
// given: both are refused.
Check CPropDlgSMOForm::Validate() {
  if (Stored()) return std::nullopt;
  return Refusal{smo_controls::kFileOutsideProject,
                 "Please enter the name of a file in the project's folder or in a folder below it.",
                 smo_controls::kFile};
}

void CPropDlgSMOForm::StoreProperties() {
  if (const std::optional<std::string> stored = Stored()) submodel_.fileName = *stored;
}

// "Browse...": a file to write, with the question before one is replaced.
PressOutcome CPropDlgSMOForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id != smo_controls::kBrowse) return PressOutcome::Unknown();
  if (Host().prompt == nullptr) return PressOutcome::Done(false);
  if (const std::optional<std::string> chosen = Host().prompt->ChooseSaveFile(smo_controls::kFilter))
    Controls().FindIn(smo_controls::kFile, kDialogItself)->text = *chosen;
  return PressOutcome::Done(false);
}

// ---- monitor probe ----

namespace {

constexpr int kVariableRows[3] = {mpo_controls::kTemperature, mpo_controls::kPressure, mpo_controls::kVelocity};

}  // namespace

CPropDlgMPOForm::CPropDlgMPOForm(FormHost host, CProps_MPO& probe) : CPropDlgBaseForm(std::move(host)), probe_(probe) {
  color_ = probe.lineColor;
  // A style from a file outside the five opens as solid, so OK stores a style the views draw.
  style_ = probe.lineStyle >= 0 && probe.lineStyle <= 4 ? probe.lineStyle : 0;
  for (int bit = 0; bit < 3; ++bit) variables_[bit] = (probe.watchedValues >> bit) & 1;
  AddChoice(mpo_controls::kStyle, &style_, {"Solid", "Dashed", "Dotted", "Dash-dotted", "Dash-double dotted"});
  AddButton(mpo_controls::kColor);
  for (int bit = 0; bit < 3; ++bit) AddCheck(kVariableRows[bit], &variables_[bit]);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption(GetPropsKindName(probe.GetKind()));
}

void CPropDlgMPOForm::AfterLoad() {
  // The solver records the variables it was started with: they wait for the run's end.
  const bool running = Host().solverRunning && Host().solverRunning();
  for (int id : kVariableRows) Enable(id, !running);
}

Check CPropDlgMPOForm::Validate() {
  if (variables_[0] != 0 || variables_[1] != 0 || variables_[2] != 0) return std::nullopt;
  return Refusal{mpo_controls::kNoVariable, "Please select at least one variable", kVariableRows[0]};
}

void CPropDlgMPOForm::StoreProperties() {
  probe_.lineStyle = style_;
  probe_.lineColor = color_;
  std::int32_t mask = probe_.watchedValues & ~7;
  for (int bit = 0; bit < 3; ++bit)
    if (variables_[bit] != 0) mask |= 1 << bit;
  probe_.watchedValues = mask;
}

}  // namespace modeller
