// The resistor network: the compact thermal model of an IC package, a network of thermal
// resistances between numbered nodes with the package's power; filled by the compact-model
// layout, never edited in a dialog.
#pragma once

#include <vector>

#include "modeller/model/props/model_props.hpp"

namespace modeller {

struct TNetworkResistor {
  std::int32_t node1 = 0;
  std::int32_t node2 = 0;
  double resistance = 0.0;  // K/W
  bool operator==(const TNetworkResistor&) const = default;
};

class CProps_RNT : public CModelProps {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;

  static PropFields Fields();

  CProps_RNT() { SetDefaults(); }
  CProps_RNT(const CProps_RNT& other) : CModelProps(other) { CopyFrom(other); }
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  CModelProps* Clone() const override { return new CProps_RNT(*this); }
  PropFields GetFields() const override { return Fields(); }
  // The rows, and the list of resistors, which is the set's own.
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override;
  std::int32_t GetKind() const override { return kPropsRNT; }
  bool GetPower(CDependentPropImpl*& out) override {
    out = &power;
    return true;
  }

  CDependentPropImpl power{0.0};
  CDependentPropObjImpl objectPower;
  std::int32_t useObjectPower = 0;  // archived as one byte
  std::vector<TNetworkResistor> resistors;
};

}  // namespace modeller
