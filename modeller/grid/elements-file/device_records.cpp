#include "modeller/grid/elements-file/device_records.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/files/path_forms.hpp"
#include "modeller/grid/elements-file/record_lines.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

// The lowest ambient temperature an enclosure side holds, or `fallback` when none holds one.
void LowestSideAmbient(const CNodeObj* node, double& lowest) {
  if (node == nullptr) return;
  if (const auto* comp = dynamic_cast<const CCompObj*>(node)) {
    CModelProps* props = const_cast<CCompObj*>(comp)->GetProps();
    CDependentPropImpl* ambient = nullptr;
    if (props != nullptr && IsEnclosureSidePropsKind(props->GetKind()) && props->GetAmbientTemperature(ambient) &&
        ambient != nullptr)
      lowest = std::min(lowest, ambient->GetIndependentValue());
  }
  if (const auto* group = dynamic_cast<const CGroupObj*>(node))
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) LowestSideAmbient(group->GetChildAt(i), lowest);
}

double MinSideAmbient(const CElementsFile& file) {
  double lowest = std::numeric_limits<double>::infinity();
  LowestSideAmbient(file.document != nullptr ? file.document->GetModelRoot() : nullptr, lowest);
  return lowest == std::numeric_limits<double>::infinity() ? file.reference_temperature : lowest;
}

void WriteContactRecord(const CProps_CTR& set, CElementsFile& file, const CSolverElement& element,
                        IModelDocument* document) {
  const CProps_CTR* s = &set;
  const std::int32_t n = records::NormalAxis(element);
  TBox3D box;
  if (const auto* e = dynamic_cast<const CSolvElem*>(&element)) e->GetBox(box);
  const double k = s->GetFaceValue(document != nullptr ? document : file.document, box, n);
  file.Int(2, "type_PLATE");
  file.Char(false, "disk_PLATE");
  file.Real(s->thickness, "h_PLATE");
  file.Real(k, "lam_PLATE");
  for (int t = 0; t < 2; ++t)
    file.Real(k, records::Named("lam_PLATE_", records::Tangent(n, t)).c_str());
  file.Real(0.001, "rgh1_PLATE");
  file.Real(0.001, "rgh2_PLATE");
  file.Real(0.9, "emiss1_PLATE");
  file.Real(0.9, "emiss2_PLATE");
  file.Real(0.05, "hRes_PLATE");
  file.BeginTable(1, "PLT.Temperature.numPoints");
  file.TablePoint(0, 0.0, "PLT.Temperature.Time", MinSideAmbient(file) - file.reference_temperature,
                  "PLT.Temperature.T");
}

void WriteCoolerRecord(const CProps_TEC& set, CElementsFile& file, const CSolverElement& element, IModelDocument*) {
  const CProps_TEC* s = &set;
  const std::int32_t mode = s->driveMode;
  file.Int(mode >= 0 && mode <= 2 ? mode + 1 : -1, "type");
  file.Int(records::SignedAxis(records::ComposedPlacement(file, element), 1), "coldSide");
  file.Real(s->coldSideTemperature, "thDesired");
  file.Real(s->current, "Current");
  file.Real(s->voltage, "Voltage");
  WriteDependentTable(file, s->coupleConductivity, false, "TEC.lamCouples.numPoints", "TEC.lamCouples.Temperature",
                      "TEC.lamCouples.Value");
  file.Real(s->coupleDensity, "rhoC");
  file.Real(s->coupleHeatCapacity, "capacityC");
  file.Real(s->maxCurrent, "maxCurrent");
  file.Real(s->geometryFactor, "GFactor");
  file.Int(s->coupleCount, "nCouples");
  file.Real(s->emissivity, "emiss");
  WriteDependentTable(file, s->resistivity, false, "TEC.resistivity.numPoints", "TEC.resistivity.Temperature",
                      "TEC.resistivity.Value");
  WriteDependentTable(file, s->seebeck, false, "TEC.Seebeck.numPoints", "TEC.Seebeck.Temperature",
                      "TEC.Seebeck.Value");
}

void WriteNetworkRecord(const CProps_RNT& set, CElementsFile& file, const CSolverElement& element, IModelDocument*) {
  const CProps_RNT* s = &set;
  file.Int(1, "Model Type");
  file.Int(records::SignedAxis(records::ObjectPlacement(element), 2), "Dir");
  WriteDependentTable(file, s->power, false, "DELPHI.power.numPoints", "DELPHI.power.time", "DELPHI.power.value");
  file.Int(static_cast<long long>(s->resistors.size()), "Number of Resistors");
  for (const TNetworkResistor& r : s->resistors) {
    char line[64];
    std::snprintf(line, sizeof line, "%8d%8d%23.9E", r.node1, r.node2, r.resistance);
    file.Text(line);
  }
}

void WriteSubmodelRecord(const CProps_SMO& set, CElementsFile& file, const CSolverElement&, IModelDocument*) {
  const CProps_SMO* s = &set;
  // Stored relative to the project file; the solver writes where the line says.
  const std::optional<std::string> absolute = common::ToAbsolutePath(s->fileName, file.project_path);
  file.Text(common::ToNativePath(absolute ? *absolute : s->fileName));
}

}  // namespace

void RegisterDeviceRecordWriters() {
  records::RegisterRecordWriter(kPropsCTR, WriteContactRecord);
  records::RegisterRecordWriter(kPropsTEC, WriteCoolerRecord);
  records::RegisterRecordWriter(kPropsRNT, WriteNetworkRecord);
  records::RegisterRecordWriter(kPropsSMO, WriteSubmodelRecord);
}

}  // namespace modeller
