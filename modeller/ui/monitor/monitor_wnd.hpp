// The convergence monitor: a top-level frame owned by the main window ("Convergence Monitor -
// <project>") holding one view at a time, chosen from the run's state and the tool bar's view
// choice. The run's monitor events may come from the watcher thread: they are queued and
// served on the GUI thread, all that arrived in one idle pass as one refresh. Refreshes are
// spaced by at least 100 ms and four times the last paint's length, so that a long history
// painted at every record of a fast run leaves the program's windows most of their time; the
// last one is never dropped, only delayed.
#pragma once

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "modeller/solver-run/monitor/monitor_events.hpp"
#include "modeller/ui/monitor/monitor_cursors.hpp"
#include "modeller/ui/monitor/monitor_view.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

class CMonitorWnd : public wxFrame, public IMonitorView {
 public:
  // Listens to `events` while it lives; `doc` must outlive it (the main window destroys the
  // monitor before its project goes).
  CMonitorWnd(wxWindow* owner, CKelviaDoc& doc, MonitorEvents& events, const MonitorLook& look);
  ~CMonitorWnd() override;
  // A frame is deleted only at the next idle time, after its owner let the document go: from
  // here on its timer, events and paints leave the document alone.
  bool Destroy() override;

  void OnMonitorEvent(const MonitorEvent& event) override;

  void UpdateTitle();
  // Shows the view of `kind`; false when it is already shown.
  bool ShowView(MonitorViewKind kind, int variable);
  // The refresh of one idle pass: the view the data calls for, redrawn.
  void RefreshView();
  CMonitorView* View() const { return view_; }
  wxToolBar* Tools() const { return tools_; }
  wxChoice* ViewChoice() const { return choice_; }
  int RefreshCount() const { return refreshes_; }

  // The user has been told of a copy (the confirmation); by default the project's prompt.
  std::function<void()> copied;
  // Called as the frame goes (closed by its user or destroyed by its owner): the owner forgets
  // its pointer and unchecks its menu row.
  std::function<void()> closed;
  // The case a running study solves (empty: none): the title names it in place of the project.
  std::function<std::string()> studyCase;
  // Whether the last Copy put text on the clipboard, and which.
  const std::string& LastCopy() const { return lastCopy_; }

 private:
  void OnIdle(wxIdleEvent& e);
  // A refresh now, or when the spacing allows.
  void RefreshWhenDue();
  void OnChoice(wxCommandEvent& e);
  void OnTool(wxCommandEvent& e);
  // The bar's buttons, one row each: text, picture, tip, radio or not, and what it does.
  struct ToolRow {
    int id;
    const char* label;
    MonitorToolImage picture;
    const char* tip;
    bool radio;
    void (*run)(CMonitorWnd& window);
  };
  static const std::vector<ToolRow>& ToolRows();
  void CopyView();
  void SyncTools();
  int ChosenVariable() const;

  CKelviaDoc& doc_;
  MonitorEvents& events_;
  MonitorLook look_;
  wxToolBar* tools_ = nullptr;
  wxChoice* choice_ = nullptr;
  CMonitorView* view_ = nullptr;
  std::mutex queueMutex_;
  std::vector<MonitorEvent> queue_;
  bool refreshing_ = false;
  bool going_ = false;
  int refreshes_ = 0;
  wxTimer refreshTimer_;
  std::chrono::steady_clock::time_point lastRefresh_{};
  std::string lastCopy_;
};

// Opens the monitor over `owner` for the project and its run's events, shown; the frame is
// the owner's child and goes with it. The main window keeps the pointer and destroys the
// frame when it hides the monitor or the project changes.
// activate false: shown without taking the keyboard from the window that has it (a run's start).
CMonitorWnd* ShowConvergenceMonitor(wxWindow* owner, CKelviaDoc& doc, MonitorEvents& events, const MonitorLook& look,
                                    bool activate = true);

}  // namespace modeller
