// The import window's part page over its state: "&Import to" (the 13 kinds), "&Edit..." (the
// kind's property dialog), "&Color", and the resolution group's automatic boxes and steps in
// the current length unit. The page shows the state and reads the controls back into it; the
// window stores it into the parts.
#pragma once

#include <wx/panel.h>

#include <array>
#include <functional>

#include "modeller/forms/imports/stl_info_page_state.hpp"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace common {
class CColorButton;
class CUnitsTable;
}  // namespace common

namespace modeller::ui {

class CStlInfoPage : public wxPanel {
 public:
  CStlInfoPage(wxWindow* parent, CStlInfoPageState& state, common::CUnitsTable& units);

  // The state onto the controls (after ShowPart); the controls into the state (before a store).
  void ShowState();
  void ReadControls();
  // Whether the kind's property dialog may open (none registered: greyed).
  std::function<bool(std::int32_t kind)> kindHasDialog;
  std::function<void()> edit;
  std::function<void()> colourChanged;

  wxChoice* Kinds() const { return kinds_; }
  wxButton* EditButton() const { return edit_; }
  wxCheckBox* Automatic(int axis) const { return automatic_[axis]; }
  wxTextCtrl* StepEdit(int axis) const { return steps_[axis]; }

 private:
  void EnableControls();

  CStlInfoPageState& state_;
  common::CUnitsTable& units_;
  wxChoice* kinds_ = nullptr;
  wxButton* edit_ = nullptr;
  common::CColorButton* colour_ = nullptr;
  std::array<wxCheckBox*, 3> automatic_{};
  std::array<wxTextCtrl*, 3> steps_{};
  std::array<wxStaticText*, 3> labels_{};
};

// The panel in the page's place when no part, or the assembly item, is selected.
class CStlDummyInfoPage : public wxPanel {
 public:
  explicit CStlDummyInfoPage(wxWindow* parent);
  void SetNoSelectionText(const std::string& text);
  wxStaticText* Text() const { return text_; }

 private:
  wxStaticText* text_ = nullptr;
};

}  // namespace modeller::ui
