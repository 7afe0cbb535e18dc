// The components array: one component repeated CountX x CountY x CountZ times at a fixed pitch
// (rows of memory chips, capacitors, batteries). Resizing widens the pitch and moves the copies.
#pragma once

#include <cstdint>

#include "modeller/objects/parametric/array_copies.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CModelProps;

class CCompArrayLayout : public CObjLayout {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;
  static constexpr std::int64_t kMaxCopies = kMaxArrayCopies;

  CCompArrayLayout() = default;
  CCompArrayLayout(const CCompArrayLayout& other);
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CCompArrayLayout(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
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

class CCompArrayObj : public CParametricObj {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;
  static constexpr std::int32_t kTypeStringId = 667;  // "Components Array"

  CCompArrayObj();
  CCompArrayObj(const CCompArrayObj& other) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CCompArrayObj(*this); }
  std::int32_t GetImageIndex() const override { return 20; }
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

  CCompArrayLayout* Layout() const { return dynamic_cast<CCompArrayLayout*>(GetLayout()); }
};

}  // namespace modeller
