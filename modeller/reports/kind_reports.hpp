// The report items of the property-set kinds whose lists are fixed: cooling pipes, cold plates,
// contact resistances, heat pipes, monitor probes, submodels and resistor networks, and the kinds
// that report nothing (enclosure sides and cylinders, cut-outs, gauges, the empty set). One row
// per kind; the kinds without a row still write their field rows.
#pragma once

namespace modeller {

class CModelProps;
class CReportWriter;

// False when the set's kind has no list of its own here.
bool WriteKindReport(CReportWriter& w, const CModelProps& set);

}  // namespace modeller
