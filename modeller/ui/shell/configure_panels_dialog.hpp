// The Configure Panels dialog (View > Configure Panels..., the view label's "More..."): the five
// layouts as icons, the projection of each of the four panels, "Restore Default", "Save as
// Default", OK and Cancel. Its fields live in the plain class; the window shows and hands them on.
#pragma once

#include <wx/dialog.h>

#include "modeller/commands/configure_panels.hpp"

class wxChoice;
class wxListCtrl;

namespace modeller::ui {

inline constexpr int kPanelLayoutList = 10048, kFirstPanelChoice = 10051, kRestoreDefaultButton = 10055,
                     kSaveAsDefaultButton = 10058;

class CConfigurePanelsDlg : public wxDialog {
 public:
  CConfigurePanelsDlg(wxWindow* parent, IPanelHolder& panels);

  const ConfigurePanelsFields& Fields() const { return fields_; }
  wxListCtrl* Layouts() const { return layouts_; }

 private:
  // The list's mark, the choices and their enabling as the fields hold them.
  void ShowFields();

  ConfigurePanelsFields fields_;
  wxListCtrl* layouts_ = nullptr;
  wxChoice* choices_[ConfigurePanelsFields::kPanels] = {};
  bool showing_ = false;  // the list's own events while the fields are shown are not the user's
};

// Runs the dialog modally over the panels' window; true after OK.
bool ConfigurePanels(wxWindow* parent, IPanelHolder& panels);

}  // namespace modeller::ui
