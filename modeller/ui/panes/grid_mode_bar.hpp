// The grid mode bar of the parameters bar: its controls built in code with their ids and
// texts, bound to the grid mode bar's fields. Enter applies the position, Esc gives the focus
// back to the main window, the command buttons go to the document's rows.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>
#include <memory>

#include "modeller/commands/grid_mode_bar.hpp"
#include "modeller/ui/panes/mode_bar_base.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller::ui {

class CGridModeBar : public CModeBarBase {
 public:
  CGridModeBar(wxWindow* parent, std::function<void(int)> send, std::function<void(const std::string&)> message,
               std::function<void()> focus_main);
  // The fields of the open document (none outside grid mode) and what they show now.
  void SetFields(std::unique_ptr<GridModeBarFields> fields);
  void ShowFields(bool values_too);

  wxTextCtrl* Position() const { return position_; }
  wxTextCtrl* Change() const { return change_; }
  wxTextCtrl* Amount() const { return amount_; }
  wxCheckBox* Automatic() const { return automatic_; }
  wxStaticText* LineLabel() const { return line_; }
  wxRadioButton* EditRadio(int i) const { return edit_[static_cast<std::size_t>(i)]; }
  // The button of a grid command (cmd::kGridCheck-cmd::kGridSmooth).
  wxButton* CommandButton(int id) const;
  static const std::array<int, 6>& CommandIds();
  // Enter in the position field; leaving the change factor.
  void ApplyPosition();
  void TakeChangeFactor();

 private:
  std::unique_ptr<GridModeBarFields> fields_;
  wxCheckBox* automatic_ = nullptr;
  wxStaticText* line_ = nullptr;
  wxTextCtrl* position_ = nullptr;
  std::array<wxRadioButton*, 6> edit_{};
  std::array<wxRadioButton*, 3> kinds_{};
  wxTextCtrl* amount_ = nullptr;
  wxTextCtrl* change_ = nullptr;
  std::array<wxButton*, 6> commands_{};
  std::array<wxCheckBox*, 3> axes_{};
};

}  // namespace modeller::ui
