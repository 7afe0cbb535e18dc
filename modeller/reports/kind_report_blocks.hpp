// What the kinds' report lists share: the run's conditions that decide which items a list
// holds, and the blocks several lists write the same way (emissivity, absorptivity, the
// transient values, the items of a heat source).
#pragma once

#include <cstdint>

#include "common/model-base/transform.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CCompObj;
class CKelviaDoc;
class IModelDocument;
class CProps_HSx;
class CReportWriter;

struct KindReportContext {
  bool heat = true;        // heat transfer solved
  bool radiation = false;  // surface radiation on
  bool model1 = false;     // the "Advanced" radiation model
  bool solar = false;      // solar radiation on
  bool transient = false;  // the solver settings' run is transient
  double ambientTemperature = 293.15;  // the global settings' (K)
  const CCompObj* comp = nullptr;  // the component of the set; none inside some layouts
  IModelDocument* doc = nullptr;   // what values computed from the project's fluid need
  common::CTransform placement;     // the object's, from the model root
};

// The conditions of `doc`; without global settings: heat on, radiation and solar off.
KindReportContext ReportContextOf(CKelviaDoc& doc, const CCompObj* comp, const common::CTransform& placement);

namespace kind_blocks {

// The component's flat face: the product of the two sizes other than the first of at most
// 1 µm; 0 without a component or without a flat side.
double FaceArea(const CCompObj* comp);

// A value that shows its constant in steady runs and its table in transient ones.
void SteadyConstant(CReportWriter& w, const KindReportContext& c, std::int32_t label, std::int32_t table,
                    const CDependentPropImpl& value, double factor = 0.0);
// "Enable Emissivity" (the advanced model) and "Emissivity" while it is enabled, when radiation.
void Emissivity(CReportWriter& w, const KindReportContext& c, bool enabled, double emissivity);
// "Absorptivity" when solar.
void Absorptivity(CReportWriter& w, const KindReportContext& c, double absorptivity);
// Density and heat capacity (tables when dependent) and the initial temperature, when transient.
void Transient(CReportWriter& w, const KindReportContext& c, const CDependentPropImpl& density,
               const CDependentPropImpl& heat_capacity, double initial_temperature);
// The two objects' temperatures a temperature-dependent value follows: T1 a probe, T2 a
// constant or a second probe.
void TemperatureSources(CReportWriter& w, const CDependentPropObjImpl& value);
// A solid's conductivity: its table of temperatures when it follows one with points, else its
// three components.
void Conductivity(CReportWriter& w, const CDependentPropImpl& curve, const double components[3]);
// A heat source's items, in no group of their own.
void HeatSource(CReportWriter& w, const CProps_HSx& source);

}  // namespace kind_blocks
}  // namespace modeller
