// The resistor: the thermal resistor model of an IC package, junction-to-board, -case and -side
// resistances around a junction that dissipates the package's power.
#pragma once

#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_RES : public CModelProps {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 10;

  CProps_RES();
  CProps_RES(const CProps_RES& other);
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CModelProps* Clone() const override { return new CProps_RES(*this); }
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override;
  void InitForDocument(IModelDocument& doc) override;
  std::int32_t GetKind() const override { return kPropsRES; }
  bool GetPower(CDependentPropImpl*& out) override { return heatSource->GetPower(out); }
  bool GetSurface(SurfaceView& out) override {
    out = MakeSurfaceView(&emissivity, &emissivity);
    return true;
  }
  bool GetInitialTemperature(ScalarView& out) override {
    out = MakeScalarView(&initialTemperature);
    return true;
  }
  bool GetDensity(ScalarView& out) override {
    out = MakeScalarView(&density);
    return true;
  }
  // Hands out its view but answers false, as the via and cooler sets do.
  bool GetHeatCapacity(ScalarView& out) override {
    out = MakeScalarView(&heatCapacity);
    return false;
  }
  bool GetSolarAbsorptivity(ScalarView& out) override {
    out = MakeScalarView(&solarAbsorptivity);
    return true;
  }
  bool GetInnerProps(Ref<CModelProps>& out) override {
    out.reset(heatSource.get());
    return true;
  }
  bool HasPropertyDialog() const override { return true; }
  bool IsEqual(const CModelProps& other) const override;
  void ResolveObjects(CNodeObj* root) override { heatSource->ResolveObjects(root); }

  bool IsParamSupported(std::int32_t id) const override { return id == param_ids::kPower || id == param_ids::kResistanceJB || id == param_ids::kResistanceJC; }
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override {
    return id == param_ids::kPower ? heatSource->GetParamDependent(id, out) : 0;
  }
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override {
    return id == param_ids::kPower ? heatSource->SetParamDependent(id, value) : 0;
  }
  std::int32_t SetParam(std::int32_t id, double value) override;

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
};

}  // namespace modeller
