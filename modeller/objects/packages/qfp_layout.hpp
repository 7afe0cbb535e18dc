// The quad flat package: a molded body over an air gap with gull-wing leads on all four sides;
// the body is the package less the lead reach on each side.
#pragma once

#include "common/archive/record_of.hpp"
#include "modeller/objects/packages/leaded_layout.hpp"

namespace modeller {

// Leads on each side parallel to x (nx) and to y (ny) so that every side's free ends are alike;
// never more than the lead count.
void QfpSideCounts(std::int32_t lead_count, double body_width, double body_length, double pitch, std::int32_t& nx,
                   std::int32_t& ny);

class CChipObjLayout_Qfp : public common::RecordOf<CChipObjLayout_Qfp, 2, CLeadedChipLayout> {
 public:
  static const ClassInfo kClass;

  CChipObjLayout_Qfp() { SetDefaults(nullptr); }
  CChipObjLayout_Qfp(const CChipObjLayout_Qfp& other) = default;
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CChipObjLayout_Qfp(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEqual(const CObjLayout& other) const override;
  std::int32_t GetPackageKind() const override { return package_kinds::kQfp; }

  // A library package, lengths in mm; the lead span is both opposite rows together.
  void InitFromCatalogue(const std::string& text, double body_width, double body_length, double mold_thickness,
                         std::int32_t leads, double lead_width, double pitch, double lead_span);
  double BodyWidth() const { return sizeX - 2 * leadLength; }
  double BodyLength() const { return sizeY - 2 * leadLength; }

  double airGap = 0;
  double leadLength = 0;

 protected:
  double LargestBodySize() const override;
};

}  // namespace modeller
