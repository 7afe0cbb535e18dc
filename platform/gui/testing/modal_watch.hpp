#pragma once
// Test support: a modal dialog left open fails the test within seconds, named by its title,
// instead of hanging the program until CTest's limit. Every WxSession keeps one: a timer (timers
// fire inside a modal dialog's own loop) looks at the open dialogs, the toolkit's and the
// window system's own (message boxes, file choosers), and ends each one that stayed modal past
// the limit with a failure of the running test.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/gui/modal_windows.hpp"

namespace gui::testing {

class ModalWatch {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a dialog may stay modal; a test that needs longer may set it.
  static int& LimitMs() {
    static int limit = 10000;
    return limit;
  }

  ModalWatch() {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
    timer_.Start(kEveryMs);
  }
  ~ModalWatch() { timer_.Stop(); }
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;

 private:
  static constexpr int kEveryMs = 100;

  void Look() {
    const Clock::time_point now = Clock::now();
    std::map<const void*, Clock::time_point> still_open;
    wxDialog* overdue = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsModal())
        if (Overdue(d, now, still_open)) {
          if (failed_.insert(d).second) Fail(d->GetTitle().utf8_string());
          overdue = d;
        }
    // Only the innermost loop can end now (ending an outer one first would leave it running for
    // good): a dialog opened above an overdue one goes first, the next one out at a later look,
    // once the innermost loop has returned.
    if (overdue != nullptr) {
      wxDialog* innermost = modal_.Innermost();
      if (innermost == nullptr) innermost = overdue;  // shown before this watch began
      if (innermost->IsModal()) innermost->EndModal(wxID_CANCEL);
    }
    LookAtNativeDialogs(now, still_open);
    seen_ = std::move(still_open);
    std::erase_if(failed_, [&](const void* d) { return seen_.count(d) == 0; });
  }

  // Notes the dialog as open; true when it has been open past the limit.
  bool Overdue(const void* dialog, Clock::time_point now, std::map<const void*, Clock::time_point>& still_open) {
    const auto it = seen_.find(dialog);
    const Clock::time_point since = it != seen_.end() ? it->second : now;
    still_open[dialog] = since;
    return now - since > std::chrono::milliseconds(LimitMs());
  }

  static void Fail(const std::string& title) {
    ADD_FAILURE() << "a modal dialog was left open for more than " << LimitMs() << " ms: \"" << title << "\"";
  }

  // GTK's own modal dialogs, reached by name so that the tests of a toolkit without them build.
  void LookAtNativeDialogs(Clock::time_point now, std::map<const void*, Clock::time_point>& still_open) {
    struct GList {
      void* data;
      GList* next;
      GList* prev;
    };
    using ListTop = GList* (*)();
    using GetModal = int (*)(void*);
    using GetTitle = const char* (*)(void*);
    using DialogType = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using Respond = void (*)(void*, int);
    using FreeList = void (*)(GList*);
    static const auto list = reinterpret_cast<ListTop>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    static const auto modal = reinterpret_cast<GetModal>(dlsym(RTLD_DEFAULT, "gtk_window_get_modal"));
    static const auto title = reinterpret_cast<GetTitle>(dlsym(RTLD_DEFAULT, "gtk_window_get_title"));
    static const auto dialog_type = reinterpret_cast<DialogType>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_type"));
    static const auto is_a = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    static const auto free_list = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_list_free"));
    if (!list || !modal || !title || !dialog_type || !is_a || !respond || !free_list) return;
    // The toolkit's own modal dialogs were looked at above, by their windows (a message box is
    // the toolkit's window too, but runs the window system's own loop, not the toolkit's).
    std::map<const void*, bool> ours;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsModal()) ours[d->GetHandle()] = true;
    GList* windows = list();
    for (GList* at = windows; at != nullptr; at = at->next) {
      void* window = at->data;
      if (ours.count(window) != 0 || !modal(window) || !is_a(window, dialog_type())) continue;
      if (Overdue(window, now, still_open)) {
        const char* name = title(window);
        Fail(name != nullptr ? name : "");
        constexpr int kResponseDeleteEvent = -4;  // as the window's close button answers
        respond(window, kResponseDeleteEvent);
      }
    }
    free_list(windows);
  }

  ModalWindows modal_;
  wxTimer timer_;
  std::map<const void*, Clock::time_point> seen_;
  std::set<const void*> failed_;  // reported once each, while they stay open
};

}  // namespace gui::testing
