// How a texture lies on a box face: the face (axis 0..2, side 0..1) and a rotation of 0..3
// quarter turns choose the box axis along which u runs and its direction; v runs along the
// face's other axis. Texture coordinates stretch the image once over the face, or repeat it
// every pixels x scale x tile size / 200 length units.
#pragma once

namespace common {

class CTexture;

int TexFaceAxisU(int axis, int side, int rotation);
int TexFaceSignU(int axis, int side, int rotation);
int TexFaceAxisV(int axis, int side, int rotation);
int TexFaceSignV(int axis, int side, int rotation);

// One coordinate of a vertex at x on a face spanning lo..hi along the chosen axis; `pixels` is
// the image width (for u) or height (for v).
float TexCoord(bool stretch, float tile_size, float lo, float hi, float x, int direction, float scale, float pixels);
float GetTexCoord(const CTexture& texture, float lo, float hi, float x, int direction, float scale, float pixels);

}  // namespace common
