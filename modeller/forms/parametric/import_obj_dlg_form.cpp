#include "modeller/forms/parametric/import_obj_dlg_form.hpp"

#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/grid/elements/board_roles.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller {

namespace io = import_obj_controls;
namespace u = unit_categories;

CImportObjDlgForm::CImportObjDlgForm(FormHost host, CImportObj& object)
    : CLayoutCopyForm(std::move(host), object) {
  AddNameField(io::kName);
  AddButton(io::kEditProps).text = "&Edit...";
  AddButton(io::kColor);
  for (int a = 0; a < 3; ++a) {
    AddField(io::kStepX + a, u::kLength, &step_[a]);
    AddCheck(io::kAutoX + a, &auto_[a]);
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
  SetCaption("Imported Object Properties");
}

void CImportObjDlgForm::OnOpen() {
  working_.Install();
  NameText() = working_.OpeningName();
  const CImportObjLayout& w = Working();
  // The entered step on typed axes, the computed one on automatic axes.
  static_cast<const CImportObj&>(working_.Object()).GetResolution(step_);
  for (int a = 0; a < 3; ++a) auto_[a] = w.autoResolution[a] != 0 ? 1 : 0;
  color_ = w.color;
  // A body on a layered board takes the board's set; it is not edited here.
  onLayeredBoard_ = dynamic_cast<const ILayeredBoard*>(working_.Object().GetParent()) != nullptr;
}

void CImportObjDlgForm::AfterLoad() {
  for (int a = 0; a < 3; ++a) Enable(io::kStepX + a, auto_[a] == 0);
  Enable(io::kEditProps, !onLayeredBoard_ && Working().props && GetPropsKindForm(Working().props->GetKind()));
}

void CImportObjDlgForm::SetColor(std::int32_t color) {
  if (color == color_) return;
  color_ = color;
  working_.MarkStored();
}

PressOutcome CImportObjDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (const int a = id - io::kAutoX; event.Checked() && a >= 0 && a < 3) {
    // The flag reaches the copy at once: the computed step is the copy's.
    (void)Save();
    CImportObjLayout& w = Working();
    const std::int32_t on = Controls().FindIn(id, kDialogItself)->value != 0 ? 1 : 0;
    if (w.autoResolution[a] != on) working_.MarkStored();
    w.autoResolution[a] = on;
    auto_[a] = on;
    if (on != 0) {
      double computed[3];
      static_cast<const CImportObj&>(working_.Object()).GetResolution(computed);
      step_[a] = computed[a];
    }
    Load();
    return std::nullopt;
  }
  if (id == io::kColor) return PressOutcome::Done(false);  // the window's chooser sets it
  if (id != io::kEditProps) return PressOutcome::Unknown();
  return OpenSetWindow(Working().props.get());
}

bool CImportObjDlgForm::OnChildClosed(CPropDlgBaseForm& child) {
  // Its OK changed the copy's own set; a cancelled one changed nothing.
  if (child.Accepted()) working_.MarkStored();
  return false;
}

Check CImportObjDlgForm::Validate() {
  for (int a = 0; a < 3; ++a) {
    if (auto_[a] != 0) continue;
    if (Check r = ValidateAbove(step_[a], 1e-8, Limit(u::kLength, io::kStepX + a))) return r;
  }
  return std::nullopt;
}

void CImportObjDlgForm::StoreProperties() {
  CImportObjLayout& w = Working();
  w.color = color_;
  for (int a = 0; a < 3; ++a) {
    w.autoResolution[a] = auto_[a] != 0 ? 1 : 0;
    if (auto_[a] == 0) w.resolution[a] = step_[a];
  }
  working_.Store(NameText(), Host().doc);
}

}  // namespace modeller
