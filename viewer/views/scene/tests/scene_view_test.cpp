#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "views/scene/scene_view.hpp"
#include "views/scene/tests/scene_fixture.hpp"

namespace viewer {
namespace {

using gui::testing::WxSession;

PaletteColour SceneColour(const wxImage& image, const Point3& px) {
  const int x = static_cast<int>(std::floor(px.x)), y = static_cast<int>(std::floor(px.y));
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

struct ShownScene {
  WxSession session;
  wxFrame* frame = nullptr;
  CPlot3DViewScene* view = nullptr;
  testing::SceneWorld world;
  ShownScene() {
    frame = new wxFrame(nullptr, wxID_ANY, "scene", wxDefaultPosition, wxSize(260, 260));
    view = new CPlot3DViewScene(frame, wxID_ANY, wxSize(200, 200));
    frame->Show();
  }
  ~ShownScene() {
    frame->Destroy();
    WxSession::Pump();
  }
  bool Ready() {
    return session.Started() &&
           WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); });
  }
  // The picture at 208 x 208: a margin of 4, the scene over the inner 200 pixels.
  wxImage Render() {
    wxImage image;
    EXPECT_TRUE(view->RenderImage(208, 208, image));
    return image;
  }
  Point3 At(const Point3& p) {
    Point3 px = view->camera().ToPixel(p, 200, 200);
    px.x += 4, px.y += 4;
    return px;
  }
};

TEST(SceneView, ComponentsTakeTheirDisplayModesColoursAndTheFrontOneHidesTheOneBehind) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  wxImage image = s.Render();
  ASSERT_TRUE(image.IsOk());
  const PaletteColour white{255, 255, 255}, black{0, 0, 0};
  EXPECT_EQ(SceneColour(image, {1, 1, 0}), white);  // margin
  EXPECT_EQ(SceneColour(image, s.At({1.5, 1.5, 2})), KindColour(kSolidBlock));
  EXPECT_EQ(SceneColour(image, s.At({2.5, 2.5, 2})), (PaletteColour{10, 200, 30}));  // B in front
  EXPECT_EQ(SceneColour(image, s.At({0.5, 3.5, 2})), white);
  // The block's outline at the projected pixels of its corners' edges.
  EXPECT_EQ(SceneColour(image, s.At({0.02, 2, 4})), black);
  EXPECT_EQ(SceneColour(image, s.At({2, 3.98, 4})), black);

  // Mode 4: A in the colour of its largest value (x = 3); B as edges only; A the current one.
  s.world.items[0].mode = kModeMaximum;
  s.world.items[1].mode = kModeEdges;
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  image = s.Render();
  EXPECT_EQ(SceneColour(image, s.At({1.5, 1.5, 2})), CPalette::BuiltIn(0).ColourOf(3, 0, 4));
  EXPECT_EQ(SceneColour(image, s.At({2.5, 2.5, 2})), CPalette::BuiltIn(0).ColourOf(3, 0, 4));  // A through B
  SceneSettings current = s.world.Settings();
  current.current = &s.world.a;
  s.view->SetScene(*s.world.main, s.world.items, current);
  image = s.Render();
  EXPECT_EQ(SceneColour(image, s.At({1.5, 1.5, 2})), current.selection);

  // Turned half round about the vertical, A is in front of B; the GL picture and the CPU
  // projection agree.
  s.world.items[0].mode = kModeKindColour;
  s.world.items[1].mode = kModeCustomColour;
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  s.view->camera().Rotate({0, 1, 0}, M_PI);
  image = s.Render();
  EXPECT_EQ(SceneColour(image, s.At({2.5, 2.5, 1})), KindColour(kSolidBlock));
  // A click picks through the shown window's own size.
  const wxSize client = s.view->GetClientSize();
  const Point3 click = s.view->camera().ToPixel({2.5, 2.5, 1}, client.x, client.y);
  EXPECT_EQ(s.view->Pick(static_cast<int>(click.x), static_cast<int>(click.y)), 0);
  const Point3 outside = s.view->camera().ToPixel({0.5, 3.5, 1}, client.x, client.y);
  EXPECT_EQ(s.view->Pick(static_cast<int>(outside.x), static_cast<int>(outside.y)), -1);
}

TEST(SceneView, TheVariableModeColoursTheFacesByTheFieldAtTheirCorners) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.world.items[0].mode = kModeVariable;
  s.world.items[1].hidden = true;
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  const wxImage image = s.Render();
  // A's front face runs from x = 1 to 3 over a field equal to x (palette range 0..4).
  for (double x : {1.04, 2.96}) {
    const PaletteColour got = SceneColour(image, s.At({x, 2.5, 2})), want = CPalette::BuiltIn(0).ColourOf(x, 0, 4);
    EXPECT_NEAR(got.r, want.r, 16) << x;
    EXPECT_NEAR(got.g, want.g, 16) << x;
    EXPECT_NEAR(got.b, want.b, 16) << x;
  }
}

TEST(SceneView, DraggingTurnsTheWheelZoomsAndHomeResets) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  const auto mouse = [&](wxEventType type, int x, int y, bool left) {
    wxMouseEvent e(type);
    e.SetPosition({x, y});
    e.m_leftDown = left;
    e.SetEventObject(s.view);
    s.view->GetEventHandler()->ProcessEvent(e);
  };
  mouse(wxEVT_LEFT_DOWN, 50, 50, true);
  mouse(wxEVT_MOTION, 90, 50, true);
  // A drag to the right turns about the vertical: x loses, z gains.
  const auto& r = s.view->camera().rotation();
  EXPECT_LT(r[0], 0.99);
  EXPECT_NEAR(r[4], 1, 1e-12);
  mouse(wxEVT_MOTION, 120, 50, false);  // the button up: no turn
  const double turned = r[0];
  EXPECT_EQ(s.view->camera().rotation()[0], turned);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  s.view->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_NEAR(s.view->camera().zoom(), 1.25, 1e-12);
  wxKeyEvent home(wxEVT_KEY_DOWN);
  home.m_keyCode = WXK_HOME;
  s.view->GetEventHandler()->ProcessEvent(home);
  EXPECT_EQ(s.view->camera().zoom(), 1);
  EXPECT_EQ(s.view->camera().rotation()[0], 1);
}

TEST(SceneView, RenderToImageWritesAFileAndRefusesSizesBeyondItsLimits) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  wxInitAllImageHandlers();
  gui::testing::ScriptedPrompt prompt;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("scene-view-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(s.view->RenderToImage(dir / "a.png", 208, 208, prompt));
  wxImage read(wxString((dir / "a.png").string()));
  ASSERT_TRUE(read.IsOk());
  EXPECT_EQ(SceneColour(read, s.At({2.5, 2.5, 2})), (PaletteColour{10, 200, 30}));
  EXPECT_TRUE(prompt.messages.empty());
  for (const auto& [w, h] : {std::pair{0, 5}, std::pair{100001, 10}, std::pair{40000, 40000}}) {
    prompt.messages.clear();
    EXPECT_FALSE(s.view->RenderToImage(dir / "b.png", w, h, prompt)) << w;
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Unable to save image file");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace viewer
