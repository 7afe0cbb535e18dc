// Test support for the viewer's shell: the result files the solver's result tests write (once
// per test program), the application started on the test display with a scripted prompt, and
// the second program that sends open requests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/process.h>
#include <wx/utils.h>
#include <wx/choice.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/app_obj.hpp"
#include "shell/main_frame.hpp"
#include "shell/tests/test_paths.hpp"

namespace viewer::shell::testing {

namespace fs = std::filesystem;
using gui::testing::ScriptedPrompt;
using gui::testing::WxSession;

inline std::vector<char> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void WriteBytes(const fs::path& p, const std::vector<char>& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs the request client with `args` and pumps events (the viewer answers on this thread)
// until it ends; its exit code, or -1 when it did not end in time.
inline int RunRequestClient(const std::vector<std::string>& args) {
  wxString command = REQUEST_CLIENT;
  for (const std::string& a : args) command += " '" + wxString::FromUTF8(a.c_str()) + "'";
  auto* process = new wxProcess;
  int code = -1;
  bool done = false;
  process->Bind(wxEVT_END_PROCESS, [&](wxProcessEvent& e) {
    code = e.GetExitCode();
    done = true;
  });
  if (wxExecute(command, wxEXEC_ASYNC, process) <= 0) return -2;
  WxSession::PumpUntil([&] { return done; }, 10000);
  if (done) delete process;  // a process with a handler of its own is ours to delete
  return code;
}

class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new common::testing::TempFolder;
    // The profile, the crash reports, the request sockets and the shared block of the running
    // viewers are in the fresh user folders the program's entry gives each test. Each suite gets
    // its own copy of the files, which its tests may change; the writer (a solver's run among its
    // files, a second or more under the sanitizers) runs once a process.
    static const common::testing::TempFolder written_once;
    static const bool writer_ran = [] {
      const std::string command =
          std::string("\"") + RESULTS_TEST_WRITER + "\" \"" + written_once.path() + "\" >/dev/null";
      return std::system(command.c_str()) == 0;
    }();
    std::error_code copied;
    if (writer_ran) fs::copy(written_once.path(), folder_->path(), fs::copy_options::recursive, copied);
    written_ = writer_ran && !copied;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { Start(); }
  // Starts the viewer (again, after Stop: a restart).
  void Start() {
    ASSERT_TRUE(written_);
    // A toolkit assertion is a failure of the test, never a dialog that waits for a click.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
      ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file << ":" << line;
    });
    app_ = new CAppObj;
    app_->block_library = VIEWER_BLOCK_LIBRARY;  // the test program has none beside it
    session_ = std::make_unique<WxSession>(app_);
    ASSERT_TRUE(session_->Started());
    auto prompt = std::make_unique<ScriptedPrompt>();
    prompt_ = prompt.get();
    app_->SetPrompt(std::move(prompt));
  }
  void TearDown() override { Stop(); }
  // Ends the viewer as its user would: the main frame closes, the program exits.
  void Stop() {
    if (!session_) return;
    if (app_ && app_->MainFrame()) app_->MainFrame()->Close(true);
    WxSession::Pump();
    session_.reset();
    app_ = nullptr;
  }
  static fs::path File(const std::string& name) { return *folder_ / name; }
  // This test's own profile folder.
  static fs::path ConfigFolder() { return std::getenv("XDG_CONFIG_HOME"); }
  CMainFrame& Main() { return *app_->MainFrame(); }
  std::string Title(FrameKind kind) {
    CFloatingFrame* f = Main().FindFrame(kind);
    return f ? gui::FromWx(f->GetTitle()) : std::string("(none)");
  }

  static common::testing::TempFolder* folder_;
  static bool written_;
  CAppObj* app_ = nullptr;  // owned by the session
  std::unique_ptr<WxSession> session_;
  ScriptedPrompt* prompt_ = nullptr;
};

// A menu command sent to a window, and a button's click, as the toolkit sends them.
inline void RunCommand(wxWindow& window, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(&window);
  window.ProcessWindowEvent(e);
}

inline void Press(wxWindow& window, int id) {
  wxCommandEvent e(wxEVT_BUTTON, id);
  e.SetEventObject(&window);
  window.ProcessWindowEvent(e);
}

// Chooses an entry of a list as a click would.
inline void Choose(wxChoice* list, int index) {
  list->SetSelection(index);
  wxCommandEvent e(wxEVT_CHOICE, list->GetId());
  e.SetEventObject(list);
  e.SetInt(index);
  list->ProcessWindowEvent(e);
}

inline common::testing::TempFolder* ShellTest::folder_ = nullptr;
inline bool ShellTest::written_ = false;

}  // namespace viewer::shell::testing
