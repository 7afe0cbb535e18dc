#include "modeller/grid/elements-file/flow_records.hpp"

#include "modeller/grid/elements-file/record_lines.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace {

using records::OwnSizes;

// What a vent and a perforated plate share of their resistance, in the record's terms.
struct Resistance {
  std::int32_t type = 0;
  double thickness = 0, conductivity = 0, open_ratio = 0.5, inertial = 0, permeability = 0;
  double filter_dp = 0, filter_velocity = 0;        // type 0
  std::int32_t flow_mode = 0;                       // type 1: 0 flow rate, 1 approach velocity
  const CDependentPropImpl* flow_rate = nullptr;    // type 1, against pressure drop
  double approach_velocity = 0, pressure_drop = 0;  // type 1
};

// Thickness to velocity table, the lines both records hold. `area` turns a flow rate into a
// velocity.
void WriteResistanceLines(CElementsFile& file, const Resistance& r, const char* kind, double area) {
  const std::string k(kind);
  file.Real(r.thickness, ("h_" + k).c_str());
  file.Real(r.conductivity, ("lam_" + k).c_str());
  file.Real(r.type >= 0 && r.type <= 4 ? r.open_ratio : 0.5, ("kappa_" + k).c_str());
  file.Int(r.type, "type");
  // Holes and slats take their computed coefficient with no permeability term.
  const bool coefficients = r.type >= 2 && r.type <= 4;
  file.Real(coefficients ? r.inertial : 0.0, "cFlt_PERF");
  file.Real(r.type == 4 ? r.permeability : coefficients ? 1e20 : 0.0, "kFlt_PERF");
  const std::string count = k + ".Velocity.numPoints", dp = k + ".Velocity.dP", v = k + ".Velocity.V";
  const CPieceLinearFunc* curve = r.flow_rate != nullptr && r.flow_rate->IsDependent() ? r.flow_rate->GetFunction() : nullptr;
  if (r.type == 1 && r.flow_mode == 0 && curve != nullptr && curve->GetCount() > 0) {
    WriteDependentTable(file, *r.flow_rate, false, count.c_str(), dp.c_str(), v.c_str(), 0.0,
                        area > 0.0 ? 1.0 / area : 0.0);
    return;
  }
  file.BeginTable(1, count.c_str());
  if (r.type == 0)
    file.TablePoint(0, r.filter_dp, dp.c_str(), r.filter_velocity, v.c_str());
  else if (r.type == 1)
    file.TablePoint(0, r.pressure_drop, dp.c_str(), r.approach_velocity, v.c_str());
  else
    file.TablePoint(0, 0.0, dp.c_str(), 0.0, v.c_str());
}

double FaceArea(const CSolverElement& element) {
  double size[3];
  OwnSizes(element, size);
  return size[0] * size[1];
}

// The type-2 and type-3 loss coefficients; the inertial item of a given-coefficient type.
void LossCoefficients(Resistance& r, bool type2, double type2_value, bool type3, double type3_value) {
  if (r.type == 2) r.inertial = type2 ? type2_value : 0.0;
  if (r.type == 3) r.inertial = type3 ? type3_value : 0.0;
}

// The loss coefficients the set gives for the element's own size, then the resistance lines.
template <class Set>
void WriteLossLines(const Set& s, Resistance& r, CElementsFile& file, const CSolverElement& element, const char* kind,
                    IModelDocument* document) {
  double size[3];
  OwnSizes(element, size);
  double type2 = 0.0, type3 = 0.0;
  const bool has2 = s.GetSolverValueType2(document, type2), has3 = s.GetSolverValueType3(document, size[0], type3);
  LossCoefficients(r, has2, type2, has3, type3);
  WriteResistanceLines(file, r, kind, FaceArea(element));
}

void WriteVentRecord(const CProps_EVT& set, CElementsFile& file, const CSolverElement& element, IModelDocument* document) {
  const CProps_EVT* s = &set;
  Resistance r;
  r.type = s->ventType;
  r.thickness = s->thickness;
  r.conductivity = s->conductivity;
  static_assert(CProps_EVT::kFilter == 0 && CProps_EVT::kPorous == 4);
  switch (r.type) {
    case CProps_EVT::kFilter: r.open_ratio = s->filterOpenRatio; break;
    case CProps_EVT::kCustomFilter: r.open_ratio = s->customOpenRatio; break;
    case CProps_EVT::kPerforatedPlate: r.open_ratio = s->plateOpenRatio; break;
    case CProps_EVT::kGrille: r.open_ratio = (s->slatPitch - s->slatThickness) / s->slatPitch; break;
    case CProps_EVT::kPorous: r.open_ratio = s->porousOpenRatio; break;
    default: break;
  }
  r.inertial = s->inertialResistance;
  r.permeability = s->permeability;
  r.filter_dp = s->filterPressureDrop;
  r.filter_velocity = s->filterVelocity;
  r.flow_mode = s->flowMode;
  r.flow_rate = &s->flowRate;
  r.approach_velocity = s->approachVelocity;
  r.pressure_drop = s->pressureDrop;
  WriteLossLines(*s, r, file, element, "VENT", set.GetDocument() ? set.GetDocument() : document);
  file.Real(s->emissivity, "emiss_VENT");
  file.Real(records::Turbulence(file, s->turbulenceLevel, s->turbulentViscosity), "turb_VENT");
  WriteDependentTable(file, s->gaugePressure, !file.transient, "EVT.GaugePressure.numPoints", "EVT.GaugePressure.Time",
                      "EVT.GaugePressure.P");
  WriteDependentTable(file, s->ambientTemperature, !file.transient, "EVT.AmbTemperature.numPoints",
                      "EVT.AmbTemperature.Time", "EVT.AmbTemperature.T");
  file.Char(s->failedFan != 0, "FailedFan_VENT");
}

void WritePerfRecord(const CProps_PPR& set, CElementsFile& file, const CSolverElement& element, IModelDocument* document) {
  const CProps_PPR* s = &set;
  Resistance r;
  r.type = s->objectType;
  r.thickness = s->thickness;
  r.conductivity = s->conductivity;
  switch (r.type) {
    case CProps_PPR::kLibraryFilter: r.open_ratio = s->filterOpenRatio; break;
    case CProps_PPR::kCustomFilter: r.open_ratio = s->customFilterOpenRatio; break;
    case CProps_PPR::kPerforatedPlate: r.open_ratio = s->plateOpenRatio; break;
    case CProps_PPR::kGrille: r.open_ratio = (s->slatPitch - s->slatThickness) / s->slatPitch; break;
    case CProps_PPR::kCustom: r.open_ratio = s->customOpenRatio; break;
    default: break;
  }
  r.inertial = s->inertialResistance;
  r.permeability = s->permeability;
  r.filter_dp = s->filterRatedPressureDrop;
  r.filter_velocity = s->filterRatedVelocity;
  r.flow_mode = s->flowSpec;
  r.flow_rate = &s->pressureDropTable;
  r.approach_velocity = s->customFilterVelocity;
  r.pressure_drop = s->customFilterPressureDrop;
  WriteLossLines(*s, r, file, element, "PERF", set.GetDocument() ? set.GetDocument() : document);
  file.Real(s->emissivity, "emiss_PERF");
  file.Char(s->airFilter != 0, "filtr_PERF");
  file.Char(s->fanFailed != 0, "FailedFan_PERF");
}

}  // namespace

void RegisterFlowRecordWriters() {
  records::RegisterRecordWriter(kPropsEVT, WriteVentRecord);
  records::RegisterRecordWriter(kPropsPPR, WritePerfRecord);
}

}  // namespace modeller
