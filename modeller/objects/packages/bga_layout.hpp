// The ball grid array: mold, die, die attach, a substrate with trace layers, a thermal-via
// block under the die, the ball mask and one box per solder ball, placed ring by ring from the
// outside of the ball matrix in; or the one resistor block of its compact model.
#pragma once

#include <utility>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

// The matrix positions (column, row) of `count` balls on a `columns` x `rows` matrix, walked
// ring by ring from the outside; never more than the matrix holds, each position once.
std::vector<std::pair<std::int32_t, std::int32_t>> BallRingPositions(std::int32_t count, std::int32_t columns,
                                                                     std::int32_t rows);

class CChipObjLayout_Bga : public common::RecordOf<CChipObjLayout_Bga, 2, CChipObjLayout> {
 public:
  static const ClassInfo kClass;

  CChipObjLayout_Bga();
  CChipObjLayout_Bga(const CChipObjLayout_Bga& other);
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CChipObjLayout_Bga(*this); }
  void SetDefaults(IModelDocument* document) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  void GetMinSize(const IModelDocument* document, double out[3]) const override;
  bool CanResizeAlong(int) const override { return false; }
  bool IsEqual(const CObjLayout& other) const override;
  std::int32_t GetPackageKind() const override { return package_kinds::kBga; }
  CModelProps* PowerHolder() const override { return dieProps.get(); }

  void SetFromLibraryData(const std::string& text, double size_x, double size_y, double mold_thickness,
                          double substrate_thickness, std::int32_t trace_layers, double die_width, double die_length,
                          std::int32_t balls, std::int32_t along_width, std::int32_t along_length, double pitch,
                          double diameter);
  // The balls stand 0.8 of their diameter high: the package height follows.
  double BallHeight() const { return 0.8 * ballDiameter; }
  double PackageHeight() const { return moldThickness + substrateThickness + BallHeight(); }

  double moldThickness = 0.0018;
  Ref<CModelProps> moldProps;
  double substrateThickness = 0.0004;
  Ref<CModelProps> substrateProps;
  std::int32_t traceLayerCount = 2;
  double traceLayerThickness = 3.8e-5;
  double traceCoverage = 25.0;  // per cent
  Ref<CModelProps> traceProps;
  std::int32_t viaCount = 0;
  double viaDiameter = 5e-5;
  double viaPlatingThickness = 2.5e-5;
  std::int32_t ballCount = 256;
  std::int32_t ballsAlongWidth = 20;
  std::int32_t ballsAlongLength = 20;
  double ballPitch = 0.00127;
  double ballDiameter = 9e-4;
  Ref<CModelProps> ballProps;
  double maskThickness = 5e-5;
  double maskConductivity = 0.3;
  double dieWidth = 0.009;
  double dieLength = 0.009;
  double dieThickness = 3.302e-4;
  Ref<CModelProps> dieProps;
  double attachThickness = 4e-5;
  Ref<CModelProps> attachProps;

 private:
  void MakeSets(IModelDocument* document);
};

}  // namespace modeller
