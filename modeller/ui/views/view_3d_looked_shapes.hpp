// The solids that are not boxes in their custom look: cylinders, planar disks and prisms with
// their textures (a cylinder's side by the distance round its rim), the others and untextured
// faces in the look's colours.
#pragma once

#include "common/model-base/transform.hpp"
#include "platform/gui/gl_textures.hpp"

namespace modeller {
class CPreprocObj;
}

namespace modeller::ui {

// Lit, under the model's matrices; `model_size` measures tiled textures.
void DrawLookedShape(const CPreprocObj& o, const common::CTransform& placement, double model_size,
                     gui::GlTextureCache& textures);

}  // namespace modeller::ui
