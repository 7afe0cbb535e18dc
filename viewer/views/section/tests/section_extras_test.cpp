#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/archive/byte_stream.hpp"
#include "document/tests/doc_fixture.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "sections/tests/section_fixture.hpp"
#include "views/section/section_view.hpp"

namespace viewer {
namespace {

using gui::testing::WxSession;

PaletteColour PixelAt(const wxImage& image, int x, int y) {
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// x 0..2 by y -1..1 cut at z = 0.75 with no nested block: the scalar x, the velocity given,
// the painting variable the scalar.
struct VectorSection {
  testing::SectionWorld world{false};
  CPlotSection section;
  explicit VectorSection(const testing::SectionWorld::Vector& velocity) {
    world.Fill([](const Point3& p) { return p.x; }, velocity);
    section.SetNormal(0, false);
    section.SetPosition(0.75, false);
    section.SetScalarVariable(&world.s, false);
    section.SetVectorVariable(&world.vec, false);
    section.SetVectorPaintVariable(&world.s, false);
    section.UpdateFields(world.fields.get());
  }
};

TEST(SectionExtras, RulersLabelThePlanesCoordinatesBesideTheSection) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  VectorSection s([](const Point3&) { return Point3{}; });
  CSectionPainter painter;
  painter.SetSection(&s.section);
  painter.SetRange(0, 2);
  const wxColour magenta(255, 0, 255);
  painter.SetRulers(true, magenta);
  wxImage image;
  ASSERT_TRUE(RenderSectionImage(painter, 308, 308, image));
  const wxRect inner = painter.Inner(wxRect(6, 6, 296, 296));
  ASSERT_TRUE(painter.Layout(wxRect(6, 6, 296, 296)));
  const PaletteColour ruler{255, 0, 255};
  // The section sits in the inner area: the pixels at its left edge show x = 0 (blue).
  double u, v;
  const int mid_y = inner.y + inner.height / 2;
  painter.ToPlane({inner.x + 1, mid_y}, u, v);
  EXPECT_LT(u, 0.02);
  EXPECT_EQ(PixelAt(image, inner.x + 1, mid_y).b, 255);
  EXPECT_LT(PixelAt(image, inner.x + 1, mid_y).g, 8);
  // The axis lines and a major tick at v = 0 and u = 1 (multiples of any step), with a label
  // beyond each tick.
  const int line_x = inner.x - 1, line_y = inner.GetBottom() + 1;
  EXPECT_EQ(PixelAt(image, line_x, inner.y + inner.height / 3), ruler);
  EXPECT_EQ(PixelAt(image, inner.x + inner.width / 3, line_y), ruler);
  const int y0 = painter.ToPixel(0, 0).y, x1 = painter.ToPixel(1, 0).x;
  const auto tick_rows = [&](int y) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy) n += PixelAt(image, line_x - 6, y + dy) == ruler;
    return n;
  };
  EXPECT_GT(tick_rows(y0), 0);
  int label = 0;
  for (int x = inner.x - 52; x < line_x - 9; ++x)
    for (int dy = -5; dy <= 5; ++dy) label += PixelAt(image, x, y0 + dy) == ruler;
  EXPECT_GT(label, 0);
  int tick = 0;
  for (int dx = -1; dx <= 1; ++dx) tick += PixelAt(image, x1 + dx, line_y + 6) == ruler;
  EXPECT_GT(tick, 0);
  // Minor ticks are short: none reaches 6 pixels halfway between v = 0 and the next multiple
  // of a tenth.
  EXPECT_EQ(tick_rows(painter.ToPixel(0, 0.05).y), 0);
  // Without rulers the section fills the area and nothing is magenta.
  painter.SetRulers(false, magenta);
  ASSERT_TRUE(RenderSectionImage(painter, 308, 308, image));
  int left = 0;
  for (int y = 0; y < 308; ++y)
    for (int x = 0; x < 308; ++x) left += PixelAt(image, x, y) == ruler;
  EXPECT_EQ(left, 0);
}

