// The preview's picks on a fitted camera: the nearer of two cubes on one ray, the farther once the
// nearer is hidden, nothing beside them; a band the same from either corner, none without width.
#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "modeller/forms/imports/stl_preview_pick.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller {
namespace stl_preview_pick_test {

struct PickFixture : ::testing::Test {
  PickFixture() {
    GLViewport viewport;
    viewport.SetFromWindow(kSide, kSide, 96, 96);
    camera.LayoutPanels(viewport);
  }
  CStlObject& Cube(const common::TPoint3D& c, double half) {
    auto part = std::make_unique<CStlObject>();
    part->facets = stl_testing::Box({c.x - half, c.y - half, c.z - half}, {c.x + half, c.y + half, c.z + half});
    for (const StlFacet& f : part->facets)
      for (const StlPoint& p : {f.a, f.b, f.c}) part->bounds.Extend(p);
    return session.AddPart(std::move(part));
  }
  static constexpr int kSide = 200;
  common::CUnitsTable units = [] {
    common::CUnitsTable t;
    t.SetDefaults();
    return t;
  }();
  CStlImportSession session{units};
  C3DCamera camera;
};

TEST_F(PickFixture, APointPickTakesTheNearestVisiblePart) {
  EXPECT_FALSE(FitStlCamera(session, camera));  // nothing to fit
  // The ray through the middle pixel of a camera looking at a unit cube, then a cube further on.
  CStlObject& near = Cube({0, 0, 0}, 0.5);
  session.UpdateBoundsAndStatus();
  ASSERT_TRUE(FitStlCamera(session, camera));
  PickRay ray;
  ASSERT_TRUE(camera.PickRayAt(kSide / 2, kSide / 2, ray));
  const common::TPoint3D d = ray.direction;
  CStlObject& far = Cube({4 * d.x, 4 * d.y, 4 * d.z}, 0.5);
  session.UpdateBoundsAndStatus();
  ASSERT_TRUE(FitStlCamera(session, camera));
  common::TPoint3D w;
  ASSERT_TRUE(camera.Project({0, 0, 0}, w));
  const int x = static_cast<int>(w.x), y = static_cast<int>(camera.Viewport().height - w.y);
  EXPECT_EQ(PickStlPart(session, camera, x, y), &near);
  near.visible = 0;
  EXPECT_EQ(PickStlPart(session, camera, x, y), &far);
  far.visible = 0;
  EXPECT_EQ(PickStlPart(session, camera, x, y), nullptr);
  near.visible = far.visible = 1;
  EXPECT_EQ(PickStlPart(session, camera, 0, 0), nullptr);  // the corner shows no part
}

TEST_F(PickFixture, ABandHoldsThePartsWithACornerInsideFromEitherCorner) {
  CStlObject& a = Cube({0, 0, 0}, 0.5);
  CStlObject& b = Cube({3, 0, 0}, 0.5);
  session.UpdateBoundsAndStatus();
  ASSERT_TRUE(FitStlCamera(session, camera));
  const std::vector<const CStlObject*> whole = StlPartsInBand(session, camera, 0, 0, kSide, kSide);
  EXPECT_EQ(whole, (std::vector<const CStlObject*>{&a, &b}));
  common::TPoint3D w;
  ASSERT_TRUE(camera.Project({0, 0, 0}, w));
  const int x = static_cast<int>(w.x), y = static_cast<int>(camera.Viewport().height - w.y);
  // A band about the first cube's middle reaches none of its corners; one over its half does.
  const auto fromUpperLeft = StlPartsInBand(session, camera, x - 40, y - 40, x + 2, y + 40);
  const auto fromLowerRight = StlPartsInBand(session, camera, x + 2, y + 40, x - 40, y - 40);
  EXPECT_EQ(fromUpperLeft, fromLowerRight);
  EXPECT_EQ(fromUpperLeft, std::vector<const CStlObject*>{&a});
  EXPECT_TRUE(StlPartsInBand(session, camera, 0, 0, 0, kSide).empty());
  a.visible = 0;
  EXPECT_EQ(StlPartsInBand(session, camera, 0, 0, kSide, kSide), std::vector<const CStlObject*>{&b});
}

}  // namespace stl_preview_pick_test
}  // namespace modeller
