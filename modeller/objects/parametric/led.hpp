// The LED: one resistor-model component whose heat is the electrical power not emitted as light,
// (1 - efficiency) I V, with V a constant or a curve of the temperature a probe at its centre reads.
#pragma once

#include <cstdint>

#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CLedLayout : public CObjLayout {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;

  CLedLayout() = default;
  CLedLayout(const CLedLayout& other) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CLedLayout(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int) const override { return true; }
  bool IsEqual(const CObjLayout& other) const override;

  // The heat per volt of forward voltage: (1 - efficiency / 100) I.
  double HeatFraction() const { return (1.0 - efficiency * 0.01) * current; }

  double size[3] = {0.003, 0.003, 0.003};
  std::int32_t model = 0;
  double rJunctionBoard = 20.0, rJunctionCase = 20.0, rJunctionSide = 0.0;
  double current = 0.2;  // A
  CDependentPropImpl voltage{2.0};
  double efficiency = 25.0;  // per cent
};

class CLedObj : public CParametricObj {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1697;  // "LED"

  CLedObj();
  CLedObj(const CLedObj& other) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CLedObj(*this); }
  std::int32_t GetImageIndex() const override { return 59; }
  std::int32_t GetTypeStringId() const override { return kTypeStringId; }
  std::int32_t GetKindStringId() const override { return kTypeStringId; }
  bool IsValidSize(const double size[3]) const override { return size[0] * size[1] * size[2] > 0; }
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  bool IsResizable() const override { return !HasFlags(node_flags::kSizeLocked); }

  CLedLayout* Layout() const { return dynamic_cast<CLedLayout*>(GetLayout()); }
};

}  // namespace modeller
