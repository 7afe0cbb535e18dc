// The report items of every property-set kind, one row a kind: solid blocks, heat sources,
// plates, porous sheets and volumes, fans, enclosure fans, vents, opens and wall patches, flow
// sources, fluid regions, phase-change blocks, resistors, thermal vias, thermoelectric coolers,
// cooling pipes, cold plates, contact resistances, heat pipes, monitor probes, submodels and
// resistor networks, and the kinds that report nothing (enclosure sides and cylinders,
// cut-outs, gauges, the empty set). A kind without a row writes its field rows.
#pragma once

#include "modeller/reports/kind_report_blocks.hpp"

namespace modeller {

class CModelProps;
class CReportWriter;

// False when the set's kind has no list of its own here.
bool WriteKindReport(CReportWriter& w, const CModelProps& set, const KindReportContext& context);

}  // namespace modeller
