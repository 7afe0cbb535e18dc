// The model views' work without a window on models of 1,000 to 50,000 solid blocks in a 1 m
// enclosure: the 2D draw list's rebuild after an edit, a hover hit test, a rubber band over the
// whole view, the 3D pick of the box under a pixel, the snap points of the measurement, a move
// drag's start (the other objects' faces) and step, grid mode's lines at 1,000 per axis and the
// 2D figures of the solver elements. Run by hand on an optimised build, machine idle; not a test.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/tests/bench_models.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/views/box_pick_3d.hpp"
#include "modeller/views/camera_3d.hpp"
#include "modeller/views/doc_manipulators.hpp"
#include "modeller/views/draw_list_2d.hpp"
#include "modeller/views/element_draw.hpp"
#include "modeller/views/grid_draw_2d.hpp"
#include "modeller/views/gl_viewport.hpp"
#include "modeller/views/projections_2d.hpp"
#include "modeller/views/snap_points_3d.hpp"

namespace {
using Clock = std::chrono::steady_clock;
using namespace modeller;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Times `body` `repeat` times; the mean in milliseconds.
template <class Body>
double Mean(int repeat, Body body) {
  const auto t0 = Clock::now();
  for (int i = 0; i < repeat; ++i) body(i);
  return Ms(t0, Clock::now()) / repeat;
}

void Model(int count) {
  CAppContext app;
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  const double size[3] = {1, 1, 1};
  doc.ResizeModel(size, nullptr, false);
  doc_testing::AddScatteredBlocks(doc, count);
  common::CTransform view;
  MakeProjectionTransform(0, view);
  C2DDrawContext context;
  context.SetClientRect(20, 20, 1000, 800);
  C2DDrawList list;
  std::int64_t stamp = 0;
  // The model data the views build for a paint, a click or a drag's start, and the draw list.
  const double model_data = Mean(3, [&](int) {
    CPreprocModelData data(&doc);
    data.Rebuild(doc.GetActiveContainer());
  });
  CPreprocModelData data(&doc);
  data.Rebuild(doc.GetActiveContainer());
  const double rebuild = Mean(3, [&](int) {
    list.Rebuild(&data, ++stamp, view, true, nullptr);
  });
  const TBox3D& m = list.ModelBox();
  context.SetModelRect({m.xmin, m.ymin, m.xmax, m.ymax});
  std::mt19937 random(11);
  std::uniform_int_distribution<int> px(20, 999), py(20, 799);
  const double hover = Mean(200, [&](int) { list.HitTest(context, px(random), py(random)); });
  std::vector<CNodeObj*> touched;
  const double band = Mean(5, [&](int) {
    touched.clear();
    list.CollectObjectsInRect(context, {20, 20, 1000, 800}, touched);
  });
  // 3D: the ray under a pixel against every box, as the view picks.
  C3DCamera camera;
  GLViewport viewport;
  viewport.SetFromWindow(1000, 800, 96, 96);
  camera.LayoutPanels(viewport);
  camera.FitToBox(data.GetModelBox());
  const double pick = Mean(200, [&](int) {
    PickRay ray;
    if (!camera.PickRayAt(px(random), py(random), ray)) return;
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& o : data.Objects()) nearest = std::min(nearest, RayBoxEntry(ray, o->GetBox()));
  });
  std::vector<SnapPoint> points;
  const double snap = Mean(5, [&](int) { points = CollectSnapPoints(doc, data); });
  const double nearest = Mean(50, [&](int) { NearestSnapPoint(points, camera, px(random), py(random), 800, 5); });
  doc.SetCurrentObject(doc.GetRoot()->GetInterior()->GetChildAt(0), true, true, true);
  const double direction[3] = {1, 1, 0};
  std::unique_ptr<CDocManipulator> drag;
  const double begin = Mean(3, [&](int) { drag = BeginManipulation(doc, nullptr, manipulation::kPosition, direction, 1.1); });
  const double step = Mean(1000, [&](int i) {
    const double d[3] = {1e-4 * i, -2e-4 * i, 0};
    drag->DragTo(d);
  });
  drag.reset();
  std::printf("%6d blocks: model data %8.2f ms  2D list %8.2f ms  hover %7.3f ms  band %7.2f ms (%zu)  3D pick %7.3f ms  "
              "snap points %7.2f ms (%zu), nearest %6.3f ms  move start %7.2f ms, step %6.4f ms\n",
              count, model_data, rebuild, hover, band, touched.size(), pick, snap, points.size(), nearest, begin, step);
}

