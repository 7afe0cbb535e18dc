#include <gtest/gtest.h>

#include <cmath>

#include "block-library/spatia/mtx3x3r.hpp"

namespace {

using Spatia::Mtx3x3r;
using Spatia::Vec3r;

const Mtx3x3r kA{{{2, -1, 0}, {1, 3, 4}, {0, 5, -2}}};     // det = 2(-6-20) + 1(-2-0) = -54
const Mtx3x3r kRz90{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};   // a quarter turn about z

TEST(Mtx3x3r, DeterminantAndInverse) {
  EXPECT_DOUBLE_EQ(kA.Determinant(), -54.0);
  EXPECT_DOUBLE_EQ(kRz90.Determinant(), 1.0);
  Mtx3x3r inv = kA;
  EXPECT_DOUBLE_EQ(inv.Invert(), -54.0);
  EXPECT_TRUE(Mtx3x3r{}.Product(kA, inv).IsIdentity(1e-15));
  EXPECT_TRUE(Mtx3x3r{}.Product(inv, kA).IsIdentity(1e-15));
  // Known entry: inverse(0,0) = cofactor(0,0) / det = (3 * -2 - 4 * 5) / -54.
  EXPECT_DOUBLE_EQ(inv.m[0][0], 26.0 / 54.0);

  Mtx3x3r rot = kRz90;
  rot.Invert();
  EXPECT_TRUE(rot.Equals(Mtx3x3r(kRz90).Transpose(), 0.0)) << "a rotation's inverse is its transpose";

  Mtx3x3r singular{{{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}};
  EXPECT_EQ(singular.Invert(), 0.0);
  EXPECT_TRUE(singular.Equals(Mtx3x3r{{{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}}, 0.0)) << "left unchanged";
}

TEST(Mtx3x3r, EntryWiseArithmetic) {
  struct Case {
    const char* what;
    Mtx3x3r got;
    Mtx3x3r want;
  };
  const Case cases[] = {
      {"scale", Mtx3x3r(kA).Scale(2), {{{4, -2, 0}, {2, 6, 8}, {0, 10, -4}}}},
      {"add matrix", Mtx3x3r(kA).Add(kRz90), {{{2, -2, 0}, {2, 3, 4}, {0, 5, -1}}}},
      {"add number", Mtx3x3r(kA).Add(1), {{{3, 0, 1}, {2, 4, 5}, {1, 6, -1}}}},
      {"subtract matrix", Mtx3x3r(kA).Subtract(kA), Mtx3x3r::Zero()},
      {"subtract number", Mtx3x3r(kA).Subtract(1), {{{1, -2, -1}, {0, 2, 3}, {-1, 4, -3}}}},
      {"negate", Mtx3x3r(kA).Negate(), {{{-2, 1, 0}, {-1, -3, -4}, {0, -5, 2}}}},
      {"identity minus", Mtx3x3r(kA).IdentityMinus(), {{{-1, 1, 0}, {-1, -2, -4}, {0, -5, 3}}}},
      {"transpose", Mtx3x3r(kA).Transpose(), {{{2, 1, 0}, {-1, 3, 5}, {0, 4, -2}}}},
      {"product", Mtx3x3r{}.Product(kRz90, kA), {{{-1, -3, -4}, {2, -1, 0}, {0, 5, -2}}}},
      {"outer product", Mtx3x3r{}.OuterProduct({1, 2, 3}, {4, 5, 6}), {{{4, 5, 6}, {8, 10, 12}, {12, 15, 18}}}},
      {"outer square", Mtx3x3r{}.OuterSquare({1, -2, 3}), {{{1, -2, 3}, {-2, 4, -6}, {3, -6, 9}}}},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.got.Equals(c.want, 0.0)) << c.what;
}

TEST(Mtx3x3r, VectorProducts) {
  const Vec3r v{1, 2, 3};
  EXPECT_EQ(kA.Times(v), (Vec3r{0, 19, 4}));
  EXPECT_EQ(kA.TimesFromLeft(v), (Vec3r{4, 20, 2}));
  EXPECT_EQ(kRz90.Times({1, 0, 0}), (Vec3r{0, 1, 0})) << "x turns into y";
}

TEST(Mtx3x3r, TestsWithTolerance) {
  const double c = std::cos(0.3), s = std::sin(0.3);
  const Mtx3x3r turn{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
  EXPECT_TRUE(turn.IsOrthonormal(1e-15));
  EXPECT_FALSE(kA.IsOrthonormal(0.5));
  Mtx3x3r stretched = turn;
  stretched.m[1][1] *= 1.001;
  EXPECT_FALSE(stretched.IsOrthonormal(1e-6));
  EXPECT_TRUE(stretched.IsOrthonormal(1e-2));

  Mtx3x3r near = Mtx3x3r::Identity();
  near.m[2][0] = 1e-9;
  EXPECT_TRUE(near.IsIdentity(1e-9));
  EXPECT_FALSE(near.IsIdentity(1e-10));
  EXPECT_TRUE(near.IsDiagonal(1e-9));
  EXPECT_FALSE(near.IsDiagonal(0.0));
  const Mtx3x3r diagonal{{{5, 0, 0}, {0, -2, 0}, {0, 0, 7}}};
  EXPECT_TRUE(diagonal.IsDiagonal(0.0));
  EXPECT_TRUE(Mtx3x3r(near).Subtract(Mtx3x3r::Identity()).IsZero(1e-9));
  EXPECT_FALSE(Mtx3x3r(near).IsZero(0.5));
}

}  // namespace
