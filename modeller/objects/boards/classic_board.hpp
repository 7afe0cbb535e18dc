// The classic circuit board as a parametric object: its layout holds the board and the placed
// components and builds a "Board" group (plate and cut-outs) and a "Components" group (one
// child per placed component and the gap objects its interface asks for).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"
#include "modeller/objects/boards/classic_components.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CPcbLayout : public common::RecordOf<CPcbLayout, 2, CObjLayout> {
 public:
  static const ClassInfo kClass;

  CPcbLayout() = default;
  CPcbLayout(const CPcbLayout& other);
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CPcbLayout(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  // Two classic layouts always count as equal.
  bool IsEqual(const CObjLayout&) const override { return true; }

  void Clear();
  // After a paste: the placed components' types become, or are matched to, the container's.
  void BindComponents(CPcbCompsContainer& container);
  // A board with geometry, outline and material, and every placed component with gap and type.
  bool IsComplete() const;

  std::unique_ptr<CPcbBoard> board;
  std::vector<std::unique_ptr<CPcbCompInstance>> components;
};

class CPcbObj : public common::RecordOf<CPcbObj, 3, CParametricObj> {
 public:
  static const ClassInfo kClass;
  static constexpr std::int32_t kTypeStringId = 678;  // "PCB"

  CPcbObj();
  CPcbObj(const CPcbObj& other) = default;
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CPcbObj(*this); }
  std::int32_t GetImageIndex() const override { return 27; }
  std::int32_t GetTypeStringId() const override { return kTypeStringId; }
  bool HasPropertyDialog() const override { return true; }

  CPcbLayout* Layout() const { return dynamic_cast<CPcbLayout*>(GetLayout()); }
};

}  // namespace modeller
