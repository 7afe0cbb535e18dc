// Opening result files the solver wrote: the frames and their titles, the transient bar's rule,
// damaged files, and the open request of a second program.
#include <unistd.h>

#include "platform/gui/progress.hpp"
#include "platform/gui/testing/managed_display.hpp"
#include "platform/gui/testing/x_windows.hpp"
#include "resultfile/result_reader.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/fan_box.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/transient_bar.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, ASteadyAndATransientFileOpenInTheirFrames) {
  struct Case {
    std::string file;
    int frames;
    bool transient_enabled;
  } cases[] = {{"minimal.plt", 1, false}, {"three.plt", 3, true}};
  EXPECT_EQ(gui::FromWx(Main().GetTitle()), "Vistrane - Untitled");
  EXPECT_TRUE(Main().Frames().ByCreation().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(app_->OpenDocumentFile(File(c.file).string()));
    EXPECT_TRUE(prompt_->messages.empty());
    EXPECT_EQ(app_->Doc().frame_count(), c.frames);
    EXPECT_EQ(gui::FromWx(Main().GetTitle()), "Vistrane - " + c.file);
    EXPECT_EQ(Title(FrameKind::model), c.file + " - 3D");
    EXPECT_EQ(Title(FrameKind::section), c.file + " - Section");
    EXPECT_EQ(Title(FrameKind::palette), "Palette");
    // One set of frames, reused by the next file.
    EXPECT_EQ(Main().Frames().ByCreation().size(), 3u);
    const gui::CommandState transient = gui::QueryCommand(Main(), kCmdTransientBar);
    EXPECT_TRUE(transient.handled);
    EXPECT_EQ(transient.enabled, c.transient_enabled);
    // The bar comes up by itself where there are steps to play.
    EXPECT_EQ(transient.checked, c.transient_enabled);
    EXPECT_EQ(Main().TransientBar()->IsShown(), c.transient_enabled);
  }
  wxCommandEvent hide(wxEVT_MENU, kCmdTransientBar);
  Main().ProcessWindowEvent(hide);
  EXPECT_FALSE(Main().TransientBar()->IsShown());
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdTransientBar).checked);
}

// The damaged forms of a file the solver wrote; each gives the reader's message, an empty
// document and "Untitled", also after a good file was shown.
// `first_frame_middle`: a byte inside the first frame.
std::vector<std::pair<std::string, std::vector<char>>> DamagedFiles(const std::vector<char>& good, long first_frame_middle) {
  std::vector<std::pair<std::string, std::vector<char>>> out;
  out.push_back({"empty.plt", {}});
  out.push_back({"cut-in-header.plt", {good.begin(), good.begin() + 40}});
  out.push_back({"cut-in-first-frame.plt", {good.begin(), good.begin() + first_frame_middle}});
  std::vector<char> flipped = good;
  flipped[0] = static_cast<char>(flipped[0] ^ 0x10);
  out.push_back({"flipped-magic.plt", flipped});
  flipped = good;
  flipped[12] = static_cast<char>(flipped[12] ^ 0x40);  // the version word
  out.push_back({"flipped-version.plt", flipped});
  return out;
}

TEST_F(ShellTest, DamagedFilesGiveTheMessageAndAnEmptyUntitledDocument) {
  const std::vector<char> good = ReadBytes(File("three.plt"));
  ASSERT_GT(good.size(), 100u);
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  const auto first = static_cast<long>(app_->Doc().frames[0].position), second = static_cast<long>(app_->Doc().frames[1].position);
  for (const auto& [name, bytes] : DamagedFiles(good, (first + second) / 2)) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
    const fs::path damaged = File(name);
    WriteBytes(damaged, bytes);
    prompt_->messages.clear();
    EXPECT_FALSE(app_->OpenDocumentFile(damaged.string()));
    ASSERT_EQ(prompt_->messages.size(), 1u);
    EXPECT_EQ(prompt_->messages[0].text, "Invalid Vistrane file format");
    EXPECT_EQ(prompt_->messages[0].title, "Vistrane");
    EXPECT_EQ(app_->Doc().frame_count(), 0);
    EXPECT_FALSE(app_->Doc().header);
    EXPECT_EQ(app_->File().Path(), "");
    EXPECT_EQ(gui::FromWx(Main().GetTitle()), "Vistrane - Untitled");
    // No frame stays behind with nothing in it (as after a failed open at the start).
    for (FrameKind kind : {FrameKind::model, FrameKind::section, FrameKind::palette})
      EXPECT_EQ(Main().FindFrame(kind), nullptr);
    EXPECT_FALSE(gui::QueryCommand(Main(), kCmdTransientBar).enabled);
  }
}

// A copy cut inside its last frame (as `head -c` leaves it) opens its whole frames and says so.
TEST_F(ShellTest, AFileCutInsideALaterFrameOpensItsWholeFramesAndSaysSo) {
  const std::vector<char> good = ReadBytes(File("three.plt"));
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  ASSERT_EQ(app_->Doc().frame_count(), 3);
  const auto last = static_cast<long>(app_->Doc().frames[2].position);
  const float second_time = app_->Doc().frames[1].time;
  const fs::path cut = File("cut-in-last-frame.plt");
  WriteBytes(cut, {good.begin(), good.begin() + (last + static_cast<long>(good.size())) / 2});
  prompt_->messages.clear();
  EXPECT_TRUE(app_->OpenDocumentFile(cut.string()));
  EXPECT_EQ(app_->Doc().frame_count(), 2);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, FileEndsEarlyMessage(2, second_time));
  EXPECT_EQ(app_->File().Path(), cut.string());
  EXPECT_NE(Main().FindFrame(FrameKind::model), nullptr);
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdTransientBar).enabled);
}

