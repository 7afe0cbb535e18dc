// The solid block: a conducting body with a material, optional power (its inner 3D heat
// source), radiation and solar data, a two-resistor junction model and a maximum temperature;
// or a body held at a given temperature, or one cooled by a liquid.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {

// The value of a dependent value at argument 0: its constant, or its table there (ends held).
double DependentValueAtZero(const CDependentPropImpl& value);

// Conductivity views shared by the kinds with three conductivities: the largest (or smallest
// non-zero) one, the later axis winning ties; false on three zeros (then a view of x).
bool ConductivityView(double k[3], ScalarView& out, bool smallest_non_zero);

class CProps_SBL : public CPropsOfKind<CProps_SBL, kPropsSBL> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 14;
  enum BlockType : std::int32_t { kSpecifiedTemperature = 0, kConducting = 1, kLiquidCooled = 2 };

  static PropFields Fields();

  CProps_SBL();
  CProps_SBL(const CProps_SBL& other);
  void serialize(Archive& ar) override;
  void InitForDocument(IModelDocument& doc) override;
  bool GetPower(CDependentPropImpl*& out) override;
  // Only a conducting block warms up.
  bool WarmsInSunlight() const override { return blockType == kConducting; }
  // A block the user asked to watch shows its temperature in the charts.
  std::optional<ProbeWatch> GetProbeWatch() const override {
    return ProbeWatch{static_cast<std::uint32_t>(extraValue), false, extraSwitch != 0 ? 1u : 0u};
  }
  bool GetInnerProps(Ref<CModelProps>& out) override;
  bool GetSurface(SurfaceView& out) override;
  bool GetInitialTemperature(ScalarView& out) override { return ExposeScalar(out, &initialTemperature); }
  bool GetConductivity(ScalarView& out, bool smallest_non_zero) override {
    return ConductivityView(conductivity, out, smallest_non_zero);
  }
  bool IsConductivityZero() const override {
    return conductivity[0] == 0 && conductivity[1] == 0 && conductivity[2] == 0;
  }
  bool CanDisableRadiation() const override;
  void DisableRadiation() override {
    if (CanDisableRadiation()) radiationEnabled = 0;
  }
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  std::string GetMaterialName() const override;
  void ResolveObjects(CNodeObj* root) override { heatSource->ResolveObjects(root); }

  // y and z are offered only while the block is not isotropic; x of an isotropic block moves all three.
  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  // The three conductivities, and x as the conductivity curve's constant, as the block's dialog
  // stores them: the elements record then carries no second value (a curve that is switched on
  // keeps its table).
  void SetConductivity(double kx, double ky, double kz);
  void SetConductivity(double k) { SetConductivity(k, k, k); }
  // The material a board gives its cylinder parts.
  void SetDefaultMaterial();
  bool IsDefaultMaterial() const;

  std::int32_t blockType = kConducting;
  CDependentPropImpl specifiedTemperature{293.15};
  double conductivity[3] = {167.473, 167.473, 167.473};
  CDependentPropImpl conductivityCurve{167.473};
  double initialTemperature = 293.15;
  CDependentPropImpl density{2702.31};
  CDependentPropImpl heatCapacity{879.265};
  double inletTemperature = 293.15;
  double thermalResistance = 0.05;
  double liquidFlowRate = 1e-4;
  double emissivity = 0.9;
  std::int32_t radiationEnabled = 1;
  std::int32_t resistorType = -1;
  std::int32_t resistorOrientation = 0;
  double junctionBoard = 0.0;
  double junctionCase = 0.0;
  double junctionSide = 0.0;
  double solarAbsorptivity = 0.9;
  double maxTemperature = 573.15;
  Ref<CProps_HSx> heatSource;
  std::int32_t extraSwitch = 0;  // 0 after every load
  std::int32_t extraValue = 27135;
};

}  // namespace modeller
