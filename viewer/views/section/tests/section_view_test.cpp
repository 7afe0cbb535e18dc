#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "common/testing/temp_folder.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "sections/tests/section_fixture.hpp"
#include "views/section/section_view.hpp"

namespace viewer {
namespace {

using gui::testing::WxSession;
using testing::SectionWorld;

PaletteColour ImageColour(const wxImage& image, int x, int y) {
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Whether the colour is the palette's entry of the value, within one index (the sampler's fixed
// point and the float node values may round across a step).
::testing::AssertionResult IsValueColour(const PaletteColour& c, double value, double min, double max) {
  const CPalette& p = CPalette::BuiltIn(0);
  const int k = CPalette::Index(value, min, max);
  for (int i = std::max(k - 1, 0); i <= std::min(k + 1, 255); ++i)
    if (p[i] == c) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") is not entry "
                                       << k << " of value " << value;
}

// x 0..2 by y -1..1, cut at z = 0.75 through the nested block (x 0.5..1.25, y 0..1), whose
// values are replaced by the maximum so that it shows red over its parent.
struct LinearSection {
  SectionWorld world;
  CPlotSection section;
  LinearSection() {
    world.Fill([](const Point3& p) { return p.x; }, [](const Point3&) { return Point3{}; });
    // The container hands out its blocks read-only; the test owns it and rewrites one.
    auto* nested = const_cast<CScalarFieldBlock*>(world.fields->FindField(&world.s)->FindBlock(world.child));
    for (float& v : nested->values) v = 2.0f;
    section.SetNormal(0, false);
    section.SetPosition(0.75, false);
    section.SetScalarVariable(&world.s, false);
    section.UpdateFields(world.fields.get());
  }
};

TEST(SectionView, ALinearFieldTakesThePaletteColourOfItsValueAtEveryPixelAndNestedBlocksLieOnTop) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  LinearSection s;
  CSectionPainter painter;
  painter.SetSection(&s.section);
  painter.SetRange(0, 2);
  // 208 wide: a margin of 4, then 100 pixels a unit over the 2 x 2 plane.
  wxImage image;
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  ASSERT_EQ(image.GetWidth(), 208);
  const PaletteColour white{255, 255, 255};
  for (int x : {0, 3, 204, 207}) EXPECT_EQ(ImageColour(image, x, 100), white) << x;
  for (int y : {0, 3, 204, 207}) EXPECT_EQ(ImageColour(image, 100, y), white) << y;
  const PaletteColour red = CPalette::BuiltIn(0)[255];
  int checked = 0;
  for (int y = 6; y < 202; y += 7)
    for (int x = 6; x < 202; x += 5) {
      const double u = (x - 4 + 0.5) / 100, v = 1 - (y - 4 + 0.5) / 100;
      const PaletteColour c = ImageColour(image, x, y);
      const bool in_nested = u > 0.51 && u < 1.24 && v > 0.01 && v < 0.99;
      const bool near_nested = u > 0.48 && u < 1.27 && v > -0.02 && v < 1.02;
      if (in_nested) {
        EXPECT_EQ(c, red) << x << "," << y;
      } else if (!near_nested) {
        EXPECT_TRUE(IsValueColour(c, u, 0, 2)) << x << "," << y;
      }
      ++checked;
    }
  EXPECT_GT(checked, 1000);
  // Blue at the minimum edge, red at the maximum one.
  EXPECT_TRUE(IsValueColour(ImageColour(image, 4, 150), 0, 0, 2));
  EXPECT_TRUE(IsValueColour(ImageColour(image, 203, 150), 1.995, 0, 2));
}

TEST(SectionView, AUniformFieldPaintsTheMiddleColourAndZoomAndPanMoveThePlane) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  LinearSection s;
  CSectionPainter painter;
  painter.SetSection(&s.section);
  painter.SetRange(1.5, 1.5);
  wxImage image;
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  for (int x : {10, 80, 150, 200}) EXPECT_EQ(ImageColour(image, x, 150), CPalette::BuiltIn(0)[128]) << x;

