// A thin porous sheet across the flow (air filter, perforated plate, grille, custom sheet):
// pressure loss, conduction through its thickness, an inner heat source and radiation.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/shared_parts.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

struct TFilterMedium {
  std::int32_t string_id;
  const char* name;
  double pressure_drop;  // Pa at the rated approach velocity of 1.524 m/s
  double open_ratio;
  double thickness;      // m
};
inline constexpr int kFilterMediaCount = 13;
const TFilterMedium& GetFilterMedium(int row);  // row 0..12

class CProps_PPR : public CPropsOfKind<CProps_PPR, kPropsPPR> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 9;
  enum ObjectType : std::int32_t { kLibraryFilter = 0, kCustomFilter = 1, kPerforatedPlate = 2, kGrille = 3, kCustom = 4 };

  static PropFields Fields();

  CProps_PPR() { SetDefaults(); }
  CProps_PPR(const CProps_PPR& other);
  void serialize(Archive& ar) override;
  // The rows' defaults (a sheet made without its 2D source gets one first).
  void SetDefaults() override;
  bool GetPower(CDependentPropImpl*& out) override { return heatSource->GetPower(out); }
  bool GetThickness(ScalarView& out) override;
  bool GetSurface(SurfaceView& out) override;
  bool GetConductivity(ScalarView& out, bool) override;
  bool CanDisableRadiation() const override { return true; }
  void DisableRadiation() override { radiationEnabled = 0; }
  bool GetSolarAbsorptivity(ScalarView& out) override;
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  bool GetInnerProps(Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  void ResolveObjects(CNodeObj* root) override { heatSource->ResolveObjects(root); }
  // The grille's free-area ratio; false for other object types.
  bool GetFreeAreaRatio(IModelDocument* doc, double& out) const;
  // Loss coefficient per unit thickness of a perforated plate (kinematic viscosity of the
  // document's fluid) and of a grille (the component's extent along x); false for other types.
  bool GetSolverValueType2(IModelDocument* doc, double& out) const;
  bool GetSolverValueType3(IModelDocument* doc, double extent_x, double& out) const;

  std::int32_t objectType = kLibraryFilter;
  double thickness = 0.001;
  double conductivity = 0.26;
  double emissivity = 0.9;
  std::int32_t radiationEnabled = 1;
  double solarAbsorptivity = 0.9;
  std::int32_t airFilter = 0;
  double legacyOpenRatio = 0.5;
  double inertialResistance = 1500;
  double permeability = 1e20;
  double customOpenRatio = 0.5;
  double plateVelocity = 2.0;
  double holeDiameter = 0.001;
  double plateOpenRatio = 0.5;
  double filterRatedVelocity = 1.524;
  double filterRatedPressureDrop = 29.890668;
  double filterOpenRatio = 0.18;
  std::int32_t libraryFilter = 0;
  std::int32_t flowSpec = 0;
  CDependentPropImpl pressureDropTable{0.02};
  double customFilterVelocity = 2.0;
  double customFilterPressureDrop = 1.0;
  double customFilterOpenRatio = 0.5;
  double grilleVelocity = 2.0;
  double slatThickness = 0.002;
  double slatPitch = 0.01;
  double slatAngle = 0.0;
  Ref<CProps_HS2> heatSource;
  std::int32_t fanFailed = 0;

 private:
  // Records before schema 9 held the power in the set itself, between its other values.
  void ReadOldRecord(Archive& ar, std::uint32_t s);
  FilterRecord Filter() {
    return {flowSpec, pressureDropTable, customFilterVelocity, customFilterPressureDrop, customFilterOpenRatio};
  }
};

}  // namespace modeller
