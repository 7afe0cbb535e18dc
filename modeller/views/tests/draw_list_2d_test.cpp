#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/views/draw_list_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

// A 0.1 m model seen from the front, 1000 pixels a metre: a block at the back, one before it, a
// box and a rectangle in front at one depth (the rectangle earlier in the model), and an empty
// grid zone to their right.
struct ListFixture : doc_testing::DocFixture {
  ListFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    back = AddBlock(interior, Box(0.01, 0.01, 0.00, 0.05, 0.05, 0.01), "Back");
    middle = AddBlock(interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.03), "Middle");
    rect = AddBlock(interior, Box(0.06, 0.06, 0.04, 0.08, 0.08, 0.04), "Rect", kGeomRect);
    front = AddBlock(interior, Box(0.06, 0.06, 0.03, 0.08, 0.08, 0.04), "Front");
    zone = AddZone(interior, Box(0.06, 0.01, 0.0, 0.09, 0.04, 0.1), false);
    data.Rebuild(doc.GetRoot());
    View(0);
  }
  void View(int kind) {
    MakeProjectionTransform(kind, view);
    list.Rebuild(&data, ++stamp, view, true, nullptr);
    const TBox3D m = list.ModelBox();
    context.SetClientRect(0, 0, 101, 101);
    context.SetModelRect({m.xmin, m.ymin, m.xmax, m.ymax});
  }
  CNodeObj* At(double x, double y, int dx = 0) {
    return list.HitTest(context, context.ToDeviceX(x) + dx, context.ToDeviceY(y));
  }
  // The order of this fixture's objects among the items (the enclosure's sides are items too).
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const auto& item : list.Items())
      if (Ours(item.object->GetNode())) names.push_back(item.object->GetNode()->GetName());
    return names;
  }
  bool Ours(const CNodeObj* n) const { return n == back || n == middle || n == rect || n == front; }
  std::vector<CNodeObj*> Collect(const DeviceRect& r) {
    std::vector<CNodeObj*> all, ours;
    list.CollectObjectsInRect(context, r, all);
    for (CNodeObj* n : all)
      if (Ours(n)) ours.push_back(n);
    return ours;
  }

  CPreprocModelData data{&doc};
  common::CTransform view;
  C2DDrawList list;
  C2DDrawContext context;
  std::int64_t stamp = 0;
  CCompObj *back = nullptr, *middle = nullptr, *rect = nullptr, *front = nullptr;
  CGroupObj* zone = nullptr;
};

TEST(DrawList2D, ItemsRunBackToFrontWithRectanglesOnTopAtOneDepth) {
  ListFixture f;
  EXPECT_EQ(f.Order(), (std::vector<std::string>{"Back", "Middle", "Front", "Rect"}));
  f.View(1);  // from behind: the nearest objects are now the farthest
  EXPECT_EQ(f.Order(), (std::vector<std::string>{"Rect", "Front", "Middle", "Back"}));
  // The same data and stamp build nothing again.
  EXPECT_FALSE(f.list.Rebuild(&f.data, f.stamp, f.view, true, nullptr));
  EXPECT_TRUE(f.list.Rebuild(&f.data, f.stamp + 1, f.view, true, nullptr));
}

TEST(DrawList2D, HitsTheTopItemWithinTwoPixels) {
  ListFixture f;
  EXPECT_EQ(f.At(0.03, 0.03), f.middle);
  EXPECT_EQ(f.At(0.07, 0.07), f.rect);
  EXPECT_EQ(f.At(0.015, 0.015), f.back);
  EXPECT_EQ(f.list.HoveredNode(), f.back);
  // The back block's right edge at x = 0.05: 2 pixels outside still hit, 3 do not.
  EXPECT_EQ(f.At(0.05, 0.015, 2), f.back);
  EXPECT_EQ(f.At(0.05, 0.015, 3), nullptr);
  EXPECT_EQ(f.list.HoveredNode(), nullptr);
  // The grid zone answers on its outline only.
  EXPECT_EQ(f.At(0.06, 0.025), f.zone);
  EXPECT_EQ(f.At(0.075, 0.025), nullptr);
}

