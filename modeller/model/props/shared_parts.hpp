// Parts several property kinds share: the solver copy of a conducting set with an inner heat
// source (solid blocks, porous volumes, plates) and the ambient parameters of the sides open to
// the outside (openings, vents, enclosure fans).
#pragma once

#include <cstdint>

#include "modeller/model/props/heat_source.hpp"

namespace modeller {

// The set's axis conductivities turned into the placement's axes, as magnitudes.
void TurnConductivity(const double conductivity[3], const CTransform& placement, double out[3]);

// The solver copy of a conducting set: its conductivities turned by the placement and its inner
// heat source replaced by the source's own solver copy (the power scaled by the element's share).
template <class Set>
Ref<Set> ConductingSolverCopy(const Set& set, const CNodeObj* comp, const CTransform& placement, double scale) {
  Ref<Set> copy(new Set(set));
  TurnConductivity(set.conductivity, placement, copy->conductivity);
  Ref<CModelProps> inner;
  if (set.heatSource->CreateSolverCopy(comp, placement, scale, inner) && inner)
    if (auto* hs = dynamic_cast<CProps_HSx*>(inner.get())) copy->heatSource.reset(hs);
  return copy;
}

// The parameters of a conducting set with an inner source: the power (the source's) and the axis
// conductivities; y and z are listed apart only while the set is not isotropic.
bool ConductingParamSupported(const double conductivity[3], std::int32_t id);
std::int32_t GetConductingParam(const CProps_HSx& source, const double conductivity[3], std::int32_t id, double& out);

// The inner source's power while the set conducts (its thermal model has one), else none.
bool InnerSourcePower(bool conducting, CProps_HSx& source, CDependentPropImpl*& out);

// The filter record of the porous kinds (planar and volume): how the loss is given with its
// pressure-drop table (stored from the kind's schema `with_table` on; older records give the
// rated point, 1) and the custom filter's rated velocity, pressure drop and open ratio.
struct FilterRecord {
  std::int32_t& flowSpec;
  CDependentPropImpl& pressureDropTable;
  double& velocity;
  double& pressureDrop;
  double& openRatio;
  void Write(Archive& ar) const;
  void Read(Archive& ar, bool with_table) const;
};

// The parameters of a side open to the outside (opening, vent, enclosure fan): the ambient
// pressure answered as the document's plus the side's gauge pressure (not outside a document with
// settings), any other from the set's rows.
std::int32_t GetSideParam(const CModelProps& set, const CDependentPropImpl& gauge_pressure, std::int32_t id,
                          double& out);

}  // namespace modeller
