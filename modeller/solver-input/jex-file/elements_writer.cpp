#include "modeller/solver-input/jex-file/elements_writer.hpp"

#include <algorithm>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements-file/device_records.hpp"
#include "modeller/grid/elements-file/flow_records.hpp"
#include "modeller/grid/elements-file/surface_records.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/grid/elements/boundary_plates.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/elements/rad_surfaces.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/props/fans.hpp"

namespace modeller {

bool HasFanCurve(const CSolvElemsContainer& root) {
  for (const auto& e : root.Elements()) {
    if (!e) continue;
    if (e->props.get() != nullptr && e->props->HasDependentFlowRate()) return true;
  }
  for (const auto& c : root.Children())
    if (c && HasFanCurve(*c)) return true;
  return false;
}

namespace {

const CCompObj* OwnerOf(const CSolvElem* element) {
  const CPreprocObj* object = element != nullptr ? element->Object() : nullptr;
  return object != nullptr ? object->GetNode() : nullptr;
}

}  // namespace

std::vector<RadiationSurfaceRecord> RadiationSurfaceRecords(const CSolvElemsContainer& block) {
  std::vector<RadiationSurfaceRecord> out;
  const CRadSurfsContainer* surfaces = block.RadiationSurfaces();
  if (surfaces == nullptr) return out;
  out.reserve(surfaces->Surfaces().size());
  for (const CRadSurface& s : surfaces->Surfaces()) {
    RadiationSurfaceRecord r;
    r.object = OwnerOf(s.element);
    r.normal = s.face_code;
    r.cell = s.plane;  // the face's node plane, as the solver places face elements
    r.lo1 = s.range1[0];
    r.hi1 = s.range1[1];
    r.lo2 = s.range2[0];
    r.hi2 = s.range2[1];
    r.emissivity = s.emissivity;
    out.push_back(r);
  }
  return out;
}

std::vector<BoundaryPlateRecord> BoundaryPlateRecords(const CSolvElemsContainer& block) {
  std::vector<BoundaryPlateRecord> out;
  const CBoundaryPlatePVRContainer* plates = block.BoundaryPlates();
  if (plates == nullptr) return out;
  out.reserve(plates->Plates().size());
  for (const CBoundaryPlatePVR& p : plates->Plates()) {
    BoundaryPlateRecord r;
    r.volume = OwnerOf(p.element);
    r.normal_axis = p.normal;
    r.position = p.position;
    r.lo1 = p.range1[0];
    r.hi1 = p.range1[1];
    r.lo2 = p.range2[0];
    r.hi2 = p.range2[1];
    out.push_back(r);
  }
  return out;
}

// The own sets of the imported bodies in the model (the parents the grid reaches through their
// layouts), numbered from 1 in tree order.
void CollectImportedProperties(const CNodeObj* node, std::vector<ImportedPropertyRecord>& out) {
  const CGroupObj* group = node != nullptr ? const_cast<CNodeObj*>(node)->AsGroupObj() : nullptr;
  if (group == nullptr) return;
  if (FindArbitraryBodyRoles(group).layout != nullptr)
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
      const CCompObj* body = group->GetChildAt(i)->AsCompObj();
      if (body == nullptr || body->GetProps() == nullptr || body->GetGeometry() == nullptr ||
          body->GetGeometry()->GetGeomKind() != kGeomArbitrary)
        continue;
      const bool known = std::any_of(out.begin(), out.end(), [&](const auto& r) { return r.props == body->GetProps(); });
      if (!known) out.push_back({static_cast<std::int32_t>(out.size()) + 1, body->GetProps()});
    }
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectImportedProperties(group->GetChildAt(i), out);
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
    // Past 65,535 components the identifiers go on whole, as the block stores them.
    options.identifiers.insert(ids.Map().begin(), ids.Map().end());
    options.model_root = doc.GetRoot();
    options.document = &doc;
    options.submodel = doc.GetRoot() != nullptr && doc.GetRoot()->GetBoundaryData() != nullptr;
    options.transient = doc.GetSolverSettings() != nullptr && doc.GetSolverSettings()->IsTransient();
    std::vector<CPreprocObj*> monitored;
    grid.CollectMonitoredObjects(monitored, false);
    options.probes.assign(monitored.begin(), monitored.end());
    options.radiation_surfaces = RadiationSurfaceRecords;
    options.boundary_plates = BoundaryPlateRecords;
    CollectImportedProperties(doc.GetRoot(), options.imported_properties);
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
