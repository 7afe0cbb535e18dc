// The hollow box: a rectangular shell of up to six walls of given thicknesses around an empty
// interior (a housing inside the enclosure), every wall of one shared set or of its own.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CModelProps;

class CHollowBoxLayout : public CObjLayout {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 3;
  static constexpr int kShared = 6;  // the entry every wall uses while they are the same

  CHollowBoxLayout() = default;
  CHollowBoxLayout(const CHollowBoxLayout& other);
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CHollowBoxLayout(*this); }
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

class CHollowBoxObj : public CParametricObj {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;
  static constexpr std::int32_t kTypeStringId = 672;  // "Hollow Box"

  CHollowBoxObj();
  CHollowBoxObj(const CHollowBoxObj& other) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CHollowBoxObj(*this); }
  std::int32_t GetImageIndex() const override { return 21; }
  std::int32_t GetTypeStringId() const override { return kTypeStringId; }
  std::int32_t GetKindStringId() const override { return kTypeStringId; }
  bool IsValidSize(const double[3]) const override { return true; }
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  bool IsResizable() const override { return !HasFlags(node_flags::kSizeLocked); }

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  CHollowBoxLayout* Layout() const { return dynamic_cast<CHollowBoxLayout*>(GetLayout()); }
};

}  // namespace modeller
