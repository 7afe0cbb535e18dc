#include "modeller/document/settings/global_settings.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/document/settings/fluid_physics.hpp"

namespace modeller {

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Water density (kg/m3) at 273.15 + 2i K.
constexpr double kWaterDensity[51] = {
    999.87, 999.97, 1000.0, 999.97, 999.88, 999.73, 999.53, 999.27, 998.97, 998.62, 998.23, 997.8, 997.33,
    996.81, 996.26, 995.68, 995.06, 994.4,  993.72, 993.0,  992.25, 991.47, 990.7,  989.8,  989.0,  988.1,
    987.2,  986.2,  985.3,  984.3,  983.2,  982.2,  981.1,  980.1,  978.9,  977.8,  976.7,  975.5,  974.3,
    973.1,  971.8,  970.6,  969.3,  968.0,  966.7,  965.3,  964.0,  962.6,  961.2,  959.8,  958.4};

// The members with a JSON key, in the member order.
struct IntField {
  const char* key;
  std::int32_t CGlobalSettings::*member;
};
struct RealField {
  const char* key;
  double CGlobalSettings::*member;
};
struct DepField {
  const char* key;
  CDependentPropImpl CGlobalSettings::*member;
};
constexpr IntField kIntFields[] = {
    {"nMediumType", &CGlobalSettings::nMediumType},         {"Gas_bMonoatomic", &CGlobalSettings::Gas_bMonoatomic},
    {"bEnableHeatTransfer", &CGlobalSettings::bEnableHeatTransfer},
    {"bEnableRadiation", &CGlobalSettings::bEnableRadiation}, {"nRadiationModel", &CGlobalSettings::nRadiationModel},
    {"bEnableFlow", &CGlobalSettings::bEnableFlow},         {"nFlowMode", &CGlobalSettings::nFlowMode},
    {"nTurbModel", &CGlobalSettings::nTurbModel},           {"bTurbCoarseGrid", &CGlobalSettings::bTurbCoarseGrid},
    {"bUseSecundov", &CGlobalSettings::bUseSecundov},       {"bSpecifyAltitude", &CGlobalSettings::bSpecifyAltitude},
    {"bSolarEnabled", &CGlobalSettings::bSolarEnabled},
};
constexpr RealField kRealFields[] = {
    {"Gas_fMolecularMass", &CGlobalSettings::Gas_fMolecularMass},
    {"Gas_fHeatCapacity", &CGlobalSettings::Gas_fHeatCapacity},
    {"Gas_fCharEnergyK", &CGlobalSettings::Gas_fCharEnergyK},
    {"Gas_fCollisionDiam", &CGlobalSettings::Gas_fCollisionDiam},
    {"Gas_fRelHumidity", &CGlobalSettings::Gas_fRelHumidity},
    {"Liq_fDynViscosity", &CGlobalSettings::Liq_fDynViscosity},
    {"Liq_fConductivity", &CGlobalSettings::Liq_fConductivity},
    {"Liq_fDensity", &CGlobalSettings::Liq_fDensity},
    {"Liq_fHeatCapacity", &CGlobalSettings::Liq_fHeatCapacity},
    {"Liq_fBeta", &CGlobalSettings::Liq_fBeta},
    {"fTemperature", &CGlobalSettings::fTemperature},
    {"fPressure", &CGlobalSettings::fPressure},
    {"fIRelMaxPatchSize", &CGlobalSettings::fIRelMaxPatchSize},
    {"fERelMaxPatchSize", &CGlobalSettings::fERelMaxPatchSize},
    {"fRadUrelax", &CGlobalSettings::fRadUrelax},
    {"fPrandtlNum", &CGlobalSettings::fPrandtlNum},
    {"fTurbulence", &CGlobalSettings::fTurbulence},
    {"fTurbulenceDM", &CGlobalSettings::fTurbulenceDM},
    {"fConstantC", &CGlobalSettings::fConstantC},
    {"fUrelaxFactor", &CGlobalSettings::fUrelaxFactor},
    {"fIntIterTol", &CGlobalSettings::fIntIterTol},
    {"fTimeScaleSA", &CGlobalSettings::fTimeScaleSA},
    {"fMinRadsrfRelSize", &CGlobalSettings::fMinRadsrfRelSize},
    {"fAltitude", &CGlobalSettings::fAltitude},
    {"SolarAlpha", &CGlobalSettings::SolarAlpha},
    {"SolarBeta", &CGlobalSettings::SolarBeta},
    {"fSolarHeatFlux", &CGlobalSettings::fSolarHeatFlux},
};
constexpr DepField kDepFields[] = {
    {"depLiq_fDynViscosity", &CGlobalSettings::depLiq_fDynViscosity},
    {"depLiq_fDensity", &CGlobalSettings::depLiq_fDensity},
    {"depLiq_fConductiity", &CGlobalSettings::depLiq_fConductiity},
};
const char* const kGravityKeys[3] = {"fGVector0", "fGVector1", "fGVector2"};
const char* const kNorthKeys[3] = {"fNVector0", "fNVector1", "fNVector2"};

double FirstTableValueOr(const CDependentPropImpl& value) {
  if (value.IsDependent() && value.GetFunction() && value.GetFunction()->GetCount() > 0)
    return value.GetFunction()->At(0).value;
  return value.GetIndependentValue();
}

}  // namespace

