// The package given as a resistor model: one block whose resistor set holds the junction
// resistances, the power and the body's values. A new package starts as one.
#pragma once

#include "common/archive/record_of.hpp"
#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

class CChipObjLayout_RES : public common::RecordOf<CChipObjLayout_RES, 0, CChipObjLayout> {
 public:
  static const ClassInfo kClass;

  CChipObjLayout_RES() = default;
  CChipObjLayout_RES(const CChipObjLayout_RES& other);
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CChipObjLayout_RES(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEqual(const CObjLayout& other) const override;
  std::int32_t GetPackageKind() const override { return package_kinds::kResistor; }
  CModelProps* PowerHolder() const override { return resistorProps.get(); }

  // A library package from fixed data (sizes in m, power in W, resistances in K/W).
  void SetFromLibraryData(const std::string& text, double size_y, double size_x, double size_z, double power,
                          double rjc, double rjb, double rjs, double package_value);

  Ref<CModelProps> resistorProps;  // a resistor set
};

}  // namespace modeller
