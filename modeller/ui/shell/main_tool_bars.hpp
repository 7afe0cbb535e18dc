// The main window's tool bars: made from the program's bar contents and action registry, each
// with its pictures, drop-down menus and "Customize...", rebuilt after a button is shown or
// hidden, kept in the layout and asked for their rules at idle time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/frame.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/commands/tool_bar_buttons.hpp"
#include "platform/actions/action_table.hpp"
#include "platform/gui/bars.hpp"

namespace modeller::ui {

class CComboBoxPainting;

class MainToolBars {
 public:
  // `frame`: the bars' parent and the router their rules are asked of; `send` runs a command as
  // its menu item would.
  MainToolBars(CAppObj& app, wxFrame& frame, gui::BarManager& bars, const actions::ActionRegistry& registry,
                std::function<void(int)> send);
  MainToolBars(const MainToolBars&) = delete;
  MainToolBars& operator=(const MainToolBars&) = delete;

  // The six bars, docked where the program puts them.
  void Build();
  // The bars and their buttons as `record` keeps them (a damaged record: as installed, said
  // once, and the record emptied); and their state written back.
  void Restore(std::string& record);
  void Store(std::string& record) const;
  // Every button takes its command's rule.
  void Update();
  void Rebuild(const std::string& name);
  ToolBarButtons* Buttons(const std::string& name);
  wxBitmap ButtonPicture(int command) const;
  void OpenDropDown(int button, wxWindow& owner, const wxPoint& at);
  // The bar "Customize..." was asked for last.
  const std::string& CustomizedBar() const { return customized_; }
  CComboBoxPainting* PaintingCombo() const { return painting_combo_; }

 private:
  void Fill(wxAuiToolBar& bar, const std::vector<int>& shown);
  void MarkDropDowns(wxAuiToolBar& bar);

  CAppObj& app_;
  wxFrame& frame_;
  gui::BarManager& bars_;
  const actions::ActionRegistry& registry_;
  std::function<void(int)> send_;
  std::vector<std::pair<std::string, std::unique_ptr<ToolBarButtons>>> buttons_;
  std::string customized_;
  CComboBoxPainting* painting_combo_ = nullptr;  // in the Painting bar
};

}  // namespace modeller::ui