const common::ClassInfo CGlobalSettings::kClass =
    common::ClassOf<CGlobalSettings>("CGlobalSettings", nullptr, CGlobalSettings::kSchema);
const common::ClassInfo CDocProperties::kClass =
    common::ClassOf<CDocProperties>("CDocProperties", nullptr, CDocProperties::kSchema);

namespace {
// After the class records: registration reads their names.
const common::ClassRegistration kRegGlobal(CGlobalSettings::kClass);
const common::ClassRegistration kRegProperties(CDocProperties::kClass);
}  // namespace

CGlobalSettings::CGlobalSettings(const CAppPreferences* prefs, IGlobalSettingsHost* host) : host_(host) {
  SetDefaults(prefs);
}

void CGlobalSettings::SetDefaults(const CAppPreferences* prefs) {
  const CAppPreferences defaults;
  const CAppPreferences& p = prefs ? *prefs : defaults;
  nMediumType = 0;
  Gas_fMolecularMass = 28.96;
  Gas_fHeatCapacity = 1007.0;
  Gas_fCharEnergyK = 78.6;
  Gas_fCollisionDiam = 3.711;
  Gas_bMonoatomic = 0;
  Gas_fRelHumidity = 0.0;
  Liq_fDynViscosity = 0.000959;
  Liq_fConductivity = 0.606;
  Liq_fDensity = 1000.0;
  Liq_fHeatCapacity = 4181.0;
  Liq_fBeta = 0.0002275;
  depLiq_fDynViscosity.SetValue(0.000959);
  depLiq_fDynViscosity.SetFunction(nullptr);
  auto* water = new CPieceLinearFunc;
  for (int i = 0; i <= 50; ++i) water->Add(273.15 + 2 * i, kWaterDensity[i]);
  depLiq_fDensity.SetValue(1000.0);
  depLiq_fDensity.SetFunction(water);  // offered as its table, while the constant stays in force
  depLiq_fConductiity.SetValue(0.606);
  depLiq_fConductiity.SetFunction(nullptr);
  fGVector[0] = 0;
  fGVector[1] = -9.81;
  fGVector[2] = 0;
  fTemperature = p.defaultAmbientTemperature;
  fPressure = p.defaultAmbientPressure;
  m_fModelRefSize = 1.0;
  m_bAutoModelRefSize = 1;
  bEnableHeatTransfer = 1;
  if (p.radiationChoice == 0) {
    bEnableRadiation = 0;
    nRadiationModel = 0;
  } else if (p.radiationChoice == 2) {
    bEnableRadiation = 1;
    nRadiationModel = 1;
  } else {
    bEnableRadiation = 1;
    nRadiationModel = 0;
  }
  fIRelMaxPatchSize = 0.1;
  fERelMaxPatchSize = 0.3;
  fRadUrelax = 1.0;
  if (p.flowChoice == 1) {
    bEnableFlow = 1;
    nFlowMode = 0;
  } else {
    bEnableFlow = p.flowChoice != 0;
    nFlowMode = 1;
  }
  nTurbModel = 5;
  fPrandtlNum = 0.9;
  fTurbulence = 0.00015;
  fTurbulenceDM = 0.01;
  fConstantC = 0.18;
  fUrelaxFactor = 0.3;
  fIntIterTol = 1.0;
  fTimeScaleSA = 1.0;
  bTurbCoarseGrid = 0;
  bUseSecundov = 0;
  fMinRadsrfRelSize = 0.01;
  bSpecifyAltitude = 0;
  fAltitude = 0.0;
  bSolarEnabled = 0;
  SolarAlpha = 0.7853981633974483;
  SolarBeta = 0.0;
  fSolarHeatFlux = 1100.0;
  fNVector[0] = -1;
  fNVector[1] = 0;
  fNVector[2] = 0;
  UpdateSolarDirection();
}

void CGlobalSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(nMediumType);
    ar.writeF64(Gas_fMolecularMass);
    ar.writeF64(Gas_fHeatCapacity);
    ar.writeF64(Gas_fCharEnergyK);
    ar.writeF64(Gas_fCollisionDiam);
    ar.writeI32(Gas_bMonoatomic);
    for (double v : {Gas_fRelHumidity, Liq_fDynViscosity, Liq_fConductivity, Liq_fDensity, Liq_fHeatCapacity,
                     Liq_fBeta, fGVector[0], fGVector[1], fGVector[2], fTemperature, fPressure})
      ar.writeF64(v);
    ar.writeI32(bEnableHeatTransfer);
    ar.writeI32(bEnableRadiation);
    ar.writeI32(nRadiationModel);
    ar.writeF64(fIRelMaxPatchSize);
    ar.writeF64(fERelMaxPatchSize);
    ar.writeF64(fRadUrelax);
    ar.writeI32(bEnableFlow);
    ar.writeI32(nFlowMode);
    ar.writeI32(nTurbModel);
    for (double v : {fPrandtlNum, fTurbulence, fTurbulenceDM, fConstantC, fUrelaxFactor, fMinRadsrfRelSize})
      ar.writeF64(v);
    ar.writeI32(bSpecifyAltitude);
    ar.writeF64(fAltitude);
    depLiq_fDynViscosity.WriteArchive(ar);
    depLiq_fDensity.WriteArchive(ar);
    ar.writeI32(bSolarEnabled);
    for (double v : {SolarAlpha, SolarBeta, fSolarHeatFlux, fNVector[0], fNVector[1], fNVector[2]}) ar.writeF64(v);
    ar.writeI32(bTurbCoarseGrid);
    ar.writeI32(bUseSecundov);
    ar.writeF64(fIntIterTol);
    ar.writeF64(fTimeScaleSA);
    depLiq_fConductiity.WriteArchive(ar);
    ar.writeF64(m_fModelRefSize);
    ar.writeI32(m_bAutoModelRefSize);
    return;
  }
  const std::uint32_t s = ar.objectSchema();
  nMediumType = ar.readI32();
  if (s == 0) {
    Gas_fRelHumidity = 0;
    Gas_fMolecularMass = ar.readF64();
    Liq_fDynViscosity = ar.readF64();
    Liq_fConductivity = ar.readF64();
    Gas_fHeatCapacity = Liq_fHeatCapacity = ar.readF64();
    Liq_fDensity = ar.readF64();
    Liq_fBeta = ar.readF64();
    Gas_fCharEnergyK = 78.6;
    Gas_fCollisionDiam = 3.711;
    Gas_bMonoatomic = 0;
  } else {
    Gas_fMolecularMass = ar.readF64();
    Gas_fHeatCapacity = ar.readF64();
    Gas_fCharEnergyK = ar.readF64();
    Gas_fCollisionDiam = ar.readF64();
    Gas_bMonoatomic = ar.readI32();
    Gas_fRelHumidity = s >= 4 ? ar.readF64() : 0.0;
    Liq_fDynViscosity = ar.readF64();
    Liq_fConductivity = ar.readF64();
    Liq_fDensity = ar.readF64();
    Liq_fHeatCapacity = ar.readF64();
    Liq_fBeta = ar.readF64();
  }
  for (double& g : fGVector) g = ar.readF64();
  fTemperature = ar.readF64();
  fPressure = ar.readF64();
  bEnableHeatTransfer = ar.readI32();
  bEnableRadiation = ar.readI32();
  if (s >= 3) {
    nRadiationModel = ar.readI32();
    fIRelMaxPatchSize = ar.readF64();
    fERelMaxPatchSize = ar.readF64();
    fRadUrelax = ar.readF64();
    bEnableFlow = ar.readI32();
  } else {
    nRadiationModel = 0;
    fIRelMaxPatchSize = 0.1;
    fERelMaxPatchSize = 0.3;
    fRadUrelax = 1.0;
    bEnableFlow = s == 2 ? ar.readI32() : 1;
  }
  nFlowMode = ar.readI32();
  nTurbModel = OfferedTurbulenceModel(ar.readI32());
  fPrandtlNum = ar.readF64();
  fTurbulence = ar.readF64();
  fTurbulenceDM = ar.readF64();
  fConstantC = ar.readF64();
  fUrelaxFactor = ar.readF64();
  fMinRadsrfRelSize = s >= 5 ? ar.readF64() : 0.01;
  if (s >= 6) {
    bSpecifyAltitude = ar.readI32();
    fAltitude = ar.readF64();
  } else {
    bSpecifyAltitude = 0;
    fAltitude = 0.0;
  }
  if (s >= 7) {
    depLiq_fDynViscosity.ReadArchive(ar);
    depLiq_fDensity.ReadArchive(ar);
  } else {
    depLiq_fDynViscosity.SetFunction(nullptr);
    depLiq_fDynViscosity.SetValue(Liq_fDynViscosity);
    depLiq_fDensity.SetFunction(nullptr);
    depLiq_fDensity.SetValue(Liq_fDensity);
  }
  if (s >= 8) {
    bSolarEnabled = ar.readI32();
    SolarAlpha = ar.readF64();
    SolarBeta = ar.readF64();
    fSolarHeatFlux = ar.readF64();
  } else {
    bSolarEnabled = 0;
    SolarAlpha = 0.7853981633974483;
    SolarBeta = 0.0;
    fSolarHeatFlux = 1100.0;
  }
  if (s >= 9) {
    for (double& n : fNVector) n = ar.readF64();
  } else {
    fNVector[0] = -1;
    fNVector[1] = fNVector[2] = 0;
  }
  if (s >= 10) ar.readI32();
  bTurbCoarseGrid = 0;  // the coarse-grid switch is no longer offered
  bUseSecundov = s >= 11 ? ar.readI32() : 0;
  fIntIterTol = s >= 12 ? ar.readF64() : 0.1;
  fTimeScaleSA = s >= 13 ? ar.readF64() : 0.3;
  if (s <= 13) fUrelaxFactor = 0.3;
  if (s >= 15) {
    depLiq_fConductiity.ReadArchive(ar);
  } else {
    depLiq_fConductiity.SetFunction(nullptr);
    depLiq_fConductiity.SetValue(Liq_fConductivity);
  }
  if (s >= 16) {
    m_fModelRefSize = ar.readF64();
    m_bAutoModelRefSize = ar.readI32();
  } else {
    m_fModelRefSize = 1.0;
    m_bAutoModelRefSize = 1;
  }
  RequireStoredRanges(ar);
  if (auto* host = ar.context<IGlobalSettingsHost>()) host_ = host;
  UpdateSolarDirection();
}

