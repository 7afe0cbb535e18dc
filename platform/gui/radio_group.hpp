// A framed group of radio buttons, one of them chosen: the choice of a few exclusive items shown
// whole, each button with its mnemonic underlined. A click (or the arrows inside the group) tells
// the owner; setting the choice from outside tells no one.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

class wxRadioButton;

namespace gui {

class RadioGroup : public wxPanel {
 public:
  // `across`: the buttons side by side, else one under the other.
  RadioGroup(wxWindow* parent, wxWindowID id, const std::string& caption, const std::vector<std::string>& items,
             bool across);

  int Count() const { return static_cast<int>(buttons_.size()); }
  int Selection() const;
  // -1 or a row outside the group: the button shown stays (a group always shows one).
  void SetSelection(int row);
  void EnableRow(int row, bool enable);
  wxRadioButton* Button(int row) const;
  void OnChosen(std::function<void(int row)> chosen) { chosen_ = std::move(chosen); }

 private:
  std::vector<wxRadioButton*> buttons_;
  std::function<void(int)> chosen_;
};

}  // namespace gui
