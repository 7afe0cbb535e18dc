// Fans inside the enclosure and in its sides: how the flow is given (rate, curve, temperature or
// time table, velocity, restart file), direction, swirl, turbulence and the failed-fan switch.
#pragma once

#include <string>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/shared_parts.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_FANx : public common::RecordOf<CProps_FANx, 8, CModelProps> {
 public:
  static const ClassInfo kClass;

  // The fan part's rows, in the order of its record; the gauge names stand after the first
  // kGaugeNamesAt of them.
  static PropFields Fields();
  static constexpr std::size_t kGaugeNamesAt = 13;

  CProps_FANx() = default;
  CProps_FANx(const CProps_FANx&) = default;
  void serialize(Archive& ar) override;
  void SerializeFanPart(Archive& ar, std::uint32_t schema);
  CModelProps* Clone() const override { return new CProps_FANx(*this); }
  bool IsWorkingFan() const override { return IsWorking(); }
  bool HasDependentFlowRate() const override { return flowRate.IsDependent(); }
  const double* GetFlowArrow() const override { return flowDirection; }
  bool GetInflowTurbulence(double& viscosity, double& intensity) const override {
    viscosity = turbulentViscosity, intensity = turbulenceLevel;
    return true;
  }
  PropFields GetFields() const override { return Fields(); }
  // The fan part of any fan (the rows and the gauge names), and a kind's own rows from one of
  // its kind.
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override;
  bool GetSolarAbsorptivity(ScalarView& out) override { return ExposeScalar(out, &solarAbsorptivity); }
  std::int32_t GetMaxTableSize() const override { return DependentTableSize(flowRate); }
  bool HasPropertyDialog() const override { return true; }
  // The rows, the gauge names and the flow the curve kind puts in force (the others and the
  // curve kind itself are not compared).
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
  // Steps shared by the solver copies of running fans: swirl sign and direction into the
  // element's axes.
  void TurnIntoPlacement(const CTransform& placement);
  // The fan part as a record of its own, then the kind's rows (those after the fan part's).
  void SerializeKind(Archive& ar, std::uint32_t highest, std::uint32_t& schema);
  // A velocity set as the parameter gives the flow by velocity (or, at 0, by the flow again).
  std::int32_t SetFlowParam(std::int32_t id, double value);
};

class CProps_FAN : public common::RecordOf<CProps_FAN, 2, CProps_FANx> {
 public:
  static const ClassInfo kClass;

  static PropFields Fields();
  void serialize(Archive& ar) override;
  CModelProps* Clone() const override { return new CProps_FAN(*this); }
  PropFields GetFields() const override { return Fields(); }
  std::int32_t GetKind() const override { return kPropsFAN; }
  bool GetPower(CDependentPropImpl*& out) override;
  bool GetInnerProps(Ref<CModelProps>& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  double GetDensityFactor() const override;
  // The same in `doc`: a parametric fan's dialog edits a set that belongs to no document yet.
  static double DensityFactorIn(IModelDocument* doc);
  std::int32_t SetParam(std::int32_t id, double value) override { return SetFlowParam(id, value); }

  CDependentPropImpl power;
};

class CProps_EFN : public common::RecordOf<CProps_EFN, 4, CProps_FANx> {
 public:
  // The inflow velocity (m/s) of a fan inserted into a project, as the new project's own fan's.
  static constexpr double kNewFanVelocity = 2.0;
  static const ClassInfo kClass;

  static PropFields Fields();

  CProps_EFN() { SetDefaults(); }
  CProps_EFN(const CProps_EFN&) = default;
  CProps_EFN& operator=(const CProps_EFN&) = default;
  void serialize(Archive& ar) override;
  CModelProps* Clone() const override { return new CProps_EFN(*this); }
  PropFields GetFields() const override { return Fields(); }
  void InitForDocument(IModelDocument& doc) override;
  std::int32_t GetKind() const override { return kPropsEFN; }
  bool GetSurface(SurfaceView& out) override;
  bool GetAmbientTemperature(CDependentPropImpl*& out) override { return ExposeDependent(out, ambientTemperature); }
  bool GetSolarAbsorptivity(ScalarView& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
  double GetDensityFactor() const override;
  // The ambient pressure is the document's plus the fan's gauge pressure.
  std::int32_t GetParam(std::int32_t id, double& out) const override {
    return GetSideParam(*this, gaugePressure, id, out);
  }
  std::int32_t SetParam(std::int32_t id, double value) override { return SetFlowParam(id, value); }
  const CDependentPropImpl* GetGaugePressure() const override { return &gaugePressure; }

  CDependentPropImpl gaugePressure;
  CDependentPropImpl ambientTemperature;
  std::int32_t reserved = 0;
  std::int32_t solarEnabled = 1;

 private:
  double black_[2] = {1.0, 1.0};
};

}  // namespace modeller
