// Three kinds of plain scalar values: the cooling pipe, the cold plate and the contact
// resistance (a thin layer whose conductance comes from leads, an interface material, a
// specified resistivity or an air gap).
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class IModelDocument;

class CProps_CLP : public CPropsOfKind<CProps_CLP, kPropsCLP> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;
  static PropFields Fields();
  CProps_CLP() { SetDefaults(); }
  void serialize(Archive& ar) override { SerializeFields(ar, kSchema, 1); }
  bool GetConductivity(ScalarView& out, bool) override { return ExposeScalar(out, &conductivity); }
  bool GetDensity(ScalarView& out) override { return ExposeScalar(out, &density); }
  bool GetHeatCapacity(ScalarView& out) override { return ExposeScalar(out, &heatCapacity); }
  bool HasPropertyDialog() const override { return true; }

  double density = 2702.31;
  double heatCapacity = 879.265;
  double conductivity = 0.074;
  double flowRate = 1.0;
  double inletTemperature = 293.15;
  double outletTemperature = 293.15;
  std::int32_t inletGiven = 1;
  std::int32_t outletGiven = 1;
};

class CProps_CPL : public CPropsOfKind<CProps_CPL, kPropsCPL> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  enum Coolant : std::int32_t { kWater = 0, kGlycol = 1, kCustom = 2 };
  static PropFields Fields();
  void serialize(Archive& ar) override { SerializeFields(ar, kSchema); }
  bool HasPropertyDialog() const override { return true; }
  // Water and glycol carry fixed properties; a custom coolant keeps what was given.
  static void GetCoolantProperties(std::int32_t coolant_kind, double& density, double& heat_capacity);

  double thermalResistivity = 0.0008;  // K m²/W
  double density = 1000.0;
  double heatCapacity = 4200.0;
  double flowRate = 0.00012618;
  double inletTemperature = 293.15;
  std::int32_t coolant = kWater;
};

class CProps_CTR : public CPropsOfKind<CProps_CTR, kPropsCTR> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  enum ContactType : std::int32_t { kLeads = 0, kInterface = 1, kResistivity = 2, kAirGap = 3 };
  static PropFields Fields();
  CProps_CTR() { SetDefaults(); }
  void serialize(Archive& ar) override { SerializeFields(ar, kSchema); }
  bool GetThickness(ScalarView& out) override { return ExposeScalar(out, &thickness); }
  bool GetConductivity(ScalarView& out, bool) override;
  bool IsConductivityZero() const override;
  bool HasPropertyDialog() const override { return true; }
  // The layer's conductivity across the face of the element's box normal to `axis`.
  double GetFaceValue(IModelDocument* doc, const TBox3D& element_box, std::int32_t axis) const;

  std::int32_t contactType = kLeads;
  double thickness = 0.001;
  double leadsConductivity = 167.473;
  double interfaceConductivity = 167.473;
  double leadsArea = 0.0001;
  double resistivity = 0.026;
};

}  // namespace modeller
