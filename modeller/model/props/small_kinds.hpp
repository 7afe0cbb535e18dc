// Four small kinds with few values of their own: the monitor probe (what the solver watches at
// a point and how its curves are drawn), the gauge plane, the empty object (which may carry a
// power) and the heat pipe (thermal resistance and wall material).
#pragma once

#include <array>
#include <utility>

#include "modeller/model/props/props_of_kind.hpp"

namespace modeller {

// The component's property set when a node is a component; the component area installs it, so
// that sets can look through the tree without knowing components.
using PropsOfNodeFn = CModelProps* (*)(CNodeObj*);
void SetPropsOfNode(PropsOfNodeFn fn);
CModelProps* PropsOfNode(CNodeObj* node);

class CProps_MPO : public CPropsOfKind<CProps_MPO, kPropsMPO> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  // {line style, colour}: seven colours solid, then the same seven dotted.
  static const std::array<std::pair<std::int32_t, std::int32_t>, 14> kColourTable;

  static PropFields Fields();

  CProps_MPO() = default;
  CProps_MPO(const CProps_MPO& other) : CPropsOfKind(other) { CopyFields(Fields(), *this, other); }
  void serialize(Archive& ar) override { SerializeFields(ar, kSchema); }
  // The first style and colour no probe of the document's model uses; a random entry when
  // every one is taken.
  void InitForDocument(IModelDocument& doc) override;
  bool HasPropertyDialog() const override { return true; }
  std::optional<ProbeWatch> GetProbeWatch() const override {
    return ProbeWatch{static_cast<std::uint32_t>(lineColor), lineStyle != 0, static_cast<std::uint32_t>(watchedValues)};
  }

  std::int32_t lineColor = 0;
  std::int32_t lineStyle = 0;
  std::int32_t watchedValues = 7;  // 1 temperature, 2 pressure, 4 velocity
  std::int32_t probeIndex = -1;    // numbered when the component information is written
};

class CProps_GAU : public CPropsOfKind<CProps_GAU, kPropsGAU> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;
  void serialize(Archive& ar) override;
};

class CProps_NUL : public CPropsOfKind<CProps_NUL, kPropsNUL> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;
  static PropFields Fields();
  CProps_NUL() = default;
  void serialize(Archive& ar) override;
  void SetPower(double p) { power = CDependentPropImpl(p); }
  bool GetPower(CDependentPropImpl*& out) override { return ExposeDependent(out, power); }

  CDependentPropImpl power{0.0};
};

class CProps_HPP : public CPropsOfKind<CProps_HPP, kPropsHPP> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static PropFields Fields();
  CProps_HPP() = default;
  void serialize(Archive& ar) override { SerializeFields(ar, kSchema); }
  bool HasPropertyDialog() const override { return true; }

  double thermalResistance = 0.5;  // K/W
  std::int32_t pipeMaterial = 0;   // 0 copper, 1 aluminium, 2 steel
};

}  // namespace modeller