TEST_F(ShellTest, ASecondProgramsOpenRequestShowsTheFileAndTheSamePathRereadsIt) {
  ASSERT_NE(app_->Requests(), nullptr);
  const std::string socket = app_->Requests()->SocketPath().string();
  ASSERT_FALSE(socket.empty());
  const fs::path shown = File("requested.plt");
  fs::copy_file(File("minimal.plt"), shown, fs::copy_options::overwrite_existing);
  EXPECT_EQ(RunRequestClient({"send", socket, gui::MakeOpenRequest(shown.string())}), 0);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return app_->File().Path() == shown.string(); }));
  EXPECT_EQ(app_->Doc().frame_count(), 1);
  EXPECT_EQ(gui::FromWx(Main().GetTitle()), "Vistrane - requested.plt");
  EXPECT_EQ(Title(FrameKind::model), "requested.plt - 3D");

  // The same path again reads the file again: it now holds three time steps.
  fs::copy_file(File("three.plt"), shown, fs::copy_options::overwrite_existing);
  EXPECT_EQ(RunRequestClient({"send", socket, gui::MakeOpenRequest(shown.string())}), 0);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return app_->Doc().frame_count() == 3; }));
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdTransientBar).enabled);

  // A damaged file by request: the message, and an empty document.
  WriteBytes(shown, {});
  EXPECT_EQ(RunRequestClient({"send", socket, gui::MakeOpenRequest(shown.string())}), 0);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !prompt_->messages.empty(); }));
  EXPECT_EQ(prompt_->messages.back().text, "Invalid Vistrane file format");
  EXPECT_EQ(app_->File().Path(), "");
  EXPECT_EQ(gui::FromWx(Main().GetTitle()), "Vistrane - Untitled");
  EXPECT_TRUE(Main().Frames().ByCreation().empty());
  // A missing file by request: its reason alone, not the format's message.
  const fs::path missing = File("gone.plt");
  EXPECT_EQ(RunRequestClient({"send", socket, gui::MakeOpenRequest(missing.string())}), 0);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return prompt_->messages.size() >= 2; }));
  EXPECT_EQ(prompt_->messages.back().text,
            "cannot open " + missing.string() + ": No such file or directory");
  // Anything but an open request is refused.
  EXPECT_EQ(RunRequestClient({"send", socket, "[print(\"" + shown.string() + "\")]"}), 1);
}

TEST_F(ShellTest, TheSharedCounterHoldsTheNumberOfRunningViewers) {
  const auto running = [] {
    gui::SharedDataBlock block;
    EXPECT_TRUE(block.Create(kSharedBlockName, 4));
    return gui::AddToCounter(block, 0);
  };
  EXPECT_EQ(running(), 1);
  Stop();
  EXPECT_EQ(running(), 0);
  Start();
  EXPECT_EQ(running(), 1);
}

// Under a window manager (this program's display is its own) the loading progress stands over
// the main frame it belongs to, not behind it, also when the load begins as the program starts
// and the manager maps the frame after the progress (which it did one start in a few).
TEST_F(ShellTest, UnderAWindowManagerTheLoadingProgressStandsOverTheMainFrame) {
  gui::testing::WindowManagerHere manager;
  ASSERT_TRUE(manager.Ready()) << "no window manager (openbox, scripts/setup)";
  const long self = static_cast<long>(getpid());
  for (int start = 0; start < 5; ++start) {
    Stop();
    Start();  // the main frame shown; the manager maps it when it comes to it
    bool looked = false, above = false;
    app_->while_loading = [&](gui::ProgressWindow& progress) {
      if (looked) return;
      looked = true;
      // The manager maps and stacks both windows while the load goes on.
      for (int waited = 0; waited < 5000 && !above; waited += 50) {
        wxMilliSleep(50);
        progress.Pump();
        above = gui::testing::WindowTitledAbove("Vistrane", "Vistrane - Untitled", self, 0);
      }
    };
    ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string())) << "start " << start;
    app_->while_loading = nullptr;
    EXPECT_TRUE(looked) << "start " << start;
    EXPECT_TRUE(above) << "start " << start;
  }
  // The progress of making the streamlines, pressed in the 3D frame the user works in: over it.
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  ASSERT_TRUE(app_->OpenDocumentFile(FanBoxResult().string()));
  CFloatingFrame* scene = Main().FindFrame(FrameKind::model);
  ASSERT_NE(scene, nullptr);
  scene->Raise();  // as a click on it
  scene->SetFocus();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return gui::testing::WindowTitledAbove("task.plt - 3D", "Vistrane - task.plt", self, 0); }, 5000));
  bool looked = false, above = false;
  app_->while_loading = [&](gui::ProgressWindow& progress) {
    if (looked) return;
    looked = true;
    for (int waited = 0; waited < 5000 && !above; waited += 50) {
      wxMilliSleep(50);
      progress.Pump();
      above = gui::testing::WindowTitledAbove("Vistrane", "task.plt - 3D", self, 0);
    }
  };
  RunCommand(*scene, kCmdVisualizeFlow);
  app_->while_loading = nullptr;
  EXPECT_TRUE(looked);
  EXPECT_TRUE(above);
}

}  // namespace
}  // namespace viewer::shell::testing
