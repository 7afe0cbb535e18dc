#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "common/testing/temp_folder.hpp"
#include "common/units/units_table.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "document/plot_nodes.hpp"
#include "document/tests/doc_fixture.hpp"
#include "views/scene/scene_view.hpp"
#include "views/scene/tests/scene_fixture.hpp"

namespace viewer {
namespace {

using gui::testing::WxSession;

PaletteColour SceneColour(const wxImage& image, const Point3& px) {
  const int x = static_cast<int>(std::floor(px.x)), y = static_cast<int>(std::floor(px.y));
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Whether some pixel within `reach` of (x, y) has the colour.
bool ColourNear(const wxImage& image, double x, double y, const PaletteColour& c, int reach = 2) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (SceneColour(image, {x + dx, y + dy, 0}) == c) return true;
  return false;
}

::testing::AssertionResult Near(const PaletteColour& got, const PaletteColour& want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") for ("
                                       << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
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

// The entry of a colour in the palette, or -1 for a colour it does not have.
int PaletteEntryOf(const CPalette& palette, const PaletteColour& c) {
  for (int i = 0; i < CPalette::kSize; ++i)
    if (palette[i] == c) return i;
  return -1;
}

TEST(SceneView, TheVariableModePaintsEveryPixelInThePaletteEntryOfTheValueThere) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.world.items[0].mode = kModeVariable;
  s.world.items[1].hidden = true;
  const CPalette& palette = CPalette::BuiltIn(0);
  ASSERT_EQ(PaletteEntryOf(palette, palette[200]), 200);  // its entries differ
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  wxImage image = s.Render();
  // Across A's front face (x 1..3, field x, range 0..4): a blend of the corners' colours
  // would leave the palette; each pixel is the entry of x within a pixel's change of it.
  for (double x = 1.05; x < 2.96; x += 0.1)
    for (double y : {1.2, 2.0, 2.8}) {
      const int entry = PaletteEntryOf(palette, SceneColour(image, s.At({x, y, 2})));
      ASSERT_GE(entry, 0) << x << " " << y;
      EXPECT_NEAR(entry, CPalette::Index(x, 0, 4), 2) << x << " " << y;
    }
  // Values beyond the palette range take its end entries; a zero-width range the middle one.
  SceneSettings narrow = s.world.Settings();
  narrow.min = 1.5, narrow.max = 2.5;
  s.view->SetScene(*s.world.main, s.world.items, narrow);
  image = s.Render();
  EXPECT_EQ(SceneColour(image, s.At({1.1, 2, 2})), palette[0]);
  EXPECT_EQ(SceneColour(image, s.At({2.9, 2, 2})), palette[255]);
  EXPECT_NEAR(PaletteEntryOf(palette, SceneColour(image, s.At({2, 2, 2}))), 127, 8);  // 5 entries a pixel
  narrow.min = narrow.max = 2;
  s.view->SetScene(*s.world.main, s.world.items, narrow);
  image = s.Render();
  for (double x : {1.1, 2.0, 2.9}) EXPECT_EQ(SceneColour(image, s.At({x, 2, 2})), palette[128]) << x;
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

TEST(SceneView, EachUserChangeOfTheViewReportsTheStateBeforeItAndRestoringItUndoesTheTurn) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  std::vector<CSceneViewState> before;
  s.view->on_view_changed = [&](const CSceneViewState& b) { before.push_back(b); };
  const wxImage first = s.Render();
  const auto mouse = [&](wxEventType type, int x, int y, bool left, bool right = false) {
    wxMouseEvent e(type);
    e.SetPosition({x, y});
    e.m_leftDown = left;
    e.m_rightDown = right;
    e.SetEventObject(s.view);
    s.view->GetEventHandler()->ProcessEvent(e);
  };
  const CSceneViewState start = s.view->CaptureViewState();
  mouse(wxEVT_LEFT_DOWN, 50, 50, true);
  mouse(wxEVT_MOTION, 70, 60, true);
  mouse(wxEVT_MOTION, 90, 50, true);
  EXPECT_TRUE(before.empty());  // one step for the whole drag, at its end
  mouse(wxEVT_LEFT_UP, 90, 50, false);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].matrix, start.matrix);
  const wxImage turned = s.Render();
  EXPECT_NE(std::memcmp(first.GetData(), turned.GetData(), 208 * 208 * 3), 0);
  // Undo: the state before brings back the same picture.
  ASSERT_TRUE(s.view->RestoreViewState(before[0]));
  const wxImage again = s.Render();
  EXPECT_EQ(std::memcmp(first.GetData(), again.GetData(), 208 * 208 * 3), 0);
  // A pan by the right button, the wheel, Home and a direction each report once.
  mouse(wxEVT_RIGHT_DOWN, 50, 50, false, true);
  mouse(wxEVT_MOTION, 60, 55, false, true);
  mouse(wxEVT_RIGHT_UP, 60, 55, false);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  s.view->GetEventHandler()->ProcessEvent(wheel);
  wxKeyEvent home(wxEVT_KEY_DOWN);
  home.m_keyCode = WXK_HOME;
  s.view->GetEventHandler()->ProcessEvent(home);
  s.view->ShowDirection(CSceneCamera::kIsometric);
  EXPECT_EQ(before.size(), 5u);
  // A click is no change.
  mouse(wxEVT_LEFT_DOWN, 50, 50, true);
  mouse(wxEVT_LEFT_UP, 50, 50, false);
  EXPECT_EQ(before.size(), 5u);
}