TEST(SectionExtras, VectorsOfAUniformVelocityAreParallelAndPaintedByTheirVariable) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  VectorSection s([](const Point3&) { return Point3{1, 0, 5}; });  // z is across the plane
  CSectionPainter painter;
  painter.SetSection(&s.section);
  painter.SetRange(0, 2);
  painter.SetBackground(*wxWHITE);
  SectionVectorStyle style;
  style.on = true;
  style.count_u = 4, style.count_v = 4;
  style.colour = wxColour(255, 0, 255);
  style.arrowheads = false;
  painter.SetVectors(style);
  // Plain white under the vectors: no scalar.
  s.section.SetScalarVariable(nullptr, true);
  wxImage image;
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  ASSERT_TRUE(painter.Layout(wxRect(4, 4, 200, 200)));
  const PaletteColour shaft{255, 0, 255};
  // Each of the 16 arrows: horizontal, from its place half a spacing (50 pixels) to the right.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const wxPoint at = painter.ToPixel(0.25 + 0.5 * i, -0.75 + 0.5 * j);
      // The last column's arrows end at the area's edge (203).
      for (int dx : {1, 20, i < 3 ? 45 : 24}) EXPECT_EQ(PixelAt(image, at.x + dx, at.y), shaft) << i << "," << j << " " << dx;
      EXPECT_NE(PixelAt(image, at.x + 20, at.y - 2), shaft);
      EXPECT_NE(PixelAt(image, at.x + 20, at.y + 2), shaft);
    }
  // A velocity growing with x: each arrow as long as the spacing times its share of the largest
  // (at x = 1.75).
  VectorSection growing([](const Point3& p) { return Point3{p.x, 0, 5}; });
  growing.section.SetScalarVariable(nullptr, true);
  painter.SetSection(&growing.section);
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  for (int i = 0; i < 3; ++i) {
    const wxPoint at = painter.ToPixel(0.25 + 0.5 * i, 0.25);
    const int length = static_cast<int>(50 * (0.25 + 0.5 * i) / 1.75);
    EXPECT_EQ(PixelAt(image, at.x + length - 2, at.y), shaft) << i;
    EXPECT_NE(PixelAt(image, at.x + length + 3, at.y), shaft) << i;
  }
  // Painted by the scalar x: the colour at each arrow's place.
  painter.SetSection(&s.section);
  style.paint = true;
  style.paint_min = 0, style.paint_max = 2;
  painter.SetVectors(style);
  ASSERT_TRUE(RenderSectionImage(painter, 208, 208, image));
  for (int i = 0; i < 4; ++i) {
    const wxPoint at = painter.ToPixel(0.25 + 0.5 * i, 0.25);
    EXPECT_EQ(PixelAt(image, at.x + 2, at.y), CPalette::BuiltIn(0).ColourOf(0.25 + 0.5 * i, 0, 2)) << i;
  }
}

