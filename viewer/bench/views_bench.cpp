// Benchmark of the views (not a test; needs an X display with GLX): on a block of
// 1000 x 1000 x 4 cells built in memory, its section normal to z shown in both views, the
// milliseconds to repaint the section view after a range change (a new raster, one pass) and
// the frames per second of the 3D view turning with the section plane; then a scene of 10,000
// boxes turning. Frames are read back from the off-screen target, so the figures include that.
//   viewer_views_bench [cells per side] [boxes per side]
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gui/testing/wx_session.hpp"
#include "views/scene/scene_view.hpp"
#include "views/section/section_painter.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::vector<double> Axis(double length, int cells) {
  std::vector<double> v;
  for (int i = 0; i <= cells; ++i) v.push_back(length * i / cells);
  return v;
}

// Frames per second of the view turning by a degree a frame, read back at the size.
double TurningFps(viewer::CPlot3DViewScene& view, int frames, int width, int height) {
  wxImage image;
  view.RenderImage(width, height, image);  // the upload, not counted
  const auto t0 = Clock::now();
  for (int f = 0; f < frames; ++f) {
    view.AnimationStep({0.3, 1, 0.1}, 0.0174533);
    view.RenderImage(width, height, image);
  }
  return frames / (Ms(t0) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace viewer;
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000, boxes = argc > 2 ? std::atoi(argv[2]) : 100;
  gui::testing::WxSession session;
  if (!session.Started()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  CGrid grid;
  grid.SetAxis(0, Axis(1.0, n));
  grid.SetAxis(1, Axis(1.0, n));
  grid.SetAxis(2, Axis(0.004 * 4, 4));
  CSVarDescriptor t;
  CScalarFieldContainer fields(&grid);
  CScalarFieldBlock* b = fields.AddField(&t)->AddBlock(grid);
  for (int k = 0; k <= 4; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const Point3 p = grid.GetNodePoint(i, j, k);
        b->values[b->Index(i, j, k)] = static_cast<float>(p.x + p.y * p.y);
      }
  fields.Finish();
  CPlotSection section;
  section.SetScalarVariable(&t, false);
  section.SetPosition(0.008, false);
  auto t0 = Clock::now();
  section.UpdateFields(&fields);
  std::printf("section cut: %.1f ms\n", Ms(t0));

  // The section view: each repaint after a range change rasterizes the plane again.
  CSectionPainter painter;
  painter.SetSection(&section);
  wxBitmap bitmap(1000, 800, 24);
  {
    wxMemoryDC dc(bitmap);
    painter.SetRange(0, 2);
    painter.Draw(dc, wxRect(0, 0, 1000, 800));
    const int repaints = 10;
    t0 = Clock::now();
    for (int r = 0; r < repaints; ++r) {
      painter.SetRange(0.05 * r, 2 - 0.05 * r);
      painter.Draw(dc, wxRect(0, 0, 1000, 800));
    }
    std::printf("section view 1000 x 800 after a range change: %.1f ms a repaint\n", Ms(t0) / repaints);
  }

  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(840, 640));
  auto* view = new CPlot3DViewScene(frame, wxID_ANY, wxSize(800, 600));
  frame->Show();
  if (!gui::testing::WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); })) {
    std::fprintf(stderr, "no GL context\n");
    return 1;
  }
  SceneSettings settings;
  settings.fields = &fields;
  settings.variable = &t;
  settings.min = 0, settings.max = 2;
  SceneOverlays overlays;
  SceneSectionShow show;
  show.section = &section;
  show.min = 0, show.max = 2;
  show.resolution = 1024;
  overlays.sections.push_back(show);
  t0 = Clock::now();
  view->SetScene(grid, {}, settings, overlays);
  std::printf("3D scene with the section plane built: %.1f ms\n", Ms(t0));
  std::printf("3D view 800 x 600 turning with the section: %.1f frames/s\n", TurningFps(*view, 60, 800, 600));

  // 10,000 boxes on a grid of their own.
  CGrid box_grid;
  box_grid.SetAxis(0, Axis(1.0, 2 * boxes));
  box_grid.SetAxis(1, Axis(1.0, 2 * boxes));
  box_grid.SetAxis(2, Axis(0.1, 2));
  std::vector<std::unique_ptr<CPlotComponent>> parts;
  std::vector<SceneItem> items;
  for (int j = 0; j < boxes; ++j)
    for (int i = 0; i < boxes; ++i) {
      auto c = std::make_unique<CPlotComponent>();
      if (!c->Init(kSolidBlock, 0, "c", {2 * i, 2 * i + 1, 2 * j, 2 * j + 1, 0, 1 + (i + j) % 2}, &box_grid)) continue;
      items.push_back(SceneItem{c.get(), kModeKindColour});
      parts.push_back(std::move(c));
    }
  SceneSettings plain;
  t0 = Clock::now();
  view->SetScene(box_grid, items, plain);
  std::printf("scene of %zu boxes built: %.1f ms\n", items.size(), Ms(t0));
  std::printf("3D view 800 x 600 turning with %zu boxes: %.1f frames/s\n", items.size(), TurningFps(*view, 60, 800, 600));
  frame->Destroy();
  gui::testing::WxSession::Pump();
  return 0;
}
