#include "modeller/grid/elements-file/volume_records.hpp"

#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/model/props/solid_block.hpp"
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

void WriteSolidRecord(const CModelProps& set, CElementsFile& file, const CSolverElement&, IModelDocument*) {
  const auto* s = dynamic_cast<const CProps_SBL*>(&set);
  if (s == nullptr) return;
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

}  // namespace

void RegisterVolumeRecordWriters() {
  PropsKindHooks hooks = GetPropsKindHooks(kPropsSBL);
  hooks.write_solver_record = WriteSolidRecord;
  RegisterPropsKindHooks(kPropsSBL, hooks);
}

}  // namespace modeller
