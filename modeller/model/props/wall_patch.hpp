// An enclosure wall patch: the thermal condition of (part of) an enclosure side, as a specified
// temperature, heat flux or power, or a heat transfer coefficient to an ambient temperature.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"

namespace modeller {

class CProps_EWP : public CPropsOfKind<CProps_EWP, kPropsEWP> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 7;
  enum WallType : std::int32_t { kTemperature = 0, kHeatFlux = 1, kHtc = 2, kPower = 3 };

  static PropFields Fields();

  CProps_EWP() { SetDefaults(); }
  void serialize(Archive& ar) override;
  const CDependentPropImpl* GetHeatFlux() const override { return wallType == kHeatFlux ? &heatFlux : nullptr; }
  // A wall of given temperature takes no sunlight; one of given heat flux or power only when it
  // has some.
  bool WarmsInSunlight() const override;
  bool GetPower(CDependentPropImpl*& out) override;
  bool GetSurface(SurfaceView& out) override;
  bool GetAmbientTemperature(CDependentPropImpl*& out) override;
  bool GetSolarAbsorptivity(ScalarView& out) override;
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }

  // The parameters of the patch's type: its value, or for a coefficient patch the coefficient and
  // (when the patch keeps its own) the ambient temperature.
  bool IsParamSupported(std::int32_t id) const override;

  // The ambient temperature follows the document's while the patch is set to.
  void UpdateAmbient();

  std::int32_t wallType = kHtc;
  CDependentPropImpl specifiedTemperature{293.15};
  CDependentPropImpl heatFlux;
  CDependentPropImpl power;
  CDependentPropImpl ambientTemperature{293.15};
  std::int32_t useDocumentAmbient = 1;
  std::int32_t htcChoice = 0;
  CDependentPropImpl htcTemperature{4.0};
  CDependentPropImpl htcTime{4.0};
  double emissivity = 0.9;
  double solarAbsorptivity = 0.9;
  std::int32_t solarEnabled = 1;
  std::int32_t radiateToAmbient = 0;
};

}  // namespace modeller
