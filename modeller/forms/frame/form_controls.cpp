#include "modeller/forms/frame/form_controls.hpp"

namespace modeller {

FormControl& FormControls::Add(int id, ControlKind kind, int panel) {
  FormControl control;
  control.id = id;
  control.kind = kind;
  control.panel = panel;
  if (kind == ControlKind::kChoice) control.value = -1;
  controls_.push_back(std::move(control));
  return controls_.back();
}

FormControl* FormControls::FindIn(int id, int panel) {
  for (FormControl& c : controls_)
    if (c.id == id && c.panel == panel) return &c;
  return nullptr;
}

FormControl* FormControls::Find(int id, int shown_panel) {
  if (FormControl* own = FindIn(id, kDialogItself)) return own;
  if (FormControl* shown = FindIn(id, shown_panel)) return shown;
  for (FormControl& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

const FormControl* FormControls::Find(int id, int shown_panel) const {
  return const_cast<FormControls*>(this)->Find(id, shown_panel);
}

}  // namespace modeller
