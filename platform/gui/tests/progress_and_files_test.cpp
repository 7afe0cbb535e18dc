#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <thread>

#include "platform/gui/private_files.hpp"
#include "platform/gui/progress.hpp"
#include "platform/gui/testing/wx_session.hpp"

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