void GridAndElements() {
  CAppContext app;
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  const double size[3] = {1, 1, 1};
  doc.ResizeModel(size, nullptr, false);
  doc_testing::AddScatteredBlocks(doc, 1000);
  CDocGrid grid(doc);
  CGridUi editor(doc);
  editor.SetGridAndElements(&grid.Pipeline());
  grid.Pipeline().GetGrid(true);
  doc.SetEditMode(2);
  // 1,000 lines per shown axis.
  for (int axis = 0; axis < 2; ++axis)
    for (int i = 0; i < 1000; ++i) {
      const double at[3] = {(i + 0.5) / 1000.0, (i + 0.5) / 1000.0, 0.5};
      editor.InsertGridLine(axis, at);
    }
  common::CTransform view;
  MakeProjectionTransform(0, view);
  C2DDrawContext context;
  context.SetClientRect(20, 20, 1000, 800);
  context.SetModelRect({0, 0, 1, 1});
  C2DGridDraw draw(editor, grid.Pipeline());
  draw.SetView(view);
  std::size_t strokes = 0;
  const double lines = Mean(5, [&](int) { strokes = draw.DrawGrids(context, 0, true).strokes.size() + draw.DrawGrids(context, 1, false).strokes.size(); });
  const auto t0 = Clock::now();
  CSolvElemsContainer* tree = grid.Pipeline().GetElements(true);
  const double build = Ms(t0, Clock::now());
  CSolvElem3DDrawContainer elements;
  const double fill = Mean(3, [&](int) { elements.Fill(tree, true); });
  std::size_t figures = 0;
  const double project = Mean(3, [&](int) { figures = ElementFigures2D(elements, context, view).size(); });
  std::printf("grid mode, %d x %d lines: both line passes %7.2f ms (%zu strokes); elements built %8.1f ms, "
              "records filled %7.2f ms (%zu), 2D figures %7.2f ms (%zu)\n",
              grid.Pipeline().GetCurrentGrid(false)->Nodes(0).Count(), grid.Pipeline().GetCurrentGrid(false)->Nodes(1).Count(),
              lines, strokes, build, fill, elements.Records().size(), project, figures);
}
// A digest of the pieces the model data splits a crowded model of mixed kinds into: equal
// digests, equal pieces.
void PiecesDigest() {
  CAppContext app;
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  const double size[3] = {1, 1, 1};
  doc.ResizeModel(size, nullptr, false);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> at(0.0, 0.9), extent(0.005, 0.1);
  const std::int32_t kinds[][2] = {{kPropsSBL, kGeomBox}, {kPropsRGN, kGeomBox}, {kPropsFSR, kGeomRect}, {kPropsPPR, kGeomRect}};
  for (int i = 0; i < 3000; ++i) {
    const auto& k = kinds[i % 4];
    Ref<CCompObj> comp(CreateCompObj(k[0], k[1]));
    comp->Release();
    double s3[3] = {extent(random), extent(random), extent(random)};
    if (k[1] == kGeomRect) s3[2] = 0;
    comp->SetSize(s3);
    CTransform t;
    t.Trans = {at(random), at(random), at(random)};
    comp->SetTransform(t);
    doc.GetRoot()->GetInterior()->AddChild(comp.get());
  }
  const auto t0 = Clock::now();
  CPreprocModelData data(&doc);
  data.Rebuild(doc.GetActiveContainer());
  const double ms = Ms(t0, Clock::now());
  double digest = 0;
  std::size_t pieces = 0;
  for (std::size_t i = 0; i < data.Objects().size(); ++i)
    for (const auto& piece : data.Objects()[i]->GetSplitBox().Pieces()) {
      ++pieces;
      digest += (i + 1) * (piece.box.xmin + 2 * piece.box.ymax + 3 * piece.box.zmin + 5 * piece.box.xmax);
    }
  std::printf("pieces %zu digest %.12e (%.1f ms)\n", pieces, digest, ms);
}
}  // namespace

int main() {
  if (std::getenv("VIEWS_BENCH_PIECES") != nullptr) {
    PiecesDigest();
    return 0;
  }
  for (int count : {1000, 10000, 20000, 50000}) Model(count);
  if (std::getenv("VIEWS_BENCH_GRID") != nullptr) GridAndElements();
  return 0;
}
