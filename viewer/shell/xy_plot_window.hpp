// The XY frame of the current XY plot: made on first use where the user last left it, its
// table's edits, paste and copy (the widths kept in the profile), and the rows of the plot's
// dialogs (their settings are a single graph's).
#pragma once

#include <cstdint>
#include <functional>

#include <wx/frame.h>

#include "platform/actions/action_table.hpp"

namespace viewer {
class CXyPlotViewTable;
}

namespace viewer::shell {

class CAppObj;
class CXyPlotFrame;

class XyPlotWindow {
 public:
  // `keep_on_screen` moves a window made inside the screen (true: placed by default).
  XyPlotWindow(CAppObj& app, wxFrame& owner, const actions::ActionRegistry& registry,
               std::function<void(wxTopLevelWindow&, bool)> keep_on_screen)
      : app_(app), owner_(owner), registry_(registry), keep_on_screen_(std::move(keep_on_screen)) {}
  XyPlotWindow(const XyPlotWindow&) = delete;
  XyPlotWindow& operator=(const XyPlotWindow&) = delete;

  // Made when missing, shown and raised.
  void Open();
  // Null while not made.
  CXyPlotFrame* Frame() const { return frame_; }
  void AddRows(actions::ActionTable& table);
  // A hint that changes the plot shows it again.
  void OnHints(std::uint64_t hints);
  // Where it stands, into its layout record.
  void KeepPlacement();

 private:
  void ConnectTable(CXyPlotViewTable& table);

  CAppObj& app_;
  wxFrame& owner_;
  const actions::ActionRegistry& registry_;
  std::function<void(wxTopLevelWindow&, bool)> keep_on_screen_;
  CXyPlotFrame* frame_ = nullptr;
};

}  // namespace viewer::shell
