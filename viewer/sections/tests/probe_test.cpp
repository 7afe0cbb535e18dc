#include <gtest/gtest.h>

#include "sections/probe.hpp"
#include "sections/tests/section_fixture.hpp"

namespace viewer {
namespace {

TEST(Probe, TakesTheTrilinearValueAndKeepsItOutside) {
  testing::SectionWorld w;
  const auto lin = [](const Point3& p) { return 2 - p.x + 4 * p.y * 1.0 + 0.25 * p.z; };
  w.Fill(lin, [](const Point3& p) { return Point3{p.x, 0, 1}; });
  for (Point3 at : {Point3{0.1, -0.7, 1.2}, Point3{0.9, 0.3, 0.8}, Point3{1.25, 1, 1.5}}) {
    CProbe probe(at);
    ASSERT_TRUE(probe.Update(*w.fields));
    double v = 0;
    ASSERT_TRUE(probe.Value(&w.s, v));
    EXPECT_NEAR(v, lin(at), 1e-5);
    ASSERT_TRUE(probe.Value(&w.c[0], v));
    EXPECT_NEAR(v, at.x, 1e-6);
  }
  CProbe probe({1, 0.5, 1});
  ASSERT_TRUE(probe.Update(*w.fields));
  const auto before = probe.values();
  probe.SetPosition({5, 0, 0});
  EXPECT_FALSE(probe.Update(*w.fields));
  EXPECT_EQ(probe.values(), before);
  CProbe copy(probe);
  EXPECT_EQ(copy.values(), before);
  EXPECT_EQ(copy.position(), (Point3{5, 0, 0}));
}

}  // namespace
}  // namespace viewer
