// The dual in-line package: a molded body over an air gap with the die in the leadframe slab
// and two rows of bent leads along y.
#pragma once

#include "common/archive/record_of.hpp"
#include "modeller/objects/packages/leaded_layout.hpp"

namespace modeller {

inline constexpr double kMil = 2.54e-5;  // m

class CChipObjLayout_Dip : public common::RecordOf<CChipObjLayout_Dip, 2, CLeadedChipLayout> {
 public:
  static const ClassInfo kClass;

  CChipObjLayout_Dip() { SetDefaults(nullptr); }
  CChipObjLayout_Dip(const CChipObjLayout_Dip& other) = default;
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CChipObjLayout_Dip(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEqual(const CObjLayout& other) const override;
  std::int32_t GetPackageKind() const override { return package_kinds::kDip; }

  // A library package, lengths in mils.
  void InitFromCatalogue(const std::string& text, double package_width, double mold_width, double mold_length,
                         double mold_thickness, std::int32_t leads, double pitch);

  double moldWidth = 0, moldLength = 0;
  double airGap = 0;

 protected:
  double LargestBodySize() const override;
};

}  // namespace modeller