TEST(SceneView, LabelsAreDrawnOverTheSceneAndADraggedBodyMovesBothPoints) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  CObjManLabel line(1), text(0);
  line.kind = 1;
  line.x1 = 0.2, line.y1 = 0.85, line.x2 = 0.8, line.y2 = 0.85;
  line.line_width = 3;
  line.colour = 0x0000FF;  // red in the low byte
  text.text = "Tq\rWW";
  text.x1 = 0.05, text.y1 = 0.05;
  text.colour = 0xFF0000;  // blue
  s.view->SetLabels({&line, &text}, nullptr);
  wxImage image = s.Render();
  const PaletteColour red{255, 0, 0}, blue{0, 0, 255};
  // The picture's labels are placed in its inner 200 pixels.
  EXPECT_TRUE(ColourNear(image, 4 + 100, 4 + 170, red, 1));
  EXPECT_FALSE(ColourNear(image, 4 + 100, 4 + 185, red, 3));
  const LabelBox box = s.view->MeasureLabel(text, 200, 200);
  EXPECT_GT(box.bottom - box.top, 20);  // two lines
  int inked = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) inked += SceneColour(image, {x + 4.0, y + 4.0, 0}) == blue;
  EXPECT_GT(inked, 10);

  // The line's body dragged 20 pixels down: both points move, the scene does not turn.
  const CSceneViewState camera = s.view->CaptureViewState();
  CObjManLabel* moved = nullptr;
  s.view->on_label_moved = [&](CObjManLabel* l) { moved = l; };
  const auto mouse = [&](wxEventType type, int x, int y, bool left) {
    wxMouseEvent e(type);
    e.SetPosition({x, y});
    e.m_leftDown = left;
    e.SetEventObject(s.view);
    s.view->GetEventHandler()->ProcessEvent(e);
  };
  // Fractions of the shown window's size (its frame may have grown it).
  const wxSize client = s.view->GetClientSize();
  const int x = client.x / 2, y = static_cast<int>(0.85 * client.y);
  mouse(wxEVT_LEFT_DOWN, x, y, true);
  mouse(wxEVT_MOTION, x, y + 5, true);
  mouse(wxEVT_LEFT_UP, x, y + 10, false);
  EXPECT_EQ(moved, &line);
  EXPECT_NEAR(line.y1, 0.85 + 10.0 / client.y, 1e-12);
  EXPECT_NEAR(line.y2, 0.85 + 10.0 / client.y, 1e-12);
  EXPECT_NEAR(line.x1, 0.2, 1e-12);
  EXPECT_EQ(s.view->CaptureViewState().matrix, camera.matrix);
  image = s.Render();
  EXPECT_TRUE(ColourNear(image, 4 + 100, 4 + (0.85 + 10.0 / client.y) * 200, red, 1));
  s.view->SetLabels({}, nullptr);  // the labels go before the window's last paint
}

