#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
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

}  // namespace
}  // namespace modeller
