// The objects array: one model object, its pattern (a component, a group, a parametric object, a
// board), repeated on a regular grid of copies. The copies always take the pattern's appearance.
#pragma once

#include <cstdint>

#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CObjArrayLayout : public CLayoutKind<CObjArrayLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;

  CObjArrayLayout() = default;
  // Over a pattern (one reference taken); counts and pitches 0 until the defaults.
  explicit CObjArrayLayout(CNodeObj* pattern) : pattern(pattern) {}
  CObjArrayLayout(const CObjArrayLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  // The size of all copies side by side; false, as it is only the stretch's lower bound.
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int axis) const override;
  bool IsEqual(const CObjLayout& other) const override;

  // The pattern's extent in its own frame (zero without a pattern).
  void GetPatternExtent(double extent[3]) const;

  Ref<CNodeObj> pattern;
  std::int32_t counts[3] = {0, 0, 0};
  double pitch[3] = {0.0, 0.0, 0.0};
};

class CObjArrayObj : public CParametricKind<CObjArrayObj, CObjArrayLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1310;  // "Objects Array"

  // Dynamic creation: no pattern.
  CObjArrayObj() : CObjArrayObj(nullptr) {}
  explicit CObjArrayObj(CNodeObj* pattern);
  CObjArrayObj(const CObjArrayObj& other) = default;
  std::int32_t GetImageIndex() const override { return 38; }
  void SetSize(const double size[3]) override;

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  CNodeObj* GetPattern() const;
};

}  // namespace modeller
