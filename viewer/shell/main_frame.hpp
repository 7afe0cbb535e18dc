// The viewer's main window: a narrow frame of menu and bars only. The result shows in the
// floating frames it creates, lists, retitles, minimises and restores together.
//
// The class's files, one concept each:
//   main_frame.cpp           construction, the document shown and forgotten, titles, close
//   main_frame_rows.cpp      the frame's own command rows and the program's registry
//   options_window.cpp       the Options dialog and the rows opening it (OptionsWindow)
//   picture_file_rows.cpp    the rows of images, movies and configuration files (AddPictureFileRows)
//   main_frame_bars.cpp      the frame's size from its bars, their rules
//   frame_menus.cpp          the menu bar, drop-down and Window menus (FrameMenus)
//   program_keys.cpp         the program's keys in every one of its windows (ProgramKeys)
//   main_frame_hints.cpp     the document's hints to the bars, tool windows and views
//   main_frame_frames.cpp    the floating frames: made, placed, activated, shown, closed
//   view_history.cpp         a frame's view joined to the document's undo history (JoinViewToHistory)
//   main_frame_measure.cpp   the tool windows not made yet on a change of units
//   measure_tools.cpp        the measure window and the extremum box (MeasureTools)
//   section_tool_windows.cpp the section, information and transient bars, the probe window (SectionToolWindows)
//   xy_plot_window.cpp       the XY frame and the rows of the plot's dialogs (XyPlotWindow)
//   node_properties.cpp      a node's Properties (EditNodeProperties)
//   objects_manager_window.cpp the objects manager's frame and its place (ObjectsManagerWindow)
//   component_tables.cpp     the board and data-centre tables (ComponentTables)
#pragma once

#include <cfloat>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/units/unit_listeners.hpp"
#include "platform/gui/bars.hpp"
#include "platform/gui/frame_list.hpp"
#include "platform/gui/frames.hpp"
#include "commands/document_actions.hpp"
#include "platform/actions/action_table.hpp"
#include "shell/component_tables.hpp"
#include "shell/floating_frames.hpp"
#include "shell/frame_menus.hpp"
#include "shell/layout_records.hpp"
#include "shell/measure_tools.hpp"
#include "shell/node_properties.hpp"
#include "shell/objects_manager_window.hpp"
#include "shell/options_window.hpp"
#include "shell/program_keys.hpp"
#include "shell/section_tool_windows.hpp"
#include "shell/xy_plot_window.hpp"
#include "shell/tool_bars.hpp"
#include "views/measure/distance_measure.hpp"

namespace viewer {
class CObjManNode;
class CObjManGroupComp;
class CDistanceMeasureDlg;
class CExtremumInfoDlg;
class CXyPlotViewTable;
}  // namespace viewer

namespace viewer::dialogs {
class CPcbComponentsDlg;
class CDCComponentsDlg;
class CReportFileDlg;
class CFindObjectDlg;
class CStreamlinePatternDlg;
class CTexLibsDlg;
class CAddTableDlg;
class CVariableRangeDlg;
class CSelectVariableDialog;
}  // namespace viewer::dialogs

namespace viewer::objects_manager {
class CObjectsManagerFrame;
}

namespace viewer::shell {

class CAviFileDlg;

class CAppObj;

// The viewer's registry: its command numbers taken down by their offset, the toolkit's own
// commands (open, exit, undo, redo, help, about) mapped one by one.
actions::ActionRegistry ViewerActionRegistry();

class CMainFrame : public gui::RoutingFrame, public gui::FrameListener {
 public:
  explicit CMainFrame(CAppObj& app);
  ~CMainFrame() override;

  // The 3D, section and palette frames, each made when it is missing; false when one could
  // not be made.
  bool CreateResultFrames();
  CFloatingFrame* FindFrame(FrameKind kind) const;
  // Every frame's view and the bars show the document as it now is; or let go of it (before
  // it changes).
  void ShowDocument();
  void ForgetDocument();
  // The Tools bar's buttons take their commands' enable and check rules (a button no rule
  // answers is disabled), the Variables bar's lists theirs; run when the program is idle.
  void UpdateBars();
  CToolBar_Tools* ToolsBar() const { return tools_; }
  CToolBar_Main* StandardBar() const { return standard_; }
  CToolBar_Variables* VariablesBar() const { return variables_; }
  // Every floating frame but the palette takes the document's title; so does the main frame.
  void UpdateFrameTitles(const std::string& doc_title);
  void CloseFloatingFrames();
  const gui::FrameList<CFloatingFrame>& Frames() const { return frames_; }
  // The section, transient and information bars: each made hidden when first asked for, or at
  // the first hint that changes what it would show (few sessions show them all).
  class CTransientInfoBar* TransientBar() { return section_tools_.TransientBar(); }
  class CSectionInfoBar* SectionBar() { return section_tools_.SectionBar(); }
  class CInfoBar* InfoBar() { return section_tools_.InfoBar(); }
  // Shows or hides the information bar, the current section's area with it.
  void UpdateInfoBarForSection(bool show) { section_tools_.UpdateInfoBarForSection(show); }
  // Alt with a letter typed in another window: the main menu carrying that letter, as a pop-up.
  void OpenMenuForLetter(int letter) { menus_.OpenForLetter(letter); }
  class CVisualBar* VisualBar() const { return visual_bar_; }

