// The table dialog's "Temperature Source" group (the objects whose temperatures T1 and T2 give
// the table's argument, or a constant T2) and its "Altit&ude Adjust" box, bound to the table's
// form: what the user types, chooses or ticks goes to the form; Show copies the form back.
#pragma once

#include <wx/window.h>

#include <functional>
#include <map>

class wxSizer;

namespace modeller {

class CTableDlgForm;

class CTableSourceControls {
 public:
  // The group goes into `group_place` when the form has a temperature source, the box into
  // `box_place` when it is offered; `changed` runs after a tick of the box or a "Select...".
  CTableSourceControls(wxWindow* dialog, CTableDlgForm& form, wxSizer* group_place, wxSizer* box_place,
                       std::function<void()> changed);
  void Show();
  // The control of that id here; null when none.
  wxWindow* Control(int id) const;

 private:
  void Pressed(int id);

  wxWindow* dialog_;
  CTableDlgForm& form_;
  std::function<void()> changed_;
  std::map<int, wxWindow*> controls_;
  bool showing_ = false;
};

}  // namespace modeller
