#include "modeller/views/face_painting.hpp"

#include "common/appearance/visual_props.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace {

common::CVisualProps* LookOf(CNodeObj* node) {
  CCompObj* comp = node != nullptr ? node->AsCompObj() : nullptr;
  return comp != nullptr ? comp->GetVisualProps() : nullptr;
}

// The face in the object's own axes; false without a face.
bool LocalFace(CKelviaDoc& doc, CNodeObj* node, int face, int& axis, int& side) {
  if (face < 0 || face > 5) return false;
  axis = face / 2;
  side = face % 2;
  MapFaceToLocal(doc.GetObjectTransform(node), axis, side);
  return true;
}

// The edit's end: the object shows its custom colours, the views redraw, one step kept.
void Finish(CKelviaDoc& doc, CCommit& commit, CNodeObj* node) {
  doc.ShowCustomColors(node);
  commit.Stage(Change::kProperties, node).Push();
}

std::int32_t Turned(std::int32_t rotation) { return (rotation + 1) % 4; }

}  // namespace

void MapFaceToLocal(const common::CTransform& placement, int& axis, int& side) {
  const auto row = static_cast<std::size_t>(axis);
  if (placement.Rot.sign[row] < 0) side ^= 1;
  axis = placement.Rot.index[row];
}

bool HasPerFaceLook(CNodeObj* node) {
  const CCompObj* comp = node != nullptr ? node->AsCompObj() : nullptr;
  return comp != nullptr && dynamic_cast<const common::CVisualPropsFaced*>(comp->GetVisualProps()) != nullptr;
}

bool PaintObject(CKelviaDoc& doc, CNodeObj* node, int face, const Painting& painting,
                 const std::function<void(CNodeObj*)>& forward) {
  common::CVisualProps* look = LookOf(node);
  if (look == nullptr) return false;
  CCommit commit = doc.Commit(CommitKind::kProject, "Paint");
  auto* faced = dynamic_cast<common::CVisualPropsFaced*>(look);
  auto* solid = dynamic_cast<common::CVisualPropsSolid*>(look);
  int axis = 0, side = 0;
  if (faced != nullptr && LocalFace(doc, node, face, axis, side)) {
    if (painting.texture != nullptr)
      faced->SetFaceTexture(axis, side, painting.texture, 0);
    else
      faced->SetFaceColor(axis, side, painting.colour);
    faced->MergeEqualFaces();
  } else if (painting.texture != nullptr && solid != nullptr) {
    solid->SetTexture(painting.texture, 0);
  } else if (painting.texture == nullptr) {
    look->SetColor(painting.colour);
  }
  // A plain look offered a texture keeps what it has; it still shows in its custom colours.
  if (forward) forward(node);
  Finish(doc, commit, node);
  return true;
}

bool TurnTexture(CKelviaDoc& doc, CNodeObj* node, int face) {
  auto* solid = dynamic_cast<common::CVisualPropsSolid*>(LookOf(node));
  if (solid == nullptr) return false;
  auto* faced = dynamic_cast<common::CVisualPropsFaced*>(solid);
  int axis = 0, side = 0;
  const bool on_face = LocalFace(doc, node, face, axis, side);
  if (faced != nullptr && faced->IsPerFace()) {
    bool any = false;
    for (int a = 0; a < 3; ++a)
      for (int s = 0; s < 2; ++s)
        any = any || (faced->GetFace(a, s).textured != 0 && (!on_face || (a == axis && s == side)));
    if (!any) return false;
    CCommit commit = doc.Commit(CommitKind::kProject, "Turn Texture");
    for (int a = 0; a < 3; ++a)
      for (int s = 0; s < 2; ++s) {
        const common::CVisualPropsFaced::Face& f = faced->GetFace(a, s);
        if (f.textured == 0 || (on_face && (a != axis || s != side))) continue;
        // The face's own reference stays with the face while it is set again.
        common::Ref<common::CTexture> texture(f.texture.get());
        faced->SetFaceTexture(a, s, texture.get(), Turned(f.rotation));
      }
    faced->MergeEqualFaces();
    Finish(doc, commit, node);
  } else {
    if (!solid->IsTextured()) return false;
    CCommit commit = doc.Commit(CommitKind::kProject, "Turn Texture");
    common::Ref<common::CTexture> texture(solid->GetTexture());
    const std::int32_t rotation = Turned(solid->GetTextureRotation());
    if (faced != nullptr && on_face) {
      faced->SetFaceTexture(axis, side, texture.get(), rotation);
      faced->MergeEqualFaces();
    } else {
      solid->SetTexture(texture.get(), rotation);
    }
    Finish(doc, commit, node);
  }
  return true;
}

std::optional<Painting> PickPainting(CKelviaDoc& doc, CNodeObj* node, int face) {
  common::CVisualProps* look = LookOf(node);
  if (look == nullptr) return std::nullopt;
  auto* faced = dynamic_cast<common::CVisualPropsFaced*>(look);
  int axis = 0, side = 0;
  if (faced != nullptr && faced->IsPerFace() && LocalFace(doc, node, face, axis, side)) {
    const common::CVisualPropsFaced::Face& f = faced->GetFace(axis, side);
    if (f.textured != 0 && f.texture) return Painting{f.colour, f.texture.get()};
    return Painting{f.colour, nullptr};
  }
  auto* solid = dynamic_cast<common::CVisualPropsSolid*>(look);
  if (solid != nullptr && solid->IsTextured() && solid->GetTexture() != nullptr)
    return Painting{solid->GetColor(), solid->GetTexture()};
  return Painting{look->GetColor(), nullptr};
}

}  // namespace modeller
