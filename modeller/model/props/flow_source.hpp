// The flow source: injects air into the domain or draws it out with a mass flow in a direction,
// with a turbulence level and an inflow temperature; may be the supply side of a cooling unit
// whose return-air control watches a list of inlet objects.
#pragma once

#include <vector>

#include "modeller/model/props/props_of_kind.hpp"
#include "platform/com/guid.hpp"

namespace modeller {

class CProps_FSR : public CPropsOfKind<CProps_FSR, kPropsFSR> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 5;

  static PropFields Fields();

  CProps_FSR() { SetDefaults(); }
  void serialize(Archive& ar) override;
  // The rows, and the inlets and legacy switch, which are the set's own.
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override;
  double GetSpecifiedFlow() const override { return flowType == 0 ? volumeFlowRate : massFlowRate; }
  const double* GetFlowArrow() const override { return direction; }
  bool GetInflowTurbulence(double& viscosity, double& intensity) const override {
    viscosity = turbulentViscosity, intensity = turbulenceIntensity;
    return true;
  }
  bool ScalesWithArea() const override { return true; }
  bool GetSurface(SurfaceView& out) override;
  bool GetAmbientTemperature(CDependentPropImpl*& out) override { return ExposeDependent(out, ambientTemperature); }
  bool CanDisableRadiation() const override { return true; }
  void DisableRadiation() override { radiationEnabled = 0; }
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  bool IsEqual(const CModelProps& other) const override;

  std::int32_t flowType = 1;  // 0 volume flow, 1 mass flow
  std::int32_t sink = 0;
  double massFlowRate = 0.0;
  double volumeFlowRate = 0.0;
  double direction[3] = {0.0, 0.0, 1.0};
  CDependentPropImpl ambientTemperature{293.15};
  double turbulentViscosity = 0.0005;
  double turbulenceIntensity = 0.03;
  double emissivity = 0.9;
  std::int32_t radiationEnabled = 1;
  std::int32_t legacyVolumeFlow = 0;  // not stored
  double solarAbsorptivity = 0.9;
  std::vector<GUID> inlets;
  double returnAirTemperature = 293.15;
  double supplyAirTemperature = 293.15;
  double controlSlope = 1.0;
  double controlTemperature = 0.0;
};

}  // namespace modeller