TEST(SectionExtras, ProbesArePlacedFromTheViewAndDrawnWhereTheyLieOnThePlane) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  CPlot3DDoc doc;
  testing::BuildResult(doc);  // 4 x 2 x 1
  CPlotSection* section = static_cast<CObjManSection*>(doc.sections->children[0].get())->section.get();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "section");
  auto* view = new CPlot3DViewSection(frame, wxID_ANY, wxSize(200, 120));
  view->SetSize(200, 120);
  view->SetSection(section);
  EXPECT_EQ(view->PlaceProbe(DBL_MAX, 0, true), nullptr);  // no document
  view->AttachDocument(&doc);
  double u0, v0, u1, v1;
  ASSERT_TRUE(section->Extent(u0, v0, u1, v1));
  // DBL_MAX: the middle of what the view shows.
  CObjManProbe* middle = view->PlaceProbe(DBL_MAX, 0, true);
  ASSERT_NE(middle, nullptr);
  double u, v;
  ASSERT_TRUE(section->PointOnPlane(middle->probe->position(), u, v));
  EXPECT_NEAR(u, 0.5 * (u0 + u1), 1e-9);
  EXPECT_NEAR(v, 0.5 * (v0 + v1), 1e-9);
  EXPECT_EQ(doc.current_node, middle);
  CObjManProbe* placed = view->PlaceProbe(u0 + 0.25 * (u1 - u0), v0 + 0.25 * (v1 - v0), false);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(doc.probes->children.size(), 2u);
  EXPECT_EQ(doc.current_node, middle);

  // Drawn as a ring and a cross where on the plane; one off the plane is not drawn.
  std::vector<Point3> points{placed->probe->position(), section->ToModelPoint(u0 + 0.75 * (u1 - u0), v)};
  points[1][NormalAxis(section->normal())] += 0.1;
  view->painter().SetProbes(&points, wxColour(255, 0, 255));
  view->painter().SetRange(0, 1e9);  // all blue beneath
  wxImage image;
  ASSERT_TRUE(RenderSectionImage(view->painter(), 208, 208, image));
  ASSERT_TRUE(view->painter().Layout(wxRect(4, 4, 200, 200)));
  const PaletteColour mark{255, 0, 255};
  const wxPoint on = view->painter().ToPixel(u0 + 0.25 * (u1 - u0), v0 + 0.25 * (v1 - v0));
  const wxPoint off = view->painter().ToPixel(u0 + 0.75 * (u1 - u0), v);
  EXPECT_EQ(PixelAt(image, on.x + 7, on.y), mark);
  EXPECT_EQ(PixelAt(image, on.x, on.y - 7), mark);
  EXPECT_NE(PixelAt(image, off.x + 7, off.y), mark);

  // The pointer's plane point goes to the probe window; "&Move" asks for it to be shown.
  Point3 told;
  view->on_pointer_moved = [&](double, double, const Point3& at) { told = at; };
  int shown = 0;
  view->on_show_probe_window = [&] { ++shown; };
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition({100, 60});
  view->GetEventHandler()->ProcessEvent(move);
  ASSERT_TRUE(view->painter().Layout(wxRect(view->GetClientSize())));
  view->painter().ToPlane({100, 60}, u, v);
  EXPECT_EQ(told, section->ToModelPoint(u, v));
  view->Move();
  EXPECT_EQ(shown, 1);
  frame->Destroy();
  WxSession::Pump();
}

TEST(SectionExtras, ZoomAndPanReportTheStateBeforeAndAStateGoesThroughAnArchive) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  VectorSection s([](const Point3&) { return Point3{}; });
  auto* frame = new wxFrame(nullptr, wxID_ANY, "section");
  auto* view = new CPlot3DViewSection(frame, wxID_ANY, wxSize(120, 100));
  view->SetSize(120, 100);
  view->SetSection(&s.section);
  std::vector<CSectionViewState> before;
  view->on_view_changed = [&](const CSectionViewState& b) { before.push_back(b); };
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  view->GetEventHandler()->ProcessEvent(wheel);
  wxMouseEvent down(wxEVT_RIGHT_DOWN), move(wxEVT_MOTION), up(wxEVT_RIGHT_UP);
  down.SetPosition({50, 50});
  move.SetPosition({70, 40});
  move.m_rightDown = true;
  up.SetPosition({70, 40});
  for (wxMouseEvent* e : {&down, &move, &up}) view->GetEventHandler()->ProcessEvent(*e);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[0].zoom, 1);
  EXPECT_EQ(before[1].zoom, 1.25);
  const CSectionViewState now = view->CaptureViewState();
  EXPECT_NE(now.pan_u, 0);
  // Undo of the pan, then of the zoom.
  ASSERT_TRUE(view->RestoreViewState(before[1]));
  EXPECT_EQ(view->CaptureViewState().pan_u, 0);
  ASSERT_TRUE(view->RestoreViewState(before[0]));
  EXPECT_EQ(view->painter().zoom(), 1);
  EXPECT_FALSE(view->RestoreViewState({0, 0, 0}));
  EXPECT_FALSE(view->RestoreViewState({1, std::nan(""), 0}));

  CSectionViewState state = now, read;
  common::MemorySink sink;
  {
    common::Archive out(sink);
    SerializeSectionViewState(out, state);
  }
  {
    common::MemorySource source(sink.bytes());
    common::Archive in(source);
    SerializeSectionViewState(in, read);
  }
  EXPECT_EQ(read.zoom, now.zoom);
  EXPECT_EQ(read.pan_u, now.pan_u);
  EXPECT_EQ(read.pan_v, now.pan_v);
  std::vector<std::uint8_t> bytes = sink.bytes();
  const double bad = -1;
  std::memcpy(bytes.data(), &bad, 8);
  common::MemorySource source(bytes);
  common::Archive in(source);
  CSectionViewState kept;
  EXPECT_THROW(SerializeSectionViewState(in, kept), common::ArchiveError);
  EXPECT_EQ(kept.zoom, 1);
  frame->Destroy();
  WxSession::Pump();
}

