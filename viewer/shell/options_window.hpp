// The main window's Options dialog: one made at the page first asked for, hidden and shown
// again at a page, and the rows that open it (Palette..., the views' Viewing Options...,
// Streamline Properties..., Animation Options..., Vector Properties).
#pragma once

#include <functional>

#include <wx/window.h>

#include "platform/actions/action_table.hpp"

namespace viewer::shell {

class CAppObj;
class COptionsDlg;

class OptionsWindow {
 public:
  OptionsWindow(CAppObj& app, wxWindow& owner) : app_(app), owner_(owner) {}
  OptionsWindow(const OptionsWindow&) = delete;
  OptionsWindow& operator=(const OptionsWindow&) = delete;

  // A visible dialog is hidden; a hidden one shows at the page (-1: the one it shows),
  // reloaded from the settings; the first is made at that page.
  void Toggle(int page, int sub_page);
  COptionsDlg* Dialog() const { return dialog_; }
  // `model_shown`, `section_shown`: a 3D frame, a section frame is there (their pages need one).
  void AddRows(actions::ActionTable& table, std::function<bool()> model_shown, std::function<bool()> section_shown);

 private:
  CAppObj& app_;
  wxWindow& owner_;
  COptionsDlg* dialog_ = nullptr;  // a child of the owner, which ends it
};

}  // namespace viewer::shell
