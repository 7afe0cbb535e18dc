// Every frame and bar on the screen: inside the work area and off the main frame's menu and bar
// at the first start and after Reset All, on a 1600 x 1000 and a 1280 x 800 screen; and inside
// the smaller screen after a restart that found the places of the larger one.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/component_table_window.hpp"
#include "platform/gui/work_area.hpp"
#include "shell/command_ids.hpp"
#include "shell/section_bar.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/transient_bar.hpp"
#include "shell/visual_bar.hpp"
#include "shell/xy_plot_frame.hpp"
#include "objects-manager/objects_manager_frame.hpp"

namespace viewer::shell::testing {
namespace {

std::string RectText(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

class ScreenPlacement : public ShellTest {
 protected:
  void TearDown() override {
    ShellTest::TearDown();
    gui::SetWorkArea(std::nullopt);
  }
  // A start on a screen of that work area, with the profile the last session left (or none).
  void StartOn(const wxRect& area, bool fresh_profile) {
    Stop();
    if (fresh_profile)
      for (const auto& e : fs::directory_iterator(ConfigFolder())) fs::remove_all(e.path());
    gui::SetWorkArea(area);
    Start();
  }
  // The transient result with every frame and bar the viewer opens for it shown.
  void OpenEverything() {
    ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
    RunCommand(Main(), Wx(command::kObjectsManager));
    RunCommand(Main(), Wx(command::kCreateXyPlot));
    Main().SectionBar()->Show();
    Main().TransientBar()->Show();
    WxSession::Pump();
  }
  struct Shown {
    std::string name;
    wxWindow* window;
  };
  std::vector<Shown> Windows() {
    std::vector<Shown> all = {{"3D", Main().FindFrame(FrameKind::model)},
                              {"section", Main().FindFrame(FrameKind::section)},
                              {"palette", Main().FindFrame(FrameKind::palette)},
                              {"section bar", Main().SectionBar()},
                              {"visualization bar", Main().VisualBar()},
                              {"transient bar", Main().TransientBar()},
                              {"objects manager", Main().ObjectsManager()},
                              {"XY plot", Main().XyPlotFrame()}};
    return all;
  }
  // Each window inside the area; off the main frame too when `off_main`.
  void ExpectPlaced(const wxRect& area, bool off_main, const std::string& when) {
    const wxRect main = Main().GetRect();
    EXPECT_TRUE(area.Contains(main)) << when << ": main frame at " << RectText(main);
    for (const Shown& w : Windows()) {
      ASSERT_NE(w.window, nullptr) << when << ": " << w.name;
      EXPECT_TRUE(w.window->IsShown()) << when << ": " << w.name;
      const wxRect r = w.window->GetRect();
      EXPECT_TRUE(area.Contains(r)) << when << ": " << w.name << " at " << RectText(r) << " outside " << RectText(area);
      if (off_main) EXPECT_FALSE(r.Intersects(main)) << when << ": " << w.name << " at " << RectText(r) << " over the main frame " << RectText(main);
    }
  }
};

TEST_F(ScreenPlacement, EveryFrameAndBarStandsInsideTheScreenAndOffTheMainFrame) {
  for (const wxRect& area : {wxRect(0, 0, 1600, 1000), wxRect(0, 0, 1280, 800)}) {
    const std::string screen = RectText(area);
    StartOn(area, true);
    OpenEverything();
    ExpectPlaced(area, true, screen + ", first start");
    // Moved about and sized by the user, then laid out again.
    Main().FindFrame(FrameKind::model)->SetSize(700, 500, 900, 700);
    Main().VisualBar()->Move(area.GetRight() - 50, area.GetBottom() - 20);
    RunCommand(Main(), kCmdResetAll);
    WxSession::Pump();
    ExpectPlaced(area, true, screen + ", after Reset All");
  }
}

TEST_F(ScreenPlacement, ARestartOnASmallerScreenBringsEveryFrameAndBarInside) {
  const wxRect large(0, 0, 1600, 1000), small(0, 0, 1280, 800);
  StartOn(large, true);
  OpenEverything();
  // Left at the larger screen's far corners.
  Main().FindFrame(FrameKind::model)->SetSize(900, 300, 690, 690);
  Main().FindFrame(FrameKind::palette)->Move(1450, 600);
  Main().SectionBar()->Move(1300, 900);
  Main().TransientBar()->Move(1250, 880);
  Main().VisualBar()->Move(1200, 850);
  Main().ObjectsManager()->SetSize(1000, 200, 590, 790);
  Main().XyPlotFrame()->SetSize(1100, 500, 480, 480);
  WxSession::Pump();
  StartOn(small, false);
  OpenEverything();
  ExpectPlaced(small, false, "restart on " + RectText(small));
}

// The data-centre tables, centred on the main frame, stand off its menu too.
TEST_F(ScreenPlacement, ADataCentreTableStandsOffTheMainFrame) {
  const wxRect area(0, 0, 1280, 800);
  StartOn(area, true);
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  for (int id : {command::kRackTable, command::kCracTable, command::kTileTable}) {
    RunCommand(Main(), Wx(id));
    WxSession::Pump();
    const wxRect main = Main().GetRect();
    int tables = 0;
    for (wxWindow* w : wxTopLevelWindows) {
      auto* table = dynamic_cast<dialogs::CComponentTableWindow*>(w);
      if (table == nullptr || !table->IsShown()) continue;
      ++tables;
      const wxRect r = table->GetRect();
      EXPECT_TRUE(area.Contains(r)) << id << ": " << RectText(r);
      EXPECT_FALSE(r.Intersects(main)) << id << ": " << RectText(r) << " over the main frame " << RectText(main);
      table->Close();
    }
    EXPECT_EQ(tables, 1) << id;
    WxSession::Pump();
  }
}

}  // namespace
}  // namespace viewer::shell::testing
