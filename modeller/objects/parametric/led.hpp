// The LED: one resistor-model component whose heat is the electrical power not emitted as light,
// (1 - efficiency) I V, with V a constant or a curve of the temperature a probe at its centre reads.
#pragma once

#include <cstdint>

#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CLedLayout : public CLayoutKind<CLedLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;

  CLedLayout() = default;
  CLedLayout(const CLedLayout& other) = default;
  void serialize(Archive& ar) override;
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

class CLedObj : public CParametricKind<CLedObj, CLedLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1697;  // "LED"

  CLedObj() = default;
  CLedObj(const CLedObj& other) = default;
  std::int32_t GetImageIndex() const override { return 59; }
  bool IsValidSize(const double size[3]) const override { return size[0] * size[1] * size[2] > 0; }
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
};

}  // namespace modeller
