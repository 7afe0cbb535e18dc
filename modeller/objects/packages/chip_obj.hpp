// The IC package: a parametric object whose layout (one of the six package kinds) generates
// its parts, or the one resistor block of its compact model.
#pragma once

#include "common/archive/record_of.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

class CChipObj : public common::RecordOf<CChipObj, 0, CParametricObj>,
                 public IPackageDataRole,
                 public ILayoutPropsRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::int32_t kImageIndex = 39;

  // A new layout of `kind` (none for a value outside the six kinds).
  explicit CChipObj(std::int32_t kind);
  // Owns one reference to `layout` (taken here).
  explicit CChipObj(CChipObjLayout* layout);
  CChipObj(const CChipObj& other) = default;
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CChipObj(*this); }

  CChipObjLayout* Layout() const { return dynamic_cast<CChipObjLayout*>(GetLayout()); }
  std::int32_t GetPackageKind() const;

  bool IsValidSize(const double size[3]) const override;
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  std::int32_t GetImageIndex() const override { return kImageIndex; }
  std::int32_t GetTypeStringId() const override;
  std::int32_t GetKindStringId() const override { return 1606; }  // "IC Package"
  bool HasPropertyDialog() const override { return true; }
  bool IsResizable() const override { return !HasFlags(node_flags::kSizeLocked); }

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;

  // IPackageDataRole: the single block of a resistor model or of a compact model bears the
  // package's name.
  bool ChildTakesPackageName(const CNodeObj* child) const override;
  bool HasResistorModelLayout() const override { return GetPackageKind() == package_kinds::kResistor; }
  // ILayoutPropsRole
  CProps_RES* ResistorModelProps() override;
};

// A new layout of a package kind, not yet given the document's defaults (null for another kind).
CChipObjLayout* NewChipLayout(std::int32_t kind);

// The numbered parameters of a package, by name: which kinds offer them.
struct ChipParam {
  std::int32_t id;
  const char* name;
  bool resistorOnly;  // the sizes: only a resistor model is sized freely
};
const ChipParam* FindChipParam(std::int32_t id);

}  // namespace modeller
