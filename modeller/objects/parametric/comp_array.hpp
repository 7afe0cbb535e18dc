// The components array: one component repeated CountX x CountY x CountZ times at a fixed pitch
// (rows of memory chips, capacitors, batteries). Resizing widens the pitch and moves the copies.
#pragma once

#include <cstdint>

#include "modeller/objects/parametric/array_copies.hpp"
#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CModelProps;

class CCompArrayLayout : public CLayoutKind<CCompArrayLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;
  static constexpr std::int64_t kMaxCopies = kMaxArrayCopies;

  CCompArrayLayout() = default;
  CCompArrayLayout(const CCompArrayLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool GetInitialTemperatureProp(ScalarView& out) override { return InitialTemperatureOf(elementProps.get(), out); }
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int axis) const override;
  bool IsEqual(const CObjLayout& other) const override;

  std::int32_t Count(int axis) const { return axis == 0 ? countX : axis == 1 ? countY : countZ; }
  std::int32_t& Count(int axis) { return axis == 0 ? countX : axis == 1 ? countY : countZ; }

  Ref<CModelProps> elementProps;
  double elementSize[3] = {0.0, 0.0, 0.0};
  std::int32_t elementGeomKind = -1;
  std::int32_t countX = 0, countY = 0, countZ = 0;
  double pitch[3] = {0.0, 0.0, 0.0};
  std::int32_t oldKindMark = 0;  // an old file's 2D heat source or cooling pipe; not stored
};

class CCompArrayObj : public CParametricKind<CCompArrayObj, CCompArrayLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;
  static constexpr std::int32_t kTypeStringId = 667;  // "Components Array"

  CCompArrayObj() = default;
  CCompArrayObj(const CCompArrayObj& other) = default;
  void serialize(Archive& ar) override;
  std::int32_t GetImageIndex() const override { return 20; }
  void SetSize(const double size[3]) override;

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;

 protected:
  CModelProps* PowerSet() const override;  // each copy's
};

}  // namespace modeller
