// The inclined block: a thick inclined baffle, a slab of constant vertical thickness rising along
// its length, built as a staircase of solid pieces (two triangular prisms a step).
#pragma once

#include <cstdint>

#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CModelProps;

class CInclinedObjLayout : public CLayoutKind<CInclinedObjLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  // A slope longer than this many thicknesses makes no staircase an engineer would grid.
  static constexpr double kMaxStepsAlongSlope = 250.0;

  CInclinedObjLayout() = default;
  CInclinedObjLayout(const CInclinedObjLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool GetInitialTemperatureProp(ScalarView& out) override { return InitialTemperatureOf(props.get(), out); }
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  // The smallest size SetSize takes: 1 mm across and along, the thickness up.
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int) const override { return true; }
  bool IsEqual(const CObjLayout& other) const override;

  Ref<CModelProps> props;                          // the whole block's: the pieces share its power by volume
  double width = 0.0, length = 0.0, height = 0.0;  // W along x, L along y, H up
  double thickness = 0.0;                          // s, measured vertically

 private:
  void ShareThePower(CParametricObj& owner) const;
};

class CInclinedObj : public CParametricKind<CInclinedObj, CInclinedObjLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1522;  // "Inclined Block"

  CInclinedObj() = default;
  CInclinedObj(const CInclinedObj& other) = default;
  std::int32_t GetImageIndex() const override { return 21; }
  // Each axis at least its minimum takes the new size; the staircase is built anew.
  void SetSize(const double size[3]) override;
};

}  // namespace modeller
