// The physical conditions of a project (medium and its properties, gravity, ambient state, the
// solved physics and their models, solver relaxation, the solar load) with the derived fluid
// properties, and the free texts of the project properties.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/json_serializer.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

// What the global settings ask of the document.
class IGlobalSettingsHost {
 public:
  virtual ~IGlobalSettingsHost() = default;
  virtual double GetLargestEnclosureSize() const = 0;
  // The largest absolute extent of the interior's contents when no fan runs; false otherwise.
  virtual bool GetInteriorExtentWithoutFans(double& out) = 0;
};

// The turbulence model offered for a stored code: the models without wall functions (2 and 4)
// are no longer offered, their variants with them (3 and 5) replace them.
constexpr std::int32_t OfferedTurbulenceModel(std::int32_t stored) {
  return stored == 2 ? 3 : stored == 4 ? 5 : stored;
}

class CGlobalSettings : public common::RecordOf<CGlobalSettings, 16>, public common::IJsonSerializer {
 public:
  static const common::ClassInfo kClass;

  // Defaults from the preferences when given (ambient state, flow and radiation choices).
  explicit CGlobalSettings(const CAppPreferences* prefs = nullptr, IGlobalSettingsHost* host = nullptr);
  void serialize(common::Archive& ar) override;
  void FromJson(const common::Json& object) override;
  void ToJson(common::Json& object) const override;
  void SetHost(IGlobalSettingsHost* host) { host_ = host; }

  void SetDefaults(const CAppPreferences* prefs);
  double GetDensity() const;
  double GetLiquidDensity() const;
  double GetKinematicViscosity() const;
  double GetFluidConductivity() const;
  double CalcPressureFromAltitude();
  void UpdateGasProperties();
  void UpdateModelRefSize();
  // True when UpdateModelRefSize would leave the reference size as it is.
  bool ModelRefSizeIsCurrent() const;
  void UpdateSolarDirection();
  std::array<double, 3> GetSolarDirection() const { return solarDir_; }

  std::int32_t nMediumType = 0;
  double Gas_fMolecularMass = 28.96;
  double Gas_fHeatCapacity = 1007.0;
  double Gas_fCharEnergyK = 78.6;
  double Gas_fCollisionDiam = 3.711;
  std::int32_t Gas_bMonoatomic = 0;
  double Gas_fRelHumidity = 0.0;
  double Liq_fDynViscosity = 0.000959;
  double Liq_fConductivity = 0.606;
  double Liq_fDensity = 1000.0;
  double Liq_fHeatCapacity = 4181.0;
  double Liq_fBeta = 0.0002275;
  CDependentPropImpl depLiq_fDynViscosity;
  CDependentPropImpl depLiq_fDensity;
  CDependentPropImpl depLiq_fConductiity;
  double fGVector[3] = {0, -9.81, 0};
  double fTemperature = 293.15;
  double fPressure = 101325.0;
  double m_fModelRefSize = 1.0;
  std::int32_t m_bAutoModelRefSize = 1;
  std::int32_t bEnableHeatTransfer = 1;
  std::int32_t bEnableRadiation = 0;
  std::int32_t nRadiationModel = 0;
  double fIRelMaxPatchSize = 0.1;
  double fERelMaxPatchSize = 0.3;
  double fRadUrelax = 1.0;
  std::int32_t bEnableFlow = 1;
  std::int32_t nFlowMode = 1;
  std::int32_t nTurbModel = 5;
  double fPrandtlNum = 0.9;
  double fTurbulence = 0.00015;
  double fTurbulenceDM = 0.01;
  double fConstantC = 0.18;
  double fUrelaxFactor = 0.3;
  double fIntIterTol = 1.0;
  double fTimeScaleSA = 1.0;
  std::int32_t bTurbCoarseGrid = 0;
  std::int32_t bUseSecundov = 0;
  double fMinRadsrfRelSize = 0.01;
  std::int32_t bSpecifyAltitude = 0;
  double fAltitude = 0.0;
  std::int32_t bSolarEnabled = 0;
  double SolarAlpha = 0.7853981633974483;
  double SolarBeta = 0.0;
  double fSolarHeatFlux = 1100.0;
  double fNVector[3] = {-1, 0, 0};

 private:
  // Fails the load, told as the global settings', when a physical setting is out of its range.
  void RequireStoredRanges(const common::Archive& ar) const;
  std::array<double, 3> solarDir_{0, 0, 0};
  IGlobalSettingsHost* host_;
};

class CDocProperties : public common::RecordOf<CDocProperties, 0> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  std::string title, subject, author, company, comments;
};

}  // namespace modeller
