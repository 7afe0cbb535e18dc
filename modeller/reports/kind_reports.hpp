// The report items of the property-set kinds with lists of their own: solid blocks, heat
// sources, plates, fans, enclosure fans, opens and wall patches, flow sources, phase-change
// blocks, resistors, thermal vias, thermoelectric coolers, cooling pipes, cold plates,
// contact resistances, heat pipes, monitor probes, submodels and resistor networks, and the kinds
// that report nothing (enclosure sides and cylinders, cut-outs, gauges, the empty set). One row
// per kind; the kinds without a row still write their field rows.
#pragma once

#include "modeller/reports/kind_report_blocks.hpp"

namespace modeller {

class CModelProps;
class CReportWriter;

// False when the set's kind has no list of its own here.
bool WriteKindReport(CReportWriter& w, const CModelProps& set, const KindReportContext& context);

}  // namespace modeller
