// The plate: a thin wall inside the enclosure held at a temperature, conducting heat with its
// own thickness and conductivity (and an inner 2D power), or cooled as a cold plate.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {

class CProps_PLT : public CPropsOfKind<CProps_PLT, kPropsPLT> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 7;
  enum ThermalModel : std::int32_t { kSpecifiedTemperature = 0, kConjugate = 1, kColdPlate = 2 };

  static PropFields Fields();

  CProps_PLT();
  CProps_PLT(const CProps_PLT& other);
  void serialize(Archive& ar) override;
  // Only a conjugate plate warms up.
  bool WarmsInSunlight() const override { return thermalModel == kConjugate; }
  bool GetPower(CDependentPropImpl*& out) override;
  bool GetThickness(ScalarView& out) override { return ExposeScalar(out, &thickness); }
  bool GetSurface(SurfaceView& out) override;
  bool GetConductivity(ScalarView& out, bool smallest_non_zero) override;
  bool IsConductivityZero() const override { return conductivity[2] == 0.0; }
  bool CanDisableRadiation() const override { return true; }
  void DisableRadiation() override { radiationEnabled = 0; }
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  bool GetInnerProps(Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  // The held temperature of a plate of the specified-temperature model; false for the others.
  const CDependentPropImpl* GetSpecifiedTemperature() const {
    return thermalModel == kSpecifiedTemperature ? &specifiedTemperature : nullptr;
  }
  std::string GetMaterialName() const override;
  void ResolveObjects(CNodeObj* root) override { heatSource->ResolveObjects(root); }

  // y and z are offered only while the plate is not isotropic.
  bool IsParamSupported(std::int32_t id) const override;
  // x and y are the one in-plane conductivity: setting either moves both, as every load does.
  std::int32_t SetParam(std::int32_t id, double value) override;

  std::int32_t thermalModel = kConjugate;
  double thickness = 0.001;
  CDependentPropImpl specifiedTemperature{293.15};
  double conductivity[3] = {167.473, 167.473, 167.473};
  double inletTemperature = 293.15;
  double thermalResistance = 0.05;
  double flowRate = 5e-6;
  double roughnessPlus = 0.001;
  double roughnessMinus = 0.001;
  double emissivityPlus = 0.9;
  double emissivityMinus = 0.9;
  std::int32_t radiationEnabled = 1;
  double solarAbsorptivity = 0.9;
  Ref<CProps_HSx> heatSource;
};

}  // namespace modeller
