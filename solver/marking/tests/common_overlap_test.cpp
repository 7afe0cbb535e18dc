#include "marking/common_overlap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"

namespace solver {
namespace {

TEST(CommonOverlap, SharedLengthOfTwoIntervals) {
  struct {
    double a1, a2, b1, b2, shared;
  } cases[] = {
      {0, 1, 2, 3, 0},        // apart
      {0, 1, 1, 2, 0},        // touching
      {0, 4, 1, 2, 1},        // b inside a
      {1, 2, 0, 4, 1},        // a inside b
      {0, 2, 1, 3, 1},        // b starts inside a
      {1, 3, 0, 2, 1},        // a starts inside b
      {0, 1, 0, 1, 1},        // equal
      {0.1, 0.35, 0.3, 0.7, 0.05},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(getCommonDx(c.a1, c.a2, c.b1, c.b2), c.shared, 1e-15) << c.a1 << " " << c.b1;
    // The same as the closed form for ordered intervals, and symmetric.
    EXPECT_NEAR(getCommonDx(c.a1, c.a2, c.b1, c.b2), std::max(0.0, std::min(c.a2, c.b2) - std::max(c.a1, c.b1)),
                1e-15);
    EXPECT_NEAR(getCommonDx(c.b1, c.b2, c.a1, c.a2), c.shared, 1e-15);
  }
}

TEST(CommonOverlap, AreaIsProductOfSharedLengths) {
  EXPECT_DOUBLE_EQ(getCommonArea(0, 2, 0, 2, 1, 3, 1, 1.5), 1.0 * 0.5);
  EXPECT_DOUBLE_EQ(getCommonArea(0, 1, 0, 1, 1, 2, 0, 1), 0.0);  // edge contact only
}

TEST(CommonOverlap, NotANumberStopsWithCode2) {
  reset_error_context();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  int status = -1;
  try {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    getCommonDx(nan, nan, 0, 1);
  } catch (const SolverExit& e) {
    status = e.status();
  }
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.str().find(" Error in fnc getCommonDx\n"), std::string::npos);
  EXPECT_NE(out.str().find(" >>>>> Internal solver error #   2"), std::string::npos);
}

}  // namespace
}  // namespace solver