// The physical settings of a stored record, each within its range (SI): an ambient pressure of
// 1e32 made every enclosure fan's gauge pressure one that no project could hold.
void CGlobalSettings::RequireStoredRanges(const common::Archive& ar) const {
  struct Range {
    const char* item;
    double value, min, max;
  };
  const Range ranges[] = {
      {"Ambient temperature", fTemperature, 0, 1e5},
      {"Ambient pressure", fPressure, 0, 1e9},
      {"Gravity X", fGVector[0], -1e3, 1e3},
      {"Gravity Y", fGVector[1], -1e3, 1e3},
      {"Gravity Z", fGVector[2], -1e3, 1e3},
      {"Gas molecular mass", Gas_fMolecularMass, 0, 1e4},
      {"Gas heat capacity", Gas_fHeatCapacity, 0, 1e6},
      {"Gas characteristic energy", Gas_fCharEnergyK, 0, 1e5},
      {"Gas collision diameter", Gas_fCollisionDiam, 0, 1e3},
      {"Relative humidity", Gas_fRelHumidity, 0, 100},
      {"Liquid viscosity", Liq_fDynViscosity, 0, 1e3},
      {"Liquid conductivity", Liq_fConductivity, 0, 1e7},
      {"Liquid density", Liq_fDensity, 0, 1e5},
      {"Liquid heat capacity", Liq_fHeatCapacity, 0, 1e6},
      {"Altitude", fAltitude, -1e5, 1e5},
      {"Solar heat flux", fSolarHeatFlux, 0, 1e10},
  };
  for (const Range& r : ranges)
    if (!(r.value >= r.min && r.value <= r.max))
      throw common::ArchiveError(common::ArchiveCause::Generic, ar.fileName(),
                                 common::OutOfRangeText(r.item, r.value, r.min, r.max), "Global settings");
}

