// The convergence monitor of the open project (View menu, Main bar): opened where the user last
// left it, its Copy's notice, its title naming a study's case, and the open project's run events
// that reach it.
#pragma once

#include <wx/window.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/frame_layout.hpp"
#include "modeller/solver-run/monitor/monitor_events.hpp"

namespace modeller {
class CMonitorWnd;
}

namespace modeller::ui {

class ConvergenceMonitorWindow {
 public:
  // `placement`: where the window is kept between openings and sessions (none: not kept).
  ConvergenceMonitorWindow(CAppObj& app, wxWindow& owner, WindowPlacementRecord* placement)
      : app_(app), owner_(owner), placement_(placement) {}
  ConvergenceMonitorWindow(const ConvergenceMonitorWindow&) = delete;
  ConvergenceMonitorWindow& operator=(const ConvergenceMonitorWindow&) = delete;

  // Opened (when a project is open) or closed.
  void Show(bool show, bool activate);
  CMonitorWnd* Window() const { return window_; }
  MonitorEvents& Events() { return events_; }
  // The window's place, for its next opening and the next start.
  void KeepPlacement();

 private:
  CAppObj& app_;
  wxWindow& owner_;
  WindowPlacementRecord* placement_;
  MonitorEvents events_;  // the open project's run, to the window
  CMonitorWnd* window_ = nullptr;
};

}  // namespace modeller::ui