TEST(SceneView, FogTintsTheEmptyBlockByTheFieldAndGoesWithTheSwitch) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.world.items.clear();
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  const Point3 left = s.At({0.3, 2, 2}), right = s.At({3.7, 2, 2});
  const PaletteColour white{255, 255, 255};
  EXPECT_EQ(SceneColour(s.Render(), left), white);
  s.view->SetFog(true, s.world.fields->FindField(&s.world.t), CPalette::BuiltIn(0), 0, 4, 20);
  EXPECT_TRUE(s.view->fog());
  const wxImage image = s.Render();
  // Blue where x is low, red where high: each tinted away from white.
  const PaletteColour l = SceneColour(image, left), r = SceneColour(image, right);
  EXPECT_LT(l.r, 200);
  EXPECT_GT(l.b, l.r);
  EXPECT_LT(r.b, 200);
  EXPECT_GT(r.r, r.b);
  s.view->SetFog(false, nullptr, CPalette::BuiltIn(0), 0, 4, 20);
  EXPECT_FALSE(s.view->fog());
  EXPECT_EQ(SceneColour(s.Render(), left), white);
  EXPECT_TRUE(s.view->mesh().planes.empty());
}

TEST(SceneView, RenderToImageWritesAFileAndRefusesSizesBeyondItsLimits) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  wxInitAllImageHandlers();
  gui::testing::ScriptedPrompt prompt;
  const common::testing::TempFolder folder;
  const std::filesystem::path dir = folder.path();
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
}

TEST(SceneView, TheAnimationsParticlesShowAtTheirPlacesInFrontOfTheScene) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  const PaletteColour magenta{255, 0, 255};
  const Point3 first{1.0, 2.0, 3.8}, second{3.0, 1.0, 3.8};
  s.view->SetParticles({1.0f, 2.0f, 3.8f, 3.0f, 1.0f, 3.8f}, {255, 0, 255, 255, 0, 255}, 8);
  EXPECT_EQ(s.view->ParticleCount(), 2u);
  wxImage image = s.Render();
  for (const Point3& p : {first, second}) {
    const Point3 px = s.At(p);
    EXPECT_TRUE(ColourNear(image, px.x, px.y, magenta, 1)) << p.x << " " << p.y;
  }
  // Gone with the animation.
  s.view->SetParticles({}, {}, 8);
  image = s.Render();
  const Point3 px = s.At(first);
  EXPECT_FALSE(ColourNear(image, px.x, px.y, magenta, 3));
}