void CGlobalSettings::FromJson(const common::Json& o) {
  for (const IntField& f : kIntFields) common::JsonGetInt(o, f.key, this->*f.member);
  for (const RealField& f : kRealFields) common::JsonGetDouble(o, f.key, this->*f.member);
  for (int i = 0; i < 3; ++i) {
    common::JsonGetDouble(o, kGravityKeys[i], fGVector[i]);
    common::JsonGetDouble(o, kNorthKeys[i], fNVector[i]);
  }
  for (const DepField& f : kDepFields) common::JsonReadObject(o, f.key, this->*f.member);
}

void CGlobalSettings::ToJson(common::Json& o) const {
  for (const IntField& f : kIntFields) o[f.key] = this->*f.member;
  for (const RealField& f : kRealFields) o[f.key] = this->*f.member;
  for (int i = 0; i < 3; ++i) {
    o[kGravityKeys[i]] = fGVector[i];
    o[kNorthKeys[i]] = fNVector[i];
  }
  for (const DepField& f : kDepFields) common::JsonWriteObject(o, f.key, this->*f.member);
}

double CGlobalSettings::GetLiquidDensity() const {
  double v = FirstTableValueOr(depLiq_fDensity);
  return v == 0.0 ? 1000.0 : v;
}

double CGlobalSettings::GetDensity() const {
  switch (nMediumType) {
    case 0:
      return fPressure * Gas_fMolecularMass / (kGasConstant * fTemperature);
    case 1:
      return GetLiquidDensity();
    case 2:
      return 995.7 / (0.984 + 4.83e-4 * (fTemperature - 273.0));
    default:
      return 1.0;
  }
}

double CGlobalSettings::GetKinematicViscosity() const {
  switch (nMediumType) {
    case 0:
      return 1.717e-5 * std::pow(fTemperature / 273.0, 0.683) /
             (fPressure * Gas_fMolecularMass / (kGasConstant * fTemperature));
    case 1:
      return FirstTableValueOr(depLiq_fDynViscosity) / GetLiquidDensity();
    case 2: {
      const double t = fTemperature - 273.0;
      return 1.78e-6 / (1.0 + 0.0337 * t + 0.000221 * t * t);
    }
    default:
      return 1.0;
  }
}

double CGlobalSettings::GetFluidConductivity() const {
  switch (nMediumType) {
    case 0:
      return 0.0244 * std::pow(fTemperature / 273.0, 0.82);
    case 1:
      return Liq_fConductivity;
    case 2:
      return 0.553 * (1.0 + 0.003 * (fTemperature - 273.0));
    case 3:
      return 0.001;
    default:
      return 0.0;
  }
}

double CGlobalSettings::CalcPressureFromAltitude() {
  fPressure = PressureFromAltitude(fAltitude, fPressure);
  return fPressure;
}

void CGlobalSettings::UpdateGasProperties() {
  const HumidAirProperties air = HumidAir(fPressure, fTemperature, Gas_fRelHumidity);
  Liq_fDynViscosity = air.viscosity;
  depLiq_fDynViscosity.SetValue(air.viscosity);
  Liq_fConductivity = air.conductivity;
  if (std::fabs(fGVector[0]) < 0.001 && std::fabs(fGVector[1]) < 0.001 && std::fabs(fGVector[2]) < 0.001) {
    depLiq_fDensity.SetValue(air.density);
    return;
  }
  auto* table = new CPieceLinearFunc;
  for (int i = 0; i <= 100; ++i)
    table->Add(273.15 + i, HumidAir(fPressure, 273.15 + i, Gas_fRelHumidity).density);
  depLiq_fDensity.SetFunction(table);
}

