// What the layouts of the four data-centre kinds share: the unit's size (x width, y height,
// z depth, origin at the low corner), its thermal model (flow rate, supply temperature, the
// variable-supply law, thermostatic control), the failed state and the unit colour.
#pragma once

#include <cstdint>

#include "common/archive/record_of.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CGroupObj;

namespace dc_kinds {
inline constexpr std::int32_t kBase = -1, kCrac = 0, kCoolingDevice = 1, kRack = 2, kTile = 3;
}
// The display name of a kind: "CRAC", "Cooling Device", "Rack", "Tile", else "Unknown".
std::int32_t DCKindNameId(std::int32_t kind);
// The same name as text.
const char* DCKindName(std::int32_t kind);

// The units' one-byte switches in their archive forms.
bool ReadSwitch(Archive& ar);
void WriteSwitch(Archive& ar, bool v);

// The solver takes free-area ratios below 1 only: wider openings are held at this.
inline constexpr double kMostOpenRatio = 0.999;

// Air as every data-centre builder takes it.
inline constexpr double kAirDensity = 1.2;      // kg/m3
inline constexpr double kAirHeatCapacity = 1007;  // J/(kg K)

class CCoolMdlLayout : public common::RecordOf<CCoolMdlLayout, 0, CObjLayout> {
 public:
  static const ClassInfo kClass;

  CCoolMdlLayout() = default;
  CCoolMdlLayout(const CCoolMdlLayout& other) = default;
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CCoolMdlLayout(*this); }
  bool IsEqual(const CObjLayout& other) const override;
  // The user painted a generated child: a plain colour becomes the unit colour.
  void OnChildAppearanceChanged(CNodeObj* child) override;
  bool GetExtent(double& x, double& y, double& z) const override;

  virtual std::int32_t GetKind() const { return dc_kinds::kBase; }
  // The document's length tolerance on every axis.
  void GetMinSize(const IModelDocument* document, double out[3]) const;
  bool IsSizeValid(int axis, const IModelDocument* document) const;
  // The base fields alone, exactly (a NaN is never equal).
  bool IsEqualBase(const CCoolMdlLayout& other) const;
  // The first child's untextured faces take the unit colour (before a rebuild saves states).
  void ApplyColourToBody(CGroupObj& owner) const;

  bool useOperatingPoint = false;
  bool turnedOff = false;
  bool constantSupplyT = false;
  bool thermostatControl = false;
  double sizeZ = 0, sizeY = 0, sizeX = 0;  // m
  double opReturnT = 0, opSupplyT = 0;    // K
  double supplyRisePer5 = 0;              // K per 5 K of return rise
  double pointReturnT[2] = {0, 0};        // K
  double pointHeat[2] = {0, 0};           // W
  double flowRate = 0;                    // m3/s
  double supplyT = 0;                     // K
  double thermostatT = 0;                 // K
  std::uint32_t colour = 0x808080;        // 0x00BBGGRR

 protected:
  // Every kind writes this class's tag and part first; loading requires the tag.
  void SerializeCoolBase(Archive& ar);
  // The operating point a new rack or tile starts from: return 297.05 K, supply 287.97 K rising
  // 1.37 K per 5 K, the heat curve through (297.05 K, 27.2 kW) and (295.35 K, 23.5 kW).
  void UseDefaultOperatingPoint() {
    useOperatingPoint = true;
    opReturnT = 297.05;
    opSupplyT = 287.97;
    supplyRisePer5 = 1.37;
    pointReturnT[0] = 297.05;
    pointReturnT[1] = 295.35;
    pointHeat[0] = 27200;
    pointHeat[1] = 23500;
  }

 private:
  void SerializeFields(Archive& ar);
};

// The law an outlet supplies air by: supply Ts, return reference Tr, rise per 5 K, thermostat Tt
// (0: none). `valid` false: no law is written (Ts stays at the source's default).
struct SupplyLaw {
  double supply = 0, returnT = 0, risePer5 = 0, thermostat = 0;
  bool valid = false;
  // The heat the unit takes out of the air (W, negative), when the law is a variable one.
  double Power(double flow) const { return (supply - returnT) * flow * kAirDensity * kAirHeatCapacity; }
};
// The layout's variable or constant law. The two-point law divides by the flow and by the
// difference of the two return temperatures: without flow there is no law, with equal return
// temperatures the rise is 0 (a constant supply at point 1's value).
SupplyLaw ComputeSupplyLaw(const CCoolMdlLayout& layout);

}  // namespace modeller
