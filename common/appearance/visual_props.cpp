#include "common/appearance/visual_props.hpp"

#include "common/archive/archive_helpers.hpp"

namespace common {

namespace {
template <class T>
Persistent* Make() {
  return new T;
}
}  // namespace

const ClassInfo CVisualProps::kClass{"CVisualProps", &CObjBase::kClass, 0, true, &Make<CVisualProps>};
const ClassInfo CVisualPropsSolid::kClass{"CVisualPropsSolid", &CVisualProps::kClass, 0, true, &Make<CVisualPropsSolid>};
const ClassInfo CVisualPropsFaced::kClass{"CVisualPropsFaced", &CVisualPropsSolid::kClass, 0, true,
                                          &Make<CVisualPropsFaced>};
namespace {
const ClassRegistration reg_base(CVisualProps::kClass), reg_solid(CVisualPropsSolid::kClass),
    reg_faced(CVisualPropsFaced::kClass);

void WriteTextureRef(Archive& ar, const Ref<CTexture>& texture) { ar.writeString(texture ? texture->GetPath() : ""); }

void ReadTextureRef(Archive& ar, Ref<CTexture>& texture) {
  const std::string path = ar.readString();
  auto* container = ar.context<CTexturesLibsContainer>();
  if (container == nullptr) ar.fail(ArchiveCause::Generic, "no textures container to resolve \"" + path + "\"");
  if (!IsTexturePathWithinDepth(path)) ar.fail(ArchiveCause::Generic, "a texture path of too many folders");
  texture.reset(container->FindTexture(path));
}
}  // namespace

void CVisualProps::serialize(Archive& ar) {
  if (ar.isLoading()) CheckObjectSchema(ar, 0);
  SerializePart(ar);
}

void CVisualProps::SerializePart(Archive& ar) {
  if (ar.isStoring())
    ar.writeU32(colour_);
  else
    colour_ = ar.readU32();
}

void CVisualPropsSolid::SerializePart(Archive& ar) {
  CVisualProps::SerializePart(ar);
  if (ar.isStoring()) {
    ar.writeI32(textured_);
    if (textured_) {
      WriteTextureRef(ar, texture_);
      ar.writeI32(rotation_);
    }
    return;
  }
  textured_ = ar.readI32();
  if (textured_) {
    ReadTextureRef(ar, texture_);
    rotation_ = ar.readI32();
  }
}

void CVisualPropsSolid::CopySolidPart(const CVisualPropsSolid& other) {
  CVisualProps::SetColor(other.GetColor());
  textured_ = other.textured_;
  texture_ = other.texture_;
  rotation_ = other.rotation_;
}

void CVisualPropsSolid::CopyFrom(const CVisualProps& other) {
  if (auto* solid = dynamic_cast<const CVisualPropsSolid*>(&other)) {
    CopySolidPart(*solid);
    return;
  }
  CVisualProps::SetColor(other.GetColor());
  textured_ = 0;
  texture_.reset();
  rotation_ = 0;
}

void CVisualPropsSolid::SetColor(std::uint32_t colour) {
  CVisualProps::SetColor(colour);
  textured_ = 0;
  texture_.reset();
}

void CVisualPropsSolid::SetTexture(CTexture* texture, std::int32_t rotation) {
  texture_.reset(texture);
  rotation_ = rotation;
  textured_ = 1;
}

void CVisualPropsFaced::SerializePart(Archive& ar) {
  CVisualPropsSolid::SerializePart(ar);
  if (ar.isStoring()) {
    ar.writeI32(per_face_);
    if (!per_face_) return;
    for (Face& f : faces_) {
      ar.writeI32(f.textured);
      if (f.textured) {
        WriteTextureRef(ar, f.texture);
        ar.writeI32(f.rotation);
      } else {
        ar.writeU32(f.colour);
      }
    }
    return;
  }
  per_face_ = ar.readI32();
  if (!per_face_) return;
  for (Face& f : faces_) {
    f.textured = ar.readI32();
    if (f.textured) {
      ReadTextureRef(ar, f.texture);
      f.rotation = ar.readI32();
    } else {
      f.colour = ar.readU32();
    }
  }
}

void CVisualPropsFaced::CopyFrom(const CVisualProps& other) {
  if (auto* faced = dynamic_cast<const CVisualPropsFaced*>(&other)) {
    CopySolidPart(*faced);
    per_face_ = faced->per_face_;
    faces_ = faced->faces_;
    return;
  }
  CVisualPropsSolid::CopyFrom(other);
  per_face_ = 0;
  for (Face& f : faces_) {
    f.textured = 0;
    f.rotation = 0;
    f.texture.reset();
  }
}

void CVisualPropsFaced::ReleaseFaceTextures() {
  if (!per_face_) return;
  for (Face& f : faces_) f.texture.reset();
}

void CVisualPropsFaced::SetColor(std::uint32_t colour) {
  ReleaseFaceTextures();
  per_face_ = 0;
  CVisualPropsSolid::SetColor(colour);
}

void CVisualPropsFaced::SetTexture(CTexture* texture, std::int32_t rotation) {
  Ref<CTexture> keep(texture);  // the texture may be held only by a face released below
  ReleaseFaceTextures();
  per_face_ = 0;
  CVisualPropsSolid::SetTexture(texture, rotation);
}

void CVisualPropsFaced::SplitIntoFaces() {
  if (per_face_) return;
  for (Face& f : faces_) {
    f.textured = IsTextured() ? 1 : 0;
    f.colour = GetColor();
    f.texture.reset(GetTexture());
    f.rotation = GetTextureRotation();
  }
  per_face_ = 1;
}

void CVisualPropsFaced::SetFaceColor(int axis, int side, std::uint32_t colour) {
  SplitIntoFaces();
  Face& f = faces_[static_cast<std::size_t>(axis * 2 + side)];
  f.textured = 0;
  f.texture.reset();
  f.colour = colour;
}

void CVisualPropsFaced::SetFaceTexture(int axis, int side, CTexture* texture, std::int32_t rotation) {
  SplitIntoFaces();
  Face& f = faces_[static_cast<std::size_t>(axis * 2 + side)];
  f.textured = 1;
  f.texture.reset(texture);
  f.rotation = rotation;
}

void CVisualPropsFaced::MergeEqualFaces() {
  if (!per_face_) return;
  const Face& first = faces_[0];
  for (std::size_t i = 1; i < 6; ++i) {
    const Face& f = faces_[i];
    if (f.textured != first.textured) return;
    if (first.textured ? (f.texture.get() != first.texture.get() || f.rotation != first.rotation)
                       : f.colour != first.colour)
      return;
  }
  if (!first.textured) {
    SetColor(first.colour);
  } else {
    Ref<CTexture> texture = first.texture;
    SetTexture(texture.get(), first.rotation);
  }
}

CVisualProps* ReadVisualPropsObject(Archive& ar) {
  bool is_new = false;
  return static_cast<CVisualProps*>(ar.readObject(&CVisualProps::kClass, &is_new));
}

}  // namespace common
