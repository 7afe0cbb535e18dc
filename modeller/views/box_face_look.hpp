// How each face of a box-shaped object looks in the 3D view with its custom colours: a plain
// colour, or a texture laid on the face as the object's own face wants it (its rotation, the
// texture's stretch or tile), the faces numbered in the container's axes (face n = 2 axis +
// side) and turned into the look's own through the object's placement.
#pragma once

#include <array>
#include <cstdint>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace common {
class CTexture;
class CVisualProps;
}  // namespace common

namespace modeller {

struct FaceLook {
  std::uint32_t colour = 0;
  common::CTexture* texture = nullptr;  // none: the plain colour
  std::int32_t rotation = 0;            // quarter turns
  int local_axis = 0, local_side = 0;   // the look's own face
};

// The six faces; a look without textures gives its colour on every face.
std::array<FaceLook, 6> BoxFaceLooks(const common::CVisualProps& look, const common::CTransform& placement);
// Whether any face shows a texture.
bool AnyTextured(const std::array<FaceLook, 6>& faces);

// The texture coordinates (u, v) of point p on face n of `box` (the object's box in the
// container's axes). `scale`: the model's largest extent, against which tiles are measured;
// `pixels_u`, `pixels_v`: the picture's width and height.
std::array<float, 2> FaceTexCoord(const FaceLook& face, const common::CTransform& placement, const common::TBox3D& box,
                                  const common::TPoint3D& p, bool stretch, double tile_size, double scale, int pixels_u,
                                  int pixels_v);

}  // namespace modeller
