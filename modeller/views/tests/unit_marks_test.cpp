// The 3D direction mark of an opening: its shaft along the face's normal, an outlet's head at the
// far end, an inlet's coming from outside and ending on the opening.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/views/unit_marks.hpp"

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::unit_marks_test {
namespace {

using common::TPoint3D;

double Distance(const TPoint3D& a, const TPoint3D& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
double Along(const TPoint3D& from, const TPoint3D& to, const TPoint3D& n) {
  return (to.x - from.x) * n.x + (to.y - from.y) * n.y + (to.z - from.z) * n.z;
}

TEST(DirectionMark, OutletsPointAwayInletsComeInFromOutside) {
  struct Case {
    TPoint3D outward;  // a unit vector
    bool incoming;
  } cases[] = {{{0, 1, 0}, true}, {{0, 1, 0}, false}, {{-1, 0, 0}, true}, {{0, 0, 1}, false},
               {{0.6, 0, 0.8}, false}};
  const TPoint3D at{1, 2, 3};
  const double s = 0.05;
  for (const Case& c : cases) {
    // Any length of the normal gives the same mark.
    const TPoint3D longer{4 * c.outward.x, 4 * c.outward.y, 4 * c.outward.z};
    const auto lines = DirectionMarkLines(at, longer, c.incoming, s);
    const TPoint3D& tip = lines[0][1];
    EXPECT_NEAR(Distance(lines[0][0], tip), s, 1e-12);
    // The tip: on the opening for an inlet, s out of it for an outlet; the tail the other end.
    EXPECT_NEAR(Along(at, tip, c.outward), c.incoming ? 0.0 : s, 1e-12);
    EXPECT_NEAR(Along(at, lines[0][0], c.outward), c.incoming ? s : 0.0, 1e-12);
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(Distance(lines[i][0], tip), 0.0);
      // Each stroke goes back 0.3 s towards the tail, to either side.
      EXPECT_NEAR(Along(tip, lines[i][1], c.outward), c.incoming ? 0.3 * s : -0.3 * s, 1e-12);
    }
    EXPECT_NEAR(Distance(lines[1][1], lines[2][1]), 0.3 * s, 1e-12);
  }
}

}  // namespace
}  // namespace modeller::unit_marks_test
