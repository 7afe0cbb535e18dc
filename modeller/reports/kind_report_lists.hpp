// The report lists of the kinds with items of their own, one function a kind, each writing the
// items inside the kind's "Properties" group (the heat sources: with no group). The table that
// picks them is kind_reports.cpp's.
#pragma once

#include "modeller/reports/kind_report_blocks.hpp"

namespace modeller {

class CModelProps;
class CReportWriter;

namespace kind_lists {

using List = void (*)(CReportWriter&, const CModelProps&, const KindReportContext&);

void SolidBlock(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void HeatSource(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void Plate(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void Fan(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void EnclosureFan(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void EnclosureOpen(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void FlowSource(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void WallPatch(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void PhaseChangeBlock(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void Resistor(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void ThermalVia(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void PlanarPorous(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void VolumePorous(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void EnclosureVent(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void FluidRegion(CReportWriter& w, const CModelProps& set, const KindReportContext& c);
void ThermoelectricCooler(CReportWriter& w, const CModelProps& set, const KindReportContext& c);

}  // namespace kind_lists
}  // namespace modeller
