#pragma once
// Tool bars of a frame as panes of its wxAuiManager (the modeller's docking panes go in the
// same manager): stacked at the top in the order added, shown and hidden by name.
#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>

#include <string>
#include <vector>

namespace gui {

class BarManager {
 public:
  explicit BarManager(wxFrame* frame);
  ~BarManager();
  BarManager(const BarManager&) = delete;
  BarManager& operator=(const BarManager&) = delete;

  // A tool bar (a child of the frame) on its own row at the top, below the ones before it.
  void AddBar(wxAuiToolBar* bar, const std::string& name, const std::string& caption);
  void ShowBar(const std::string& name, bool show);
  bool IsBarShown(const std::string& name) const;
  wxAuiToolBar* Bar(const std::string& name) const;
  // Width of the widest shown bar and the sum of the shown bars' heights, each at the bar's
  // own fitted size (not stretched to the frame); 0 when none is shown.
  wxSize ShownBarsSize() const;
  // Lays the panes out again after shows, hides and additions.
  void Update();
  wxAuiManager& Manager() { return manager_; }

 private:
  struct Entry {
    std::string name;
    wxAuiToolBar* bar;
  };
  wxAuiManager manager_;
  std::vector<Entry> bars_;
};

}  // namespace gui
