#include "modeller/grid/elements-file/surface_records.hpp"

#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements-file/record_lines.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/grid/elements/solv_elem.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using records::Named;
using records::NormalAxis;
using records::Tangent;
using records::Turbulence;

// The two temperature sources of a dependent value: a gauge by its path, any other component by
// its place among the file's PROBE records (-1 when it is not monitored).
void WriteTemperatureSources(CElementsFile& file, const CDependentPropObjImpl& value) {
  CNodeObj* root = file.document != nullptr ? file.document->GetModelRoot() : nullptr;
  for (std::int32_t i = 0; i < 2; ++i) {
    const std::string path = value.GetObjectPath(i);
    CNodeObj* node = root != nullptr && !path.empty() ? FindNodeByPath(root, path) : nullptr;
    auto* comp = dynamic_cast<CCompObj*>(node);
    if (comp != nullptr && comp->GetProps() != nullptr && comp->GetProps()->GetKind() == kPropsGAU) {
      file.Int(2, "Probe_Type");
      file.Text(path);
    } else {
      file.Int(1, "Probe_Type");
      file.Int(file.ProbeIndex(comp), "Probe_Ind");
    }
  }
}

void WriteOpenRecord(const CProps_EOP& set, CElementsFile& file, const CSolverElement&, IModelDocument*) {
  const CProps_EOP* s = &set;
  file.Real(Turbulence(file, s->turbulenceLevel, s->turbulentViscosity), "turbOut_OPEN");
  file.Real(s->emissivity, "emissivity_OPEN");
  file.Real(s->skyTemperature, "skyT_OPEN");
  file.Char(s->skyFromAmbient == 0, "Use_skyT");
  WriteDependentTable(file, s->gaugePressure, !file.transient, "EOP.GaugePressure.numPoints", "EOP.GaugePressure.Time",
                      "EOP.GaugePressure.P");
  WriteDependentTable(file, s->ambientTemperature, !file.transient, "EOP.AmbTemperature.numPoints",
                      "EOP.AmbTemperature.Time", "EOP.AmbTemperature.T");
}

std::int32_t FanType(const CProps_FANx& s) {
  if (s.flowSpec == 1) return 1;
  if (s.flowSpec == 2) return 7;
  if (s.flowSpec != 0) return 1;
  switch (s.curveKind) {
    case 0: return 2;
    case 1: return 3;
    case 2: return s.objectFlow.GetMode() == 1 ? 4 : 5;
    case 3: return 6;
    default: return 1;
  }
}

void WriteFanRecord(const CProps_FANx& set, CElementsFile& file, const CSolverElement& element, IModelDocument*) {
  const CProps_FANx* s = &set;
  const std::int32_t type = FanType(*s);
  file.Char(s->failedFan != 0, "FailedFan");
  file.Int(type, "Type_FAN");
  file.Real(s->velocity, "Velocity_FAN");
  file.Real(s->flowRate.GetIndependentValue(), "FlowRate_FAN");
  file.Real(s->objectFlow.GetConstantT2(), "ConstT1_FAN");
  WriteTemperatureSources(file, s->objectFlow);
  if (type == 3) {
    WriteDependentTable(file, s->flowRate, false, "FAN.FlowRate.numPoints", "FAN.FlowRate.dP", "FAN.FlowRate.Q");
  } else if (type == 4 || type == 5) {
    WriteDependentTable(file, s->objectFlow, false, "FAN.FlowRate.numPoints", "FAN.FlowRate.T", "FAN.FlowRate.Q");
  } else if (type == 6 || type == 7) {
    WriteDependentTable(file, s->timeFlow, false, "FAN.FlowRate.numPoints", "FAN.FlowRate.Time", "FAN.FlowRate.Q");
  } else {
    file.BeginTable(0, "FAN.FlowRate.numPoints");
  }
  file.Real(0.0, "turbOut_FAN");
  file.Real(Turbulence(file, s->turbulenceLevel, s->turbulentViscosity), "turb_FAN");
  file.Real(s->angularVelocity * s->slipFactor / 100.0, "omega");
  const std::int32_t n = NormalAxis(element);
  file.Real(s->flowDirection[n], "FlowDir_Norm");
  for (int t = 0; t < 2; ++t) file.Real(s->flowDirection[Tangent(n, t)], Named("FlowDir_", Tangent(n, t)).c_str());
  if (const auto* e = dynamic_cast<const CProps_EFN*>(s)) {  // the enclosure fan's gauge pressure
    WriteDependentTable(file, e->gaugePressure, !file.transient, "FAN.GaugePressure.numPoints",
                        "FAN.GaugePressure.Time", "FAN.GaugePressure.P");
    WriteDependentTable(file, e->ambientTemperature, !file.transient, "FAN.AmbTemperature.numPoints",
                        "FAN.AmbTemperature.Time", "FAN.AmbTemperature.T");
  } else {
    file.BeginTable(1, "FAN.GaugePressure.numPoints");
    file.TablePoint(0, 0.0, "FAN.GaugePressure.Time", 0.0, "FAN.GaugePressure.P");
    file.BeginTable(1, "FAN.AmbTemperature.numPoints");
    file.TablePoint(0, 0.0, "FAN.AmbTemperature.Time", 0.0, "FAN.AmbTemperature.T");
  }
  file.Int(static_cast<long long>(s->gaugeNames.size()), "nGauges_FAN");
  if (!s->gaugeNames.empty()) {
    std::string prefix;
    const auto* e = dynamic_cast<const CSolvElem*>(&element);
    CPreprocObj* object = e != nullptr ? e->Object() : nullptr;
    CNodeObj* root = file.document != nullptr ? file.document->GetModelRoot() : nullptr;
    if (object != nullptr && object->GetNode() != nullptr) {
      prefix = GetNodePath(object->GetNode(), root, false);
      const std::size_t slash = prefix.rfind('/');
      prefix = slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
    }
    for (const std::string& gauge : s->gaugeNames) file.Text(" " + prefix + gauge);
  }
}

