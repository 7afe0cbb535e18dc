#include "platform/gui/work_progress.hpp"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/gui/progress.hpp"

namespace gui {

namespace {

// Keeps the events that read program data away from every window but the progress window:
// painting, idle (the application's own idle tasks too) and update-UI rules.
class OtherWindowsWait : public wxEventFilter {
 public:
  explicit OtherWindowsWait(wxWindow* awake) : awake_(awake) { wxEvtHandler::AddFilter(this); }
  ~OtherWindowsWait() override {
    wxEvtHandler::RemoveFilter(this);
    // What they skipped painting, they paint now.
    for (wxWindow* top : wxTopLevelWindows)
      if (top != awake_ && top->IsShown()) top->Refresh();
  }
  OtherWindowsWait(const OtherWindowsWait&) = delete;
  OtherWindowsWait& operator=(const OtherWindowsWait&) = delete;

  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_PAINT && type != wxEVT_IDLE && type != wxEVT_UPDATE_UI) return Event_Skip;
    // Not wxDynamicCast: it casts down before it checks, and idle events come from the application.
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window != nullptr && (window == awake_ || awake_->IsDescendant(window))) return Event_Skip;
    return Event_Ignore;
  }

 private:
  wxWindow* awake_;
};

// The window's side, on the GUI thread: the last report waits here for the next pump.
struct Reports {
  std::mutex lock;
  std::condition_variable changed;
  std::string text;
  int percent = 0;
  bool fresh = false;
  bool done = false;
  std::atomic<bool> cancelled{false};
};

class ReportsProgress : public IWorkProgress {
 public:
  explicit ReportsProgress(Reports& reports) : reports_(reports) {}
  void SetProgress(const std::string& text, int percent) override {
    if (reports_.cancelled) return;
    {
      std::lock_guard hold(reports_.lock);
      reports_.text = text;
      reports_.percent = std::clamp(percent, 0, 100);
      reports_.fresh = true;
    }
    reports_.changed.notify_one();
  }
  bool TerminationRequested() const override { return reports_.cancelled; }

 private:
  Reports& reports_;
};

// Shows what was reported and pumps the window; false once the work has ended.
void ShowReports(ProgressWindow& window, Reports& reports) {
  std::string text;
  int percent = 0;
  bool fresh = false;
  {
    std::lock_guard hold(reports.lock);
    if (reports.fresh) {
      text = reports.text;
      percent = reports.percent;
      fresh = true;
      reports.fresh = false;
    }
  }
  if (fresh) {
    window.SetText(wxString::FromUTF8(text));
    window.SetLoadProgress(percent, 100);
  }
  if (!window.Pump()) reports.cancelled = true;
}

// Reports made on the GUI thread go to the window at once.
class HereProgress : public IWorkProgress {
 public:
  HereProgress(ProgressWindow& window, Reports& reports) : window_(window), reports_(reports) {}
  void SetProgress(const std::string& text, int percent) override {
    ReportsProgress(reports_).SetProgress(text, percent);
    ShowReports(window_, reports_);
  }
  bool TerminationRequested() const override {
    ShowReports(window_, reports_);
    return reports_.cancelled;
  }

 private:
  ProgressWindow& window_;
  Reports& reports_;
};

}  // namespace

bool RunWithProgress(wxWindow* parent, const wxString& title, WorkThread where,
                     const std::function<void(IWorkProgress&)>& work) {
  auto* window = new ProgressWindow(parent, title, wxEmptyString);
  window->CentreOnParent();
  window->Show();
  Reports reports;
  std::exception_ptr failure;
  {
    wxWindowDisabler others(window);
    OtherWindowsWait quiet(window);
    wxBusyCursor busy;
    if (where == WorkThread::Calling) {
      HereProgress progress(*window, reports);
      try {
        work(progress);
      } catch (...) {
        failure = std::current_exception();
      }
    } else {
      std::thread worker([&] {
        ReportsProgress progress(reports);
        try {
          work(progress);
        } catch (...) {
          failure = std::current_exception();
        }
        {
          std::lock_guard hold(reports.lock);
          reports.done = true;
        }
        reports.changed.notify_one();
      });
      for (;;) {
        ShowReports(*window, reports);
        std::unique_lock hold(reports.lock);
        if (reports.done) break;
        reports.changed.wait_for(hold, ProgressWindow::kPumpInterval,
                                 [&] { return reports.done || reports.fresh; });
        if (reports.done) break;
      }
      worker.join();
    }
  }
  window->Destroy();
  if (failure) std::rethrow_exception(failure);
  return !reports.cancelled;
}

}  // namespace gui
