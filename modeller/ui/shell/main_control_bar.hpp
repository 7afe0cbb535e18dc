// The main window's control bar: the mode's label, the package mode bar, and the grid mode bar
// made when grid mode first comes (few sessions enter it); which of them shows follows the
// document's edit mode.
#pragma once

#include <functional>
#include <memory>

#include <wx/frame.h>
#include <wx/stattext.h>

#include "modeller/commands/grid_mode_bar.hpp"
#include "platform/actions/action_table.hpp"
#include "platform/gui/bars.hpp"

namespace modeller::ui {

class CGridModeBar;
class CPckgModeBar;

// What the bar needs of the main window.
struct ControlBarHost {
  wxFrame& frame;  // the bar's parent; the command rules are asked of it
  gui::BarManager& bars;
  const actions::ActionRegistry& registry;
  std::function<void(int)> send;          // runs a command as its menu item would
  std::function<void()> focus_views;      // Enter or Esc in a field: back to the views
  // The grid mode bar's fields over the open document's grid editor.
  std::function<std::unique_ptr<GridModeBarFields>()> grid_fields;
};

class MainControlBar {
 public:
  explicit MainControlBar(ControlBarHost host) : host_(std::move(host)) {}
  MainControlBar(const MainControlBar&) = delete;
  MainControlBar& operator=(const MainControlBar&) = delete;

  // Docked on the right, hidden until shown.
  void Build();
  wxWindow* Panel() const { return panel_; }
  // Made when first asked for (none before Build).
  CGridModeBar* GridModeBar();
  CGridModeBar* MadeGridModeBar() const { return grid_bar_; }
  CPckgModeBar* PackageModeBar() const { return package_bar_; }
  void Show(bool show);
  // After the edit mode (-1: no document) and whether the Mate tool is on.
  void Update(int mode, bool mate_tool);
  // The grid mode bar shows the open document's fields (made with them when it comes), or none.
  void SetGridFields(bool on);

 private:
  ControlBarHost host_;
  wxWindow* panel_ = nullptr;
  wxStaticText* mode_label_ = nullptr;  // the package mode bar's place until it comes
  CGridModeBar* grid_bar_ = nullptr;
  CPckgModeBar* package_bar_ = nullptr;
  // Whether the grid mode bar is to show the open document's fields once it is made.
  bool grid_fields_ = false;
};

}  // namespace modeller::ui
