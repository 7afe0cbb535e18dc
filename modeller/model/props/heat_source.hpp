// Heat sources: a constant power, a power following a table of time or of other objects'
// temperatures, or Joule heating of a current. Stand-alone as the 3D and 2D heat-source kinds,
// and the inner power set of plates, porous sheets and volumes, resistors and fans.
#pragma once

#include "common/archive/record_of.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_HSx : public common::RecordOf<CProps_HSx, 5, CModelProps> {
 public:
  static const ClassInfo kClass;
  enum PowerMode : std::int32_t { kConstant = 0, kTemperature = 1, kTime = 2, kJoule = 3 };

  static PropFields Fields();

  CProps_HSx() { SetDefaults(); }
  explicit CProps_HSx(double power) {
    SetDefaults();
    SetPower(power);
  }
  CProps_HSx(const CProps_HSx& other) = default;
  // From a fan's power property: an object-dependent value drives the temperature power.
  explicit CProps_HSx(const CDependentPropImpl& power);

  void serialize(Archive& ar) override;
  void SerializeHSxPart(Archive& ar, std::uint32_t schema);
  CModelProps* Clone() const override { return new CProps_HSx(*this); }
  PropFields GetFields() const override { return Fields(); }
  bool GetPower(CDependentPropImpl*& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }

  bool IsParamSupported(std::int32_t id) const override { return id == param_ids::kPower && powerMode != kJoule; }
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  void SetPower(double power);
  // The power of an older record of a set that held it itself: with `with_mode` the temperature
  // table and the time switch follow (read here); without, the temperature power takes the time
  // power's constant.
  void ReadOldPowerMode(Archive& ar, bool with_mode);
  void ResolveObjects(CNodeObj* root) override { tempPower.ResolveObjects(root); }

  CDependentPropImpl timePower;
  CDependentPropObjImpl tempPower;
  std::int32_t powerMode = kConstant;
  double current = 0.0;
  double resistivity = 1.68e-8;
  double resistivityCoefficient = 0.003862;
  double referenceTemperature = 293.15;
  double beginTemperature = 100.0;
  double endTemperature = 1350.0;
  std::int32_t currentAxis = 0;

 protected:
  const CDependentPropImpl& ActivePower() const;
  // A copy of this set with both powers times `scale`.
  void ScalePowers(double scale);
  void SerializeDerived(Archive& ar, std::uint32_t highest);
};

class CProps_HS2 : public common::RecordOf<CProps_HS2, 1, CProps_HSx> {
 public:
  static const ClassInfo kClass;
  using Record::Record;
  void serialize(Archive& ar) override { SerializeDerived(ar, kSchema); }
  CModelProps* Clone() const override { return new CProps_HS2(*this); }
  std::int32_t GetKind() const override { return kPropsHS2; }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
};

class CProps_HS3 : public common::RecordOf<CProps_HS3, 1, CProps_HSx> {
 public:
  static const ClassInfo kClass;
  using Record::Record;
  void serialize(Archive& ar) override { SerializeDerived(ar, kSchema); }
  CModelProps* Clone() const override { return new CProps_HS3(*this); }
  std::int32_t GetKind() const override { return kPropsHS3; }
  bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) override;
};

}  // namespace modeller