  // Ctrl+Tab (backward: Ctrl+Shift+Tab): the next window of the creation list, the main frame
  // before the first and after the last; it is restored when minimised and activated.
  void CycleFrames(bool backward);
  // Raises every frame (restoring the minimised ones when `restore`), or hides them all.
  void ShowAllFrames(bool show, bool restore);
  void MinimizeAll();
  // "Re&set All": the main frame at the screen's top-left corner, every frame at its default
  // size and place (the palette frame made when missing).
  void ResetAll();
  // "Make Screenshot": the active view's picture on the clipboard; false when there is none.
  bool CopyActiveViewToClipboard();
  // The window list of the Window menu: the main frame, then each frame in creation order.
  void RebuildWindowMenu() { menus_.RebuildWindowMenu(); }
  // The width of the bars (or of the menu when no bar shows), plus a margin; and their height.
  wxSize SizeFromBars() const;
  void Resize();
  void OpenDropped(const std::vector<std::string>& paths);
  // The drop-down menu of a Standard bar button (Open, Save Image, Visualize Flow) under the
  // button, the streamline command used last checked; the choice comes to this frame as a
  // command. False for any other button.
  bool DropDownMenu(int button) { return menus_.DropDown(button, *standard_); }
  gui::BarManager& Bars() { return *bars_; }
  // "Options": a visible dialog is hidden; a hidden one shows at the page (-1: the one it
  // shows), reloaded from the settings; the first is made at that page.
  void ToggleOptionsDialog(int page, int sub_page) { options_.Toggle(page, sub_page); }
  class COptionsDlg* OptionsDialog() const { return options_.Dialog(); }

  // The "Measure" window: made hidden when first asked for (few sessions show it); the 3D view
  // picks vertices for it only while it shows. "&Measure" toggles it and tells the document
  // (hints::kMeasure).
  bool IsMeasureWindowVisible() const { return measure_.IsWindowVisible(); }
  CDistanceMeasureDlg* MeasureWindow() { return measure_.Window(); }
  // The extremum box of the 3D view's markers, made when first asked for.
  CExtremumInfoDlg* ExtremumBox() { return measure_.ExtremumBox(); }
  CDistanceMeasure& Measure() { return measure_.Measure(); }
  void ToggleMeasureWindow() { measure_.ToggleWindow(); }

  // The "Probe Bar": made hidden when first asked for; "Pro&be Bar" toggles it, the section
  // view's "&Move" shows it.
  void ShowProbeWindow(bool show) { section_tools_.ShowProbeWindow(show); }
  class CProbeWnd* ProbeWindow() { return section_tools_.ProbeWindow(); }

  // The XY frame of the current XY plot: made on first use, shown and raised.
  void OpenXyPlotWindow() { xy_plot_.Open(); }
  class CXyPlotFrame* XyPlotFrame() const { return xy_plot_.Frame(); }

  // "&Properties" of an objects-manager node (the objects manager calls it for its target; the
  // command acts on the current node): a mark-up's dialog, then hints::kLabels; a section shows
  // the section bar; a streamline, or a group holding one, the streamline page.
  // False when the node has no properties here.
  static bool HasProperties(const CObjManNode* node) { return shell::HasProperties(node); }
  bool EditNodeProperties(CObjManNode& node) { return shell::EditNodeProperties(node_properties_, node); }

  // The component tables: a new "Printed Circuit Board" window for the board (none: the first)
  // at every call; one data-centre table at a time (33182, 33183, 33188). A new document
  // destroys them all; each one's Close, Esc or close box destroys that one alone.
  void OpenBoardTable(CObjManGroupComp* board) { tables_.OpenBoardTable(board); }
  bool OpenDataCentreTable(int command) { return tables_.OpenDataCentreTable(command); }
  void DestroyComponentTables() { tables_.DestroyAll(); }
  // Told when the project report dialog is made, before it shows (tests drive it from here).
  std::function<void(dialogs::CReportFileDlg&)> on_report_dialog;
  // Sees the movies' "AVI File Settings" before it shows (tests).
  std::function<void(CAviFileDlg&)> on_avi_dialog;
  std::function<void(dialogs::CFindObjectDlg&)> on_find_dialog;
  std::function<void(dialogs::CStreamlinePatternDlg&)> on_pattern_dialog;
  std::function<void(dialogs::CTexLibsDlg&)> on_texture_dialog;
  std::function<void(dialogs::CAddTableDlg&)> on_table_dialog;
  std::function<void(dialogs::CVariableRangeDlg&)> on_range_dialog;
  std::function<void(dialogs::CSelectVariableDialog&)> on_section_variables_dialog;
  const std::vector<dialogs::CPcbComponentsDlg*>& BoardTables() const { return tables_.BoardTables(); }
  dialogs::CDCComponentsDlg* DataCentreTable() const { return tables_.DataCentreTable(); }

