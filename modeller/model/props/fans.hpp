// Fans inside the enclosure and in its sides: how the flow is given (rate, curve, temperature or
// time table, velocity, restart file), direction, swirl, turbulence and the failed-fan switch.
#pragma once

#include <string>
#include <vector>

#include "modeller/model/props/model_props.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_FANx : public CModelProps {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 8;

  CProps_FANx() = default;
  CProps_FANx(const CProps_FANx&) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  void SerializeFanPart(Archive& ar, std::uint32_t schema);
  CModelProps* Clone() const override { return new CProps_FANx(*this); }
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override { CopyFanPart(CProps_FANx()); }
  bool GetSolarAbsorptivity(ScalarView& out) override {
    out = MakeScalarView(&solarAbsorptivity);
    return true;
  }
  std::int32_t GetMaxTableSize() const override { return DependentTableSize(flowRate); }
  bool HasPropertyDialog() const override { return true; }
  bool IsEqual(const CModelProps& other) const override;
  virtual double GetDensityFactor() const { return 1.0; }
  void ResolveObjects(CNodeObj* root) override { objectFlow.ResolveObjects(root); }
  virtual std::int32_t GetFlowDirection() const;
  // The flow value that the curve kind puts in force.
  const CDependentPropImpl& ActiveFlow() const;
  // A fan that drives air: not failed, with a velocity or a flow that is not zero.
  bool IsWorking() const;

  double angularVelocity = 0.0;
  double flowDirection[3] = {0, 0, 1};
  std::int32_t curveKind = 0;
  CDependentPropImpl flowRate;
  CDependentPropObjImpl objectFlow;
  CDependentPropImpl timeFlow;
  double turbulentViscosity = 5e-4;
  double turbulenceLevel = 0.03;
  std::int32_t failedFan = 0;
  double velocity = 0.0;
  std::int32_t flowSpec = 0;
  std::int32_t densityCorrection = 0;
  double slipFactor = 5.0;
  double solarAbsorptivity = 0.9;
  std::vector<std::string> gaugeNames;

 protected:
  void CopyFanPart(const CProps_FANx& o);
  // Steps shared by the solver copies of running fans: swirl sign and direction into the
  // element's axes.
  void TurnIntoPlacement(const CTransform& placement);
  void SerializeKind(Archive& ar, std::uint32_t highest, std::uint32_t& schema);
  bool FlowParam(std::int32_t id, double& out) const;
  bool SetFlowParam(std::int32_t id, double value);
};

class CProps_FAN : public CProps_FANx {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;

  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CModelProps* Clone() const override { return new CProps_FAN(*this); }
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override {
    CProps_FANx::SetDefaults();
    power = CDependentPropImpl();
  }
  std::int32_t GetKind() const override { return kPropsFAN; }
  bool GetPower(CDependentPropImpl*& out) override;
  bool GetInnerProps(Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  bool IsEqual(const CModelProps& other) const override;
  double GetDensityFactor() const override;
  bool IsParamSupported(std::int32_t id) const override { return id == param_ids::kPower || id == param_ids::kFlowRate || id == param_ids::kAngularVelocity || id == param_ids::kVelocity; }
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;

  CDependentPropImpl power;
};

class CProps_EFN : public CProps_FANx {
 public:
  // The inflow velocity (m/s) of a fan new in its document.
  static constexpr double kNewFanVelocity = 2.0;
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;

  CProps_EFN() { SetDefaults(); }
  CProps_EFN(const CProps_EFN&) = default;
  CProps_EFN& operator=(const CProps_EFN&) = default;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CModelProps* Clone() const override { return new CProps_EFN(*this); }
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override;
  void InitForDocument(IModelDocument& doc) override;
  std::int32_t GetKind() const override { return kPropsEFN; }
  bool GetSurface(SurfaceView& out) override;
  bool GetAmbientTemperature(CDependentPropImpl*& out) override {
    out = &ambientTemperature;
    return true;
  }
  bool GetSolarAbsorptivity(ScalarView& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  double GetDensityFactor() const override;
  bool IsParamSupported(std::int32_t id) const override { return id == param_ids::kFlowRate || id == param_ids::kAngularVelocity || id == param_ids::kVelocity || id == param_ids::kAmbientTemperature; }
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  CDependentPropImpl gaugePressure;
  CDependentPropImpl ambientTemperature;
  std::int32_t reserved = 0;
  std::int32_t solarEnabled = 1;

 private:
  double black_[2] = {1.0, 1.0};
};

}  // namespace modeller
