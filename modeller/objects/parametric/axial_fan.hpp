// The axial fan: a planar fan of w by h, optionally inside a shroud of four thin walls of depth d
// and with a round hub plate in its centre; or, inclined about x, a single fan plane.
#pragma once

#include <cstdint>

#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CFanHubShroudLayout : public CObjLayout {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;

  CFanHubShroudLayout() = default;
  CFanHubShroudLayout(const CFanHubShroudLayout& other);
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CFanHubShroudLayout(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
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

class CFanHubShroudObj : public CParametricObj, public ILayoutPropsRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1457;  // "Axial Fan"

  CFanHubShroudObj();
  CFanHubShroudObj(const CFanHubShroudObj& other) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CFanHubShroudObj(*this); }
  std::int32_t GetImageIndex() const override;
  std::int32_t GetTypeStringId() const override { return kTypeStringId; }
  std::int32_t GetKindStringId() const override { return kTypeStringId; }
  bool IsValidSize(const double[3]) const override { return true; }
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  bool IsResizable() const override { return !HasFlags(node_flags::kSizeLocked); }

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  // ILayoutPropsRole
  CProps_FANx* FanProps() override;

  CFanHubShroudLayout* Layout() const { return dynamic_cast<CFanHubShroudLayout*>(GetLayout()); }
};

// The bounding-box size of a parametric object's children in its own frame.
void GetChildrenExtent(const CGroupObj& object, double size[3]);

}  // namespace modeller