TEST(SectionExtras, EachViewKeepsItsOwnGridAndLabelSwitchesThroughUndoAndTheSettingsBytes) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  VectorSection s([](const Point3&) { return Point3{}; });
  auto* frame = new wxFrame(nullptr, wxID_ANY, "sections");
  auto* a = new CPlot3DViewSection(frame, wxID_ANY, wxSize(160, 160));
  auto* b = new CPlot3DViewSection(frame, wxID_ANY, wxSize(160, 160));
  const wxColour magenta(255, 0, 255), green(0, 255, 0);
  for (CPlot3DViewSection* view : {a, b}) {
    view->SetSection(&s.section);
    view->painter().SetRange(0, 2);
    view->SetGridLook(0.25, green, magenta);
  }
  std::vector<CSectionViewState> before;
  a->on_view_changed = [&](const CSectionViewState& state) { before.push_back(state); };
  // Green grid lines and magenta labels in view a's picture only.
  const auto count = [](CPlot3DViewSection* view, const PaletteColour& c) {
    wxImage image;
    EXPECT_TRUE(RenderSectionImage(view->painter(), 200, 200, image));
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) n += PixelAt(image, x, y) == c;
    return n;
  };
  const PaletteColour grid{0, 255, 0}, labels{255, 0, 255};
  a->SetSwitches(1, true);
  EXPECT_GT(count(a, grid), 100);
  EXPECT_GT(count(a, labels), 100);
  EXPECT_EQ(count(b, grid), 0);
  EXPECT_EQ(count(b, labels), 0);
  ASSERT_EQ(before.size(), 1u);  // one undo step, the state before the change
  EXPECT_EQ(before[0].grid_mode, 0);
  EXPECT_FALSE(before[0].labels);
  a->SetSwitches(1, true);  // no change, no step
  EXPECT_EQ(before.size(), 1u);
  // Undo brings back the switches of before.
  const CSectionViewState on = a->CaptureViewState();
  ASSERT_TRUE(a->RestoreViewState(before[0]));
  EXPECT_EQ(a->grid_mode(), 0);
  EXPECT_EQ(count(a, grid), 0);
  EXPECT_EQ(count(a, labels), 0);
  EXPECT_FALSE(a->RestoreViewState({1, 0, 0, 3, false, true}));  // no grid mode 3

  // Through an archive, and older bytes (zoom and pan only) that leave the switches as they are.
  common::MemorySink sink;
  {
    common::Archive out(sink);
    CSectionViewState state = on;
    SerializeSectionViewState(out, state);
  }
  const auto read = [](std::vector<std::uint8_t> bytes, CSectionViewState& state) {
    common::MemorySource source(bytes);
    common::Archive in(source);
    SerializeSectionViewState(in, state);
  };
  CSectionViewState got;
  read(sink.bytes(), got);
  EXPECT_EQ(got.grid_mode, 1);
  EXPECT_TRUE(got.labels);
  ASSERT_TRUE(b->RestoreViewState(got));
  EXPECT_GT(count(b, grid), 100);
  CSectionViewState old;
  read(std::vector<std::uint8_t>(sink.bytes().begin(), sink.bytes().begin() + 24), old);
  EXPECT_FALSE(old.has_switches);
  ASSERT_TRUE(b->RestoreViewState(old));
  EXPECT_EQ(b->grid_mode(), 1);
  EXPECT_TRUE(b->labels());
  // A grid mode out of range or a labels switch not 0 or 1 is damage; the state stays.
  for (std::size_t at : {std::size_t{24}, std::size_t{28}}) {
    std::vector<std::uint8_t> bytes = sink.bytes();
    const std::int32_t bad = 7;
    std::memcpy(bytes.data() + at, &bad, 4);
    CSectionViewState kept;
    EXPECT_THROW(read(bytes, kept), common::ArchiveError) << at;
    EXPECT_EQ(kept.grid_mode, 0);
  }
  frame->Destroy();
  WxSession::Pump();
}

}  // namespace
}  // namespace viewer