TEST(DrawList2D, WireframeNoFillAndHiddenItemsLetClicksThrough) {
  ListFixture f;
  f.middle->SetFlags(kWireframeNodeFlag, 0);
  EXPECT_EQ(f.At(0.03, 0.03), f.back);         // inside a wireframe: the one below
  EXPECT_EQ(f.At(0.04, 0.03, 1), f.middle);    // on its outline: itself
  f.front->SetFlags(node_flags::kHidden, 0);
  f.rect->SetFlags(node_flags::kHidden, 0);
  EXPECT_EQ(f.At(0.07, 0.07), nullptr);

  // A kind drawn without fill counts only along its outline too.
  ListFixture g;
  g.list.Rebuild(&g.data, ++g.stamp, g.view, true, [](std::int32_t kind) { return kind == kPropsSBL; });
  EXPECT_EQ(g.At(0.03, 0.03), nullptr);
  EXPECT_EQ(g.At(0.02, 0.03), g.middle);
}

TEST(DrawList2D, RubberBandCollectsWhatItTouchesTopFirst) {
  ListFixture f;
  const auto rect_of = [&](double x0, double y0, double x1, double y1) {
    return DeviceRect{f.context.ToDeviceX(x0), f.context.ToDeviceY(y1), f.context.ToDeviceX(x1),
                      f.context.ToDeviceY(y0)};
  };
  EXPECT_EQ(f.Collect(rect_of(0.055, 0.055, 0.085, 0.085)), (std::vector<CNodeObj*>{f.rect, f.front}));
  EXPECT_EQ(f.Collect(rect_of(0.0, 0.0, 0.1, 0.1)), (std::vector<CNodeObj*>{f.rect, f.front, f.middle, f.back}));
  // Touching the back block's corner only; a rectangle of no size finds nothing at all.
  EXPECT_EQ(f.Collect(rect_of(0.045, 0.045, 0.055, 0.055)), (std::vector<CNodeObj*>{f.back}));
  const int x = f.context.ToDeviceX(0.03), y = f.context.ToDeviceY(0.03);
  std::vector<CNodeObj*> none;
  f.list.CollectObjectsInRect(f.context, {x, y, x, y}, none);
  EXPECT_TRUE(none.empty());
  // A band one pixel high still finds what it crosses.
  EXPECT_EQ(f.Collect({x, y, x + 1, y}), (std::vector<CNodeObj*>{f.middle, f.back}));
}

// The outline edges of plain boxes and rectangles, seen on screen: a lone box by its rectangle,
// a block that a cut-out pierces front to back by its own rectangle and the hole's, a plate seen
// edge-on by the line it makes, face-on by one closed loop.
struct OutlineFixture : doc_testing::DocFixture {
  OutlineFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    plain = AddBlock(interior, kPlain, "Plain");
    holed = AddBlock(interior, kHoled, "Holed");
    AddBlock(interior, kHole, "Hole")->SetProps(new CProps_CUT);
    plate = AddBlock(interior, kPlate, "Plate", kGeomRect);
    data.Rebuild(doc.GetRoot());
  }
  const C2DDrawItem& ItemOf(int kind, const CNodeObj* node) {
    MakeProjectionTransform(kind, view);
    list.Rebuild(&data, ++stamp, view, true, nullptr);
    for (const auto& item : list.Items())
      if (item.object->GetNode() == node) return item;
    ADD_FAILURE() << "no item";
    return list.Items().front();
  }
  inline static const TBox3D kPlain = Box(0.06, 0.01, 0.0, 0.09, 0.03, 0.02);
  inline static const TBox3D kHoled = Box(0.02, 0.02, 0.03, 0.05, 0.04, 0.06);
  inline static const TBox3D kHole = Box(0.03, 0.025, 0.03, 0.04, 0.035, 0.06);
  inline static const TBox3D kPlate = Box(0.06, 0.06, 0.04, 0.08, 0.08, 0.04);
  CPreprocModelData data{&doc};
  common::CTransform view;
  C2DDrawList list;
  std::int64_t stamp = 0;
  CCompObj *plain = nullptr, *holed = nullptr, *plate = nullptr;
};