double PatchArea(const CSolverElement& element) {
  const auto* e = dynamic_cast<const CSolvElem*>(&element);
  if (e == nullptr) return 1.0;
  TBox3D box;
  e->GetBox(box);
  double area = 1.0;
  for (int a = 0; a < 3; ++a)
    if (box.max(a) - box.min(a) != 0.0) area *= box.max(a) - box.min(a);
  return area;
}

void WriteWallRecord(const CProps_EWP& set, CElementsFile& file, const CSolverElement& element, IModelDocument*) {
  const CProps_EWP* s = &set;
  static constexpr std::int32_t kTypeCode[4] = {1, 2, 3, 2};
  const std::int32_t type = s->wallType;
  const bool known = type >= 0 && type <= 3;
  file.Int(known ? kTypeCode[type] : type + 1, "type_WALL");
  file.Real(s->emissivity, "emiss_WALL");
  file.Char(s->radiateToAmbient != 0, "radToAmb_WALL");
  const bool steady = !file.transient;
  const double t0 = file.reference_temperature;
  switch (type) {
    case CProps_EWP::kTemperature:
      WriteDependentTable(file, s->specifiedTemperature, steady, "EWP.Temperature.numPoints", "EWP.Temperature.Time",
                          "EWP.Temperature.T", t0);
      break;
    case CProps_EWP::kHeatFlux:
      WriteDependentTable(file, s->heatFlux, steady, "EWP.HeatFlux.numPoints", "EWP.HeatFlux.Time", "EWP.HeatFlux.q",
                          0.0, -1.0);
      break;
    case CProps_EWP::kHtc:
      WriteDependentTable(file, s->ambientTemperature, steady, "EWP.AmbTemperature.numPoints",
                          "EWP.AmbTemperature.Time", "EWP.AmbTemperature.T", t0);
      break;
    case CProps_EWP::kPower:
      WriteDependentTable(file, s->power, steady, "EWP.HeatFlux.numPoints", "EWP.HeatFlux.Time", "EWP.HeatFlux.q", 0.0,
                          -1.0 / PatchArea(element));
      break;
    default: break;
  }
  file.Int(s->htcChoice, "HTC_dep_WALL");
  if (s->htcChoice != 0)
    WriteDependentTable(file, s->htcTime, steady, "EWP.HTCoef.numPoints", "EWP.HTCoef.Time", "EWP.HTCoef.Value");
  else
    WriteDependentTable(file, s->htcTemperature, false, "EWP.HTCoef.numPoints", "EWP.HTCoef.Temperature",
                        "EWP.HTCoef.Value");
}

void WriteHeatSourceRecord(const CProps_HSx& set, CElementsFile& file, const CSolverElement& element,
                           IModelDocument*) {
  const CProps_HSx* s = &set;
  const CDependentPropObjImpl& power = s->tempPower;
  std::int32_t type = 1;
  double constant = power.GetIndependentValue();
  if (s->powerMode == CProps_HSx::kJoule) {
    type = 6;
  } else if (s->powerMode == CProps_HSx::kTime) {
    if (file.transient) {
      type = 5;
      constant = s->timePower.GetIndependentValue();
    }
  } else if (s->powerMode == CProps_HSx::kTemperature && power.IsDependent()) {
    type = power.GetMode() == 1 ? 3 : power.GetMode() == 0 ? 4 : 1;
  }
  file.Int(type, "Type_HSRC");
  file.Real(constant, "Const_Power");
  file.Real(power.GetConstantT2(), "Const_C");
  WriteTemperatureSources(file, power);
  if (type == 5)
    WriteDependentTable(file, s->timePower, false, "HSRC.power.numPoints", "HSRC.power.time", "HSRC.power.value");
  else if (s->powerMode == CProps_HSx::kTemperature)
    WriteDependentTable(file, power, false, "HSRC.power.numPoints", "HSRC.power.temperature", "HSRC.power.value");
  else
    file.BeginTable(0, "HSRC.power.numPoints");
  file.Real(s->current, "Current");
  std::int32_t axis = s->currentAxis;
  const auto* e = dynamic_cast<const CSolvElem*>(&element);
  if (const CPreprocObj* object = e != nullptr ? e->Object() : nullptr) axis = object->GetTransform().InverseAxisIndex(axis);
  file.Int(1 + axis, "CurrDir");
  file.Real(s->resistivity, "Resistivity");
  file.Real(s->resistivityCoefficient, "Coeff");
  file.Real(s->referenceTemperature, "Tref");
  file.Real(s->beginTemperature, "Tbeg");
  file.Real(s->endTemperature, "Tend");
}