TEST(SceneView, SectionPlanesStreamlinesMarkersAndTheTriadShowInThePicture) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  // A section at z = 3.5 (in front of both components) over the field x, range 0..4.
  CPlotSection section;
  section.SetNormal(0, false);
  section.SetPosition(3.5, false);
  section.SetScalarVariable(&s.world.t, false);
  section.UpdateFields(s.world.fields.get());
  SceneOverlays o;
  SceneSectionShow show;
  show.section = &section;
  show.min = 0, show.max = 4;
  o.sections = {show};
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings(), o);
  wxImage image = s.Render();
  const CPalette& palette = CPalette::BuiltIn(0);
  for (double x : {0.3, 1.3, 2.6, 3.7}) {
    const PaletteColour got = SceneColour(image, s.At({x, 2.2, 3.5}));
    const int k = CPalette::Index(x, 0, 4);
    // Within two entries: the pixel's centre lies up to half a pixel (1.1 entries) from x and
    // the sampler rounds by one more.
    bool found = false;
    for (int i = std::max(k - 2, 0); i <= std::min(k + 2, 255); ++i) found = found || got == palette[i];
    EXPECT_TRUE(found) << x << " " << Near(got, palette[k], 0).message();
  }
  // Half opaque: the palette colour halfway to what lies behind (B's green, the white background).
  o.sections[0].opacity = 128;
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings(), o);
  image = s.Render();
  const auto blend = [](const PaletteColour& a, const PaletteColour& b) {
    return PaletteColour{static_cast<std::uint8_t>((a.r * 128 + b.r * 127) / 255),
                         static_cast<std::uint8_t>((a.g * 128 + b.g * 127) / 255),
                         static_cast<std::uint8_t>((a.b * 128 + b.b * 127) / 255)};
  };
  EXPECT_TRUE(Near(SceneColour(image, s.At({2.5, 2.5, 3.5})), blend(palette.ColourOf(2.5, 0, 4), {10, 200, 30}), 8));
  EXPECT_TRUE(Near(SceneColour(image, s.At({0.5, 3.5, 3.5})), blend(palette.ColourOf(0.5, 0, 4), {255, 255, 255}), 8));

  // A rod along x in a solid colour, one along y coloured by its values, probes and markers.
  std::vector<StreamPoint> along_x, along_y;
  for (int i = 0; i <= 8; ++i) along_x.push_back({{0.5 * i, 3.5, 3.8}, 0, 0});
  for (int i = 0; i <= 8; ++i) along_y.push_back({{0.5, 0.5 * i, 3.8}, 0, 0.5 * i});
  SceneStreamlineShow rod;
  rod.points = &along_x;
  rod.kind = kStreamRod;
  rod.width = 0.3;
  rod.arrow_size = 0;
  rod.colour = {200, 0, 200};
  SceneStreamlineShow coloured = rod;
  coloured.points = &along_y;
  coloured.variable_colour = true;
  coloured.min = 0, coloured.max = 4;
  o = SceneOverlays{};
  o.streamlines = {rod, coloured};
  o.probes = {{3.5, 0.5, 3.9}};
  o.extremes = true;
  o.min_at = {1.5, 0.5, 3.9};
  o.max_at = {2.5, 0.5, 3.9};
  o.marker_size = 0.3;
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings(), o);
  image = s.Render();
  EXPECT_EQ(SceneColour(image, s.At({2.2, 3.5, 3.8})), (PaletteColour{200, 0, 200}));
  for (double y : {1.2, 2.2, 3.2}) EXPECT_TRUE(Near(SceneColour(image, s.At({0.5, y, 3.8})), palette.ColourOf(y, 0, 4), 16)) << y;
  EXPECT_EQ(SceneColour(image, s.At({3.5, 0.5, 3.9})), o.probe_colour);
  EXPECT_EQ(SceneColour(image, s.At({1.5, 0.5, 3.9})), palette[0]);
  EXPECT_EQ(SceneColour(image, s.At({2.5, 0.5, 3.9})), palette[255]);
  // A click on the maximum marker finds it through the shown window's size.
  const wxSize client = s.view->GetClientSize();
  const Point3 on_max = s.view->camera().ToPixel(o.max_at, client.x, client.y);
  const int m = s.view->PickMarker(static_cast<int>(on_max.x), static_cast<int>(on_max.y));
  ASSERT_GE(m, 0);
  EXPECT_EQ(s.view->mesh().markers[static_cast<std::size_t>(m)].kind, kMarkerMaximum);

  // The triad in the lower left corner of the scene (33 pixels, from (4, 204) up): x to the
  // right, y up; turned a quarter about the vertical, z comes to the right.
  const PaletteColour red{255, 0, 0}, green{0, 160, 0}, blue{0, 0, 255};
  const double cx = 4 + 16.5, cy = 204 - 16.5;
  EXPECT_TRUE(ColourNear(image, cx + 10, cy, red));
  EXPECT_TRUE(ColourNear(image, cx, cy - 10, green));
  EXPECT_FALSE(ColourNear(image, cx + 10, cy, blue));
  s.view->camera().Rotate({0, 1, 0}, M_PI / 2);
  image = s.Render();
  EXPECT_TRUE(ColourNear(image, cx + 10, cy, blue));
  s.view->ShowTriad(false);
  image = s.Render();
  EXPECT_FALSE(ColourNear(image, cx + 10, cy, blue));
}

TEST(SceneView, TheCurrentSectionClipsTheSceneOnItsSide) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  CPlotSection section;
  section.SetNormal(0, false);
  section.SetPosition(1.5, false);
  section.SetScalarVariable(&s.world.t, false);
  section.UpdateFields(s.world.fields.get());
  SceneOverlays o;
  o.clip = ClipOfSection(section, false);
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings(), o);
  wxImage image = s.Render();
  // B (z 2..3) is gone and A (z 1..2) is open at the cut: its bottom's inside shows over B's place.
  EXPECT_EQ(SceneColour(image, s.At({2.5, 2.5, 2})), KindColour(kSolidBlock));
  // The blocks' outline stays whole.
  EXPECT_EQ(SceneColour(image, s.At({2, 3.98, 4})), (PaletteColour{0, 0, 0}));
  // Above z = 2.5: A is gone, B's upper half stays.
  section.SetPosition(2.5, true);
  o.clip = ClipOfSection(section, true);
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings(), o);
  image = s.Render();
  EXPECT_EQ(SceneColour(image, s.At({2.5, 2.5, 2})), (PaletteColour{10, 200, 30}));
  EXPECT_EQ(SceneColour(image, s.At({1.5, 1.5, 2})), (PaletteColour{255, 255, 255}));
}

