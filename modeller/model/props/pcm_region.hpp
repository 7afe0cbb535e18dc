// The PCM block (a solid of phase-change material that stores heat by melting) and the fluid
// region (a box whose fluid differs from the project's: a liquid, water or a gas).
#pragma once

#include "modeller/model/props/props_of_kind.hpp"

namespace modeller {

class CProps_PCM : public CPropsOfKind<CProps_PCM, kPropsPCM> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;

  static PropFields Fields();

  CProps_PCM() { SetDefaults(); }
  void serialize(Archive& ar) override { SerializeFields(ar, kSchema); }
  // A paraffin wax melting at 55 °C.
  void SetDefaults() override;
  void InitForDocument(IModelDocument& doc) override;
  bool GetSurface(SurfaceView& out) override;
  bool GetInitialTemperature(ScalarView& out) override { return ExposeScalar(out, &initialTemperature); }
  bool CanDisableRadiation() const override { return true; }
  void DisableRadiation() override { radiationEnabled = 0; }
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }

  CDependentPropImpl conductivityTable;
  double initialTemperature = 293.15;
  double maxTemperature = 573.15;
  CDependentPropImpl density;
  CDependentPropImpl heatCapacity;
  double emissivity = 0.9;
  std::int32_t radiationEnabled = 1;
  double solarAbsorptivity = 0.9;
  double meltingTemperature = 328.15;
  double meltingRange = 0.1;
  double latentHeat = 173400.0;
};

class CProps_RGN : public CPropsOfKind<CProps_RGN, kPropsRGN> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 3;
  enum FluidType : std::int32_t { kLiquid = 0, kWater = 1, kGas = 2 };

  static PropFields Fields();

  CProps_RGN() { SetDefaults(); }
  void serialize(Archive& ar) override { SerializeFields(ar, kSchema); }
  // The rows' defaults, with water's table of density attached (not switched on).
  void SetDefaults() override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  bool IsEqual(const CModelProps& other) const override;

  std::int32_t fluidType = kLiquid;
  double liquidConductivity = 0.606;
  double liquidHeatCapacity = 4181.0;
  CDependentPropImpl viscosity;
  CDependentPropImpl liquidDensity;
  double molarMass = 28.96;
  double gasHeatCapacity = 1007.0;
  double characteristicEnergy = 78.6;
  double collisionDiameter = 3.711;
  std::int32_t monoatomic = 0;
  double relativeHumidity = 0.0;
  double initialTemperature = 293.15;
};

}  // namespace modeller