namespace {
// The reference size the model's extent gives: the interior's without a working fan, else the
// enclosure's.
double AutoModelRefSize(IGlobalSettingsHost& host) {
  double size = host.GetLargestEnclosureSize();
  double interior = 0.0;
  if (host.GetInteriorExtentWithoutFans(interior) && interior > std::numeric_limits<double>::min()) size = interior;
  return size;
}
}  // namespace

void CGlobalSettings::UpdateModelRefSize() {
  if (m_bAutoModelRefSize == 0 || host_ == nullptr) return;
  m_fModelRefSize = AutoModelRefSize(*host_);
}

bool CGlobalSettings::ModelRefSizeIsCurrent() const {
  return m_bAutoModelRefSize == 0 || host_ == nullptr || AutoModelRefSize(*host_) == m_fModelRefSize;
}

void CGlobalSettings::UpdateSolarDirection() {
  solarDir_ = {0, 0, 0};
  if (bSolarEnabled == 0) return;
  double g[3] = {fGVector[0], fGVector[1], fGVector[2]};
  double n[3] = {fNVector[0], fNVector[1], fNVector[2]};
  const double gl = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
  const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (gl <= 1e-15 || nl <= 1e-15) return;
  for (int i = 0; i < 3; ++i) {
    g[i] /= gl;
    n[i] /= nl;
  }
  const double cross[3] = {g[1] * n[2] - g[2] * n[1], g[2] * n[0] - g[0] * n[2], g[0] * n[1] - g[1] * n[0]};
  if (cross[0] == 0.0 && cross[1] == 0.0 && cross[2] == 0.0) return;
  double r[3][3];
  const double a = std::sqrt(g[1] * g[1] + g[2] * g[2]);
  if (a <= 1e-8) {
    const double s = g[0] > 0 ? -1.0 : 1.0;
    const double rows[3][3] = {{0, 0, s}, {0, 1, 0}, {-s, 0, 0}};
    std::copy(&rows[0][0], &rows[0][0] + 9, &r[0][0]);
  } else {
    const double rows[3][3] = {
        {a, 0, g[0]}, {-g[0] * g[1] / a, g[2] / a, g[1]}, {-g[0] * g[2] / a, -g[1] / a, g[2]}};
    std::copy(&rows[0][0], &rows[0][0] + 9, &r[0][0]);
  }
  const double gn = g[0] * n[0] + g[1] * n[1] + g[2] * n[2];
  double h[3], q[3];
  for (int i = 0; i < 3; ++i) h[i] = n[i] - gn * g[i];
  for (int i = 0; i < 3; ++i) q[i] = h[0] * r[0][i] + h[1] * r[1][i] + h[2] * r[2][i];
  double f, gg, hh;
  if (SolarAlpha != kHalfPi) {
    const double ql = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    f = -ql * std::tan(SolarAlpha);
    gg = std::cos(SolarBeta) * q[0] - std::sin(SolarBeta) * q[1];
    hh = std::sin(SolarBeta) * q[0] + std::cos(SolarBeta) * q[1];
  } else {
    f = -1;
    gg = 0;
    hh = 0;
  }
  const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                     r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                     r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
  if (det != 0.0) {
    double inv[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
        inv[i][j] = (r[i1][j1] * r[i2][j2] - r[i1][j2] * r[i2][j1]) / det;
      }
    std::copy(&inv[0][0], &inv[0][0] + 9, &r[0][0]);
  }
  for (int i = 0; i < 3; ++i) solarDir_[i] = gg * r[0][i] + hh * r[1][i] + f * r[2][i];
}

void CDocProperties::serialize(common::Archive& ar) {
  std::string* texts[5] = {&title, &subject, &author, &company, &comments};
  if (ar.isStoring()) {
    for (std::string* t : texts) ar.writeString(*t);
  } else {
    for (std::string* t : texts) *t = ar.readString();
  }
}

}  // namespace modeller
