// The report list of the thermoelectric coolers.
#include "modeller/model/props/cooler.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_blocks.hpp"
#include "modeller/reports/kind_report_lists.hpp"

namespace modeller::kind_lists {

namespace {
namespace cooler_label {
constexpr std::int32_t kDensity = 113, kHeatCapacity = 130, kTemperature = 172, kConductivity = 174;
constexpr std::int32_t kRequirements = 246, kCurrent = 247, kColdSide = 250, kHotSide = 251, kCouples = 252;
constexpr std::int32_t kGeometryFactor = 253, kResistivity = 254, kSeebeck = 255, kMaxCurrent = 259;
constexpr std::int32_t kVoltage = 278;
}  // namespace cooler_label
namespace cooler_table {
constexpr std::int32_t kResistivity = 437, kSeebeck = 438, kConductivity = 439;
}  // namespace cooler_table
constexpr std::int32_t kElementsGroup = 45;

// The model's side the cooler's local +Y face looks to, as the sides' values number them
// ("-X" 0, "+X" 1, ... "+Z" 5); `positive` false: the face opposite.
std::int32_t SideOfLocalY(const common::CTransform& placement, bool positive) {
  const double local_y[3] = {0, 1, 0};
  double world[3];
  ApplyAxisRotation(local_y, placement.Rot, world);
  for (std::int32_t axis = 0; axis < 3; ++axis)
    if (world[axis] != 0.0) return 2 * axis + ((world[axis] > 0) == positive ? 1 : 0);
  return positive ? 3 : 2;
}

}  // namespace

void ThermoelectricCooler(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_TEC&>(set);
  labelled::Choice(w, cooler_label::kRequirements, p.driveMode);
  switch (p.driveMode) {
    case CProps_TEC::kColdSideTemperature: labelled::Real(w, cooler_label::kTemperature, p.coldSideTemperature); break;
    case CProps_TEC::kCurrent: labelled::Real(w, cooler_label::kCurrent, p.current); break;
    case CProps_TEC::kVoltage: labelled::Real(w, cooler_label::kVoltage, p.voltage); break;
    default: break;
  }
  // The cold side is the local +Y face, the hot side the one opposite.
  labelled::Choice(w, cooler_label::kColdSide, SideOfLocalY(c.placement, true));
  labelled::Choice(w, cooler_label::kHotSide, SideOfLocalY(c.placement, false));
  labelled::Integer(w, cooler_label::kCouples, p.coupleCount);
  labelled::Real(w, cooler_label::kGeometryFactor, p.geometryFactor);
  labelled::Dependent(w, cooler_label::kResistivity, cooler_table::kResistivity, p.resistivity);
  labelled::Dependent(w, cooler_label::kSeebeck, cooler_table::kSeebeck, p.seebeck);
  labelled::Real(w, cooler_label::kMaxCurrent, p.maxCurrent);
  kind_blocks::Emissivity(w, c, p.radiationEnabled != 0, p.emissivity);
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
  w.BeginGroup(kElementsGroup);
  labelled::Dependent(w, cooler_label::kConductivity, cooler_table::kConductivity, p.coupleConductivity);
  if (c.transient) {
    labelled::Real(w, cooler_label::kDensity, p.coupleDensity);
    labelled::Real(w, cooler_label::kHeatCapacity, p.coupleHeatCapacity);
  }
  w.EndGroup();
}

}  // namespace modeller::kind_lists
