// Materials: named sets of physical values of five kinds (solid, liquid, gas, surface finish,
// phase-change material), all in SI. A value that is not defined is kept as a sentinel and
// handed out as an empty variant; the gas's monatomic flag is a 16-bit boolean kept as stored.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

using common::Archive;
using common::ClassInfo;

// A 16-bit boolean as stored (1 for the catalogue's noble gases, -1 when set in the editor).
struct MaterialBool {
  std::int16_t value = 0;
  bool operator==(const MaterialBool&) const = default;
};
// Empty (not defined, or a value the kind lacks), a double in SI, or a boolean.
using MaterialValue = std::variant<std::monostate, double, MaterialBool>;

inline constexpr double kMaterialUndefined = std::numeric_limits<double>::lowest();
inline constexpr std::int32_t kMaterialFlagUndefined = std::numeric_limits<std::int32_t>::min();
inline constexpr double kMaterialNotComparable = std::numeric_limits<double>::max();

// Ids of single material values.
enum MaterialParamId : std::int32_t {
  kMatConductivity = 1,
  kMatConductivityX = 2,
  kMatConductivityY = 3,
  kMatConductivityZ = 4,
  kMatHeatCapacity = 5,
  kMatDensity = 6,
  kMatCollisionDiameter = 7,
  kMatCharacteristicEnergy = 8,
  kMatMonatomic = 9,
  kMatMolecularMass = 10,
  kMatDynamicViscosity = 11,
  kMatExpansion = 12,
  kMatEmissivity = 13,
  kMatAbsorptivity = 14,
  kMatLatentHeat = 15,
  kMatMeltingTemperature = 16,
  kMatMeltingRange = 17,
};

// The unit category an id is shown in; -1 for values shown in SI.
std::int32_t GetParamUnitType(std::int32_t id);

enum SolidCategory : std::int32_t {
  kSolidAlloys = 0,
  kSolidLeadframes = 1,
  kSolidSolders = 2,
  kSolidCeramics = 3,
  kSolidLaminates = 4,
  kSolidMetals = 5,
  kSolidResins = 6,
  kSolidSemiconductors = 7,
  kSolidOthers = 8,
};
std::string GetSolidCategoryName(std::int32_t category);
constexpr std::int32_t GetSolidCategoryCount() { return 9; }

class CMaterialObj : public common::RecordOf<CMaterialObj, 0> {
 public:
  static const ClassInfo kClass;

  virtual CMaterialObj* Clone() const { return new CMaterialObj(*this); }
  // Clears `out` first; false and empty for a value not defined or an id the kind lacks.
  virtual bool GetParam(std::int32_t id, MaterialValue& out) const;
  // A double of the kind takes a double (anything else: not defined); false for an id the
  // kind lacks, nothing changed.
  virtual bool SetParam(std::int32_t id, const MaterialValue& value);
  // Sum of squared SI differences of the values whose mask bit is clear; the largest finite
  // double when the two cannot be compared.
  virtual double Distance(const CMaterialObj* other, std::uint32_t exclude) const;
  void serialize(Archive& ar) override;

  bool GetParamBool(std::int32_t id, std::int32_t& value) const;
  bool GetParamDouble(std::int32_t id, double& value, const common::CUnitsTable* units) const;

  std::string name;
};

// The shared body of the four kinds that hold only doubles: values in archive order, each with
// its id and its bit of the exclusion mask.
struct MaterialField {
  std::int32_t id;
  std::uint32_t mask;
};

template <std::size_t N>
class CMaterialDoubles : public CMaterialObj {
 public:
  CMaterialDoubles() { values.fill(kMaterialUndefined); }
  bool GetParam(std::int32_t id, MaterialValue& out) const override;
  bool SetParam(std::int32_t id, const MaterialValue& value) override;
  double Distance(const CMaterialObj* other, std::uint32_t exclude) const override;
  void serialize(Archive& ar) override;

  std::array<double, N> values;

 protected:
  virtual const std::array<MaterialField, N>& Fields() const = 0;
  // Fields read from an archive of the stored schema (the rest are left not defined).
  virtual std::size_t StoredFields(std::uint32_t /*schema*/) const { return N; }
  int Slot(std::int32_t id) const;
};

class CMaterialSolid : public common::RecordOf<CMaterialSolid, 0, CMaterialDoubles<5>> {
 public:
  static const ClassInfo kClass;
  CMaterialObj* Clone() const override;
  void Init(std::string n, double kx, double ky, double kz, double density, double heat_capacity,
            std::int32_t cat);
  std::int32_t category = kSolidOthers;  // not archived

 protected:
  const std::array<MaterialField, 5>& Fields() const override;
};

class CMaterialLiquid : public common::RecordOf<CMaterialLiquid, 1, CMaterialDoubles<5>> {
 public:
  static const ClassInfo kClass;
  CMaterialObj* Clone() const override { return new CMaterialLiquid(*this); }
  bool GetParam(std::int32_t id, MaterialValue& out) const override;
  void Init(std::string n, double k, double density, double heat_capacity, double viscosity, double expansion);

 protected:
  const std::array<MaterialField, 5>& Fields() const override;
  std::size_t StoredFields(std::uint32_t schema) const override { return schema >= 1 ? 5 : 3; }
};

class CMaterialSurface : public common::RecordOf<CMaterialSurface, 0, CMaterialDoubles<2>> {
 public:
  static const ClassInfo kClass;
  CMaterialObj* Clone() const override { return new CMaterialSurface(*this); }
  void Init(std::string n, double emissivity, double absorptivity);

 protected:
  const std::array<MaterialField, 2>& Fields() const override;
};

class CMaterialPCM : public common::RecordOf<CMaterialPCM, 0, CMaterialDoubles<6>> {
 public:
  static const ClassInfo kClass;
  CMaterialObj* Clone() const override { return new CMaterialPCM(*this); }
  void Init(std::string n, double k, double density, double heat_capacity, double latent, double melting,
            double range);

 protected:
  const std::array<MaterialField, 6>& Fields() const override;
};

class CMaterialGas : public common::RecordOf<CMaterialGas, 0, CMaterialObj> {
 public:
  static const ClassInfo kClass;
  CMaterialObj* Clone() const override { return new CMaterialGas(*this); }
  bool GetParam(std::int32_t id, MaterialValue& out) const override;
  bool SetParam(std::int32_t id, const MaterialValue& value) override;
  double Distance(const CMaterialObj* other, std::uint32_t exclude) const override;
  void serialize(Archive& ar) override;
  void Init(std::string n, double molecular_mass, double heat_capacity, std::int32_t monatomic_flag,
            double collision_diameter, double energy);

  double molecularMass = kMaterialUndefined;
  double heatCapacity = kMaterialUndefined;
  std::int32_t monatomic = kMaterialFlagUndefined;
  double collisionDiameter = kMaterialUndefined;
  double characteristicEnergy = kMaterialUndefined;
};

}  // namespace modeller
