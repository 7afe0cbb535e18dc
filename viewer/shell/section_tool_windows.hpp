// The section's tool windows: the section, information and transient bars and the probe window,
// each made when first asked for (few sessions show them all) as it would stand after the hints
// so far, where the frame last placed them, and the section views' probe, rectangle and Move
// wired to them.
#pragma once

#include <cfloat>
#include <cstdint>
#include <functional>
#include <optional>

#include <wx/toplevel.h>

#include "platform/actions/action_table.hpp"
#include "shell/floating_frames.hpp"
#include "shell/units_at_start.hpp"

namespace viewer::shell {

class CAppObj;
class CTransientInfoBar;
class CSectionInfoBar;
class CInfoBar;
class CProbeWnd;

// What the windows need of the program's main frame.
struct SectionToolHost {
  wxWindow& owner;  // their parent; their commands are posted to it
  // Moves a window inside the screen (true: placed by default, off the main frame too).
  std::function<void(wxTopLevelWindow&, bool)> keep_on_screen;
  std::function<CFloatingFrame*(FrameKind)> find_frame;
  // Every frame's view shows the document as it now is.
  std::function<void()> show_document;
  const actions::ActionRegistry& registry;  // the section view's menu rows
};

class SectionToolWindows {
 public:
  SectionToolWindows(CAppObj& app, SectionToolHost host);
  SectionToolWindows(const SectionToolWindows&) = delete;
  SectionToolWindows& operator=(const SectionToolWindows&) = delete;

  CSectionInfoBar* SectionBar();
  CInfoBar* InfoBar();
  CTransientInfoBar* TransientBar();
  CProbeWnd* ProbeWindow();
  // Null while not made.
  CSectionInfoBar* MadeSectionBar() const { return section_bar_; }
  CInfoBar* MadeInfoBar() const { return info_bar_; }
  CTransientInfoBar* MadeTransientBar() const { return transient_bar_; }
  CProbeWnd* MadeProbeWindow() const { return probe_; }
  void ShowProbeWindow(bool show);
  // Shows or hides the information bar, the current section's area with it.
  void UpdateInfoBarForSection(bool show);
  // The section bar's height as made with the frame (a bar not made is made only if the program
  // has made none).
  int SectionBarHeight();
  // The frame a tool window has around its client area (the window manager's, as first seen).
  void SetToolWindowFrameHeight(int height) { tool_window_frame_height_ = height; }
  // Where the frame puts them: moved there when made, else made there.
  void PlaceProbeWindow(const wxPoint& at);
  void PlaceSectionBar(const wxPoint& at);
  void PlaceTransientBar(const wxPoint& at);
  void ConnectSectionView(CFloatingFrame& frame);
  // The View menu's rows of the windows: the transient bar (a result of two time steps or more),
  // the section bar (its button, and its key taking the focus too), the probe bar, the
  // information area.
  void AddRows(actions::ActionTable& table);
  // The bars' part of a document hint: a bar not made yet shows what it was made with until a
  // hint would change that, the transient bar takes its list and selection from those told.
  void OnBarHints(std::uint64_t hints);
  // The probe window's part: it follows the current node, new units and a changed section.
  void OnProbeHints(std::uint64_t hints);

 private:
  // The bars made without the hints told so far (those that make them tell them).
  void MakeSectionBar();
  void MakeTransientBar();
  void MakeInfoBar();

  CAppObj& app_;
  SectionToolHost host_;
  CUnitsAtStart units_at_start_;
  CProbeWnd* probe_ = nullptr;
  CTransientInfoBar* transient_bar_ = nullptr;
  CSectionInfoBar* section_bar_ = nullptr;
  CInfoBar* info_bar_ = nullptr;
  // Where the probe window is to stand once made (none: where the window system puts it), and
  // whether a hint has told it of the document's current node.
  std::optional<wxPoint> probe_place_;
  bool probe_node_told_ = false;
  // The section point the pointer last reported (DBL_MAX: none), shown again after a hint.
  double pointer_u_ = DBL_MAX, pointer_v_ = DBL_MAX;
  // What the bars not made yet were told: the hints the transient bar takes its list and
  // selection from, whether the information bar had any. Where the transient bar is to stand
  // once made (none: where its record puts it).
  std::uint64_t transient_hints_ = 0;
  bool info_hinted_ = false;
  std::optional<wxPoint> section_place_, transient_place_;
  // The visual bar stands under the section bar as high as that bar was made with the frame
  // until it first shows: its client area and the frame a tool window had then (the window
  // manager may tell another later).
  int tool_window_frame_height_ = 0;
  bool section_bar_shown_ = false;
};

}  // namespace viewer::shell
