#include "modeller/grid/elements-file/volume_records.hpp"

#include <algorithm>

#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements-file/record_lines.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {

void WriteDependentTable(CElementsFile& file, const CDependentPropImpl& value, bool constant_only, const char* count_name,
                         const char* argument_name, const char* value_name, double offset, double scale) {
  const CPieceLinearFunc* f = value.GetFunction();
  if (!value.IsDependent() || constant_only || f == nullptr) {
    file.BeginTable(1, count_name);
    file.TablePoint(0, 0.0, argument_name, value.GetIndependentValue() * scale - offset, value_name);
    return;
  }
  file.BeginTable(f->GetCount(), count_name);
  for (std::int32_t i = 0; i < f->GetCount(); ++i)
    file.TablePoint(i, f->At(i).argument, argument_name, f->At(i).value * scale - offset, value_name);
}

namespace {

void WriteSolidRecord(const CProps_SBL& set, CElementsFile& file, const CSolverElement&, IModelDocument*) {
  const CProps_SBL* s = &set;
  const std::int32_t model = s->blockType;
  file.Int(model >= 0 && model <= 2 ? model + 1 : -1, "type_SOLID");
  file.Real(s->conductivity[0], "lam_SOLID_X");
  file.Real(s->conductivity[1], "lam_SOLID_Y");
  file.Real(s->conductivity[2], "lam_SOLID_Z");
  const CPieceLinearFunc* curve = s->conductivityCurve.GetFunction();
  file.Char(s->conductivityCurve.IsDependent() && curve != nullptr && curve->GetCount() > 0, "SBL.useTable");
  WriteDependentTable(file, s->conductivityCurve, false, "SBL.lam.numPoints", "SBL.lam.Temperature", "SBL.lam.Value");
  WriteDependentTable(file, s->density, false, "SBL.rho.numPoints", "SBL.rho.Temperature", "SBL.rho.Value");
  WriteDependentTable(file, s->heatCapacity, false, "SBL.C.numPoints", "SBL.C.Temperature", "SBL.C.Value");
  file.Real(s->emissivity, "emiss_SOLID");
  file.Real(s->thermalResistance, "hRes_SOLID");
  file.Real(s->inletTemperature - file.reference_temperature, "thLiq_SOLID");
  file.Real(s->liquidFlowRate, "flowRate_SOLID");
  if (model == CProps_SBL::kSpecifiedTemperature) {
    WriteDependentTable(file, s->specifiedTemperature, !file.transient, "SBL.Temperature.numPoints",
                        "SBL.Temperature.Time", "SBL.Temperature.T", file.reference_temperature);
  } else {
    file.BeginTable(1, "SBL.Temperature.numPoints");
    file.TablePoint(0, 0.0, "SBL.Temperature.Time", s->initialTemperature - file.reference_temperature,
                    "SBL.Temperature.T");
  }
  file.Int(s->resistorType, "type_RESISTOR");
  file.Int(s->resistorOrientation, "orient_RESISTOR");
  file.Real(s->junctionBoard, "rjb_RESISTOR");
  file.Real(s->junctionCase, "rjc_RESISTOR");
  file.Real(s->junctionSide, "rjs_RESISTOR");
}

bool UsesTable(const CDependentPropImpl& value) {
  const CPieceLinearFunc* f = value.GetFunction();
  return value.IsDependent() && f != nullptr && f->GetCount() > 0;
}

void WritePorousRecord(const CProps_PVR& set, CElementsFile& file, const CSolverElement& element, IModelDocument*) {
  const CProps_PVR* s = &set;
  const std::int32_t model = s->thermalModel;
  // A model outside the two the dialogs set writes -1 rather than no line, which would shift
  // every later item; the solver refuses it by name.
  const std::int32_t type = s->pinFinModel != 0 ? (s->pinFinSingleRow != 0 ? 3 : 4) : model == 0 ? 1 : model == 1 ? 2 : -1;
  file.Int(type, "type_POROUS");
  file.Real(1.0, "muc_POROUS");
  file.Real(s->conductivity[0], "lam_POROUS_X");
  file.Real(s->conductivity[1], "lam_POROUS_Y");
  file.Real(s->conductivity[2], "lam_POROUS_Z");
  file.Char(UsesTable(s->conductivityTable), "POROUS.useTable");
  WriteDependentTable(file, s->conductivityTable, false, "POROUS.lam.numPoints", "POROUS.lam.Temperature",
                      "POROUS.lam.Value");
  WriteDependentTable(file, s->density, false, "POROUS.rho.numPoints", "POROUS.rho.Temperature", "POROUS.rho.Value");
  WriteDependentTable(file, s->heatCapacity, false, "POROUS.C.numPoints", "POROUS.C.Temperature", "POROUS.C.Value");
  const std::int32_t resistance = s->objectType;
  double open_ratio = 0.5;  // likewise a line for an unknown resistance type
  if (resistance == CProps_PVR::kLibraryFilter) open_ratio = s->filterOpenRatio;
  if (resistance == CProps_PVR::kCustomFilter) open_ratio = s->customFilterOpenRatio;
  if (resistance == CProps_PVR::kCustom) open_ratio = s->customOpenRatio;
  file.Real(open_ratio, "kappa_POROUS");
  file.Int(resistance, "type");
  const common::CTransform placement = records::ComposedPlacement(file, element);
  const std::int32_t flow_axis = resistance == CProps_PVR::kLibraryFilter ? s->libraryFlowDirection : s->flowDirection;
  file.Int(resistance == CProps_PVR::kCustom ? 1 : 1 + placement.InverseAxisIndex(flow_axis), "direction");
  const bool given = resistance == CProps_PVR::kCustom;
  file.Real(given ? s->inertialResistance : 0.0, "cFlt_POROUS");
  file.Real(given ? s->permeability : 0.0, "kFlt_POROUS");
  double size[3];
  records::OwnSizes(element, size);
  const int across = std::clamp(s->flowDirection, 0, 2);
  const double area = across == 0 ? size[1] * size[2] : across == 1 ? size[0] * size[2] : size[0] * size[1];
  const CPieceLinearFunc* curve = UsesTable(s->pressureDropTable) ? s->pressureDropTable.GetFunction() : nullptr;
  if (resistance == CProps_PVR::kCustomFilter && s->flowSpec == 0 && curve != nullptr) {
    WriteDependentTable(file, s->pressureDropTable, false, "POROUS.Velocity.numPoints", "POROUS.Velocity.dP",
                        "POROUS.Velocity.V", 0.0, area > 0.0 ? 1.0 / area : 0.0);
  } else {
    file.BeginTable(1, "POROUS.Velocity.numPoints");
    double dp = 0.0, velocity = 0.0;
    if (resistance == CProps_PVR::kLibraryFilter) dp = s->filterRatedPressureDrop, velocity = s->filterRatedVelocity;
    if (resistance == CProps_PVR::kCustomFilter) dp = s->customFilterPressureDrop, velocity = s->customFilterVelocity;
    file.TablePoint(0, dp, "POROUS.Velocity.dP", velocity, "POROUS.Velocity.V");
  }
  file.Real(s->emissivity, "emiss_POROUS");
  if (model == 0) {
    WriteDependentTable(file, s->specifiedTemperature, !file.transient, "PVR.Temperature.numPoints",
                        "PVR.Temperature.Time", "PVR.Temperature.T", file.reference_temperature);
  } else {
    file.BeginTable(1, "PVR.Temperature.numPoints");
    file.TablePoint(0, 0.0, "PVR.Temperature.Time", s->initialTemperature - file.reference_temperature,
                    "PVR.Temperature.T");
  }
  file.Int(s->pinCountW, "numPinsW_POROUS");
  file.Int(s->pinCountL, "numPinsL_POROUS");
  file.Real(s->pinSizeW, "sizePinsW_POROUS");
  file.Real(s->pinSizeL, "sizePinsL_POROUS");
  file.Real(s->pinOffsetW, "offPinsW_POROUS");
  file.Real(s->pinOffsetL, "offPinsL_POROUS");
  file.Int(-records::SignedAxis(placement, 2), "baseSide_POROUS");
  file.Int(1 + placement.InverseAxisIndex(1), "lwDir_POROUS");
}

void WritePcmRecord(const CProps_PCM& set, CElementsFile& file, const CSolverElement&, IModelDocument*) {
  const CProps_PCM* s = &set;
  WriteDependentTable(file, s->conductivityTable, false, "PCM.lam.numPoints", "PCM.lam.Temperature", "PCM.lam.Value");
  WriteDependentTable(file, s->density, false, "PCM.rho.numPoints", "PCM.rho.Temperature", "PCM.rho.Value");
  WriteDependentTable(file, s->heatCapacity, false, "PCM.C.numPoints", "PCM.C.Temperature", "PCM.C.Value");
  file.Real(s->initialTemperature, "TInit_PCM");
  file.Real(s->meltingTemperature, "TMelting_PCM");
  file.Real(std::max(s->meltingRange, 0.01), "TMeltRange_PCM");
  file.Real(s->latentHeat, "LatentHeat_PCM");
  file.Real(s->emissivity, "emiss_PCM");
}

void WriteRegionRecord(const CProps_RGN& set, CElementsFile& file, const CSolverElement&, IModelDocument*) {
  const CProps_RGN* s = &set;
  static constexpr std::int32_t kMedium[3] = {2, 3, 1};  // liquid, water, gas
  const std::int32_t kind = s->fluidType;
  file.Int(kind >= 0 && kind <= 2 ? kMedium[kind] : -1, "type_REGION");
  WriteDependentTable(file, s->liquidDensity, false, "rho_REGION.numPoints", "rho_REGION.Temperature",
                      "rho_REGION.Value");
  file.Real(s->liquidHeatCapacity, "C_REGION");
  WriteDependentTable(file, s->viscosity, false, "mu_REGION.numPoints", "mu_REGION.Temperature", "mu_REGION.Value");
  file.Real(s->liquidConductivity, "lam_REGION");
  file.Real(s->molarMass, "Mm_GAS_REGION");
  file.Char(s->monoatomic == 0, "Euken_GAS_REGION");
  file.Real(s->collisionDiameter, "Sigma_GAS_REGION");
  file.Real(s->characteristicEnergy, "EpsilonK_GAS_REGION");
  file.Real(s->relativeHumidity, "RelHum_GAS_REGION");
  file.Real(s->gasHeatCapacity, "HeatCapacity_REGION");
  file.Real(s->initialTemperature, "InitT_REGION");
}

}  // namespace

