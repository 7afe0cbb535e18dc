// The hollow box: a rectangular shell of up to six walls of given thicknesses around an empty
// interior (a housing inside the enclosure), every wall of one shared set or of its own.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CModelProps;

class CHollowBoxLayout : public CLayoutKind<CHollowBoxLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 3;
  static constexpr int kShared = 6;  // the entry every wall uses while they are the same

  CHollowBoxLayout() = default;
  CHollowBoxLayout(const CHollowBoxLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int) const override { return true; }
  bool IsEqual(const CObjLayout& other) const override;

  // The entry wall 0..5 takes its set and thickness from.
  int EntryOf(int wall) const { return sameForAllWalls ? kShared : wall; }

  std::array<Ref<CModelProps>, 7> wallProps;
  std::array<double, 7> wallThickness{};
  double outerSize[3] = {0.0, 0.0, 0.0};
  std::int32_t wallMask = 0;
  std::int32_t sameForAllWalls = 1;
};

class CHollowBoxObj : public CParametricKind<CHollowBoxObj, CHollowBoxLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;
  static constexpr std::int32_t kTypeStringId = 672;  // "Hollow Box"

  CHollowBoxObj() = default;
  CHollowBoxObj(const CHollowBoxObj& other) = default;
  void serialize(Archive& ar) override;
  std::int32_t GetImageIndex() const override { return 21; }
  void SetSize(const double size[3]) override;

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;
};

}  // namespace modeller
