// The radial heat sink: a stack of round fins on a centre post, optionally on a contact post,
// all of one solid whose power the generated solids share by volume. The stack axis is z.
#pragma once

#include <cstdint>

#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CModelProps;

class CRadialHeatSinkLayout : public CObjLayout {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;

  CRadialHeatSinkLayout() = default;
  CRadialHeatSinkLayout(const CRadialHeatSinkLayout& other);
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CRadialHeatSinkLayout(*this); }
  void SetDefaults(IModelDocument* document) override;
  void SetDefaultsSized(IModelDocument* document, double x, double y, double z) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int axis) const override;
  bool IsEqual(const CObjLayout& other) const override;

  // The free height between two fins (0 for fewer than two).
  double ComputeEvenGap() const;
  // What the solids add up to: contact post, fins and centre posts.
  double SolidVolume() const;

  Ref<CModelProps> props;
  std::int32_t finCount = 0;
  double finDiameter = 0.0, finThickness = 0.0, centrePostDiameter = 0.0;
  std::int32_t contactPost = 1;
  double postHeight = 0.0, postDiameter = 0.0;
  double height = 0.0;
  std::int32_t cellsBetweenFins = 0, cellsAlongDiameter = 0;
  double tolerance = 1e-6;  // the model's length tolerance, taken from the document
};

class CRadialHeatSinkObj : public CParametricObj, public IOriginPlacedRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1320;  // "Radial Heat Sink"

  CRadialHeatSinkObj();
  CRadialHeatSinkObj(const CRadialHeatSinkObj& other) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CRadialHeatSinkObj(*this); }
  std::int32_t GetImageIndex() const override { return 22; }
  std::int32_t GetTypeStringId() const override { return kTypeStringId; }
  std::int32_t GetKindStringId() const override { return kTypeStringId; }
  bool IsValidSize(const double[3]) const override { return true; }
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  bool IsResizable() const override { return !HasFlags(node_flags::kSizeLocked); }

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  CRadialHeatSinkLayout* Layout() const { return dynamic_cast<CRadialHeatSinkLayout*>(GetLayout()); }
};

}  // namespace modeller
