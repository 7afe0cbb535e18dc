// The DELPHI compact model: the package as one block whose behaviour is a network of
// resistances between seven named nodes, carried to the solver by a resistor-network set.
#pragma once

#include <array>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

// Node 0 is none; 1..6 the package's named nodes.
inline constexpr std::int32_t kDelphiNodeCount = 7;
std::string DelphiNodeName(std::int32_t node);

class CChipObjLayout_DEL : public common::RecordOf<CChipObjLayout_DEL, 1, CChipObjLayout> {
 public:
  static const ClassInfo kClass;

  CChipObjLayout_DEL();
  CChipObjLayout_DEL(const CChipObjLayout_DEL& other);
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CChipObjLayout_DEL(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  void GetMinSize(const IModelDocument* document, double out[3]) const override;
  bool IsEqual(const CObjLayout& other) const override;
  std::int32_t GetPackageKind() const override { return package_kinds::kDelphi; }

  // A library package: sizes in mm, the network as given.
  void SetFromLibraryData(const std::string& text, double width_mm, double length_mm, double thickness_mm,
                          std::vector<TNetworkResistor> resistors);

  std::array<double, 4> auxValues{};
  double auxValue5 = 0;
  double initialTemperature = 0;  // K
  CDependentPropImpl power{0.0};  // W
  CDependentPropObjImpl objectPower;
  bool objectPowerFlag = false;
  std::vector<TNetworkResistor> network;
  Ref<CModelProps> bodyProps;
};

}  // namespace modeller