  // Twice the size around x = 0.5 (panned left by 0.5): the area's 200 pixels span x 0..1.
  painter.SetRange(0, 2);
  painter.SetZoom(2);
  painter.SetPan(-0.5, 0);
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  for (int x : {5, 60, 120, 202}) {
    const double u = 0.5 + (x - 104 + 0.5) / 200;
    EXPECT_TRUE(IsValueColour(ImageColour(image, x, 180), u, 0, 2)) << x;
  }
  // The plane and pixel mappings agree.
  painter.Layout(wxRect(4, 4, 200, 200));
  double u, v;
  painter.ToPlane(painter.ToPixel(0.3, -0.4), u, v);
  EXPECT_NEAR(u, 0.3, 1.0 / 200);
  EXPECT_NEAR(v, -0.4, 1.0 / 200);
}

TEST(SectionView, TheWheelZoomsAndARightDragCarriesThePlanePointUnderThePointer) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  LinearSection s;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "section");
  auto* view = new CPlot3DViewSection(frame, wxID_ANY, wxSize(120, 100));
  view->SetSize(120, 100);
  view->painter().SetSection(&s.section);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 240;
  wheel.m_wheelDelta = 120;
  view->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_NEAR(view->painter().zoom(), 1.5625, 1e-12);
  const wxRect client(view->GetClientSize());
  view->painter().Layout(client);
  double u0, v0;
  view->painter().ToPlane({30, 40}, u0, v0);
  wxMouseEvent down(wxEVT_RIGHT_DOWN);
  down.SetPosition({30, 40});
  view->GetEventHandler()->ProcessEvent(down);
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition({70, 20});
  move.m_rightDown = true;
  view->GetEventHandler()->ProcessEvent(move);
  view->painter().Layout(client);
  double u1, v1;
  view->painter().ToPlane({70, 20}, u1, v1);
  EXPECT_NEAR(u1, u0, 1e-9);
  EXPECT_NEAR(v1, v0, 1e-9);
  frame->Destroy();
  WxSession::Pump();
}

TEST(SectionView, ALeftDragBecomesTheInformationRectangleDrawnOverTheSection) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  LinearSection s;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "section");
  auto* view = new CPlot3DViewSection(frame, wxID_ANY, wxSize(120, 100));
  view->SetSize(120, 100);
  view->SetSection(&s.section);
  int told = 0;
  view->on_info_rectangle = [&] { ++told; };
  const auto drag = [&](wxPoint from, wxPoint to) {
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.SetPosition(from);
    up.SetPosition(to);
    view->GetEventHandler()->ProcessEvent(down);
    view->GetEventHandler()->ProcessEvent(up);
  };
  drag({40, 40}, {41, 41});  // a click
  EXPECT_FALSE(s.section.rect.defined);
  EXPECT_EQ(told, 0);
  drag({80, 70}, {40, 20});  // dragged up and left
  ASSERT_TRUE(s.section.rect.defined);
  EXPECT_EQ(told, 1);
  view->painter().Layout(wxRect(view->GetClientSize()));
  double u0, v0, u1, v1;
  view->painter().ToPlane({40, 70}, u0, v0);
  view->painter().ToPlane({80, 20}, u1, v1);
  EXPECT_NEAR(s.section.rect.u0, u0, 1e-12);
  EXPECT_NEAR(s.section.rect.v0, v0, 1e-12);
  EXPECT_NEAR(s.section.rect.u1, u1, 1e-12);
  EXPECT_NEAR(s.section.rect.v1, v1, 1e-12);
  EXPECT_NEAR(s.section.rect.area, (u1 - u0) * (v1 - v0), 1e-9);
  // Drawn black over the palette colours (the plane's left edge is blue, not black).
  wxImage image;
  ASSERT_TRUE(RenderSectionImage(view->painter(), 208, 208, image));
  const wxPoint corner(4 + static_cast<int>(std::floor(u0 * 100)), 4 + static_cast<int>(std::floor((1 - v0) * 100)));
  int black = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (ImageColour(image, corner.x + dx, corner.y + dy) == PaletteColour{0, 0, 0}) ++black;
  EXPECT_GT(black, 0);
  frame->Destroy();
  WxSession::Pump();
}

