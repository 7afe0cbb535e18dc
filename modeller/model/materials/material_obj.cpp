#include "modeller/model/materials/material_obj.hpp"

#include <cmath>

#include "common/archive/value_range.hpp"
#include "common/units/units_table.hpp"

namespace modeller {

namespace {
template <class T>
common::Persistent* MakeMaterial() {
  return new T;
}
bool Defined(double v) { return v != kMaterialUndefined; }

// The range of each stored property of a material (SI), as a library or project file may hold
// it; an undefined value (the lowest double) stands for none and is always taken.
struct MaterialRange {
  std::int32_t id;
  common::ValueRange range;
};
constexpr MaterialRange kMaterialRanges[] = {
    {kMatConductivity, {"Conductivity", 0, 1e7}},
    {kMatConductivityX, {"Conductivity X", 0, 1e7}},
    {kMatConductivityY, {"Conductivity Y", 0, 1e7}},
    {kMatConductivityZ, {"Conductivity Z", 0, 1e7}},
    {kMatHeatCapacity, {"Heat capacity", 0, 1e6}},
    {kMatDensity, {"Density", 0, 1e5}},
    {kMatCollisionDiameter, {"Collision diameter", 0, 1e3}},
    {kMatCharacteristicEnergy, {"Characteristic energy", 0, 1e5}},
    {kMatMolecularMass, {"Molecular mass", 0, 1e4}},
    {kMatDynamicViscosity, {"Dynamic viscosity", 0, 1e3}},
    {kMatExpansion, {"Expansion coefficient", -1, 1}},
    {kMatEmissivity, {"Emissivity", 0, 1}},
    {kMatAbsorptivity, {"Absorptivity", 0, 1}},
    {kMatLatentHeat, {"Latent heat", 0, 1e8}},
    {kMatMeltingTemperature, {"Melting temperature", 0, 1e5}},
    {kMatMeltingRange, {"Melting range", 0, 1e5}},
};

// A stored property, checked against its range; a failure names the material.
double ReadMaterialValue(common::Archive& ar, const std::string& material, std::int32_t id) {
  const double v = ar.readF64();
  if (!Defined(v)) return v;
  for (const MaterialRange& r : kMaterialRanges)
    if (r.id == id && !r.range.Holds(v))
      throw common::ArchiveError(common::ArchiveCause::Generic, ar.fileName(),
                                 common::OutOfRangeText(r.range.item, v, r.range.min, r.range.max), material);
  return v;
}
}  // namespace

const ClassInfo CMaterialObj::kClass{"CMaterialObj", nullptr, CMaterialObj::kSchema, false, nullptr};
const ClassInfo CMaterialSolid::kClass{"CMaterialSolid", &CMaterialObj::kClass, CMaterialSolid::kSchema, true,
                                       &MakeMaterial<CMaterialSolid>};
const ClassInfo CMaterialLiquid::kClass{"CMaterialLiquid", &CMaterialObj::kClass, CMaterialLiquid::kSchema, true,
                                        &MakeMaterial<CMaterialLiquid>};
const ClassInfo CMaterialGas::kClass{"CMaterialGas", &CMaterialObj::kClass, CMaterialGas::kSchema, true,
                                     &MakeMaterial<CMaterialGas>};
const ClassInfo CMaterialSurface::kClass{"CMaterialSurface", &CMaterialObj::kClass, CMaterialSurface::kSchema, true,
                                         &MakeMaterial<CMaterialSurface>};
const ClassInfo CMaterialPCM::kClass{"CMaterialPCM", &CMaterialObj::kClass, CMaterialPCM::kSchema, true,
                                     &MakeMaterial<CMaterialPCM>};
namespace {
const common::ClassRegistration reg_mat_obj(CMaterialObj::kClass), reg_mat_solid(CMaterialSolid::kClass),
    reg_mat_liquid(CMaterialLiquid::kClass), reg_mat_gas(CMaterialGas::kClass),
    reg_mat_surface(CMaterialSurface::kClass), reg_mat_pcm(CMaterialPCM::kClass);
}

std::int32_t GetParamUnitType(std::int32_t id) {
  switch (id) {
    case 1: case 2: case 3: case 4: return 20;
    case 5: return 5;
    case 6: return 4;
    case 10: return 12;
    case 11: return 26;
    case 15: return 34;
    case 16: case 17: return 19;
    default: return -1;
  }
}

std::string GetSolidCategoryName(std::int32_t category) {
  static const char* const kNames[] = {"Alloys", "Leadframes", "Solders", "Ceramics", "Laminates",
                                       "Metals", "Resins", "Semiconductors", "Others"};
  if (category < 0 || category >= GetSolidCategoryCount()) return "Invalid";
  return kNames[category];
}

// ---- base ----

bool CMaterialObj::GetParam(std::int32_t, MaterialValue& out) const {
  out = std::monostate{};
  return false;
}
bool CMaterialObj::SetParam(std::int32_t, const MaterialValue&) { return false; }
double CMaterialObj::Distance(const CMaterialObj*, std::uint32_t) const { return 0.0; }

void CMaterialObj::serialize(Archive& ar) {
  if (ar.isStoring()) ar.writeString(name);
  else name = ar.readString();
}

bool CMaterialObj::GetParamBool(std::int32_t id, std::int32_t& value) const {
  MaterialValue v;
  if (!GetParam(id, v) || !std::holds_alternative<MaterialBool>(v)) return false;
  value = std::get<MaterialBool>(v).value != 0 ? 1 : 0;
  return true;
}

bool CMaterialObj::GetParamDouble(std::int32_t id, double& value, const common::CUnitsTable* units) const {
  MaterialValue v;
  if (!GetParam(id, v) || !std::holds_alternative<double>(v)) return false;
  const double si = std::get<double>(v);
  const std::int32_t category = GetParamUnitType(id);
  value = units != nullptr && category >= 0 ? units->FromSICurrent(category, si, false) : si;
  return true;
}

// ---- kinds of doubles only ----

template <std::size_t N>
int CMaterialDoubles<N>::Slot(std::int32_t id) const {
  const auto& fields = Fields();
  for (std::size_t i = 0; i < N; ++i)
    if (fields[i].id == id) return static_cast<int>(i);
  return -1;
}

template <std::size_t N>
bool CMaterialDoubles<N>::GetParam(std::int32_t id, MaterialValue& out) const {
  out = std::monostate{};
  const int slot = Slot(id);
  if (slot < 0 || !Defined(values[slot])) return false;
  out = values[slot];
  return true;
}

template <std::size_t N>
bool CMaterialDoubles<N>::SetParam(std::int32_t id, const MaterialValue& value) {
  const int slot = Slot(id);
  if (slot < 0) return false;
  values[slot] = std::holds_alternative<double>(value) ? std::get<double>(value) : kMaterialUndefined;
  return true;
}

template <std::size_t N>
double CMaterialDoubles<N>::Distance(const CMaterialObj* other, std::uint32_t exclude) const {
  if (other == nullptr || &other->runtimeClass() != &runtimeClass()) return kMaterialNotComparable;
  const auto& theirs = static_cast<const CMaterialDoubles<N>*>(other)->values;
  const auto& fields = Fields();
  double sum = 0.0;
  for (std::size_t i = 0; i < N; ++i) {
    if ((exclude & fields[i].mask) != 0) continue;
    if (!Defined(values[i]) || !Defined(theirs[i])) return kMaterialNotComparable;
    const double d = values[i] - theirs[i];
    sum += d * d;
  }
  // Values near the double range would overflow to infinity; they are not comparable either.
  return std::isfinite(sum) ? sum : kMaterialNotComparable;
}

template <std::size_t N>
void CMaterialDoubles<N>::serialize(Archive& ar) {
  if (ar.isStoring()) {
    CMaterialObj::serialize(ar);
    for (double v : values) ar.writeF64(v);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  CMaterialObj::serialize(ar);
  values.fill(kMaterialUndefined);
  const std::size_t stored = StoredFields(schema == Archive::kNoSchema ? runtimeClass().schema : schema);
  const auto& fields = Fields();
  for (std::size_t i = 0; i < stored; ++i) values[i] = ReadMaterialValue(ar, name, fields[i].id);
}

template class CMaterialDoubles<2>;
template class CMaterialDoubles<5>;
template class CMaterialDoubles<6>;

// ---- solid ----

const std::array<MaterialField, 5>& CMaterialSolid::Fields() const {
  static const std::array<MaterialField, 5> kFields{{{2, 1}, {3, 2}, {4, 4}, {6, 8}, {5, 16}}};
  return kFields;
}
CMaterialObj* CMaterialSolid::Clone() const {
  auto* copy = new CMaterialSolid(*this);
  copy->category = kSolidOthers;
  return copy;
}
void CMaterialSolid::Init(std::string n, double kx, double ky, double kz, double density, double heat_capacity,
                          std::int32_t cat) {
  name = std::move(n);
  values = {kx, ky, kz, density, heat_capacity};
  category = cat;
}

// ---- liquid ----

const std::array<MaterialField, 5>& CMaterialLiquid::Fields() const {
  static const std::array<MaterialField, 5> kFields{{{1, 1}, {6, 2}, {5, 4}, {11, 8}, {12, 16}}};
  return kFields;
}
bool CMaterialLiquid::GetParam(std::int32_t id, MaterialValue& out) const {
  // The one conductivity answers for every direction.
  return CMaterialDoubles<5>::GetParam(id >= 2 && id <= 4 ? kMatConductivity : id, out);
}
void CMaterialLiquid::Init(std::string n, double k, double density, double heat_capacity, double viscosity,
                           double expansion) {
  name = std::move(n);
  values = {k, density, heat_capacity, viscosity, expansion};
}

// ---- surface ----

const std::array<MaterialField, 2>& CMaterialSurface::Fields() const {
  static const std::array<MaterialField, 2> kFields{{{13, 32}, {14, 64}}};
  return kFields;
}
void CMaterialSurface::Init(std::string n, double emissivity, double absorptivity) {
  name = std::move(n);
  values = {emissivity, absorptivity};
}

// ---- PCM ----

const std::array<MaterialField, 6>& CMaterialPCM::Fields() const {
  // Bit 4 leaves out heat capacity and melting temperature together.
  static const std::array<MaterialField, 6> kFields{{{1, 1}, {6, 2}, {5, 4}, {15, 16}, {16, 4}, {17, 8}}};
  return kFields;
}
void CMaterialPCM::Init(std::string n, double k, double density, double heat_capacity, double latent,
                        double melting, double range) {
  name = std::move(n);
  values = {k, density, heat_capacity, latent, melting, range};
}

// ---- gas ----

bool CMaterialGas::GetParam(std::int32_t id, MaterialValue& out) const {
  out = std::monostate{};
  const double* v = nullptr;
  switch (id) {
    case kMatMolecularMass: v = &molecularMass; break;
    case kMatHeatCapacity: v = &heatCapacity; break;
    case kMatCollisionDiameter: v = &collisionDiameter; break;
    case kMatCharacteristicEnergy: v = &characteristicEnergy; break;
    case kMatMonatomic:
      if (monatomic == kMaterialFlagUndefined) return false;
      out = MaterialBool{static_cast<std::int16_t>(monatomic)};
      return true;
    default: return false;
  }
  if (!Defined(*v)) return false;
  out = *v;
  return true;
}

bool CMaterialGas::SetParam(std::int32_t id, const MaterialValue& value) {
  double* v = nullptr;
  switch (id) {
    case kMatMolecularMass: v = &molecularMass; break;
    case kMatHeatCapacity: v = &heatCapacity; break;
    case kMatCollisionDiameter: v = &collisionDiameter; break;
    case kMatCharacteristicEnergy: v = &characteristicEnergy; break;
    case kMatMonatomic:
      monatomic = std::holds_alternative<MaterialBool>(value) ? std::get<MaterialBool>(value).value
                                                              : kMaterialFlagUndefined;
      return true;
    default: return false;
  }
  *v = std::holds_alternative<double>(value) ? std::get<double>(value) : kMaterialUndefined;
  return true;
}

double CMaterialGas::Distance(const CMaterialObj* other, std::uint32_t exclude) const {
  if (other == nullptr || &other->runtimeClass() != &kClass) return kMaterialNotComparable;
  const auto* o = static_cast<const CMaterialGas*>(other);
  if ((exclude & 4) == 0) {
    if (monatomic == kMaterialFlagUndefined || o->monatomic == kMaterialFlagUndefined) return kMaterialNotComparable;
    if ((monatomic != 0) != (o->monatomic != 0)) return kMaterialNotComparable;
  }
  const struct {
    double a, b;
    std::uint32_t mask;
  } terms[] = {{molecularMass, o->molecularMass, 1},
               {heatCapacity, o->heatCapacity, 2},
               {collisionDiameter, o->collisionDiameter, 8},
               {characteristicEnergy, o->characteristicEnergy, 16}};
  double sum = 0.0;
  for (const auto& t : terms) {
    if ((exclude & t.mask) != 0) continue;
    if (!Defined(t.a) || !Defined(t.b)) return kMaterialNotComparable;
    sum += (t.a - t.b) * (t.a - t.b);
  }
  return std::isfinite(sum) ? sum : kMaterialNotComparable;
}

void CMaterialGas::serialize(Archive& ar) {
  CMaterialObj::serialize(ar);
  if (ar.isStoring()) {
    ar.writeF64(molecularMass);
    ar.writeF64(heatCapacity);
    ar.writeI32(monatomic);
    ar.writeF64(collisionDiameter);
    ar.writeF64(characteristicEnergy);
  } else {
    molecularMass = ReadMaterialValue(ar, name, kMatMolecularMass);
    heatCapacity = ReadMaterialValue(ar, name, kMatHeatCapacity);
    monatomic = ar.readI32();
    collisionDiameter = ReadMaterialValue(ar, name, kMatCollisionDiameter);
    characteristicEnergy = ReadMaterialValue(ar, name, kMatCharacteristicEnergy);
  }
}

void CMaterialGas::Init(std::string n, double molecular_mass, double heat_capacity, std::int32_t monatomic_flag,
                        double collision_diameter, double energy) {
  name = std::move(n);
  molecularMass = molecular_mass;
  heatCapacity = heat_capacity;
  monatomic = monatomic_flag;
  collisionDiameter = collision_diameter;
  characteristicEnergy = energy;
}

}  // namespace modeller
