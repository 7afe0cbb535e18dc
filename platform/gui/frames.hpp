#pragma once
// Top-level frames of the interactive programs: the main frame routes commands and their
// enable/check rules (wxUpdateUIEvent) through the handlers the program names; floating frames
// are owned by the application's hidden owner frame, remember where they stand, and tell a
// listener when they are activated or destroyed; tool windows float on the main frame.
#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

namespace gui {

// Where a window stood: state -1 nothing stored, 0 normal, 1 maximised, 2 minimised; the
// rectangle is the normal one (screen coordinates).
struct Placement {
  int state = -1;
  wxRect normal{-1, -1, 0, 0};
};
// Shows the window as the placement says (a minimised window comes back normal); false when
// nothing is stored (the caller chooses the position).
bool ApplyPlacement(wxTopLevelWindow& window, const Placement& placement);

// Commands and update requests first go to the handlers RouteTargets() names (the active view,
// its frame, the document...), the first that handles one ends the road; then the frame's own.
class RoutingFrame : public wxFrame {
 public:
  using wxFrame::wxFrame;
  void SetRouteTargets(std::function<std::vector<wxEvtHandler*>()> targets) { targets_ = std::move(targets); }

 protected:
  bool TryBefore(wxEvent& event) override;

 private:
  std::function<std::vector<wxEvtHandler*>()> targets_;
  bool routing_ = false;
};

// The state a command's enable/check rule gives, asked through the handler chain as a menu or
// bar would (also for commands that no menu shows).
struct CommandState {
  bool handled = false;  // some rule answered
  bool enabled = true;
  bool checked = false;
};
CommandState QueryCommand(wxEvtHandler& handler, int id);

class FloatingFrame;
class FrameListener {
 public:
  virtual ~FrameListener() = default;
  virtual void OnFrameActivated(FloatingFrame& frame) = 0;
  virtual void OnFrameDestroyed(FloatingFrame& frame) = 0;
};

// A frame owned by the application's hidden owner frame. It records its placement as it moves
// (once Track() is given one), tells its listener of activation and destruction, and hands
// its command events on to the main frame when it does not handle them.
class FloatingFrame : public RoutingFrame {
 public:
  // topmost: stays above the other programs' windows (palette, objects manager).
  FloatingFrame(FrameListener* listener, wxFrame* main_frame, const wxString& title, bool topmost = false,
                long extra_style = 0);
  ~FloatingFrame() override;

  // From now on moves, sizes, maximising and minimising are recorded in `placement`.
  void Track(Placement* placement) { placement_ = placement; }
  // Shows the frame where the program placed it and, when a window manager runs, holds it there
  // while the manager maps it: a manager that puts a new window at a place of its own (some pass
  // over a program's position) has it moved back, at most three times, and its place is never
  // recorded as the user's. The program's own moves meanwhile are the new place to hold. The
  // hold ends a second after the first idle pass, or with EndPlacing().
  void ShowPlaced();
  void EndPlacing();
  bool Placing() const { return placing_; }
  // Closing this frame (its close box, Alt+F4) closes the main frame, and with it the program,
  // instead of the frame alone (the frames of the main views).
  void SetCloseEndsProgram(bool ends) { close_ends_program_ = ends; }
  Placement* Tracked() const { return placement_; }
  wxFrame* MainFrame() const { return main_frame_; }
  // Maximising is asked of the window manager, which answers late or, on a bare display,
  // never (and a window not yet shown reports the request at once, for good): the request
  // stands for the state until the window reports a change.
  void Maximize(bool maximize = true) override;
  bool ShownMaximized() const;

 protected:
  bool TryAfter(wxEvent& event) override;
  void DoSetSize(int x, int y, int width, int height, int flags) override;

 private:
  void Record();
  // Moves the frame back to the held place when something else moved it; true when it did.
  bool HoldPlace();
  FrameListener* listener_;
  wxFrame* main_frame_;
  Placement* placement_ = nullptr;
  bool close_ends_program_ = false;
  bool maximized_ = false;  // as last asked or reported
  bool reported_ = false;   // the window's own state when last looked at
  bool placing_ = false;
  bool correcting_ = false;
  int corrections_ = 0;
  wxRect held_;
  wxTimer placing_end_;
};

// Calls `open` with the paths of the files dropped on `window` (in the order given).
void AcceptFileDrops(wxWindow* window, std::function<void(const std::vector<std::string>& paths)> open);

// A tool window that floats on the main frame (stays above it, goes with it).
class ToolWindow : public wxFrame {
 public:
  ToolWindow(wxFrame* main_frame, const wxString& title, long extra_style = 0);
};

}  // namespace gui
