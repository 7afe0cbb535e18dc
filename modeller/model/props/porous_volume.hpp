// The porous volume: a block with a distributed pressure loss (a filter pad, a custom porous
// medium or a pin-fin heat sink's compact model) that is held at a temperature or conducts heat
// as a solid with an inner 3D power.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/shared_parts.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_PVR : public CPropsOfKind<CProps_PVR, kPropsPVR> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 10;
  static PropFields Fields();
  enum ObjectType : std::int32_t { kLibraryFilter = 0, kCustomFilter = 1, kCustom = 2 };

  CProps_PVR();
  CProps_PVR(const CProps_PVR& other);
  void serialize(Archive& ar) override;
  void InitForDocument(IModelDocument& doc) override;
  // Only a conducting porous volume warms up.
  bool WarmsInSunlight() const override { return thermalModel == 1; }
  bool GetPower(CDependentPropImpl*& out) override;
  bool GetSurface(SurfaceView& out) override;
  bool GetInitialTemperature(ScalarView& out) override { return ExposeScalar(out, &initialTemperature); }
  bool GetConductivity(ScalarView& out, bool smallest_non_zero) override;
  bool IsConductivityZero() const override {
    return conductivity[0] == 0 && conductivity[1] == 0 && conductivity[2] == 0;
  }
  bool CanDisableRadiation() const override { return true; }
  void DisableRadiation() override { radiationEnabled = 0; }
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  bool GetInnerProps(Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  void ResolveObjects(CNodeObj* root) override { heatSource->ResolveObjects(root); }

  std::int32_t thermalModel = 1;
  std::int32_t objectType = kCustom;
  CDependentPropImpl specifiedTemperature{293.15};
  double conductivity[3] = {0.26, 0.26, 0.26};
  CDependentPropImpl conductivityTable{0.26};
  double initialTemperature = 293.15;
  CDependentPropImpl density{2702.31};
  CDependentPropImpl heatCapacity{879.265};
  double emissivity = 0.9;
  std::int32_t radiationEnabled = 1;
  double solarAbsorptivity = 0.9;
  double legacyOpenRatio = 0.5;
  double inertialResistance = 10.0;
  double permeability = 1e20;
  double customOpenRatio = 0.5;
  double filterRatedVelocity = 1.524;
  double filterRatedPressureDrop = 29.890668;
  double filterOpenRatio = 0.18;
  std::int32_t libraryFilter = 0;
  std::int32_t libraryFlowDirection = 0;
  std::int32_t flowSpec = 0;
  CDependentPropImpl pressureDropTable{0.02};
  double customFilterVelocity = 2.0;
  double customFilterPressureDrop = 1.0;
  double customFilterOpenRatio = 0.5;
  std::int32_t flowDirection = 0;
  std::int32_t pinFinModel = 0;
  std::int32_t pinFinSingleRow = 0;
  std::int32_t pinCountW = 0;
  std::int32_t pinCountL = 0;
  double pinSizeW = 0.0, pinSizeL = 0.0, pinOffsetW = 0.0, pinOffsetL = 0.0;
  Ref<CProps_HSx> heatSource;

 private:
  FilterRecord Filter() {
    return {flowSpec, pressureDropTable, customFilterVelocity, customFilterPressureDrop, customFilterOpenRatio};
  }
};

}  // namespace modeller
