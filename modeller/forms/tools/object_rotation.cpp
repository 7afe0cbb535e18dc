#include "modeller/forms/tools/object_rotation.hpp"

#include <cmath>

#include "common/appearance/visual_props.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr double kFaceTolerance = 1e-6;
// How the object showed: wireframe, and its own colours or textures.
constexpr std::uint32_t kDisplayFlags = 0x20000 | 0x40000;
constexpr std::int32_t kMetres = 2;  // the length unit the turned corners are in

bool IsBox(CNodeObj& node) {
  CCompObj* comp = node.AsCompObj();
  return comp != nullptr && comp->GetGeometry() != nullptr && comp->GetGeometry()->GetGeomKind() == kGeomBox;
}

}  // namespace

std::vector<ImportedMesh::Facet> BoxFacets(const double size[3]) {
  const double dx = size[0], dy = size[1], dz = size[2];
  const double corner[8][3] = {{0, 0, 0},  {dx, 0, 0},  {dx, dy, 0},  {0, dy, 0},
                               {0, 0, dz}, {dx, 0, dz}, {dx, dy, dz}, {0, dy, dz}};
  const struct {
    int c[3];
    double n[3];
  } rows[12] = {{{0, 4, 7}, {-1, 0, 0}}, {{0, 7, 3}, {-1, 0, 0}}, {{1, 2, 6}, {1, 0, 0}},  {{1, 6, 5}, {1, 0, 0}},
                {{1, 5, 4}, {0, -1, 0}}, {{1, 4, 0}, {0, -1, 0}}, {{3, 7, 6}, {0, 1, 0}},  {{3, 6, 2}, {0, 1, 0}},
                {{1, 0, 3}, {0, 0, -1}}, {{1, 3, 2}, {0, 0, -1}}, {{5, 6, 7}, {0, 0, 1}},  {{5, 7, 4}, {0, 0, 1}}};
  std::vector<ImportedMesh::Facet> facets(12);
  for (std::size_t t = 0; t < 12; ++t) {
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) facets[t].v[k][a] = corner[rows[t].c[k]][a];
    for (int a = 0; a < 3; ++a) facets[t].normal[a] = rows[t].n[a];
  }
  return facets;
}

common::TBox3D TurnFacets(std::vector<ImportedMesh::Facet>& facets, int axis, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  common::TBox3D box;
  box.SetEmpty();
  for (ImportedMesh::Facet& f : facets)
    for (auto& p : f.v) {
      const double x = p[0], y = p[1], z = p[2];
      if (axis == 0) {
        p[1] = c * y - s * z;
        p[2] = c * z + s * y;
      } else if (axis == 1) {
        p[0] = c * x + s * z;
        p[2] = c * z - s * x;
      } else {
        p[0] = c * x - s * y;
        p[1] = s * x + c * y;
      }
      box.IncludePoint({p[0], p[1], p[2]});
    }
  return box;
}

bool FacetsFormBox(const std::vector<ImportedMesh::Facet>& facets, const common::TBox3D& bounds) {
  for (const ImportedMesh::Facet& f : facets) {
    bool any = false;
    for (int a = 0; a < 3 && !any; ++a) {
      bool at_min = true, at_max = true;
      for (const auto& p : f.v) {
        if (std::fabs(p[a] - bounds.min(a)) > kFaceTolerance) at_min = false;
        if (std::fabs(p[a] - bounds.max(a)) > kFaceTolerance) at_max = false;
      }
      any = at_min || at_max;
    }
    if (!any) return false;
  }
  return true;
}