TEST(SectionView, TheSolverGridLinesLieAtTheGridsCoordinates) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  LinearSection s;
  CSectionPainter painter;
  painter.SetSection(&s.section);
  painter.SetRange(0, 2);
  painter.SetGrid(2);
  wxImage image;
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  const PaletteColour black{0, 0, 0};
  // Whether a column (row) of pixels near a plane coordinate holds black over a stretch.
  const auto column_black = [&](double u, double v_from, double v_to) {
    const int x = 4 + static_cast<int>(std::floor(u * 100));
    int count = 0;
    for (int y = 4 + static_cast<int>((1 - v_to) * 100) + 2; y < 4 + static_cast<int>((1 - v_from) * 100) - 2; ++y)
      for (int dx = -1; dx <= 1; ++dx)
        if (ImageColour(image, x + dx, y) == black) {
          ++count;
          break;
        }
    return count;
  };
  // The main block's x lines (0.5, 1.25) along the lower half; the nested block's (step 0.15)
  // along its own rows only; none between the main lines in the lower half.
  EXPECT_GT(column_black(0.5, -1, 0), 90);
  EXPECT_GT(column_black(1.25, -1, 0), 90);
  EXPECT_GT(column_black(0.8, 0, 1), 90);
  EXPECT_EQ(column_black(0.8, -1, 0), 0);
  EXPECT_EQ(column_black(1.7, -1, 0), 0);  // clear of the main block's y line at 0
  EXPECT_EQ(column_black(1.7, 0, 1), 0);
  painter.SetGrid(0);
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  EXPECT_EQ(column_black(0.5, -1, 0), 0);
}

TEST(SectionView, RenderToImageWritesTheFileAndRefusesSizesItCannotMake) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  wxInitAllImageHandlers();
  LinearSection s;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "section");
  auto* view = new CPlot3DViewSection(frame, wxID_ANY, wxSize(120, 100));
  view->painter().SetSection(&s.section);
  view->painter().SetRange(0, 2);
  gui::testing::ScriptedPrompt prompt;
  const common::testing::TempFolder folder;
  const std::filesystem::path dir = folder.path();
  for (const char* name : {"a.png", "a.bmp"}) {
    const std::filesystem::path path = dir / name;
    ASSERT_TRUE(view->RenderToImage(path, 104, 104, prompt)) << name;
    wxImage read(wxString(path.string()));
    ASSERT_TRUE(read.IsOk()) << name;
    EXPECT_EQ(read.GetWidth(), 104);
    EXPECT_EQ(ImageColour(read, 1, 1), (PaletteColour{255, 255, 255})) << name;
    // Pixel 52 of the 100 inner ones at 50 a unit: x = 0.97, away from the nested block's rows.
    EXPECT_TRUE(IsValueColour(ImageColour(read, 52, 90), (52 - 2 + 0.5) / 50, 0, 2)) << name;
  }
  EXPECT_TRUE(prompt.messages.empty());
  struct Bad {
    int w, h;
  } bad[] = {{0, 10}, {10, -1}, {100001, 10}, {40000, 40000}, {30000, 30000}};
  for (const Bad& b : bad) {
    prompt.messages.clear();
    EXPECT_FALSE(view->RenderToImage(dir / "b.png", b.w, b.h, prompt)) << b.w;
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Unable to save image file");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));
  prompt.messages.clear();
  EXPECT_FALSE(view->RenderToImage(dir / "missing" / "c.png", 50, 50, prompt));
  EXPECT_EQ(prompt.messages.size(), 1u);
  frame->Destroy();
  WxSession::Pump();
}

}  // namespace
}  // namespace viewer
