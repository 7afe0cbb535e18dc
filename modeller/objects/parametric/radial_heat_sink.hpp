// The radial heat sink: a stack of round fins on a centre post, optionally on a contact post,
// all of one solid whose power the generated solids share by volume. The stack axis is z.
#pragma once

#include <cstdint>

#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CModelProps;

class CRadialHeatSinkLayout : public CLayoutKind<CRadialHeatSinkLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;

  CRadialHeatSinkLayout() = default;
  CRadialHeatSinkLayout(const CRadialHeatSinkLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  void SetDefaultsSized(IModelDocument* document, double x, double y, double z) override;
  void BuildChildren(CParametricObj& owner) override;
  bool GetInitialTemperatureProp(ScalarView& out) override { return InitialTemperaturesOf({props.get()}, out); }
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

class CRadialHeatSinkObj : public CParametricKind<CRadialHeatSinkObj, CRadialHeatSinkLayout>, public IOriginPlacedRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1320;  // "Radial Heat Sink"

  CRadialHeatSinkObj() = default;
  CRadialHeatSinkObj(const CRadialHeatSinkObj& other) = default;
  std::int32_t GetImageIndex() const override { return 22; }
  void SetSize(const double size[3]) override;

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;
};

}  // namespace modeller
