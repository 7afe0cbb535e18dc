// The viewer's bars: the status bar of the main frame and of every floating frame, whose pane
// layout the views switch; the main frame's "Tools" bar (picture buttons that show and hide the
// tool windows, pressed while theirs shows) and "Variables" bar (the lists that choose the variables
// of the current section, the 3D surfaces, the streamlines and the vector colouring).
#pragma once

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/statusbr.h>

#include <array>
#include <functional>

#include "document/plot_document.hpp"

namespace viewer::shell {

class CStatusBar_Main : public wxStatusBar {
 public:
  explicit CStatusBar_Main(wxWindow* parent);
  // 0: one stretched pane; 1: a pane of 220 pixels and a stretched one. A mode that is the
  // current one changes nothing.
  void SetPaneMode(int mode);
  int Mode() const { return mode_; }
  void SetPaneTextSafe(int pane, const std::string& text);
  void ClearPanes();

 private:
  int mode_ = -1;
};

// "Standard": the command buttons, each with its picture (button_pictures.hpp). Open, Save Image and Visualize Flow have drop-down menus,
// which the main frame opens.
class CToolBar_Main : public wxAuiToolBar {
 public:
  explicit CToolBar_Main(wxWindow* parent);
};

class CToolBar_Tools : public wxAuiToolBar {
 public:
  explicit CToolBar_Tools(wxWindow* parent);
};

// What the Variables bar works on: the document, whether a 3D view exists and which variable
// it shows; a choice changes the document through these.
struct VariablesBarContext {
  CPlot3DDoc* doc = nullptr;
  std::function<bool()> has_scene_view;
  std::function<const CSVarDescriptor*()> surface_variable;
  std::function<void(const CSVarDescriptor*)> set_surface_variable;
  std::function<void()> changed;  // the frames show the change
  std::function<void()> focus_active_view;  // Esc in a list: the keyboard goes back to the view
};

class CToolBar_Variables : public wxAuiToolBar {
 public:
  CToolBar_Variables(wxWindow* parent, VariablesBarContext context);
  // Refills the lists from the document, then selects as SyncSelection does.
  void FillLists();
  void SyncSelection();
  // Each list enabled by its rule.
  void UpdateEnabling();
  wxChoice* List(int id) const;

 private:
  void OnChoice(wxCommandEvent& event);
  // Esc gives the keyboard to the active view; Down opens a closed list.
  void OnListKey(wxKeyEvent& key);
  VariablesBarContext context_;
  std::array<wxChoice*, 5> lists_{};
};

}  // namespace viewer::shell