TEST(SceneView, PerspectiveDirectionsAndZoomToObjectChangeThePicture) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  // In perspective B's near face (z 3) is larger than in orthographic view: a pixel just
  // outside its orthographic outline turns green.
  const Point3 beyond = s.At({3.04, 2.5, 3});
  EXPECT_NE(SceneColour(s.Render(), beyond), (PaletteColour{10, 200, 30}));
  s.view->SetPerspective(true);
  wxImage image = s.Render();
  EXPECT_EQ(SceneColour(image, beyond), (PaletteColour{10, 200, 30}));
  // The CPU's perspective projection agrees about the face's edge.
  EXPECT_EQ(SceneColour(image, s.At({2.97, 2.5, 3})), (PaletteColour{10, 200, 30}));
  EXPECT_NE(SceneColour(image, s.At({3.03, 2.5, 3})), (PaletteColour{10, 200, 30}));
  s.view->SetPerspective(false);

  // The top view (command 33158): B's top (y 3) faces the eye, above A's part.
  EXPECT_TRUE(s.view->HandleCommand(33158));
  EXPECT_FALSE(s.view->HandleCommand(33161));
  image = s.Render();
  EXPECT_EQ(SceneColour(image, s.At({2.5, 3, 2.5})), (PaletteColour{10, 200, 30}));
  EXPECT_EQ(SceneColour(image, s.At({1.5, 3, 1.5})), KindColour(kSolidBlock));

  // ZoomToObject needs a document and a node with a box.
  testing::SceneWorld& w = s.world;
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  auto* node = static_cast<CObjManComp*>(doc.component_root->children[0].get());
  EXPECT_EQ(s.view->ZoomToObject(node), 0);  // no document yet
  s.view->AttachDocument(&doc);
  EXPECT_EQ(s.view->ZoomToObject(node), 0);  // no components
  node->components = {&w.b};
  s.view->ShowDirection(CSceneCamera::kFront);
  EXPECT_EQ(s.view->ZoomToObject(node), 1);
  image = s.Render();
  // B's diagonal fills the 200 pixels (its side 115) around the centre: its left edge at 46,
  // A beside it.
  EXPECT_EQ(SceneColour(image, {104, 104, 0}), (PaletteColour{10, 200, 30}));
  EXPECT_EQ(SceneColour(image, {49, 104, 0}), (PaletteColour{10, 200, 30}));
  EXPECT_EQ(SceneColour(image, {43, 104, 0}), KindColour(kSolidBlock));
  s.view->AttachDocument(nullptr);
}

TEST(SceneView, KeysActOnTheDocumentAndClicksPickItemsVerticesAndMarkers) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  s.view->AttachDocument(&doc);
  SceneOverlays o;
  o.extremes = true;
  o.min_at = {0.5, 0.5, 3.5};
  o.max_at = {3.5, 0.5, 3.5};
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings(), o);
  const auto key = [&](int code, bool shift = false) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.m_shiftDown = shift;
    e.SetEventObject(s.view);
    s.view->GetEventHandler()->ProcessEvent(e);
  };
  CObjManNode* section = doc.sections->children[0].get();
  doc.SelectNode(section);
  key(WXK_INSERT);
  ASSERT_EQ(doc.sections->children.size(), 2u);
  EXPECT_EQ(doc.current_node, doc.sections->children[1].get());
  key(WXK_DELETE);
  EXPECT_EQ(doc.sections->children.size(), 1u);
  doc.SelectNode(section);
  key(WXK_TAB);
  EXPECT_EQ(doc.current_node, doc.sections.get());
  key(WXK_PAGEDOWN);
  EXPECT_EQ(doc.current_node, section);
  key(WXK_PAGEUP);
  EXPECT_EQ(doc.current_node, doc.sections.get());
  key(WXK_TAB, true);
  EXPECT_NE(doc.current_node, doc.sections.get());
  key(WXK_ESCAPE);
  EXPECT_EQ(doc.current_node, nullptr);

  // The status bar: mode 1 with the section's variable while a section is current.
  int mode = -1;
  std::string pane;
  s.view->on_status = [&](int m, const std::string& text) { mode = m, pane = text; };
  s.view->UpdateStatus("");
  EXPECT_EQ(mode, 0);
  doc.SelectNode(section);
  s.view->UpdateStatus("");
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(pane, static_cast<CObjManSection*>(section)->section->scalar_variable()->name());

  // Clicks: an item always, a vertex only while measuring; a double click on the maximum.
  int picked = -2;
  std::vector<Point3> vertices;
  std::vector<int> markers;
  s.view->on_item_picked = [&](int item) { picked = item; };
  s.view->on_vertex_picked = [&](const Point3& p) { vertices.push_back(p); };
  s.view->on_marker_double_click = [&](const SceneMarker& m) { markers.push_back(m.kind); };
  const wxSize client = s.view->GetClientSize();
  const auto click = [&](const Point3& at, wxEventType last) {
    const Point3 px = s.view->camera().ToPixel(at, client.x, client.y);
    for (wxEventType type : {wxEventType(wxEVT_LEFT_DOWN), last}) {
      wxMouseEvent e(type);
      e.SetPosition({static_cast<int>(px.x), static_cast<int>(px.y)});
      e.SetEventObject(s.view);
      s.view->GetEventHandler()->ProcessEvent(e);
    }
  };
  click({3, 3, 3}, wxEVT_LEFT_UP);  // B's front corner
  EXPECT_EQ(picked, 1);
  EXPECT_TRUE(vertices.empty());
  s.view->measure_picking = true;
  click({3, 3, 3}, wxEVT_LEFT_UP);
  ASSERT_EQ(vertices.size(), 1u);
  EXPECT_EQ(vertices[0], (Point3{3, 3, 3}));
  click({0.5, 3.5, 2}, wxEVT_LEFT_UP);  // nothing there
  EXPECT_EQ(picked, -1);
  EXPECT_EQ(vertices.size(), 1u);
  click({3.5, 0.5, 3.5}, wxEVT_LEFT_DCLICK);
  click({2, 0.5, 3.5}, wxEVT_LEFT_DCLICK);  // no marker there
  EXPECT_EQ(markers, (std::vector<int>{kMarkerMaximum}));
  s.view->AttachDocument(nullptr);
}

