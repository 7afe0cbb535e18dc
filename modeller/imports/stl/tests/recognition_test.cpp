#include <gtest/gtest.h>

#include "modeller/imports/stl/stl_object.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller::stl_recognition_tests {

using namespace stl_testing;

CStlObject* Body(const StlFacetArray& facets, std::int32_t kind) {
  auto* object = new CStlObject;
  object->facets = facets;
  for (const StlFacet& f : facets)
    for (int c = 0; c < 3; ++c) object->bounds.Extend(f.Corner(c));
  object->importKind = kind;
  return object;
}

TEST(StlRecognition, KindsOfTypicalBodies) {
  StlFacetArray cubeWithInner = Box({0, 0, 0}, {1, 1, 1});
  cubeWithInner.push_back(Facet({0.2, 0.2, 0.5}, {0.8, 0.2, 0.5}, {0.5, 0.8, 0.6}));
  const StlFacetArray flat = {Facet({0, 0, 2}, {3, 0, 2}, {3, 1, 2}), Facet({0, 0, 2}, {3, 1, 2}, {0, 1, 2})};
  const struct {
    const char* name;
    StlFacetArray facets;
    std::int32_t kindBefore, kindAfter, extrusionAxis;
  } cases[] = {
      {"12-facet cube (an extrusion along x too)", Box({0, 0, 0}, {1, 1, 1}), 0, 3, 0},
      {"cube offset far from the origin", Box({100, 200, 300}, {101, 202, 303}), 0, 3, 0},
      {"cube with a facet inside keeps the kind set before", cubeWithInner, 7, 7, -1},
      {"32-sided cylinder with rim caps", Cylinder(32, 1, 2, false), 0, 4, 2},
      {"32-sided cylinder with fan caps", Cylinder(32, 1, 2, true), 9, 9, 2},
      {"flat rectangle", flat, 0, 3, 0},
      {"sphere", Icosphere(2, 1), 0, 0, -1},
      {"no facets", {}, 5, 3, -1},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CStlObject> body(Body(c.facets, c.kindBefore));
    body->DetectCylinder();
    body->DetectBlock();
    EXPECT_EQ(body->importKind, c.kindAfter) << c.name;
    EXPECT_EQ(body->extrusionAxis, c.extrusionAxis) << c.name;
  }
}

TEST(StlRecognition, FanCapsLeaveFiveSixthsOfTheCornersOnTheEllipse) {
  // 64 of the 384 corners are the caps' centres: 83 % on the ellipse is below the 90 % needed.
  std::unique_ptr<CStlObject> body(Body(Cylinder(32, 1, 2, true), 0));
  ASSERT_EQ(body->facets.size(), 128u);
  body->DetectCylinder();
  EXPECT_EQ(body->importKind, 0);
}

TEST(StlRecognition, ResetKeepsTheChoicesAndDropsTheBody) {
  std::unique_ptr<CStlObject> body(Body(Box({0, 0, 0}, {1, 1, 1}), 6));
  body->name = "b";
  body->step[1] = 0.5;
  body->Reset();
  EXPECT_TRUE(body->facets.empty());
  EXPECT_TRUE(body->bounds.IsEmpty());
  EXPECT_EQ(body->name, "");
  EXPECT_EQ(body->importKind, 6);
  EXPECT_EQ(body->step[1], 0.5);
}

}  // namespace modeller::stl_recognition_tests
