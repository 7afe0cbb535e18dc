// The resistor: the thermal resistor model of an IC package, junction-to-board, -case and -side
// resistances around a junction that dissipates the package's power.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_RES : public CPropsOfKind<CProps_RES, kPropsRES> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 10;

  static PropFields Fields();

  CProps_RES();
  CProps_RES(const CProps_RES& other);
  void serialize(Archive& ar) override;
  bool GetPower(CDependentPropImpl*& out) override { return heatSource->GetPower(out); }
  // A resistor the user asked to watch shows its temperature in the charts.
  std::optional<ProbeWatch> GetProbeWatch() const override {
    return ProbeWatch{static_cast<std::uint32_t>(monitorColor), false, monitorEnabled != 0 ? 1u : 0u};
  }
  bool GetSurface(SurfaceView& out) override { return ExposeSurface(out, &emissivity, &emissivity); }
  bool GetInitialTemperature(ScalarView& out) override { return ExposeScalar(out, &initialTemperature); }
  bool GetDensity(ScalarView& out) override { return ExposeScalar(out, &density); }
  // Hands out its view but answers false, as the via and cooler sets do.
  bool GetHeatCapacity(ScalarView& out) override { return ExposeScalar(out, &heatCapacity, false); }
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  bool GetInnerProps(Ref<CModelProps>& out) override {
    out.reset(heatSource.get());
    return true;
  }
  bool HasPropertyDialog() const override { return true; }
  void ResolveObjects(CNodeObj* root) override { heatSource->ResolveObjects(root); }

  std::int32_t resistorModel = 3;
  std::int32_t componentType = 5;
  double packageValue = 1.0;
  double rJunctionCase = 5.0;
  double rJunctionBoard = 5.0;
  double rJunctionSide = 0.0;
  double emissivity = 0.9;
  double initialTemperature = 293.15;
  double density = 1300.0;
  double heatCapacity = 1400.0;
  double solarAbsorptivity = 0.9;
  double maxTemperature = 573.15;
  Ref<CProps_HSx> heatSource;
  std::int32_t monitorEnabled = 0;  // 0 after every load
  std::int32_t monitorColor = 27135;

 private:
  // Records before schema 9 held the power in the set itself, between its other values.
  void ReadOldRecord(Archive& ar, std::uint32_t s);
};

}  // namespace modeller