void WritePorousBoundaryPlate(CElementsFile& file, const CProps_PVR& s, int n) {
  const std::int32_t model = s.thermalModel;
  file.Int(model == 0 ? 1 : model == 1 ? 2 : 255, "type_PLATE");
  file.Char(false, "disk_PLATE");
  file.Real(0.001, "h_PLATE");
  const bool dependent = UsesTable(s.conductivityTable);
  const double largest = GetDependentPropMax(s.conductivityTable, false);
  file.Real(dependent ? largest : s.conductivity[n], "lam_PLATE");
  for (int t = 0; t < 2; ++t) {
    const std::int32_t axis = records::Tangent(n, t);
    file.Real(dependent ? largest : s.conductivity[axis], records::Named("lam_PLATE_", axis).c_str());
  }
  file.Real(0.001, "rgh1_PLATE");
  file.Real(0.001, "rgh2_PLATE");
  file.Real(s.emissivity, "emiss1_PLATE");
  file.Real(s.emissivity, "emiss2_PLATE");
  file.Real(0.05, "hRes_PLATE");
  WriteDependentTable(file, s.specifiedTemperature, !file.transient, "PLT.Temperature.numPoints",
                      "PLT.Temperature.Time", "PLT.Temperature.T", file.reference_temperature);
}

void RegisterVolumeRecordWriters() {
  records::RegisterRecordWriter(kPropsSBL, WriteSolidRecord);
  records::RegisterRecordWriter(kPropsPVR, WritePorousRecord);
  records::RegisterRecordWriter(kPropsPCM, WritePcmRecord);
  records::RegisterRecordWriter(kPropsRGN, WriteRegionRecord);
}

}  // namespace modeller
