// The options dialog: Always on Top, Output to Clipboard, Hide Logo and the result precision.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "options/options_form.hpp"

namespace unitra::window {

class UnitraApp;

class OptionsDialog : public wxDialog {
 public:
  OptionsDialog(wxWindow* parent, UnitraApp& app);
  // The controls' state as a form.
  OptionsForm Form() const;

 private:
  void OnOk(wxCommandEvent& event);
  void OnSpin(wxSpinEvent& event);
  void OnPrecisionText(wxCommandEvent& event);

  UnitraApp& app_;
  wxCheckBox* on_top_ = nullptr;
  wxCheckBox* clipboard_ = nullptr;
  wxCheckBox* hide_logo_ = nullptr;
  wxTextCtrl* precision_ = nullptr;
  wxSpinButton* spin_ = nullptr;
};

// True when confirmed with OK (the settings then hold the new options).
bool OpenOptionsDialog(wxWindow* parent, UnitraApp& app);

}  // namespace unitra::window
