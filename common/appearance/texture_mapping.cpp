#include "common/appearance/texture_mapping.hpp"

#include "common/appearance/textures.hpp"

namespace common {

namespace {
struct AxisSign {
  int axis;
  int sign;
};
// [face = axis * 2 + side][rotation]
constexpr AxisSign kFaceU[6][4] = {
    {{2, +1}, {1, -1}, {2, -1}, {1, +1}}, {{2, -1}, {1, -1}, {2, +1}, {1, +1}},
    {{0, +1}, {2, -1}, {0, -1}, {2, +1}}, {{0, +1}, {2, +1}, {0, -1}, {2, -1}},
    {{0, -1}, {1, -1}, {0, +1}, {1, +1}}, {{0, +1}, {1, -1}, {0, -1}, {1, +1}},
};

const AxisSign& Entry(int axis, int side, int rotation) {
  const int face = ((axis % 3 + 3) % 3) * 2 + (side != 0 ? 1 : 0);
  return kFaceU[face][(rotation % 4 + 4) % 4];
}
}  // namespace

int TexFaceAxisU(int axis, int side, int rotation) { return Entry(axis, side, rotation).axis; }
int TexFaceSignU(int axis, int side, int rotation) { return Entry(axis, side, rotation).sign; }
int TexFaceAxisV(int axis, int side, int rotation) { return Entry(axis, side, rotation + 3).axis; }
int TexFaceSignV(int axis, int side, int rotation) { return Entry(axis, side, rotation + 3).sign; }

float TexCoord(bool stretch, float tile_size, float lo, float hi, float x, int direction, float scale, float pixels) {
  if (stretch) {
    if (direction > 0) return x == lo ? 0.0f : x == hi ? 1.0f : (x - lo) / (hi - lo);
    return x == lo ? 1.0f : x == hi ? 0.0f : (hi - x) / (hi - lo);
  }
  const float period = pixels * scale * tile_size;
  if (direction > 0) return x == lo ? 0.0f : (x - lo) * 200.0f / period;
  return x == hi ? 0.0f : (hi - x) * 200.0f / period;
}

float GetTexCoord(const CTexture& texture, float lo, float hi, float x, int direction, float scale, float pixels) {
  return TexCoord(texture.stretch(), static_cast<float>(texture.tileSize()), lo, hi, x, direction, scale, pixels);
}

}  // namespace common
