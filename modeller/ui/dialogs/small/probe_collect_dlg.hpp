// "Select Monitor Probe or Gauge" over its form: a one-column report list ("Name", 240 pixels)
// of the project's temperature sources, single selection, full rows and grid lines; a monitor
// probe shows the probe picture, a monitored block, resistor or gauge the component picture.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>

#include "modeller/forms/look/probe_collect_dlg_form.hpp"

class wxListCtrl;

namespace modeller {

class CProbeCollectDlg : public wxDialog {
 public:
  CProbeCollectDlg(wxWindow* parent, std::shared_ptr<CProbeCollectDlgForm> form);
  wxListCtrl& List() { return *list_; }
  // As the buttons do: the list's selection to the form, then OK (1) or Cancel (2).
  void Press(int id);

  // The pictures' colour at their centre (tests look there).
  static wxColour ProbeColour();
  static wxColour ComponentColour();

 private:
  std::shared_ptr<CProbeCollectDlgForm> form_;
  wxListCtrl* list_ = nullptr;
};

// The table dialog's "Select..." over the project: the chosen path, empty when cancelled or no
// line was selected.
std::function<std::string()> ProbeChoiceOver(const CKelviaDoc& doc, common::CUnitsTable& units);

}  // namespace modeller
