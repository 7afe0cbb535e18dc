// Test support for the converter's windows: unitra's own application object started on the
// test display with a scripted prompt, a fresh configuration folder and initialisation file per
// test, and the user's actions on the controls (typing, choosing, clicking, answering a dialog).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/gui/testing/scripted_prompt.hpp"
#include "testing/temp_folder.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/wx_text.hpp"
#include "window/main_dialog.hpp"
#include "window/unitra_app.hpp"
#include "window/window_ids.hpp"

namespace unitra::window::testing {

namespace fs = std::filesystem;
using gui::testing::ScriptedPrompt;
using gui::testing::WxSession;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

template <typename T>
T* Control(wxWindow* parent, int id) {
  return parent ? dynamic_cast<T*>(parent->FindWindow(id)) : nullptr;
}

// What the user does: each sends the notification the toolkit sends for it.
inline void Type(wxWindow* parent, int id, const std::string& text) {
  auto* edit = Control<wxTextCtrl>(parent, id);
  ASSERT_NE(edit, nullptr) << id;
  edit->SetValue(gui::ToWx(text));  // notifies as typing does
}
inline std::string Text(wxWindow* parent, int id) {
  auto* edit = Control<wxTextCtrl>(parent, id);
  return edit ? gui::FromWx(edit->GetValue()) : "(no field)";
}
// A choice in a drop-down or list: the item of that text selected, its notification sent.
inline void ChooseItem(wxWindow* parent, int id, const std::string& text) {
  wxWindow* window = parent ? parent->FindWindow(id) : nullptr;
  auto* list = dynamic_cast<wxItemContainer*>(window);
  ASSERT_NE(list, nullptr) << id;
  const int item = list->FindString(gui::ToWx(text), true);
  ASSERT_NE(item, wxNOT_FOUND) << text;
  list->SetSelection(item);
  const wxEventType type = dynamic_cast<wxChoice*>(window)    ? wxEVT_CHOICE
                           : dynamic_cast<wxListBox*>(window) ? wxEVT_LISTBOX
                                                              : wxEVT_COMBOBOX;
  wxCommandEvent event(type, id);
  event.SetEventObject(window);
  event.SetInt(item);
  event.SetString(list->GetString(item));
  window->GetEventHandler()->ProcessEvent(event);
}
inline std::string Chosen(wxWindow* parent, int id) {
  auto* list = dynamic_cast<wxItemContainer*>(parent ? parent->FindWindow(id) : nullptr);
  return list && list->GetSelection() != wxNOT_FOUND ? gui::FromWx(list->GetStringSelection()) : "(none)";
}
inline unsigned ItemCount(wxWindow* parent, int id) {
  auto* list = dynamic_cast<wxItemContainer*>(parent ? parent->FindWindow(id) : nullptr);
  return list ? list->GetCount() : 0u;
}
inline void Click(wxWindow* parent, int id) {
  wxWindow* button = parent ? parent->FindWindow(id) : nullptr;
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}
inline bool Enabled(wxWindow* parent, int id) {
  wxWindow* w = parent ? parent->FindWindow(id) : nullptr;
  return w && w->IsEnabled();
}

// Runs `body` inside the modal dialog that `open` shows (the dialog's own loop runs it); a body
// that leaves the dialog open has it cancelled, so that no test waits for a click.
inline void InModal(const std::function<void()>& open, const std::function<void(wxDialog&)>& body) {
  bool ran = false;
  wxTheApp->CallAfter([&] {
    ran = true;
    wxDialog* modal = nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) modal = d;
    }
    if (!modal) {
      ADD_FAILURE() << "no modal dialog is open";
      return;
    }
    body(*modal);
    if (modal->IsModal()) modal->EndModal(wxID_CANCEL);
  });
  open();
  EXPECT_TRUE(ran);
}

class UnitraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    folder_ = temp_->path();
    fs::create_directories(folder_ / "config");
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    Start();
  }
  void TearDown() override {
    Stop();
    temp_.reset();
  }
  // Starts unitra (again, after Stop: a restart).
  void Start() {
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
      ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file << ":" << line;
    });
    app_ = new UnitraApp;
    app_->SetIniPath(folder_ / "unitra.ini");
    app_->SetHelpPath(folder_ / "kelvia.htb");
    session_ = std::make_unique<WxSession>(app_);
    ASSERT_TRUE(session_->Started());
    auto prompt = std::make_unique<ScriptedPrompt>();
    prompt_ = prompt.get();
    app_->SetPrompt(std::move(prompt));
    WxSession::Pump();
  }
  // Ends unitra as its user does: the window closes (no question left unanswered: the table is
  // taken as saved), the program exits and writes its settings.
  void Stop() {
    if (!session_) return;
    if (MainDialog* main = app_->Main()) {
      app_->Units().modified = false;
      main->Close();
      WxSession::Pump();
    }
    session_.reset();
    app_ = nullptr;
  }
  MainDialog* Main() { return app_ ? app_->Main() : nullptr; }
  fs::path File(const std::string& name) const { return folder_ / name; }
  fs::path ProfileFile() const { return folder_ / "config" / "Vornholt" / "Unitra.conf"; }

  std::optional<unitra::testing::TempFolder> temp_;
  fs::path folder_;
  UnitraApp* app_ = nullptr;  // owned by the session
  std::unique_ptr<WxSession> session_;
  ScriptedPrompt* prompt_ = nullptr;
};

}  // namespace unitra::window::testing
