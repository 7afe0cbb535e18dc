#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/gui/private_files.hpp"
#include "platform/gui/progress.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/work_progress.hpp"

namespace {

using gui::testing::WxSession;

TEST(LoadProgress, PercentIsTakenIn64BitsAndZeroWithoutATotal) {
  struct Case {
    std::int64_t position, total;
    int percent;
  } cases[] = {
      {3, 7, 42},
      {0, 7, 0},
      {7, 7, 100},
      {5, 0, 0},                                 // no total: no division by zero
      {5, -1, 0},
      {22'000'000, 30'000'000, 73},              // position * 100 past 2^31
      {3'000'000'000, 4'000'000'000, 75},        // a file past 4 GB
      {INT64_MAX - 1, INT64_MAX, 99},
      {-5, 10, 0},
      {11, 10, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gui::ProgressPercent(c.position, c.total), c.percent) << c.position << " / " << c.total;
  }
}

TEST(LoadProgress, TheWindowShowsTheBarAndReportsCancelOnce) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* window = new gui::ProgressWindow(nullptr, "Vistrane", "Loading Plot File ...");
  window->Show();
  window->SetLoadProgress(22'000'000, 30'000'000);
  EXPECT_EQ(window->Percent(), 73);
  window->SetLoadProgress(1, 0);
  EXPECT_EQ(window->Percent(), 0);
  EXPECT_TRUE(window->Pump());
  // Pressing Cancel takes effect at the next pump, once.
  auto* cancel = dynamic_cast<wxButton*>(window->FindWindow(wxID_CANCEL));
  ASSERT_NE(cancel, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(cancel);
  cancel->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(window->Pump());
  std::this_thread::sleep_for(gui::ProgressWindow::kPumpInterval);
  EXPECT_TRUE(window->Pump());
  window->Destroy();
  WxSession::Pump();
}

wxWindow* FindProgressWindow(const wxString& title) {
  for (wxWindow* top : wxTopLevelWindows)
    if (top->GetLabel() == title && !wxTheApp->IsScheduledForDestruction(top)) return top;
  return nullptr;
}

void ClickCancel(wxWindow* window) {
  wxWindow* cancel = window->FindWindow(wxID_CANCEL);
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(cancel);
  cancel->GetEventHandler()->ProcessEvent(click);
}

TEST(WorkProgress, WorkOnItsOwnThreadShowsItsReportsAndStopsAtCancel) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
  frame->Show();
  std::atomic<int> frame_idles{0}, frame_paints{0};
  frame->Bind(wxEVT_IDLE, [&](wxIdleEvent& e) { ++frame_idles, e.Skip(); });
  frame->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) { ++frame_paints, e.Skip(); });
  WxSession::Pump();

  // The user looks at the window a while after the work began, then cancels.
  wxString shown;
  bool owner_enabled = true;
  int idles_seen = -1, paints_seen = -1;
  std::atomic<int> idles_at_start{-1}, paints_at_start{-1};
  wxTimer user;
  user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxWindow* window = FindProgressWindow("Please Wait..");
    auto* text = window != nullptr ? dynamic_cast<wxStaticText*>(window->FindWindow(1137)) : nullptr;
    // The user reads the window once it shows the work's report (however late a loaded
    // machine starts the work).
    if (text == nullptr || text->GetLabel().empty() || !shown.empty()) return;
    shown = text->GetLabel();
    owner_enabled = frame->IsEnabled();
    idles_seen = frame_idles - idles_at_start;
    paints_seen = frame_paints - paints_at_start;
    frame->Refresh();
    ClickCancel(window);
  });
  user.Start(100);
  const std::thread::id gui_thread = std::this_thread::get_id();
  std::thread::id work_thread;
  int steps = 0;
  const bool finished = gui::RunWithProgress(frame, "Please Wait..", gui::WorkThread::Own, [&](gui::IWorkProgress& progress) {
    work_thread = std::this_thread::get_id();
    idles_at_start = frame_idles.load();
    paints_at_start = frame_paints.load();
    progress.SetProgress("Processing PCB - 7%", 7);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!progress.TerminationRequested() && std::chrono::steady_clock::now() < give_up) {
      ++steps;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  user.Stop();
  EXPECT_FALSE(finished);
  EXPECT_NE(work_thread, gui_thread);
  EXPECT_GT(steps, 0);
  EXPECT_EQ(shown, "Processing PCB - 7%");
  EXPECT_FALSE(owner_enabled);
  EXPECT_EQ(idles_seen, 0);
  EXPECT_EQ(paints_seen, 0);
  EXPECT_TRUE(frame->IsEnabled());
  WxSession::Pump();
  EXPECT_EQ(FindProgressWindow("Please Wait.."), nullptr);
  frame->Destroy();
  WxSession::Pump();
}

TEST(WorkProgress, WorkOnTheCallingThreadIsPumpedAndItsFailureReachesTheCaller) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  int reports = 0;
  const bool finished = gui::RunWithProgress(nullptr, "Please Wait..", gui::WorkThread::Calling, [&](gui::IWorkProgress& progress) {
    for (int p = 0; p <= 100; p += 10, ++reports) progress.SetProgress("Updating imported geometry", p);
    EXPECT_NE(FindProgressWindow("Please Wait.."), nullptr);
  });
  EXPECT_TRUE(finished);
  EXPECT_EQ(reports, 11);
  // A failing work still closes the window; its exception comes after.
  EXPECT_THROW(gui::RunWithProgress(nullptr, "Please Wait..", gui::WorkThread::Own,
                                    [](gui::IWorkProgress&) { throw std::runtime_error("no memory"); }),
               std::runtime_error);
  WxSession::Pump();
  EXPECT_EQ(FindProgressWindow("Please Wait.."), nullptr);
}

// The application's own idle events wait with the other windows' while the work runs (they are no
// window's: the filter must find that out without taking the application for one).
TEST(WorkProgress, TheApplicationsIdleEventsWaitUntilTheWorkEnds) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  int app_idles = 0;
  auto count = [&](wxIdleEvent& e) { ++app_idles, e.Skip(); };
  wxTheApp->Bind(wxEVT_IDLE, count);
  auto send_idle = [] {
    wxIdleEvent idle;
    idle.SetEventObject(wxTheApp);
    wxTheApp->ProcessEvent(idle);
  };
  int during = -1;
  const bool finished =
      gui::RunWithProgress(nullptr, "Please Wait..", gui::WorkThread::Calling, [&](gui::IWorkProgress&) {
        send_idle();
        during = app_idles;
      });
  send_idle();
  wxTheApp->Unbind(wxEVT_IDLE, count);
  EXPECT_TRUE(finished);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(app_idles, 1);
  WxSession::Pump();
}

TEST(PrivateFiles, EachExportGetsANewFileOnlyTheUserCanRead) {
  auto a = gui::MakePrivateTempFile("vs-paint", ".bmp");
  auto b = gui::MakePrivateTempFile("vs-paint", ".bmp");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  for (const auto& p : {*a, *b}) {
    EXPECT_EQ(p.extension(), ".bmp");
    EXPECT_EQ(p.filename().string().rfind("vs-paint-", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::lstat(p.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::filesystem::remove(p);
  }
  EXPECT_FALSE(gui::OpenWithDesktop("/nonexistent/picture.bmp"));
}

}  // namespace
