// The transient and section bars of the main frame, driven through their own controls and
// timers as the user and the clock would: what they play, where they put the section plane, the
// movies they hand on, their hover tips and where they stand after a restart.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include "platform/video/tests/avi_test_reader.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/transient_bar.hpp"
#include "views/measure/measure_window.hpp"
#include "xyplots/bar_rules.hpp"

namespace viewer::shell::testing {
namespace {

void PressOnBar(wxWindow* control) {
  wxCommandEvent e(wxEVT_BUTTON, control->GetId());
  e.SetEventObject(control);
  control->ProcessWindowEvent(e);
}
void TickOnBar(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
  e.SetEventObject(box);
  e.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(e);
}
void SlideOnBar(wxSlider* slider, int value) {
  slider->SetValue(value);
  wxCommandEvent e(wxEVT_SLIDER, slider->GetId());
  e.SetEventObject(slider);
  e.SetInt(value);
  slider->ProcessWindowEvent(e);
}

TEST_F(ShellTest, TheTransientBarPlaysTheFramesPausesAndStops) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CTransientInfoBar& bar = *Main().TransientBar();
  EXPECT_FALSE(bar.IsShown());  // one frame: nothing to play
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.frame_count(), 3);
  EXPECT_TRUE(bar.IsShown());
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdTransientBar).checked);
  ASSERT_EQ(bar.times()->GetCount(), 3u);
  for (int f = 0; f < 3; ++f)
    EXPECT_EQ(gui::FromWx(bar.times()->GetString(static_cast<unsigned>(f))), gui::FromWx(wxString::Format("%g", doc.GetFrame(f)->time)));
  EXPECT_EQ(bar.times()->GetSelection(), doc.current_frame);

  const auto tick_and_frame = [&] {
    bar.playback_timer().Notify();
    EXPECT_EQ(bar.times()->GetSelection(), doc.current_frame);  // the list follows the hint
    return doc.current_frame;
  };
  PressOnBar(bar.button(kTransientGo));
  ASSERT_TRUE(bar.playing());
  EXPECT_EQ(bar.playback_timer().GetInterval(), 550);  // speed 5
  EXPECT_FALSE(bar.times()->IsEnabled());
  EXPECT_TRUE(bar.speed_slider()->IsEnabled());
  EXPECT_FALSE(bar.button(kTransientGo)->IsShown());
  EXPECT_TRUE(bar.button(kTransientPause)->IsShown());
  std::vector<int> visited;
  for (int n = 0; n < 4; ++n) visited.push_back(tick_and_frame());
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));  // with repeat: 0 again

  // The speed while playing takes effect at once.
  SlideOnBar(bar.speed_slider(), 10);
  EXPECT_EQ(bar.playback_timer().GetInterval(), 50);
  // Pause keeps the frame; STOP then acts no more.
  PressOnBar(bar.button(kTransientPause));
  EXPECT_FALSE(bar.playing());
  EXPECT_FALSE(bar.playback_timer().IsRunning());
  EXPECT_EQ(doc.current_frame, 1);
  EXPECT_FALSE(bar.button(kTransientStop)->IsEnabled());
  EXPECT_TRUE(bar.button(kTransientGo)->IsShown());
  EXPECT_TRUE(bar.times()->IsEnabled());

  // Without repeat the playback ends on the first frame.
  TickOnBar(bar.repeat_box(), false);
  PressOnBar(bar.button(kTransientGo));
  EXPECT_EQ(tick_and_frame(), 2);
  EXPECT_EQ(tick_and_frame(), 0);
  EXPECT_FALSE(bar.playing());
  // STOP goes back to the first frame too.
  PressOnBar(bar.button(kTransientGo));
  EXPECT_EQ(tick_and_frame(), 1);
  PressOnBar(bar.button(kTransientStop));
  EXPECT_EQ(doc.current_frame, 0);
  EXPECT_FALSE(bar.playing());

  // A frame chosen in the list is shown.
  bar.times()->SetSelection(2);
  wxCommandEvent chosen(wxEVT_CHOICE, kTransientTimes);
  chosen.SetEventObject(bar.times());
  bar.times()->ProcessWindowEvent(chosen);
  EXPECT_EQ(doc.current_frame, 2);

  // Hiding the bar (its menu command) ends a playback where it is.
  PressOnBar(bar.button(kTransientGo));
  wxCommandEvent toggle(wxEVT_MENU, kCmdTransientBar);
  Main().ProcessWindowEvent(toggle);
  EXPECT_FALSE(bar.IsShown());
  EXPECT_FALSE(bar.playing());
  EXPECT_EQ(doc.current_frame, 2);
}

