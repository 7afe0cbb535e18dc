// The transistor-outline power package: a body standing on the board on a metal seating plane
// that runs past its back edge, and one row of leads leaving its front edge (y = 0 at the tips).
#pragma once

#include "common/archive/record_of.hpp"
#include "modeller/objects/packages/leaded_layout.hpp"

namespace modeller {

class CChipObjLayout_TO2 : public common::RecordOf<CChipObjLayout_TO2, 2, CLeadedChipLayout> {
 public:
  static const ClassInfo kClass;

  CChipObjLayout_TO2() { SetDefaults(nullptr); }
  CChipObjLayout_TO2(const CChipObjLayout_TO2& other);
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CChipObjLayout_TO2(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEqual(const CObjLayout& other) const override;
  std::int32_t GetPackageKind() const override { return package_kinds::kTO; }

  // A library package, lengths in mm.
  void InitFromCatalogue(const std::string& text, double package_length, double mold_width, double mold_length,
                         double mold_thickness, double plane_width, double plane_length, double plane_thickness,
                         double mold_gap, std::int32_t leads, double lead_width, double lead_thickness, double pitch);
  // From the lead tips to the body's front edge: the seating plane ends at sizeY.
  double LeadReach() const { return sizeY - (moldGap + seatingPlaneLength); }

  double moldWidth = 0, moldLength = 0;
  double seatingPlaneWidth = 0, seatingPlaneLength = 0, seatingPlaneThickness = 0, moldGap = 0;
  Ref<CModelProps> seatingPlaneProps;

 protected:
  double LargestBodySize() const override;
};

}  // namespace modeller
