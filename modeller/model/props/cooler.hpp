// The thermoelectric cooler: a Peltier module driven by a wanted cold-side temperature, a
// current or a voltage, with the temperature-dependent data of its couples.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_TEC : public CPropsOfKind<CProps_TEC, kPropsTEC> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 3;
  enum DriveMode : std::int32_t { kColdSideTemperature = 0, kCurrent = 1, kVoltage = 2 };

  static PropFields Fields();

  CProps_TEC() { SetDefaults(); }
  void serialize(Archive& ar) override;
  // The rows' defaults, with the couples' tables of temperature attached (not switched on).
  void SetDefaults() override;
  // A new cooler is driven by its current: a wanted cold side the model cannot reach (the
  // default 273.15 K below an ambient of 45 C) stops the run.
  void InitForDocument(IModelDocument&) override { driveMode = kCurrent; }
  bool GetSurface(SurfaceView& out) override;
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  bool GetDensity(ScalarView& out) override { return ExposeScalar(out, &coupleDensity); }
  // Hands out its view but answers false, as the resistor and via sets do.
  bool GetHeatCapacity(ScalarView& out) override { return ExposeScalar(out, &coupleHeatCapacity, false); }
  // A view of its own copy of the couple conductivity's constant.
  bool GetConductivity(ScalarView& out, bool smallest_non_zero) override;
  bool IsConductivityZero() const override { return coupleConductivity.GetIndependentValue() == 0.0; }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }

  // Setting the cold-side temperature or the current also drives the cooler by it.
  std::int32_t SetParam(std::int32_t id, double value) override;
  bool IsObjFuncSupported(std::int32_t kind) const override { return kind == 7 || kind == 8; }

  std::int32_t driveMode = kColdSideTemperature;
  std::int32_t coupleCount = 127;
  double maxCurrent = 6.0;
  double geometryFactor = 0.00118;
  CDependentPropImpl resistivity;
  CDependentPropImpl seebeck;
  CDependentPropImpl coupleConductivity;
  double coupleDensity = 7530.0;
  double coupleHeatCapacity = 544.0;
  double coldSideTemperature = 273.15;
  double current = 1.0;
  double voltage = 12.0;
  double emissivity = 0.9;
  std::int32_t radiationEnabled = 1;
  double solarAbsorptivity = 0.9;
};

}  // namespace modeller