  // "Objects Manager": closes the frame when it is open, else opens it on the document.
  void ToggleObjectsManager() { objects_manager_.Toggle(); }
  objects_manager::CObjectsManagerFrame* ObjectsManager() const { return objects_manager_.Frame(); }

  // The frame of the application's active view when it is a scene view (3D, section).
  CFloatingFrame* ActiveSceneFrame() const { return active_scene_; }
  // Every action the program declares (the main frame's and the document's tables).
  const actions::ActionRegistry& Actions() const { return registry_; }

  void OnFrameActivated(gui::FloatingFrame& frame) override;
  void OnFrameDestroyed(gui::FloatingFrame& frame) override;

 private:
  bool AddFloatingFrame(CFloatingFrame* frame);
  CWndPlacement* PlacementFor(FrameKind kind);
  // Copies where the frames stand into the layout records (the profile keeps them).
  void StorePlacements();
  void PlaceByDefault(CFloatingFrame& frame, int index);
  void ArrangeToolWindows(const wxRect& palette);
  // Moves a window of the program inside the screen's work area; one placed by default (not
  // where the user left it) also off the main frame's menu and bar.
  void KeepOnScreen(wxTopLevelWindow& window, bool default_place);
  // The bars and the probe window that stand beside the palette, placed by default.
  void KeepToolWindowsOnScreen();
  void ActivateWindow(wxTopLevelWindow* window);
  // The help topic of one of the program's windows (shell/help_topics.cpp): F1 pressed there.
  int HelpContextOf(const wxWindow* top) const;
  void BuildFrameActions();
  // The document's hints (the Options dialog's pages change the views' look by them too).
  void OnDocumentHints(std::uint64_t hints);
  void BuildMenus();
  void OnClose(wxCloseEvent& event);

  CAppObj& app_;
  std::unique_ptr<gui::BarManager> bars_;
  // The program's action tables: the main frame's own and the document's (answered by
  // doc_handler_ while a result is loaded).
  actions::ActionRegistry registry_ = ViewerActionRegistry();
  actions::ActionTable frame_actions_{"main frame"};
  actions::ActionTable doc_actions_{"document"};
  std::unique_ptr<class CShellCommandHost> host_;
  std::unique_ptr<CDocumentCommands> doc_commands_;
  wxEvtHandler doc_handler_;
  CToolBar_Tools* tools_ = nullptr;
  CToolBar_Main* standard_ = nullptr;
  CToolBar_Variables* variables_ = nullptr;
  MeasureTools measure_{app_, *this, [this](wxTopLevelWindow& window, bool default_place) { KeepOnScreen(window, default_place); },
                        frames_};
  // While a tool window is not made, what it would do on a change of units: the measure window
  // takes its typed base point and tells the views, the extremum box and the bars tell of new
  // units.
  class UnmadeToolWindowsUnits : public common::IUnitLabelListener {
   public:
    explicit UnmadeToolWindowsUnits(CMainFrame& frame);
    ~UnmadeToolWindowsUnits() override;
    void OnUnitsChanging() override;
    void OnUnitsChanged() override;

   private:
    CMainFrame& frame_;
  };
  UnmadeToolWindowsUnits unmade_units_{*this};
  XyPlotWindow xy_plot_{app_, *this, registry_, [this](wxTopLevelWindow& window, bool default_place) { KeepOnScreen(window, default_place); }};
  FrameMenus menus_{app_, *this, registry_, frames_};
  SectionToolWindows section_tools_{app_, SectionToolHost{*this,
                                                         [this](wxTopLevelWindow& window, bool default_place) {
                                                           KeepOnScreen(window, default_place);
                                                         },
                                                         [this](FrameKind kind) { return FindFrame(kind); },
                                                         [this] { ShowDocument(); }, registry_}};
  class CVisualBar* visual_bar_ = nullptr;
  OptionsWindow options_{app_, *this};
  CFloatingFrame* active_scene_ = nullptr;
  ObjectsManagerWindow objects_manager_{app_, *this, registry_,
                                       [this](wxTopLevelWindow& window, bool default_place) { KeepOnScreen(window, default_place); },
                                       [this] { ShowDocument(); }};
  ComponentTables tables_{app_, *this, [this](wxTopLevelWindow& window, bool default_place) { KeepOnScreen(window, default_place); }};
  const NodePropertiesHost node_properties_{*this, app_, tables_, [this] { return FindFrame(FrameKind::model); },
                                            [this] { ShowDocument(); }, on_table_dialog};
  // Each frame's layout record and the placement it records its moves in.
  std::map<CFloatingFrame*, std::pair<CWndPlacement*, std::unique_ptr<gui::Placement>>> placements_;
  gui::FrameList<CFloatingFrame> frames_;
  const ProgramKeys keys_;
};

}  // namespace viewer::shell
