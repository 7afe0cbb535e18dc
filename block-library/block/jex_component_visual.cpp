// The visual-properties questions of a component, answered from its visual properties each time.
#include "block-library/block/jex_component.hpp"

using common::CVisualPropsFaced;
using common::CVisualPropsSolid;

namespace {

const CVisualPropsFaced* AsFacedKind(const common::CVisualProps* v) {
  return v && v->isKindOf(CVisualPropsFaced::kClass) ? static_cast<const CVisualPropsFaced*>(v) : nullptr;
}

HRESULT PutTexturePath(const common::CTexture* texture, BSTR* path) {
  if (texture == nullptr) return E_NOTIMPL;  // textured by a writer that gave no texture
  return blockbase::PutText(texture->GetPath(), path);
}

}  // namespace

const CVisualPropsSolid* CJexNodeComponent::WholeSolid() const {
  const common::CVisualProps* v = visual_props_.get();
  if (v == nullptr || !v->isKindOf(CVisualPropsSolid::kClass)) return nullptr;
  const CVisualPropsFaced* faced = AsFacedKind(v);
  if (faced && faced->IsPerFace()) return nullptr;
  return static_cast<const CVisualPropsSolid*>(v);
}

HRESULT CJexNodeComponent::GetColor(std::int32_t* colour) {
  if (colour == nullptr) return E_POINTER;
  const common::CVisualProps* v = visual_props_.get();
  if (v == nullptr) return E_NOTIMPL;
  if (v->isKindOf(CVisualPropsSolid::kClass)) {
    const CVisualPropsSolid* solid = WholeSolid();
    if (solid == nullptr || solid->IsTextured()) return E_NOTIMPL;
  }
  *colour = static_cast<std::int32_t>(v->GetColor());
  return S_OK;
}

HRESULT CJexNodeComponent::IsTextured(std::int32_t* textured) {
  if (textured == nullptr) return E_POINTER;
  const CVisualPropsSolid* solid = WholeSolid();
  if (solid == nullptr) return E_NOTIMPL;
  *textured = solid->IsTextured() ? 1 : 0;
  return S_OK;
}

HRESULT CJexNodeComponent::GetTextureName(BSTR* path) {
  if (path == nullptr) return E_POINTER;
  const CVisualPropsSolid* solid = WholeSolid();
  if (solid == nullptr || !solid->IsTextured()) return E_NOTIMPL;
  return PutTexturePath(solid->GetTexture(), path);
}

HRESULT CJexNodeComponent::GetTextureParam(std::int32_t* quarter_turns) {
  if (quarter_turns == nullptr) return E_POINTER;
  const CVisualPropsSolid* solid = WholeSolid();
  if (solid == nullptr || !solid->IsTextured()) return E_NOTIMPL;
  *quarter_turns = solid->GetTextureRotation();
  return S_OK;
}

HRESULT CJexNodeComponent::IsFaced(std::int32_t* faced) {
  if (faced == nullptr) return E_POINTER;
  const CVisualPropsFaced* v = AsFacedKind(visual_props_.get());
  if (v == nullptr) return E_NOTIMPL;
  *faced = v->IsPerFace() ? 1 : 0;
  return S_OK;
}

HRESULT CJexNodeComponent::Face(std::int32_t axis, std::int32_t side, const CVisualPropsFaced::Face** face) const {
  const CVisualPropsFaced* v = AsFacedKind(visual_props_.get());
  if (v == nullptr || !v->IsPerFace()) return E_NOTIMPL;
  if (static_cast<std::uint32_t>(axis) > 2 || static_cast<std::uint32_t>(side) > 1) return E_INVALIDARG;
  *face = &v->GetFace(axis, side);
  return S_OK;
}

HRESULT CJexNodeComponent::IsFaceTextured(std::int32_t axis, std::int32_t side, std::int32_t* textured) {
  if (textured == nullptr) return E_POINTER;
  const CVisualPropsFaced::Face* face = nullptr;
  if (const HRESULT hr = Face(axis, side, &face); Failed(hr)) return hr;
  *textured = face->textured ? 1 : 0;
  return S_OK;
}

HRESULT CJexNodeComponent::GetFaceColor(std::int32_t axis, std::int32_t side, std::int32_t* colour) {
  if (colour == nullptr) return E_POINTER;
  const CVisualPropsFaced::Face* face = nullptr;
  if (const HRESULT hr = Face(axis, side, &face); Failed(hr)) return hr;
  if (face->textured) return E_NOTIMPL;
  *colour = static_cast<std::int32_t>(face->colour);
  return S_OK;
}

HRESULT CJexNodeComponent::GetFaceTextureName(std::int32_t axis, std::int32_t side, BSTR* path) {
  if (path == nullptr) return E_POINTER;
  const CVisualPropsFaced::Face* face = nullptr;
  if (const HRESULT hr = Face(axis, side, &face); Failed(hr)) return hr;
  if (!face->textured) return E_NOTIMPL;
  return PutTexturePath(face->texture.get(), path);
}

HRESULT CJexNodeComponent::GetFaceTextureParam(std::int32_t axis, std::int32_t side, std::int32_t* quarter_turns) {
  if (quarter_turns == nullptr) return E_POINTER;
  const CVisualPropsFaced::Face* face = nullptr;
  if (const HRESULT hr = Face(axis, side, &face); Failed(hr)) return hr;
  if (!face->textured) return E_NOTIMPL;
  *quarter_turns = face->rotation;
  return S_OK;
}
