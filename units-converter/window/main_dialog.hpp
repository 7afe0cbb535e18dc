// The converter's one window: a modeless dialog "Unitra" with the quantity list, two value
// fields with their units, and the editor, options, about and help buttons. Typing converts
// live both ways (the fields' logic is ConverterFields); closing it (the close box, Esc,
// Alt+F4) asks to save a modified units table first.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <vector>

#include "conversion/converter_fields.hpp"

namespace unitra::window {

class UnitraApp;

class MainDialog : public wxDialog {
 public:
  explicit MainDialog(UnitraApp& app);
  ~MainDialog() override;

  // Shown centred or at the stored place, on top when the settings say so.
  void ShowAtStart();
  // The window's style after the settings' Always on Top.
  void ApplyAlwaysOnTop();

  ConverterFields& Fields() { return fields_; }
  // The question about a modified units table and its save; true when the window may go.
  bool MayLeave();
  // The conversions the controls' notifications started: the user's typing and unit choices
  // (the program's own writes to the fields start none).
  int ConversionsStarted() const { return conversions_; }

 private:
  void BuildControls(bool with_logo);
  void RefreshQuantityList();
  void FillUnitLists();
  void ShowValues();
  void Convert(bool from_value1);
  void AfterConversion();

  void OnQuantity(wxCommandEvent& event);
  void OnUnit(wxCommandEvent& event);
  void OnValue(wxCommandEvent& event);
  void OnUnits(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMouseDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnFocusField(wxCommandEvent& event);

  UnitraApp& app_;
  ConverterFields fields_;
  // Drawn by the toolkit's generic list, not the platform's: a platform list of a large units
  // table (10,000 quantities) takes minutes to fill, one row at a time.
  wxOwnerDrawnComboBox* quantities_ = nullptr;
  wxChoice* unit1_ = nullptr;
  wxChoice* unit2_ = nullptr;
  wxTextCtrl* value1_ = nullptr;
  wxTextCtrl* value2_ = nullptr;
  std::vector<int> quantity_data_;
  std::vector<int> unit_data_;
  // Set while the program writes the controls itself: their notifications start nothing.
  bool updating_ = false;
  int conversions_ = 0;
  wxPoint drag_offset_;
  bool dragging_ = false;
};

}  // namespace unitra::window
