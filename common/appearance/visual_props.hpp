// How a component is painted: one colour (CVisualProps), one colour or one texture
// (CVisualPropsSolid), or a colour or texture per box face (CVisualPropsFaced; face = axis * 2 +
// side). Archived with texture paths; loading resolves a path through the textures container in
// the archive's context slot, so a texture no open library holds becomes a missing placeholder.
#pragma once

#include <array>
#include <cstdint>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "common/model-base/obj_base.hpp"

namespace common {

class CVisualPropsSolid;
class CVisualPropsFaced;

class CVisualProps : public CObjBase {
 public:
  static const ClassInfo kClass;
  explicit CVisualProps(std::uint32_t colour = 0) : colour_(colour) {}
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;

  virtual CVisualProps* Clone() const { return new CVisualProps(*this); }
  virtual void CopyFrom(const CVisualProps& other) { colour_ = other.colour_; }
  virtual CVisualProps* AsColored() { return this; }
  virtual CVisualPropsSolid* AsTextured() { return nullptr; }
  virtual CVisualPropsFaced* AsFaced() { return nullptr; }
  virtual void SetColor(std::uint32_t colour) { colour_ = colour; }
  std::uint32_t GetColor() const { return colour_; }

 protected:
  virtual void SerializePart(Archive& ar);

 private:
  std::uint32_t colour_;
};

class CVisualPropsSolid : public CVisualProps {
 public:
  static const ClassInfo kClass;
  using CVisualProps::CVisualProps;
  const ClassInfo& runtimeClass() const override { return kClass; }
  CVisualProps* Clone() const override { return new CVisualPropsSolid(*this); }
  void CopyFrom(const CVisualProps& other) override;
  CVisualProps* AsColored() override { return textured_ ? nullptr : this; }
  CVisualPropsSolid* AsTextured() override { return textured_ ? this : nullptr; }
  void SetColor(std::uint32_t colour) override;
  virtual void SetTexture(CTexture* texture, std::int32_t rotation);
  bool IsTextured() const { return textured_ != 0; }
  CTexture* GetTexture() const { return texture_.get(); }
  std::int32_t GetTextureRotation() const { return rotation_; }

 protected:
  void SerializePart(Archive& ar) override;
  void CopySolidPart(const CVisualPropsSolid& other);

 private:
  std::int32_t textured_ = 0;
  Ref<CTexture> texture_;
  std::int32_t rotation_ = 0;
};

class CVisualPropsFaced : public CVisualPropsSolid {
 public:
  static const ClassInfo kClass;
  struct Face {
    std::int32_t textured = 0;
    std::uint32_t colour = 0;
    Ref<CTexture> texture;
    std::int32_t rotation = 0;
  };
  using CVisualPropsSolid::CVisualPropsSolid;
  const ClassInfo& runtimeClass() const override { return kClass; }
  CVisualProps* Clone() const override { return new CVisualPropsFaced(*this); }
  void CopyFrom(const CVisualProps& other) override;
  CVisualProps* AsColored() override { return per_face_ || IsTextured() ? nullptr : this; }
  CVisualPropsSolid* AsTextured() override { return !per_face_ && IsTextured() ? this : nullptr; }
  CVisualPropsFaced* AsFaced() override { return per_face_ ? this : nullptr; }
  void SetColor(std::uint32_t colour) override;
  void SetTexture(CTexture* texture, std::int32_t rotation) override;

  bool IsPerFace() const { return per_face_ != 0; }
  const Face& GetFace(int axis, int side) const { return faces_[static_cast<std::size_t>(axis * 2 + side)]; }
  void SplitIntoFaces();
  void SetFaceColor(int axis, int side, std::uint32_t colour);
  void SetFaceTexture(int axis, int side, CTexture* texture, std::int32_t rotation);
  void ReleaseFaceTextures();
  void MergeEqualFaces();

 protected:
  void SerializePart(Archive& ar) override;

 private:
  std::int32_t per_face_ = 0;
  std::array<Face, 6> faces_;
};

// Reads one object of any of the three classes; the caller takes its reference.
CVisualProps* ReadVisualPropsObject(Archive& ar);

}  // namespace common