void WritePlateRecord(const CProps_PLT& set, CElementsFile& file, const CSolverElement& element, IModelDocument*) {
  const CProps_PLT* s = &set;
  const std::int32_t model = s->thermalModel;
  const std::int32_t n = NormalAxis(element);
  file.Int(model >= 0 && model <= 2 ? model + 1 : -1, "type_PLATE");
  file.Char(false, "disk_PLATE");
  file.Real(s->thickness, "h_PLATE");
  file.Real(s->conductivity[n], "lam_PLATE");
  for (int t = 0; t < 2; ++t) file.Real(s->conductivity[Tangent(n, t)], Named("lam_PLATE_", Tangent(n, t)).c_str());
  file.Real(s->roughnessPlus, "rgh1_PLATE");
  file.Real(s->roughnessMinus, "rgh2_PLATE");
  file.Real(s->emissivityPlus, "emiss1_PLATE");
  file.Real(s->emissivityMinus, "emiss2_PLATE");
  file.Real(s->thermalResistance, "hRes_PLATE");
  WriteDependentTable(file, s->specifiedTemperature, !file.transient, "PLT.Temperature.numPoints",
                      "PLT.Temperature.Time", "PLT.Temperature.T", file.reference_temperature);
}

// The node of the subtree that carries the identifier, depth first; none for the null identifier.
const CNodeObj* FindNodeById(const CNodeObj* node, const GUID& id) {
  if (node == nullptr || id == GUID{}) return nullptr;
  if (node->GetId() == id) return node;
  if (const auto* group = dynamic_cast<const CGroupObj*>(node))
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
      if (const CNodeObj* found = FindNodeById(group->GetChildAt(i), id)) return found;
  return nullptr;
}

void WriteFlowSourceRecord(const CProps_FSR& set, CElementsFile& file, const CSolverElement& element,
                           IModelDocument*) {
  const CProps_FSR* s = &set;
  const std::int32_t n = NormalAxis(element);
  file.Real(s->sink != 0 ? -s->massFlowRate : s->massFlowRate, "MSRC.MassFlowRate");
  file.Real(s->direction[n], "MSRC.FlowDir.Norm");
  for (int t = 0; t < 2; ++t) file.Real(s->direction[Tangent(n, t)], Named("MSRC.FlowDir.", Tangent(n, t)).c_str());
  file.Real(Turbulence(file, s->turbulenceIntensity, s->turbulentViscosity), "MSRC.Turbulence");
  if (s->sink != 0) {
    WriteDependentTable(file, CDependentPropImpl(0.0), true, "MSRC.AmbTemperature.numPoints",
                        "MSRC.AmbTemperature.Time", "MSRC.AmbTemperature.T");
  } else {
    WriteDependentTable(file, s->ambientTemperature, !file.transient, "MSRC.AmbTemperature.numPoints",
                        "MSRC.AmbTemperature.Time", "MSRC.AmbTemperature.T");
  }
  // One line per entry, empty for an identifier no object carries, so count and lines agree.
  file.Int(static_cast<long long>(s->inlets.size()), "MSRC.NumberInlet");
  file.NoteList(static_cast<std::int32_t>(s->inlets.size()));
  CNodeObj* root = file.document != nullptr ? file.document->GetModelRoot() : nullptr;
  for (const GUID& id : s->inlets) {
    const CNodeObj* node = FindNodeById(root, id);
    file.Text(node != nullptr ? GetNodePath(node, root, false) : std::string());
  }
  file.Real(s->returnAirTemperature, "MSRC.ReturnAirTemperature");
  file.Real(s->supplyAirTemperature, "MSRC.SupplyAirTemperature");
  file.Real(s->controlSlope, "MSRC.Slope");
  file.Real(s->controlTemperature, "MSRC.ThermControlT");
}

}  // namespace

void RegisterSurfaceRecordWriters() {
  records::RegisterRecordWriter(kPropsEOP, WriteOpenRecord);
  records::RegisterRecordWriter(kPropsFAN, WriteFanRecord);
  records::RegisterRecordWriter(kPropsEFN, WriteFanRecord);
  records::RegisterRecordWriter(kPropsEWP, WriteWallRecord);
  records::RegisterRecordWriter(kPropsHS2, WriteHeatSourceRecord);
  records::RegisterRecordWriter(kPropsHS3, WriteHeatSourceRecord);
  records::RegisterRecordWriter(kPropsPLT, WritePlateRecord);
  records::RegisterRecordWriter(kPropsFSR, WriteFlowSourceRecord);
}

}  // namespace modeller
