// The resistor network: the compact thermal model of an IC package, a network of thermal
// resistances between numbered nodes with the package's power; filled by the compact-model
// layout, never edited in a dialog.
#pragma once

#include <vector>

#include "modeller/model/props/props_of_kind.hpp"

namespace modeller {

struct TNetworkResistor {
  std::int32_t node1 = 0;
  std::int32_t node2 = 0;
  double resistance = 0.0;  // K/W
  bool operator==(const TNetworkResistor&) const = default;
};

class CProps_RNT : public CPropsOfKind<CProps_RNT, kPropsRNT> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;

  static PropFields Fields();

  CProps_RNT() { SetDefaults(); }
  CProps_RNT(const CProps_RNT& other) : CPropsOfKind(other) { CopyFrom(other); }
  void serialize(Archive& ar) override;
  // The rows, and the list of resistors, which is the set's own.
  void CopyFrom(const CModelProps& other) override;
  void SetDefaults() override;
  bool GetPower(CDependentPropImpl*& out) override { return ExposeDependent(out, power); }

  CDependentPropImpl power{0.0};
  CDependentPropObjImpl objectPower;
  std::int32_t useObjectPower = 0;  // archived as one byte
  std::vector<TNetworkResistor> resistors;
};

}  // namespace modeller
