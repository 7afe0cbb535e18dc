#include "modeller/views/box_face_look.hpp"

#include "common/appearance/texture_mapping.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/views/face_painting.hpp"

namespace modeller {

std::array<FaceLook, 6> BoxFaceLooks(const common::CVisualProps& look, const common::CTransform& placement) {
  std::array<FaceLook, 6> faces;
  const auto* solid = dynamic_cast<const common::CVisualPropsSolid*>(&look);
  const auto* faced = dynamic_cast<const common::CVisualPropsFaced*>(&look);
  for (int n = 0; n < 6; ++n) {
    FaceLook& f = faces[static_cast<std::size_t>(n)];
    f.local_axis = n / 2;
    f.local_side = n % 2;
    MapFaceToLocal(placement, f.local_axis, f.local_side);
    f.colour = look.GetColor();
    if (faced != nullptr && faced->IsPerFace()) {
      const common::CVisualPropsFaced::Face& own = faced->GetFace(f.local_axis, f.local_side);
      f.colour = own.colour;
      if (own.textured != 0) f.texture = own.texture.get(), f.rotation = own.rotation;
    } else if (solid != nullptr && solid->IsTextured()) {
      f.texture = solid->GetTexture();
      f.rotation = solid->GetTextureRotation();
    }
  }
  return faces;
}

bool AnyTextured(const std::array<FaceLook, 6>& faces) {
  for (const FaceLook& f : faces)
    if (f.texture != nullptr) return true;
  return false;
}

std::array<float, 2> FaceTexCoord(const FaceLook& face, const common::CTransform& placement, const common::TBox3D& box,
                                  const common::TPoint3D& p, bool stretch, double tile_size, double scale, int pixels_u,
                                  int pixels_v) {
  const int a = face.local_axis, s = face.local_side, r = face.rotation;
  const int local[2] = {common::TexFaceAxisU(a, s, r), common::TexFaceAxisV(a, s, r)};
  const int sign[2] = {common::TexFaceSignU(a, s, r), common::TexFaceSignV(a, s, r)};
  const int pixels[2] = {pixels_u, pixels_v};
  std::array<float, 2> uv{0, 0};
  for (int k = 0; k < 2; ++k) {
    // The container's axis the look's axis lies along, and whether it runs the other way there.
    const int world = placement.InverseAxisIndex(local[k]);
    if (world < 0) continue;
    const int direction = placement.Rot.sign[static_cast<std::size_t>(world)] * sign[k];
    uv[static_cast<std::size_t>(k)] = common::TexCoord(
        stretch, static_cast<float>(tile_size), static_cast<float>(box.min(world)), static_cast<float>(box.max(world)),
        static_cast<float>(p[world]), direction, static_cast<float>(scale), static_cast<float>(pixels[k]));
  }
  return uv;
}

}  // namespace modeller
