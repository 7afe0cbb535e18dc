// What the paint, rotate-texture and pick-colour tools do to the object under the cursor: a
// face (0..5, axis face / 2, the low side first, in the active container's axes) or the whole
// object gets the newest painting, a face's or the object's texture turns by a quarter, or the
// face's look becomes the newest painting. Each edit is one undo step and switches the object
// to its custom colours, so that the paint shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "common/model-base/transform.hpp"

namespace common {
class CTexture;
}

namespace modeller {

class CKelviaDoc;
class CNodeObj;

// A plain colour, or a texture when `texture` is set.
struct Painting {
  std::uint32_t colour = 0;
  common::CTexture* texture = nullptr;
};

// The face of the object's own axes that a face of its container's axes is, through its placement.
void MapFaceToLocal(const common::CTransform& placement, int& axis, int& side);

// Whether the object's look can differ face by face (the tools keep the hovered face only then).
bool HasPerFaceLook(CNodeObj* node);

// `forward`: tells a parametric object that one of its generated parts was repainted (none:
// nothing to tell). False, and nothing changed, unless the node is a component with a look.
bool PaintObject(CKelviaDoc& doc, CNodeObj* node, int face, const Painting& painting,
                 const std::function<void(CNodeObj*)>& forward = {});
// One quarter turn: of the face's texture, or (no face) of every textured face or the whole
// object's texture. False, and nothing changed, when there is no texture to turn.
bool TurnTexture(CKelviaDoc& doc, CNodeObj* node, int face);
// The face's colour or texture (the whole object's without a face or per-face look); none for
// an object that is not a component with a look.
std::optional<Painting> PickPainting(CKelviaDoc& doc, CNodeObj* node, int face);

}  // namespace modeller
