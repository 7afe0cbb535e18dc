// The units editor "Edit Variables": quantities (variables) and their units edited on a working
// copy of the active table (UnitsEditor), units files opened and saved; OK carries the copy
// over, Cancel drops it.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "editor/units_editor.hpp"

namespace unitra::window {

class UnitraApp;

class EditorDialog : public wxDialog {
 public:
  EditorDialog(wxWindow* parent, UnitraApp& app);

  const UnitsEditor& Editor() const { return editor_; }

 private:
  void Build();
  void FillQuantities();
  void FillUnits();
  void ShowUnitFields();
  void ShowPath();
  void UpdateEnabled();
  void ShowAll();
  // The unit's name, scale and offset as typed.
  void ReadUnitFields(std::string& name, double& scale, double& offset) const;
  std::optional<std::string> ChooseFile(bool save);
  void SayNotSaved(const std::string& path);

  void OnCommand(wxCommandEvent& event);
  void OnQuantitySelected(wxCommandEvent& event);
  void OnUnitSelected(wxCommandEvent& event);

  UnitraApp& app_;
  UnitsEditor editor_;
  wxListBox* quantities_ = nullptr;
  wxListBox* units_ = nullptr;
  wxTextCtrl* quantity_name_ = nullptr;
  wxTextCtrl* unit_name_ = nullptr;
  wxTextCtrl* unit_scale_ = nullptr;
  wxTextCtrl* unit_offset_ = nullptr;
  wxStaticText* path_ = nullptr;
  std::vector<int> quantity_data_;
  std::vector<int> unit_data_;
};

// True when confirmed with OK (the active units then are the edited ones).
bool OpenUnitsDialog(wxWindow* parent, UnitraApp& app);

}  // namespace unitra::window
