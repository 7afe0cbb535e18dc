// CJexNodeComponent: a node for one component: its link id (the number the solver's input and
// the result file know it by), power, maximum temperature, rotation and visual properties.
#pragma once

#include "block-library/block/jex_node.hpp"
#include "block-library/spatia/mtx3x3r.hpp"
#include "common/appearance/visual_props.hpp"

class CJexNodeComponent
    : public blockbase::AddInterfaces<CJexNode, JexReader::IJexComponent, JexReader::IJexPower,
                                      JexReader::IJexMaxTemperature, JexReader::IJexVisualPropsFaced,
                                      JexReader::IJexRotation> {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;

  // Power kind 0, no maximum temperature, no visual properties, identity rotation; one
  // reference for the caller. E_POINTER for null.
  BLOCKBASE_EXPORT static HRESULT CreateNew(CJexNodeComponent** component);
  BLOCKBASE_EXPORT void SetLinkId(std::int32_t link_id);
  // Kind 0: no power (the value is then neither stored nor answered); 1: `watts` is the power.
  BLOCKBASE_EXPORT void SetPower(std::int32_t kind, double watts);
  BLOCKBASE_EXPORT void SetMaxTemperature(double kelvin);
  BLOCKBASE_EXPORT void SetRotation(const Spatia::Mtx3x3r& rotation);
  // Holds a reference to the caller's object (null: none); the object is not changed.
  BLOCKBASE_EXPORT void SetVisualProps(const common::CVisualProps* visual_props);

  const common::ClassInfo& runtimeClass() const override;
  void serialize(common::Archive& ar) override;

  HRESULT GetLinkId(std::int32_t* link_id) override;
  HRESULT GetPower(double* watts) override;
  HRESULT GetMaxTemperature(double* kelvin) override;
  HRESULT GetRotation(std::int32_t* nine) override;

  HRESULT GetColor(std::int32_t* colour) override;
  HRESULT IsTextured(std::int32_t* textured) override;
  HRESULT GetTextureName(BSTR* path) override;
  HRESULT GetTextureParam(std::int32_t* quarter_turns) override;
  HRESULT IsFaced(std::int32_t* faced) override;
  HRESULT IsFaceTextured(std::int32_t axis, std::int32_t side, std::int32_t* textured) override;
  HRESULT GetFaceColor(std::int32_t axis, std::int32_t side, std::int32_t* colour) override;
  HRESULT GetFaceTextureName(std::int32_t axis, std::int32_t side, BSTR* path) override;
  HRESULT GetFaceTextureParam(std::int32_t axis, std::int32_t side, std::int32_t* quarter_turns) override;

 protected:
  void* FindInterface(REFIID iid) override;

 private:
  // The visual properties when they answer whole-object questions as a solid (not per-face).
  const common::CVisualPropsSolid* WholeSolid() const;
  // The face record for the face questions: E_NOTIMPL unless per-face, E_INVALIDARG off the box.
  HRESULT Face(std::int32_t axis, std::int32_t side, const common::CVisualPropsFaced::Face** face) const;

  std::int32_t link_id_ = 0;
  std::int32_t power_kind_ = 0;
  double power_ = 0.0;
  double max_temperature_ = JexReader::kNoMaxTemperature;
  common::Ref<common::CVisualProps> visual_props_;
  Spatia::Mtx3x3r rotation_ = Spatia::Mtx3x3r::Identity();
};
