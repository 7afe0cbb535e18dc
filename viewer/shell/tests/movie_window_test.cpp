// "Time Step animation to AVI file" through the main frame's menu command: the movie of the
// transient result read back by the tests' own reader, each frame showing the 3D view's picture
// of its time step; a cancelled export leaves no file.
#include <wx/image.h>
#include <wx/mstream.h>

#include "platform/gui/progress.hpp"
#include "platform/video/tests/avi_test_reader.hpp"
#include "reader/time_steps.hpp"
#include "shell/command_ids.hpp"
#include "shell/movie_export.hpp"
#include "shell/tests/movie_frames.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, ATimeStepMovieHoldsEveryFrameAsThe3DViewShowsIt) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.frame_count(), 3);
  app_->ExportImageSize().width = 160;
  app_->ExportImageSize().height = 150;
  app_->MiscSettings().avi.time_step_frame_rate = 2;
  const fs::path movie = File("steps.avi");
  prompt_->files.push_back(movie.string());
  wxCommandEvent command(wxEVT_MENU, Wx(command::kTimeStepMovie));
  Main().ProcessWindowEvent(command);
  ASSERT_FALSE(prompt_->file_requests.empty());
  EXPECT_EQ(prompt_->file_requests.back().filter, kMovieFilter);
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_EQ(doc.current_frame, 0);  // the frame shown comes back

  const video::testing::ReadAvi avi = video::testing::Read(movie.string());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.frames, 3u);
  EXPECT_EQ(avi.width, 160u);
  EXPECT_EQ(avi.height, 150u);
  EXPECT_EQ(avi.handler, "MJPG");  // the stored default "MSVC" is written as Motion JPEG
  EXPECT_DOUBLE_EQ(static_cast<double>(avi.rate) / avi.scale, 2.0);
  CFloatingFrame* scene = Main().FindFrame(FrameKind::model);
  ASSERT_NE(scene, nullptr);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(LoadTimeStep(doc, n));
    Main().ShowDocument();
    ExpectFrameShowsView(avi.frame_bytes[static_cast<std::size_t>(n)], *scene, 160, 150);
  }

  // Cancelled at the second frame: no file, no temporary left beside it.
  const fs::path cancelled = File("cancelled.avi");
  int seen = 0;
  EXPECT_FALSE(ExportTimeStepMovieTo(*app_, cancelled.string(), [&](gui::ProgressWindow& p) {
    if (++seen == 2) p.RequestCancel();
  }));
  EXPECT_FALSE(fs::exists(cancelled));
  for (const auto& e : fs::directory_iterator(File("")))
    EXPECT_EQ(e.path().filename().string().find(".cancelled.avi"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace viewer::shell::testing
