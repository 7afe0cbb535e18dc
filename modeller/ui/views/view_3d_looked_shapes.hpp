// The solids that are not boxes in their custom look: cylinders, planar disks and prisms with
// their textures (a cylinder's side by the distance round its rim), the others and untextured
// faces in the look's colours.
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/transform.hpp"
#include "platform/gui/gl_textures.hpp"

namespace common {
struct TextureCache;
}

namespace modeller {
class CPreprocObj;
struct FaceLook;
struct RenderedShapes;
}

namespace modeller::ui {

// Sets up a face in its look: its texture bound and enabled in white (answered, to lay it on),
// else its colour (null answered).
const common::TextureCache* BeginFaceLook(const FaceLook& face, gui::GlTextureCache& textures);

// Lit, under the model's matrices; `model_size` measures tiled textures.
void DrawLookedShape(const CPreprocObj& o, const common::CTransform& placement, double model_size,
                     gui::GlTextureCache& textures);

// The triangles of a unit's outline (placed) in the look of the box face each stands for
// (`faces`: the outline's own face index per triangle): a painted face in its colour, a
// textured one with its picture laid on as on a box's face.
void DrawLookedUnitFaces(const CPreprocObj& o, const RenderedShapes& shapes, const std::vector<std::int8_t>& faces,
                         double model_size, gui::GlTextureCache& textures);

}  // namespace modeller::ui