TEST(SceneView, StatusPaneZeroFollowsThePointerWithTheCurrentVariablesValueInTheCurrentUnit) {
  ShownScene s;
  ASSERT_TRUE(s.Ready());
  CPlot3DDoc doc;
  testing::DocSetup setup;
  setup.lx = setup.ly = setup.lz = 4;  // around the scene's block; T = x + 2y
  testing::BuildResult(doc, setup);
  s.view->AttachDocument(&doc);
  s.world.items[1].hidden = true;
  s.view->SetScene(*s.world.main, s.world.items, s.world.Settings());
  std::vector<std::pair<int, std::string>> told;
  s.view->on_status = [](int, const std::string&) {};
  s.view->on_pane_text = [&](int pane, const std::string& text) { told.emplace_back(pane, text); };
  const wxSize client = s.view->GetClientSize();
  const auto move = [&](const Point3& at) {
    const Point3 px = s.view->camera().ToPixel(at, client.x, client.y);
    wxMouseEvent e(wxEVT_MOTION);
    e.SetPosition({static_cast<int>(px.x), static_cast<int>(px.y)});
    e.SetEventObject(s.view);
    s.view->GetEventHandler()->ProcessEvent(e);
  };
  // The number after the caption.
  const auto shown = [&](const std::string& text) {
    const std::string caption = doc.scalars[0]->caption() + ": ";
    EXPECT_EQ(text.rfind(caption, 0), 0u) << text;
    return std::stod(text.substr(caption.size()));
  };

  // Mode 0 (no current node): the pane is left alone.
  s.view->UpdateStatus("");
  move({1.5, 1.5, 2});
  EXPECT_TRUE(told.empty());

  // A's front face (z = 2) at x 1.5, y 1.5: T = 4.5 K, within a pixel's change of the field.
  doc.SelectNode(doc.sections->children[0].get());
  s.view->UpdateStatus("");
  move({1.5, 1.5, 2});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, 0);
  EXPECT_NEAR(shown(told[0].second), 4.5, 0.1);
  move({0.5, 3.5, 2});  // over nothing
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].second, "");

  // In degrees Celsius with the program's units.
  common::CUnitsTable units;
  units.SetDefaults();
  doc.units = &units;
  const int kelvin = doc.scalars[0]->unit_category();
  ASSERT_GE(kelvin, 0);
  units.Category(kelvin).current = 1;
  move({2.5, 2.5, 2});
  ASSERT_EQ(told.size(), 3u);
  EXPECT_NEAR(shown(told[2].second), 7.5 - 273.15, 0.1);
  EXPECT_EQ(told[2].second.substr(told[2].second.size() - 2), " C");
  // Leaving the window empties it.
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  leave.SetEventObject(s.view);
  s.view->GetEventHandler()->ProcessEvent(leave);
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[3].second, "");
  doc.units = nullptr;
  s.view->AttachDocument(nullptr);
}

}  // namespace
}  // namespace viewer
