#include "modeller/reports/kind_reports.hpp"

#include <cstdint>

#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_lists.hpp"

namespace modeller {

namespace {

constexpr std::int32_t kProperties = 36;

void Value(CReportWriter& w, std::int32_t label, double value_si) {
  w.WriteLabel(label);
  w.WriteDouble(value_si);
}

// The items inside the kind's "Properties" group.
void CoolingPipe(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  const auto& p = static_cast<const CProps_CLP&>(set);
  Value(w, 113, p.density);
  Value(w, 130, p.heatCapacity);
  Value(w, 174, p.conductivity);
  Value(w, 127, p.flowRate);
  Value(w, 146, p.inletTemperature);
  Value(w, 158, p.outletTemperature);
}

void ColdPlate(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  const auto& p = static_cast<const CProps_CPL&>(set);
  Value(w, 244, p.thermalResistivity);
  Value(w, 146, p.inletTemperature);
  Value(w, 127, p.flowRate);
}

void ContactResistance(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  const auto& p = static_cast<const CProps_CTR&>(set);
  w.WriteLabel(238);
  w.WriteEnum(p.contactType);
  switch (p.contactType) {
    case CProps_CTR::kLeads:
      Value(w, 245, p.leadsArea);
      Value(w, 174, p.leadsConductivity);
      break;
    case CProps_CTR::kInterface: Value(w, 174, p.interfaceConductivity); break;
    case CProps_CTR::kResistivity: Value(w, 244, p.resistivity); break;
    default: break;  // an air gap: its thickness is the object's
  }
}

void HeatPipe(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  const auto& p = static_cast<const CProps_HPP&>(set);
  Value(w, 218, p.thermalResistance);
  w.WriteLabel(403);
  w.WriteEnum(p.pipeMaterial);
}

void MonitorProbe(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  const auto& p = static_cast<const CProps_MPO&>(set);
  // Whether the probe records each variable: bits 1, 2 and 4 of its watched values.
  constexpr std::int32_t kWatched[3][2] = {{404, 1}, {405, 2}, {406, 4}};
  for (const auto& [label, bit] : kWatched) {
    w.WriteLabel(label);
    w.WriteBool((p.watchedValues & bit) != 0);
  }
}

void Submodel(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  w.WriteLabel(125);
  w.WriteQuotedText(static_cast<const CProps_SMO&>(set).fileName);
}

void Nothing(CReportWriter&, const CModelProps&, const KindReportContext&) {}

struct KindReport {
  std::int32_t kind;
  bool properties_group;  // the items stand in a "Properties" group, even when there are none
  kind_lists::List items;
};

constexpr KindReport kKindReports[] = {
    {kPropsSBL, true, kind_lists::SolidBlock},    {kPropsHS2, false, kind_lists::HeatSource},
    {kPropsHS3, false, kind_lists::HeatSource},   {kPropsPLT, true, kind_lists::Plate},
    {kPropsFAN, true, kind_lists::Fan},           {kPropsEFN, true, kind_lists::EnclosureFan},
    {kPropsEOP, true, kind_lists::EnclosureOpen}, {kPropsFSR, true, kind_lists::FlowSource},
    {kPropsEWP, true, kind_lists::WallPatch},     {kPropsPCM, true, kind_lists::PhaseChangeBlock},
    {kPropsRES, true, kind_lists::Resistor},      {kPropsTHV, true, kind_lists::ThermalVia},
    {kPropsTEC, true, kind_lists::ThermoelectricCooler},
    {kPropsPPR, true, kind_lists::PlanarPorous},  {kPropsPVR, true, kind_lists::VolumePorous},
    {kPropsEVT, true, kind_lists::EnclosureVent}, {kPropsRGN, true, kind_lists::FluidRegion},
    {kPropsCLP, true, CoolingPipe},  {kPropsCPL, true, ColdPlate},     {kPropsCTR, true, ContactResistance},
    {kPropsHPP, true, HeatPipe},     {kPropsMPO, true, MonitorProbe},  {kPropsSMO, true, Submodel},
    {kPropsRNT, true, Nothing},      {kPropsESW, false, Nothing},      {kPropsECY, false, Nothing},
    {kPropsCUT, false, Nothing},     {kPropsGAU, false, Nothing},      {kPropsNUL, false, Nothing},
};
}  // namespace

bool WriteKindReport(CReportWriter& w, const CModelProps& set, const KindReportContext& context) {
  for (const KindReport& row : kKindReports) {
    if (row.kind != set.GetKind()) continue;
    if (row.properties_group) w.BeginGroup(kProperties);
    row.items(w, set, context);
    if (row.properties_group) w.EndGroup();
    return true;
  }
  return false;
}

}  // namespace modeller