struct Side2D {
  double x0, y0, x1, y1;  // axis-aligned, x0 <= x1 and y0 <= y1
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The four sides of a box's screen rectangle (those of no length left out).
std::vector<Side2D> SidesOf(const TBox3D& b) {
  std::vector<Side2D> sides;
  for (const Side2D& s : {Side2D{b.xmin, b.ymin, b.xmax, b.ymin}, Side2D{b.xmin, b.ymax, b.xmax, b.ymax},
                          Side2D{b.xmin, b.ymin, b.xmin, b.ymax}, Side2D{b.xmax, b.ymin, b.xmax, b.ymax}})
    if (!Near(s.x0, s.x1) || !Near(s.y0, s.y1)) sides.push_back(s);
  return sides;
}

// The edges as drawn on screen: depth dropped, those seen end-on left out.
std::vector<Side2D> OnScreen(const std::vector<C2DEdge>& edges) {
  std::vector<Side2D> out;
  for (const C2DEdge& e : edges)
    if (!Near(e.start.x, e.end.x) || !Near(e.start.y, e.end.y))
      out.push_back({std::min(e.start.x, e.end.x), std::min(e.start.y, e.end.y), std::max(e.start.x, e.end.x),
                     std::max(e.start.y, e.end.y)});
  return out;
}

bool Within(const Side2D& piece, const Side2D& side) {
  const bool horizontal = Near(side.y0, side.y1);
  if (horizontal)
    return Near(piece.y0, side.y0) && Near(piece.y1, side.y0) && piece.x0 >= side.x0 - 1e-9 && piece.x1 <= side.x1 + 1e-9;
  return Near(piece.x0, side.x0) && Near(piece.x1, side.x0) && piece.y0 >= side.y0 - 1e-9 && piece.y1 <= side.y1 + 1e-9;
}

// Whether the pieces lying on the side cover it end to end.
bool Covered(const std::vector<Side2D>& pieces, const Side2D& side) {
  const bool horizontal = Near(side.y0, side.y1);
  std::vector<std::pair<double, double>> spans;
  for (const Side2D& p : pieces)
    if (Within(p, side)) spans.push_back(horizontal ? std::pair{p.x0, p.x1} : std::pair{p.y0, p.y1});
  std::sort(spans.begin(), spans.end());
  double reached = horizontal ? side.x0 : side.y0;
  for (const auto& [a, b] : spans) {
    if (a > reached + 1e-9) return false;
    reached = std::max(reached, b);
  }
  return reached >= (horizontal ? side.x1 : side.y1) - 1e-9;
}

bool SameEnd(const common::TPoint3D& a, const common::TPoint3D& b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

TEST(DrawList2D, BoxesAndRectanglesCarryTheOutlineTheirPiecesLeaveInChains) {
  OutlineFixture f;
  struct Case {
    const char* what;
    int view_kind;
    CCompObj* OutlineFixture::*node;
    std::vector<TBox3D> loops;  // world boxes whose screen rectangles the outline draws
  };
  const std::vector<Case> cases = {
      {"a lone box", 0, &OutlineFixture::plain, {OutlineFixture::kPlain}},
      {"a block pierced along the view", 0, &OutlineFixture::holed, {OutlineFixture::kHoled, OutlineFixture::kHole}},
      {"the same from behind", 1, &OutlineFixture::holed, {OutlineFixture::kHoled, OutlineFixture::kHole}},
      {"a plate face-on", 0, &OutlineFixture::plate, {OutlineFixture::kPlate}},
      {"a plate edge-on", 2, &OutlineFixture::plate, {OutlineFixture::kPlate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const C2DDrawItem& item = f.ItemOf(c.view_kind, f.*c.node);
    ASSERT_FALSE(item.edges.empty());
    std::vector<Side2D> sides;
    for (const TBox3D& loop : c.loops)
      for (const Side2D& s : SidesOf(ToViewBox(f.view, loop))) sides.push_back(s);
    const std::vector<Side2D> drawn = OnScreen(item.edges);
    // Every side of every loop drawn end to end, and nothing drawn off them.
    for (const Side2D& s : sides) EXPECT_TRUE(Covered(drawn, s)) << s.x0 << " " << s.y0 << " " << s.x1 << " " << s.y1;
    for (const Side2D& d : drawn)
      EXPECT_TRUE(std::any_of(sides.begin(), sides.end(), [&](const Side2D& s) { return Within(d, s); }))
          << d.x0 << " " << d.y0 << " " << d.x1 << " " << d.y1;
    // Chains: each edge starts where the one before ends, unless that chain closed or nothing
    // later joins its end; no edge without length.
    std::size_t chain_start = 0;
    for (std::size_t k = 0; k < item.edges.size(); ++k) {
      const C2DEdge& e = item.edges[k];
      EXPECT_FALSE(SameEnd(e.start, e.end));
      if (k == 0 || SameEnd(item.edges[k - 1].end, e.start)) continue;
      const common::TPoint3D end = item.edges[k - 1].end;
      const bool closed = SameEnd(end, item.edges[chain_start].start);
      const bool joinable = std::any_of(item.edges.begin() + k, item.edges.end(),
                                        [&](const C2DEdge& later) { return SameEnd(later.start, end) || SameEnd(later.end, end); });
      EXPECT_TRUE(closed || !joinable) << "chain broken before edge " << k;
      chain_start = k;
    }
  }
  // Face-on the plate is one closed loop of its four sides.
  const C2DDrawItem& plate = f.ItemOf(0, f.plate);
  ASSERT_EQ(plate.edges.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(SameEnd(plate.edges[k].end, plate.edges[(k + 1) % 4].start)) << k;
}


// Whether two lists hold the same items in the same order, field by field.
void ExpectSameItems(const C2DDrawList& followed, const C2DDrawList& whole) {
  ASSERT_EQ(followed.Items().size(), whole.Items().size());
  const auto same_box = [](const TBox3D& a, const TBox3D& b) {
    return a.xmin == b.xmin && a.ymin == b.ymin && a.zmin == b.zmin && a.xmax == b.xmax && a.ymax == b.ymax &&
           a.zmax == b.zmax;
  };
  const auto same_end = [](const common::TPoint3D& a, const common::TPoint3D& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  };
  for (std::size_t i = 0; i < whole.Items().size(); ++i) {
    const C2DDrawItem &a = followed.Items()[i], &b = whole.Items()[i];
    SCOPED_TRACE("item " + std::to_string(i) + " " + b.node->GetName());
    EXPECT_EQ(a.object, b.object);
    EXPECT_EQ(a.node, b.node);
    EXPECT_TRUE(same_box(a.box, b.box));
    EXPECT_TRUE(a.transform == b.transform);
    EXPECT_EQ(a.geom_kind, b.geom_kind);
    EXPECT_EQ(a.props_kind, b.props_kind);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.no_fill, b.no_fill);
    EXPECT_EQ(a.arrow, b.arrow);
    ASSERT_EQ(a.face_boxes.size(), b.face_boxes.size());
    for (std::size_t k = 0; k < a.face_boxes.size(); ++k) EXPECT_TRUE(same_box(a.face_boxes[k], b.face_boxes[k])) << k;
    ASSERT_EQ(a.edges.size(), b.edges.size());
    for (std::size_t k = 0; k < a.edges.size(); ++k)
      EXPECT_TRUE(same_end(a.edges[k].start, b.edges[k].start) && same_end(a.edges[k].end, b.edges[k].end)) << k;
  }
}

// The views' road: after each edit a new build of the model data, the list let go of the old
// one and brought in line with the new.
struct FollowedList {
  explicit FollowedList(CKelviaDoc& d, int kind) : doc(d) { MakeProjectionTransform(kind, view); }
  // The items made for this edit.
  std::int64_t Follow() {
    auto next = std::make_unique<CPreprocModelData>(&doc);
    next->Rebuild(doc.GetRoot());
    list.Park();
    const std::int64_t made = list.ItemsMade();
    list.Rebuild(next.get(), ++stamp, view, true, nullptr);
    data = std::move(next);
    return list.ItemsMade() - made;
  }
  CKelviaDoc& doc;
  common::CTransform view;
  std::unique_ptr<CPreprocModelData> data;
  C2DDrawList list;
  std::int64_t stamp = 0;
};

// Each edit, undo and redo leaves the list followed from build to build with the items, in the
// order, of a whole build of the same data (in the views that look along each axis, where the
// depth order differs), making again only the items of the objects the edit changed.
TEST(DrawList2D, AFollowedListHoldsAWholeBuildsItemsAfterEachEditMakingOnlyTheChangedOnes) {
  ListFixture f;
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  CCompObj* added = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::int64_t most_made;  // items made again, at most, in each view
  };
  const auto move = [&](CNodeObj* node, double dx) {
    ASSERT_TRUE(f.doc.SetCurrentObject(node, true, true, true));
    const common::CTransform& t = node->GetTransform();
    const double to[3] = {t.Trans[0] + dx, t.Trans[1], t.Trans[2]};
    ASSERT_TRUE(f.doc.MoveCurrentObjectTo(to));
  };
  const std::vector<Step> steps = {
      {"the middle block moved onto the front one's depth", [&] { move(f.middle, 0.03); }, 3},
      {"renamed", [&] { ASSERT_TRUE(f.doc.RenameCurrentObject("Moved")); }, 0},
      {"the back block hidden", [&] { ASSERT_TRUE(f.doc.SetObjectHidden(f.back, true)); }, 1},
      {"its look wireframe", [&] { f.doc.SetLookOf(f.front, CKelviaDoc::Look::kWireframe); }, 0},
      {"a block inserted before the others",
       [&] { added = AddBlock(interior, Box(0.005, 0.05, 0.05, 0.015, 0.06, 0.06), "Added"); }, 2},
      {"the first block deleted", [&] { ASSERT_TRUE(interior->RemoveChild(f.back)); }, 2},
      {"two grouped",
       [&] {
         std::vector<CNodeObj*> two{f.middle, f.front};
         ASSERT_NE(f.doc.AssembleObjects(two, false, nullptr, false), nullptr);
       },
       4},
      {"the inserted block moved", [&] { move(added, 0.02); }, 3},
      {"undone", [&] { ASSERT_TRUE(f.doc.Undo(false)); }, 3},
      {"redone", [&] { ASSERT_TRUE(f.doc.Redo(false)); }, 3},
  };
  std::vector<std::unique_ptr<FollowedList>> views;
  for (int kind : {0, 2, 4}) {
    views.push_back(std::make_unique<FollowedList>(f.doc, kind));
    views.back()->Follow();
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    for (auto& v : views) {
      const std::int64_t made = v->Follow();
      EXPECT_LE(made, step.most_made);
      C2DDrawList whole;
      whole.Rebuild(v->data.get(), 1, v->view, true, nullptr);
      ExpectSameItems(v->list, whole);
    }
  }
}

// A board with a row of blocks on it: a block moved and the move undone make again the block's
// items and the board's (which the block cuts), and say only those changed, as few for a row ten
// times as long.
struct BoardRowFixture : doc_testing::DocFixture {
  explicit BoardRowFixture(int count) {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    AddBlock(interior, Box(0.001, 0.01, 0.001, 0.099, 0.012, 0.099), "Board");
    for (int i = 0; i < count; ++i) {
      const double x = 0.005 + i * 0.0002;
      pins.push_back(AddBlock(interior, Box(x, 0.0115, 0.045, x + 0.0001, 0.013, 0.055), ("Pin " + std::to_string(i)).c_str()));
    }
  }
  std::vector<CCompObj*> pins;
};

TEST(DrawList2D, AMoveAndItsUndoMakeAndChangeAsFewItemsWhateverTheRowsLength) {
  for (int count : {40, 400}) {
    SCOPED_TRACE(count);
    BoardRowFixture f(count);
    FollowedList side(f.doc, 2);
    side.Follow();
    side.list.TakeChanges();
    CCompObj* pin = f.pins[10];
    ASSERT_TRUE(f.doc.SetCurrentObject(pin, true, true, true));
    const common::CTransform start = pin->GetTransform();
    const double to[3] = {start.Trans[0], start.Trans[1], start.Trans[2] + 0.01};
    ASSERT_TRUE(f.doc.MoveCurrentObjectTo(to));
    EXPECT_LE(side.Follow(), 2);
    ASSERT_TRUE(f.doc.Undo(false));
    EXPECT_LE(side.Follow(), 2);
    // The pin and the board taken out and put in twice.
    const C2DDrawList::Changes changes = side.list.TakeChanges();
    EXPECT_FALSE(changes.whole);
    EXPECT_LE(changes.removed.size(), 4u);
    EXPECT_LE(changes.added.size(), 4u);
    const auto names = [](const std::vector<C2DDrawItem>& items) {
      std::set<std::string> out;
      for (const C2DDrawItem& item : items) out.insert(item.node->GetName());
      return out;
    };
    EXPECT_EQ(names(changes.added), (std::set<std::string>{"Board", "Pin 10"}));
    EXPECT_EQ(names(changes.removed), (std::set<std::string>{"Board", "Pin 10"}));
    C2DDrawList whole;
    whole.Rebuild(side.data.get(), 1, side.view, true, nullptr);
    ExpectSameItems(side.list, whole);
  }
}

}  // namespace
}  // namespace modeller
