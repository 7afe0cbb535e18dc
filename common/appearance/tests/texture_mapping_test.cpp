#include <gtest/gtest.h>

#include "common/appearance/texture_mapping.hpp"

using namespace common;

TEST(TextureMapping, FaceAxesCoverTheFace) {
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side)
      for (int rot = 0; rot < 4; ++rot) {
        const int u = TexFaceAxisU(axis, side, rot), v = TexFaceAxisV(axis, side, rot);
        EXPECT_NE(u, axis);
        EXPECT_NE(v, axis);
        EXPECT_NE(u, v) << "u and v span the face";
        // A half turn reverses u along the same axis.
        EXPECT_EQ(TexFaceAxisU(axis, side, rot + 2), u);
        EXPECT_EQ(TexFaceSignU(axis, side, rot + 2), -TexFaceSignU(axis, side, rot));
      }
  EXPECT_EQ(TexFaceAxisU(0, 0, 1), 1);
  EXPECT_EQ(TexFaceSignU(0, 0, 1), -1);
  EXPECT_EQ(TexFaceAxisV(2, 1, 0), 1);  // entry of rotation 3
  EXPECT_EQ(TexFaceSignV(2, 1, 0), +1);
}

TEST(TextureMapping, Coordinates) {
  struct Case {
    bool stretch;
    float tile, lo, hi, x;
    int dir;
    float scale, pixels, expected;
  };
  for (const Case& c : {Case{true, 1, 0, 2, 0, +1, 1, 400, 0}, Case{true, 1, 0, 2, 2, +1, 1, 400, 1},
                        Case{true, 1, 0, 2, 0.5f, +1, 1, 400, 0.25f}, Case{true, 1, 0, 2, 0, -1, 1, 400, 1},
                        Case{true, 1, 0, 2, 2, -1, 1, 400, 0}, Case{true, 1, 0, 2, 0.5f, -1, 1, 400, 0.75f},
                        Case{false, 2, 3, 10, 7, +1, 1, 400, 1},  // one repeat every 4 units
                        Case{false, 2, 3, 10, 10, -1, 1, 400, 0}, Case{false, 2, 3, 10, 2, -1, 1, 400, 2}})
    EXPECT_FLOAT_EQ(TexCoord(c.stretch, c.tile, c.lo, c.hi, c.x, c.dir, c.scale, c.pixels), c.expected)
        << c.stretch << " x=" << c.x << " dir=" << c.dir;
}