TEST_F(ShellTest, TheTransientBarsTipsComeAfterTheHoverAndGoAfterASecondAndAHalf) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CTransientInfoBar& bar = *Main().TransientBar();
  ASSERT_TRUE(bar.IsShown());
  // The mouse moving on GO asks for the hover notice.
  wxMouseEvent move(wxEVT_MOTION);
  move.SetEventObject(bar.button(kTransientGo));
  bar.button(kTransientGo)->ProcessWindowEvent(move);
  ASSERT_TRUE(bar.hover_timer().IsRunning());
  EXPECT_EQ(bar.hover_timer().GetInterval(), 400);
  EXPECT_FALSE(bar.tip()->IsShown());
  bar.hover_timer().Notify();
  ASSERT_TRUE(bar.tip()->IsShown());
  EXPECT_EQ(gui::FromWx(bar.tip()->text()), "Start");
  ASSERT_TRUE(bar.tip_timer().IsRunning());
  EXPECT_EQ(bar.tip_timer().GetInterval(), 1500);
  bar.ShowHoverTip(kTransientRepeat);  // one tip at a time
  EXPECT_EQ(gui::FromWx(bar.tip()->text()), "Start");
  bar.tip_timer().Notify();
  EXPECT_FALSE(bar.tip()->IsShown());
  EXPECT_FALSE(bar.tip_timer().IsRunning());
  // The pointer has not moved since: no tip again; nor on a disabled control.
  bar.ShowHoverTip(kTransientRepeat);
  EXPECT_FALSE(bar.tip()->IsShown());
}

TEST_F(ShellTest, TheTransientBarsMovieIsTheTimeStepMovieAtTheBarsRate) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CTransientInfoBar& bar = *Main().TransientBar();
  app_->ExportImageSize().width = 160;
  app_->ExportImageSize().height = 150;
  const fs::path movie = File("bar.avi");
  prompt_->files.push_back(movie.string());
  SlideOnBar(bar.speed_slider(), 10);
  PressOnBar(bar.button(kTransientGo));
  PressOnBar(bar.button(kTransientMovie));
  EXPECT_FALSE(bar.playing());
  // The command reaches the main frame as a posted one.
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(movie); }, 20000));
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_DOUBLE_EQ(app_->MiscSettings().avi.time_step_frame_rate, 40.0);
  const video::testing::ReadAvi avi = video::testing::Read(movie.string());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.frames, 3u);
  EXPECT_DOUBLE_EQ(static_cast<double>(avi.rate) / avi.scale, 40.0);
}

TEST_F(ShellTest, TheTransientBarStandsWhereItWasLeftAfterARestart) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CTransientInfoBar* bar = Main().TransientBar();
  ASSERT_TRUE(bar->IsShown());
  bar->Move(333, 222);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return bar->GetPosition() == wxPoint(333, 222); }, 500));
  Stop();
  Start();
  EXPECT_EQ(app_->FrameLayout().GetTransientBarPlacement()->normal[0], 333);
  EXPECT_EQ(app_->FrameLayout().GetTransientBarPlacement()->normal[1], 222);
  EXPECT_EQ(Main().TransientBar()->GetPosition(), wxPoint(333, 222));
}

}  // namespace
}  // namespace viewer::shell::testing