CNodeObj* RotateObject(CKelviaDoc& doc, CNodeObj& object, int axis, double angle) {
  auto* imported_source = dynamic_cast<CImportObj*>(&object);
  CGroupObj* parent = object.GetParent();
  if (std::fabs(angle) < kSmallestTurn || parent == nullptr || axis < 0 || axis > 2 ||
      (!IsBox(object) && (imported_source == nullptr || imported_source->Layout() == nullptr)))
    return nullptr;
  CCommit commit(doc, CommitKind::kEdit, "Rotate", &object);
  commit.Stage(Change::kDeleted).Stage(Change::kInserted);

  ImportedMesh mesh;
  Ref<CImportObj> imported(imported_source);
  std::vector<Ref<CNodeObj>> remove;
  std::uint32_t display = object.GetFlags() & kDisplayFlags;
  if (CCompObj* comp = IsBox(object) ? object.AsCompObj() : nullptr) {
    double size[3];
    comp->GetSize(size);
    mesh.facets = BoxFacets(size);
    mesh.propsByMode = {CloneSet(comp->GetProps())};
    // A plain colour goes with the shape; a texture cannot.
    if (common::CVisualProps* look = comp->GetVisualProps(); look != nullptr && look->AsColored() != nullptr &&
                                                             look->GetColor() <= 0xFFFFFFu)
      mesh.color = static_cast<std::int32_t>(look->GetColor());
    imported = Ref<CImportObj>(new CImportObj);
    imported->SetName(comp->GetName());
    imported->SetTransform(comp->GetTransform());
    const double none[3] = {0, 0, 0};
    imported->SetImportedGeometry(mesh, none, kMetres, false);
    parent->InsertChild(parent->IndexOfChild(comp) + 1, imported.get(), true);
    remove.emplace_back(comp);
  } else {
    const CImportObjLayout& layout = *imported->Layout();
    for (const RenderTriangle& face : layout.faces) {
      ImportedMesh::Facet f;
      for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a) f.v[k][a] = face.v[k][a];
      for (int a = 0; a < 3; ++a) f.normal[a] = face.normal[a];
      mesh.facets.push_back(f);
    }
    mesh.importMode = layout.importMode;
    mesh.propsByMode.resize(static_cast<std::size_t>(std::max(layout.importMode, 0)) + 1);
    mesh.propsByMode.back() = CloneSet(layout.props.get());
    std::copy(layout.resolution, layout.resolution + 3, mesh.resolution);
    std::copy(layout.autoResolution, layout.autoResolution + 3, mesh.autoResolution);
    mesh.color = layout.color;
    if (imported->GetChildCount() > 0) display = imported->GetChildAt(0)->GetFlags() & kDisplayFlags;
  }

  const common::TBox3D bounds = TurnFacets(mesh.facets, axis, angle);
  CNodeObj* result = imported.get();
  if (FacetsFormBox(mesh.facets, bounds)) {
    const CImportObjLayout& layout = *imported->Layout();
    Ref<CModelProps> props = CloneSet(layout.props.get());
    Ref<CCompObj> box(CreateCompObjWithProps(props.get(), kGeomBox, false));
    box->Release();
    box->SetName(imported->GetName());
    box->SetTransform(imported->GetTransform());
    if (box->GetVisualProps() != nullptr) box->GetVisualProps()->SetColor(static_cast<std::uint32_t>(layout.color));
    const double size[3] = {bounds.xmax - bounds.xmin, bounds.ymax - bounds.ymin, bounds.zmax - bounds.zmin};
    box->SetSize(size);
    if (imported->GetChildCount() > 0) display = imported->GetChildAt(0)->GetFlags() & kDisplayFlags;
    parent->InsertChild(parent->IndexOfChild(imported.get()) + 1, box.get(), true);
    remove.emplace_back(imported.get());
    result = box.get();
  } else {
    const double none[3] = {0, 0, 0};
    imported->SetImportedGeometry(mesh, none, kMetres, false);
  }
  SetNodeFlagsRecursive(result, display, kDisplayFlags & ~display);
  for (Ref<CNodeObj>& gone : remove) doc.DetachObject(gone.get(), true);
  doc.SetCurrentObject(result, true, true, true);
  commit.Push();
  return result;
}

}  // namespace modeller
