#include "modeller/solver-input/jex-file/elements_writer.hpp"

#include <limits>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements-file/device_records.hpp"
#include "modeller/grid/elements-file/flow_records.hpp"
#include "modeller/grid/elements-file/surface_records.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/props/fans.hpp"

namespace modeller {

bool HasFanCurve(const CSolvElemsContainer& root) {
  for (const auto& e : root.Elements()) {
    if (!e) continue;
    const auto* fan = dynamic_cast<const CProps_FANx*>(e->props.get());
    if (fan != nullptr && fan->flowRate.IsDependent()) return true;
  }
  for (const auto& c : root.Children())
    if (c && HasFanCurve(*c)) return true;
  return false;
}

ElementsFileWriter MakeElementsFileWriter(CDocGrid& grid) {
  // The property sets write their records through the per-kind hooks.
  RegisterVolumeRecordWriters();
  RegisterSurfaceRecordWriters();
  RegisterFlowRecordWriters();
  RegisterDeviceRecordWriters();
  ElementsFileWriter w;
  w.write = [&grid](const std::string& path, const SolverObjectIds& ids, SolverRunStamp& stamp,
                    std::string& message) {
    CKelviaDoc& doc = grid.Document();
    CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
    const std::string failed = "The solver input file \"" + path + "\" could not be written.";
    if (root == nullptr) {
      message = failed;
      return false;
    }
    ElementsFileOptions options;
    // The file stores identifiers as 16 bits; one that does not fit reads as "not in the map".
    for (const auto& [object, id] : ids.Map())
      options.identifiers[object] = id > 0 && id <= std::numeric_limits<std::uint16_t>::max()
                                        ? static_cast<std::uint16_t>(id)
                                        : static_cast<std::uint16_t>(SolverObjectIds::kNotInMap);
    options.model_root = doc.GetRoot();
    options.document = &doc;
    options.submodel = doc.GetRoot() != nullptr && doc.GetRoot()->GetBoundaryData() != nullptr;
    options.transient = doc.GetSolverSettings() != nullptr && doc.GetSolverSettings()->IsTransient();
    std::vector<CPreprocObj*> monitored;
    grid.CollectMonitoredObjects(monitored, false);
    options.probes.assign(monitored.begin(), monitored.end());
    if (!modeller::WriteElementsFile(doc, path, *root, options, stamp)) {
      message = failed;
      return false;
    }
    return true;
  };
  w.hasFanCurve = [&grid] {
    const CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
    return root != nullptr && HasFanCurve(*root);
  };
  w.countSubmodelElements = [&grid] {
    const CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
    return root != nullptr ? root->CountElementsOfKind(kPropsSMO) : 0;
  };
  return w;
}

}  // namespace modeller
