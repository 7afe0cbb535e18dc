#include "media/pair_table.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace solver {
namespace {

TEST(PairTable, EndsInsideAndBadTables) {
  struct Case {
    const char* name;
    std::vector<double> pairs;
    int points;
    double T;
    double expected;
  };
  const std::vector<double> three = {300, 10, 400, 20, 500, 40};
  const Case cases[] = {
      {"no pairs", {}, 0, 350, 1.0},
      {"count below one", three, 0, 350, 1.0},
      {"negative count", three, -3, 350, 1.0},
      {"one number is no pair", {300}, 1, 350, 1.0},
      {"one point at any temperature", {300, 7}, 1, 900, 7},
      {"below the table", three, 3, 250, 10},
      {"at the first point", three, 3, 300, 10},
      {"above the table", three, 3, 900, 40},
      {"at the last point", three, 3, 500, 40},
      {"first interval", three, 3, 350, 15},
      {"second interval", three, 3, 475, 35},
      {"count limits the table", three, 2, 475, 20},
      {"count above the pairs held", three, 9, 475, 35},
      {"odd tail number ignored", {300, 10, 400, 20, 500}, 3, 450, 20},
      {"repeated temperature holds the first value", {300, 10, 400, 20, 400, 30, 500, 40}, 4, 400, 20},
      {"not a temperature", three, 3, std::numeric_limits<double>::quiet_NaN(), 40},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Table_Value(c.pairs, c.points, c.T), c.expected) << c.name;
}

TEST(PairTable, InnerPointGivesItsStoredValueExactly) {
  // 0.4 + (0.1 - 0.4) is not 0.1 in binary: interpolating up to the point would miss it.
  const std::vector<double> pairs = {300, 0.4, 400, 0.1, 500, 0.0};
  EXPECT_EQ(Table_Value(pairs, 3, 400), 0.1);
}

TEST(PairTable, LinearInsideEveryInterval) {
  const std::vector<double> pairs = {250, 900, 350, 800, 450, 760};
  for (double T = 250; T <= 450; T += 12.5) {
    const double expected = T <= 350 ? 900 - (T - 250) : 800 - 0.4 * (T - 350);
    EXPECT_NEAR(Table_Value(pairs, 3, T), expected, 1e-12) << T;
  }
}

}  // namespace
}  // namespace solver
