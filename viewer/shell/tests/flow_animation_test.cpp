// "Visualize Flow" on a real flow: the bundled fan box solved by the built solver, its result
// opened in the viewer, the automatic streamlines made again while their particles move, from
// the main frame and from inside the rebuild's own progress window.
#include <random>
#include <string>
#include <vector>

#include "platform/gui/progress.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/fan_box.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "views/scene/scene_view.hpp"

namespace viewer::shell::testing {
namespace {

class FlowAnimation : public ShellTest {
 protected:
  void Open() {
    ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
    ASSERT_TRUE(app_->OpenDocumentFile(FanBoxResult().string()));
    scene_ = Main().FindFrame(FrameKind::model);
    ASSERT_NE(scene_, nullptr);
  }
  void PressVisualizeFlow() { RunCommand(Main(), kCmdVisualizeFlow); }
  // The animation runs and its particles move from one tick to the next.
  void ExpectParticlesMoving() {
    ASSERT_TRUE(WxSession::PumpUntil([&] { return scene_->StreamlineAnimationRunning(); }, 10000));
    ASSERT_TRUE(WxSession::PumpUntil([&] { return scene_->Scene()->ParticleCount() > 0; }, 10000));
    const std::vector<float> before = scene_->Scene()->Particles();
    EXPECT_TRUE(WxSession::PumpUntil([&] { return scene_->Scene()->Particles() != before; }, 10000));
    EXPECT_TRUE(scene_->StreamlineAnimationRunning());
  }
  CFloatingFrame* scene_ = nullptr;
};

TEST_F(FlowAnimation, VisualizeFlowPressedAgainWhileParticlesMoveRebuildsAndAnimates) {
  Open();
  PressVisualizeFlow();
  ExpectParticlesMoving();
  ASSERT_GT(app_->Doc().streamlines->CountLeaves(), 1u);

  // Pressed again while the particles move; the rebuild's progress window lets the animation's
  // timer and a third press through, and that press is dropped.
  int pumps = 0, pressed_inside = 0;
  bool timer_stopped = true;
  app_->while_loading = [&](gui::ProgressWindow&) {
    timer_stopped = timer_stopped && !scene_->StreamlineAnimationRunning();
    if (++pumps == 3) {
      ++pressed_inside;
      PressVisualizeFlow();
    }
    wxMilliSleep(5);  // ticks of 40 ms fall due inside the rebuild
  };
  const std::size_t lines = app_->Doc().streamlines->CountLeaves();
  PressVisualizeFlow();
  EXPECT_GE(pumps, 3);
  EXPECT_EQ(pressed_inside, 1);
  EXPECT_TRUE(timer_stopped);
  EXPECT_EQ(app_->Doc().streamlines->CountLeaves(), lines);  // made once, not twice
  ExpectParticlesMoving();

  // Twenty presses at random moments, some of them inside the rebuilds.
  std::mt19937 random(147);
  std::uniform_int_distribution<int> wait_ms(0, 120), coin(0, 3);
  app_->while_loading = [&](gui::ProgressWindow&) {
    if (coin(random) == 0) PressVisualizeFlow();
  };
  for (int press = 0; press < 20; ++press) {
    PressVisualizeFlow();
    const int ms = wait_ms(random);
    WxSession::PumpUntil([] { return false; }, ms);
  }
  app_->while_loading = nullptr;
  ExpectParticlesMoving();
  EXPECT_FALSE(app_->Doc().busy);
  EXPECT_TRUE(Main().IsEnabled());
}

}  // namespace
}  // namespace viewer::shell::testing
