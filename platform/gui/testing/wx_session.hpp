#pragma once
// Test support: an application object started on the test's display for the life of one
// object (a plain one unless the test gives its own). The toolkit itself starts with the first
// session of the process and ends at its exit: a window test program runs many sessions, one or
// more per test, and wxWidgets cannot start twice in one process (its GTK renderer keeps the
// widgets of the first start and draws with them after a restart).
#include <dlfcn.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/gui/testing/modal_watch.hpp"

namespace gui::testing {

class WxSession {
 public:
  explicit WxSession(wxApp* app = nullptr) {
    if (app == nullptr) app = new wxApp;
    wxApp::SetInstance(app);
    static char name[] = "gui-test";
    static char* argv[] = {name, nullptr};
    static wxChar wide_name[] = wxT("gui-test");
    static wxChar* wide_argv[] = {wide_name, nullptr};
    argc_ = 1;
    if (!ToolkitStarted()) {
      started_ = OpenDisplay() && wxEntryStart(argc_, argv);
      if (started_) {
        ToolkitStarted() = true;
        std::atexit([] { wxEntryCleanup(); });
      }
    } else {
      // What the toolkit's start does for an application object, without starting its modules
      // again.
      started_ = app->Initialize(argc_, wide_argv);
      if (started_) {
        app->argc = argc_;
        app->argv.Init(argc_, wide_argv);
      }
    }
    if (started_) started_ = wxTheApp->CallOnInit();
    if (started_) loop_ = new wxEventLoop, wxEventLoopBase::SetActive(loop_);
    // A dialog that the test leaves open fails it in seconds.
    if (started_) modal_watch_ = std::make_unique<ModalWatch>();
  }
  ~WxSession() {
    modal_watch_.reset();
    if (started_) {
      wxTheApp->OnExit();
    }
    wxEventLoopBase::SetActive(nullptr);
    delete loop_;
    // As the toolkit's end does for the application object: its windows and its pending
    // objects go, then the object itself; the log target is made anew for the next one.
    if (wxApp* app = static_cast<wxApp*>(wxApp::GetInstance())) {
      app->CleanUp();
      wxApp::SetInstance(nullptr);
      delete app;
    }
    // The toolkit's child-process signal handler reads the application object just deleted: a
    // child of a later test of the same process ending would call into freed memory.
    std::signal(SIGCHLD, SIG_DFL);
    delete wxLog::SetActiveTarget(nullptr);
  }
  WxSession(const WxSession&) = delete;
  WxSession& operator=(const WxSession&) = delete;

  bool Started() const { return started_; }

  // Asks `window` to close as its title bar's close button does: the request arrives as the
  // window system's own event, not from inside the toolkit's idle handling. A window closed from
  // idle time is deleted in that same pass, under a nested loop that still uses it (the help
  // viewer's loop over a modal dialog). False when the toolkit is not GTK.
  static bool CloseAsItsUserDoes(wxWindow* window) {
    using WindowClose = void (*)(void*);
    auto close = reinterpret_cast<WindowClose>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
    if (close == nullptr || window == nullptr || window->GetHandle() == nullptr) return false;
    close(window->GetHandle());
    return true;
  }
  // Handles pending events (and the idle ones) until `done` holds or the time runs out.
  static bool PumpUntil(const std::function<bool()>& done, int max_ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pump();
      wxMilliSleep(2);
    }
    return true;
  }
  // Handles what is pending now, idle events and deleted windows included.
  static void Pump() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; i < 50 && loop->Pending(); ++i) loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    // Idle processing also deletes the windows whose Destroy() was called.
    loop->ProcessIdle();
  }

 private:
  // With many test programs starting at once, the virtual X server now and then refuses one
  // connection with no reason given; a failed toolkit start would also delete the test's
  // application object. So the display is opened first, a few tries apart (GTK keeps it, and
  // the toolkit's own start then finds it open).
  static bool OpenDisplay() {
    using InitCheck = int (*)(int*, char***);
    using DisableSetlocale = void (*)();
    auto init_check = reinterpret_cast<InitCheck>(dlsym(RTLD_DEFAULT, "gtk_init_check"));
    if (init_check == nullptr) return true;  // not GTK: the toolkit's start decides
    // As the toolkit's own start does: the locale stays the program's. Only before GTK's first
    // start in this process: a program may run many sessions, one per test.
    static bool first = true;
    if (auto disable = reinterpret_cast<DisableSetlocale>(dlsym(RTLD_DEFAULT, "gtk_disable_setlocale")); disable && first)
      disable();
    first = false;
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (init_check(nullptr, nullptr) != 0) return true;
      wxMilliSleep(50);
    }
    return false;
  }

  static bool& ToolkitStarted() {
    static bool started = false;
    return started;
  }

  int argc_ = 0;
  bool started_ = false;
  wxEventLoop* loop_ = nullptr;
  std::unique_ptr<ModalWatch> modal_watch_;
};

}  // namespace gui::testing
