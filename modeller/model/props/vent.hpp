// An enclosure vent: an opening in a side that air passes through with a loss (filter, custom
// resistance, perforated plate, grille or porous layer), with the outside conditions.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/props/shared_parts.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_EVT : public CPropsOfKind<CProps_EVT, kPropsEVT> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 9;
  enum VentType : std::int32_t { kFilter = 0, kCustomFilter = 1, kPerforatedPlate = 2, kGrille = 3, kPorous = 4 };

  static PropFields Fields();

  CProps_EVT() { SetDefaults(); }
  void serialize(Archive& ar) override;
  bool GetInflowTurbulence(double& viscosity, double& intensity) const override {
    viscosity = turbulentViscosity, intensity = turbulenceLevel;
    return true;
  }
  const CDependentPropImpl* GetGaugePressure() const override { return &gaugePressure; }
  bool GetThickness(ScalarView& out) override { return ExposeScalar(out, &thickness); }
  bool GetConductivity(ScalarView& out, bool) override { return ExposeScalar(out, &conductivity); }
  bool GetSurface(SurfaceView& out) override { return ExposeSurface(out, &emissivity, &emissivity); }
  bool GetAmbientTemperature(CDependentPropImpl*& out) override { return ExposeDependent(out, ambientTemperature); }
  bool GetSolarAbsorptivity(ScalarView& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  // The ambient pressure is the document's plus the vent's gauge pressure.
  std::int32_t GetParam(std::int32_t id, double& out) const override {
    return GetSideParam(*this, gaugePressure, id, out);
  }

  bool GetFreeAreaRatio(IModelDocument* doc, double& out) const;
  bool GetSolverValueType2(IModelDocument* doc, double& out) const;
  bool GetSolverValueType3(IModelDocument* doc, double extent_x, double& out) const;

  std::int32_t ventType = kFilter;
  double thickness = 0.001;
  double conductivity = 0.26;
  CDependentPropImpl gaugePressure;
  CDependentPropImpl ambientTemperature;
  std::int32_t reserved = 0;
  double turbulentViscosity = 1.5e-4;
  double turbulenceLevel = 0.01;
  double legacyOpenRatio = 0.5;
  double emissivity = 0.9;
  double solarAbsorptivity = 0.9;
  double solarTransmissivity = 0.0;
  double inertialResistance = 1500;
  double permeability = 1e20;
  double porousOpenRatio = 0.5;
  double plateVelocity = 2.0;
  double holeDiameter = 0.001;
  double plateOpenRatio = 0.5;
  double filterVelocity = 1.524;
  double filterPressureDrop = 29.890668;
  double filterOpenRatio = 0.18;
  std::int32_t catalogueIndex = 0;
  std::int32_t flowMode = 0;
  CDependentPropImpl flowRate{0.02};
  double approachVelocity = 2.0;
  double pressureDrop = 1.0;
  double customOpenRatio = 0.5;
  double grilleVelocity = 2.0;
  double slatThickness = 0.002;
  double slatPitch = 0.01;
  double slatAngle = 0.0;
  std::int32_t failedFan = 0;
  std::int32_t solarEnabled = 1;
};

}  // namespace modeller
