// The axial fan: a planar fan of w by h, optionally inside a shroud of four thin walls of depth d
// and with a round hub plate in its centre; or, inclined about x, a single fan plane.
#pragma once

#include <cstdint>

#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CFanHubShroudLayout : public CLayoutKind<CFanHubShroudLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;

  CFanHubShroudLayout() = default;
  CFanHubShroudLayout(const CFanHubShroudLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  // Only a shroud is a solid to warm.
  bool GetInitialTemperatureProp(ScalarView& out) override {
    return InitialTemperatureOf(shroudDepth > 0 ? shroudProps.get() : nullptr, out);
  }
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int axis) const override { return axis == 0 || axis == 1; }
  bool IsEqual(const CObjLayout& other) const override;

  Ref<CModelProps> fanProps, shroudProps, hubProps;
  double fanSize[2] = {0.0, 0.0};
  double hubDiameter = 0.0;
  double shroudDepth = 0.0;
  double inclineAngle = 0.0;  // radians, about x
  std::int32_t inclined = 0;

 private:
  bool ShroudTakesPart(double threshold) const;
  bool HubTakesPart(double threshold) const;
};

class CFanHubShroudObj : public CParametricKind<CFanHubShroudObj, CFanHubShroudLayout>, public ILayoutPropsRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1457;  // "Axial Fan"

  CFanHubShroudObj() = default;
  CFanHubShroudObj(const CFanHubShroudObj& other) = default;
  std::int32_t GetImageIndex() const override;
  void SetSize(const double size[3]) override;

  // ILayoutPropsRole
  CProps_FANx* FanProps() override;

 protected:
  CModelProps* PowerSet() const override;  // the fan's
};

}  // namespace modeller
