#include "modeller/imports/stl-objects/stl_objects.hpp"

#include <cmath>
#include <set>

#include "common/archive/value_range.hpp"
#include "common/model-base/geometry.hpp"
#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/prop_views.hpp"
#include "modeller/model/tree/record_reopens.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/led.hpp"

namespace modeller {
namespace {

constexpr std::uint32_t kImportedLook = 0x40000;
constexpr std::uint32_t kImportedBoardFlags = 0x41D80;

double ToMetres(std::int32_t unit, double value) {
  static const common::CUnitsTable table = [] {
    common::CUnitsTable t;
    t.SetDefaults();
    return t;
  }();
  for (int c = 0; c < table.CategoryCount(); ++c)
    if (table.Category(c).name == "Length")
      return table.ToSI(c, static_cast<std::size_t>(std::max(unit, 0)), value, false);
  return value;
}

void DropCreated(CStlObject& body, CKelviaDoc* doc) {
  CNodeObj* made = body.created.get();
  if (made == nullptr) return;
  if (made->refCount() > 1 && made->GetParent() != nullptr) {
    const std::uint64_t hint = doc ? doc->DetachObject(made, true) : 0;
    if (!doc) {
      if (CNodeObj* taken = made->DetachFromParent()) taken->Release();
    }
    if (doc) doc->Tell(Change::kDeleted, nullptr, hint);
  }
  body.created.reset();
}

ImportedMesh MeshOf(const CStlObject& body) {
  ImportedMesh mesh;
  mesh.facets.reserve(body.facets.size());
  for (const StlFacet& f : body.facets) {
    ImportedMesh::Facet out;
    const StlPoint* corners[3] = {&f.a, &f.b, &f.c};
    for (int k = 0; k < 3; ++k) {
      out.v[k][0] = corners[k]->x, out.v[k][1] = corners[k]->y, out.v[k][2] = corners[k]->z;
    }
    out.normal[0] = f.normal.x, out.normal[1] = f.normal.y, out.normal[2] = f.normal.z;
    mesh.facets.push_back(out);
  }
  for (const auto& p : body.props) mesh.propsByMode.push_back(p);
  mesh.importMode = body.importKind;
  for (int a = 0; a < 3; ++a) {
    mesh.resolution[a] = body.step[a];
    mesh.autoResolution[a] = body.stepMode[a];
  }
  mesh.color = static_cast<std::int32_t>(body.colour);
  return mesh;
}

// The axis along which the body's corners take the fewest distinct values (six decimals).
int CylinderAxis(const CStlObject& body) {
  std::set<double> values[3];
  for (const StlFacet& f : body.facets)
    for (int c = 0; c < 3; ++c)
      for (int a = 0; a < 3; ++a) values[a].insert(std::round(f.Corner(c)[a] * 1e6) / 1e6);
  const std::size_t x = values[0].size(), y = values[1].size(), z = values[2].size();
  if (x < y && x < z) return 0;
  if (y < z && y < x) return 1;
  return 2;
}

Ref<CNodeObj> MakeComponent(const CStlObject& body, const StlImportKind& row, const double extent[3]) {
  Ref<CCompObj> comp(CreateCompObj(row.propsKind, row.geometryKind));
  comp->Release();  // the creator's reference; `comp` holds one
  CTransform& placement = comp->Transform();
  placement = CTransform{};
  double size[3] = {extent[0], extent[1], extent[2]};
  int thin = -1;
  if (IsPlanarPropsKind(row.propsKind)) {
    thin = extent[1] < extent[0] ? (extent[2] < extent[1] ? 2 : 1) : (extent[2] < extent[0] ? 2 : 0);
    if (thin == 0) {
      size[0] = extent[2], size[1] = extent[1], size[2] = 0;
      placement.RotateQuarterTurns(1, 3);
    } else if (thin == 1) {
      size[0] = extent[0], size[1] = extent[2], size[2] = 0;
      placement.RotateQuarterTurns(0, 1);
    } else {
      size[2] = 0;
    }
  } else if (row.geometryKind == 3) {
    const int axis = CylinderAxis(body);
    if (axis == 0) {
      size[0] = extent[1], size[1] = extent[2], size[2] = extent[0];
      placement.CycleAxesYZX();
    } else if (axis == 1) {
      size[0] = extent[2], size[1] = extent[0], size[2] = extent[1];
      placement.CycleAxesZXY();
    }
  } else if (row.propsKind == 21) {
    const int minor = MinorAxis(TPoint3D{extent[0], extent[1], extent[2]});
    if (minor == 0) {
      size[0] = extent[1], size[1] = extent[2], size[2] = extent[0];
      placement.CycleAxesYZX();
    } else if (minor == 1) {
      size[0] = extent[2], size[1] = extent[0], size[2] = extent[1];
      placement.CycleAxesZXY();
    }
  }
  comp->SetSize(size);
  const auto slot = static_cast<std::size_t>(&row - kStlImportKinds.data());
  if (comp->GetProps() && body.props[slot]) comp->GetProps()->CopyFrom(*body.props[slot]);
  // The flattened body's thickness goes in after the window's set: copied last, the set's
  // default would replace the only record of how thick the body is.
  ScalarView thickness;
  if (thin >= 0 && comp->GetProps() && comp->GetProps()->GetThickness(thickness) && thickness)
    thickness->Set(extent[thin]);
  if (common::CVisualProps* look = comp->GetVisualProps()) look->SetColor(body.colour);
  if (row.propsKind != 21) comp->SetFlags(kImportedLook, 0);
  return Ref<CNodeObj>(comp.get());
}

}  // namespace

std::string ImportRefusal(const CStlObject& body, std::int32_t unit, CNodeObj* made) {
  // A corner beyond the largest model the project reader takes refuses its file, where it stands.
  const double metres = ToMetres(unit, body.farthest.coordinate);
  if (std::fabs(metres) > common::kMaxModelLength)
    return body.farthest.Where() + ": " +
           common::OutOfRangeText("Coordinate", metres, -common::kMaxModelLength, common::kMaxModelLength) + " m (" +
           common::NumberText(body.farthest.coordinate) + " in the file's unit)";
  if (made == nullptr) return {};
  const std::string why = RecordRefusal(*made);
  return why.empty() ? why : body.farthest.file + ": " + why;
}

Ref<CNodeObj> MakeImportedObject(const CStlImportData& data, const CStlObject& body) {
  if (body.importKind < 0 || body.importKind >= kStlImportKindCount || data.bounds.IsEmpty()) return {};
  double origin[3], extent[3];
  for (int a = 0; a < 3; ++a) {
    origin[a] = ToMetres(data.lengthUnit, data.bounds.min[a]);
    extent[a] = body.bounds.IsEmpty() ? 0.0
                                      : ToMetres(data.lengthUnit, body.bounds.max[a]) - ToMetres(data.lengthUnit, body.bounds.min[a]);
  }
  const StlImportKind& row = kStlImportKinds[static_cast<std::size_t>(body.importKind)];
  Ref<CNodeObj> made;
  if (body.importKind <= stl_kind::kDetailedBoard) {
    const bool board = body.importKind == stl_kind::kDetailedBoard;
    Ref<CImportObj> imported(new CImportObj);
    imported->SetName(data.name);
    imported->SetImportedGeometry(MeshOf(body), origin, data.lengthUnit, board);
    imported->SetFlags(board ? kImportedBoardFlags : kImportedLook, 0);
    if (!board) {
      made = Ref<CNodeObj>(imported.get());
    } else {
      // One reference to the board, held by `made` (and then the group's).
      Ref<CNewPcbObj> pcb(new CNewPcbObj);
      pcb->SetName("PCB");
      if (CGroupObj* boards = pcb->GetBoardGroup()) {
        boards->RemoveAllChildren();
        boards->AddChild(imported.get());
      }
      const int minor = MinorAxis(TPoint3D{extent[0], extent[1], extent[2]});
      if (minor == 0) pcb->Transform().CycleAxesYZX();
      if (minor == 1) pcb->Transform().CycleAxesZXY();
      pcb->RecomputeBoard();
      made = Ref<CNodeObj>(pcb.get());
    }
  } else if (body.importKind == stl_kind::kLed) {
    Ref<CLedObj> led(new CLedObj);
    led->Transform() = CTransform{};
    led->SetSize(extent);
    made = Ref<CNodeObj>(led.get());
  } else {
    made = MakeComponent(body, row, extent);
  }
  made->SetName(data.name);
  made->Transform().Trans = {origin[0], origin[1], origin[2]};
  return made;
}

void CreateImportedObject(const CStlImportData& data, CGroupObj& parent, CStlObject& body, CKelviaDoc* doc) {
  DropCreated(body, doc);
  Ref<CNodeObj> made = MakeImportedObject(data, body);
  if (!made) return;
  parent.AddChild(made.get());
  body.created = made;
}

std::size_t ImportStlParts(CKelviaDoc& doc, const CStlObject& assembly, const std::vector<CStlObject*>& parts,
                           std::int32_t unit, Ref<CGroupObj>& group, std::string* refused) {
  // Every object is made and checked before the model changes: a body the saved project could
  // not hold refuses the import, told with its file, where and the value, and nothing changes.
  const auto refuse = [&](const std::string& why) {
    const std::string text = common::FormatMessage(kMsgStlBodyRefused, why);
    common::ShowErrorMessage(doc.App().Prompt(), text);
    if (refused != nullptr) *refused = text;
    return std::size_t{0};
  };
  std::vector<Ref<CNodeObj>> objects(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == nullptr) continue;
    if (std::string why = ImportRefusal(*parts[i], unit, nullptr); !why.empty()) return refuse(why);
    CStlImportData data;
    data.CopyFromObject(*parts[i], unit);
    objects[i] = MakeImportedObject(data, *parts[i]);
    if (std::string why = ImportRefusal(*parts[i], unit, objects[i].get()); !why.empty()) return refuse(why);
  }
  if (group && group->GetParent() == nullptr && group->refCount() == 1) group.reset();
  const bool isNew = !group;
  if (isNew) group = Ref<CGroupObj>(new CGroupObj);
  // One import, one undo step; an import that made nothing closes without a step.
  CCommit commit = doc.Commit(CommitKind::kWhole, "Import");
  group->SetName(assembly.name);
  std::size_t made = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == nullptr) continue;
    DropCreated(*parts[i], &doc);
    if (!objects[i]) continue;
    group->AddChild(objects[i].get());
    parts[i]->created = objects[i];
    ++made;
  }
  if (group->GetChildCount() == 0 || parts.empty()) return made;
  commit.Stage(Change::kAdded, group.get());
  if (isNew) doc.GetRoot()->GetInterior()->AddChild(group.get());
  doc.SetCurrentObject(group.get(), true, true, true);
  commit.Push();
  return made;
}

}  // namespace modeller
