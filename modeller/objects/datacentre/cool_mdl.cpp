#include "modeller/objects/datacentre/cool_mdl.hpp"

#include <cmath>
#include <cstdio>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

void Corner(const double size[3], int bits, double out[3]) {
  for (int a = 0; a < 3; ++a) out[a] = (bits >> a) & 1 ? size[a] : 0.0;
}
}  // namespace

const ClassInfo CCoolMdl::kClass = common::ClassOf<CCoolMdl>("CCoolMdl", &CParametricObj::kClass, kSchema);

CCoolMdl::CCoolMdl() : CCoolMdl(new CCoolMdlLayout) {}

CCoolMdl::CCoolMdl(CCoolMdlLayout* layout) : Record(layout) { SetFlags(0, node_flags::kSizeLocked); }

CCoolMdl::CCoolMdl(const CCoolMdl& other) : Record(other) {
  ReleaseChildren();
  Rebuild();
}

void CCoolMdl::serialize(Archive& ar) {
  if (ar.isLoading()) common::CheckObjectSchema(ar, kSchema);
  SerializeTaggedParametricPart(ar, *this, true, 0);
  if (ar.isLoading() && GetLayout() != nullptr && CoolLayout() == nullptr)
    ar.fail(common::ArchiveCause::BadClass, "\"" + GetLayout()->runtimeClass().name + "\" in a data-centre unit");
}

void CCoolMdl::SerializeCoolPart(Archive& ar, const ClassInfo& layout_class) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, kClass);
    SerializeTaggedParametricPart(ar, *this, true, 0);
    return;
  }
  const Archive::ClassTag tag = common::ReadClassTag(ar, kClass);
  if (tag.info != &kClass) ar.fail(common::ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CCoolMdl\" belongs");
  if (tag.schema > kSchema) ar.fail(common::ArchiveCause::BadSchema, "CCoolMdl");
  SerializeTaggedParametricPart(ar, *this, true, 0);
  // A unit's layout is of its own kind: any other would be read as one later.
  const CObjLayout* layout = GetLayout();
  if (layout == nullptr || !layout->runtimeClass().isDerivedFrom(layout_class))
    ar.fail(common::ArchiveCause::BadClass,
            "\"" + (layout != nullptr ? layout->runtimeClass().name : std::string("no layout")) + "\" in a \"" +
                runtimeClass().name + "\"");
}

bool CCoolMdl::IsValidSize(const double[3]) const {
  const CCoolMdlLayout* layout = CoolLayout();
  if (layout == nullptr) return false;
  for (int a = 0; a < 3; ++a)
    if (!layout->IsSizeValid(a, GetDocument())) return false;
  return true;
}

void CCoolMdl::SetSize(const double size[3]) {
  CCoolMdlLayout* layout = CoolLayout();
  if (layout == nullptr) return;
  double minimum[3];
  layout->GetMinSize(GetDocument(), minimum);
  double* sizes[3] = {&layout->sizeX, &layout->sizeY, &layout->sizeZ};
  for (int a = 0; a < 3; ++a)
    if (std::isfinite(size[a]) && !(size[a] < minimum[a])) *sizes[a] = size[a];
  RebuildAfterParamChange();
}

void CCoolMdl::GetSize(double size[3]) const {
  const CCoolMdlLayout* layout = CoolLayout();
  if (layout == nullptr) return;
  size[0] = layout->sizeX;
  size[1] = layout->sizeY;
  size[2] = layout->sizeZ;
}

void GetBoxTriangle(const double size[3], std::int32_t index, RenderTriangle& out) {
  if (index < 0 || index >= 12) return;
  // Faces in the order -x, +x, -y, +y, -z, +z; each a quad of corners split in two.
  static constexpr int kQuads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  const int face = index / 2, axis = face / 2;
  const int* q = kQuads[face];
  const int tri[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
  out = RenderTriangle{};
  out.last = 2;
  for (int v = 0; v < 3; ++v) Corner(size, tri[index % 2][v], out.v[v]);
  out.normal[axis] = face % 2 == 0 ? -1.0 : 1.0;
}

void GetBoxEdge(const double size[3], std::int32_t index, RenderEdge& out) {
  if (index < 0 || index >= 12) return;
  // Corners as x + 2y + 4z bits: the bottom ring, the top ring, the verticals.
  static constexpr int kPairs[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                        {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
  out = RenderEdge{};
  Corner(size, kPairs[index][0], out.p[0]);
  Corner(size, kPairs[index][1], out.p[1]);
}

const CKelviaDoc* KelviaDocOf(const CNodeObj& node) { return dynamic_cast<const CKelviaDoc*>(node.GetDocument()); }

RoomLevels RoomLevelsOf(const CKelviaDoc* doc, double fallback_height) {
  RoomLevels r;
  r.roomHeight = fallback_height;
  double size[3] = {0, fallback_height, 0};
  if (doc != nullptr && const_cast<CKelviaDoc*>(doc)->GetRootPackageSize(size)) r.roomHeight = size[1];
  const CRoomSettings* room = doc != nullptr ? doc->GetRoomSettings() : nullptr;
  if (room != nullptr) {
    r.raisedFloor = room->raisedFloor != 0;
    r.dropCeiling = room->dropCeiling != 0;
    r.returnDucts = room->cracReturnDucts != 0;
    r.tileSize = room->tileSize;
    r.floor = r.raisedFloor ? room->floorHeight : 0.0;
    r.ceiling = r.dropCeiling ? r.floor + room->ceilingHeight : r.roomHeight;
  } else {
    r.ceiling = r.roomHeight;
  }
  return r;
}

Ref<CModelProps> NewUnitSet(IModelDocument* document, std::int32_t kind) {
  Ref<CModelProps> set(CreateModelProps(kind));
  if (set && document != nullptr) set->InitForDocument(*document);
  return set;
}

Ref<CCompObj> AddUnitPart(CParametricObj& owner, CModelProps* set, std::int32_t geom_kind, const std::string& name,
                          const double size[3], const double at[3], int axis, int quarter_turns, std::uint32_t flags) {
  const double origin[3] = {0, 0, 0};
  Ref<CCompObj> part = MakePart(set, geom_kind, name, size, origin);
  part->SetId(NewRandomGuid());
  part->Transform().TranslateLocal(at);
  if (axis >= 0) part->Transform().RotateQuarterTurns(axis, quarter_turns);
  if (flags != 0) part->SetFlags(flags, 0);
  part->SetFlags(0x1000, 0);
  owner.AppendChild(part.get());
  return part;
}

GUID AddFlowSource(IModelDocument* document, CParametricObj& owner, const FlowSourceRecord& opening) {
  Ref<CModelProps> set = NewUnitSet(document, kPropsFSR);
  auto& source = static_cast<CProps_FSR&>(*set);
  source.inlets = opening.linked;
  if (std::fabs(opening.angle) > 0) {
    source.direction[0] = 0;
    source.direction[1] = std::sin(opening.angle);
    source.direction[2] = std::cos(opening.angle);
  }
  source.sink = opening.flow < 0 ? 1 : 0;
  source.massFlowRate = std::fabs(opening.flow) * kAirDensity;
  if (opening.law != nullptr && opening.law->valid) {
    source.supplyAirTemperature = opening.law->supply;
    source.returnAirTemperature = opening.law->returnT;
    source.controlSlope = opening.law->risePer5 * 0.2;
    if (opening.law->thermostat > 0) source.controlTemperature = opening.law->thermostat;
  }
  source.turbulentViscosity = 0.005;
  Ref<CCompObj> part =
      AddUnitPart(owner, set.get(), kGeomRect, opening.name, opening.size, opening.at, opening.axis, opening.quarterTurns, opening.flags);
  return part->GetId();
}

void PaintShell(CCompObj& shell, std::uint32_t colour, IModelDocument* document, const std::string& texture, int axis,
                int side) {
  auto* faced = dynamic_cast<common::CVisualPropsFaced*>(shell.GetVisualProps());
  if (faced == nullptr) return;
  for (int a = 0; a < 3; ++a)
    for (int s = 0; s < 2; ++s) faced->SetFaceColor(a, s, colour);
  common::CTexturesLibsContainer* textures = document != nullptr ? document->GetTexturesContainer() : nullptr;
  common::CTexture* found = textures != nullptr ? textures->FindTexture(texture) : nullptr;
  // A face textured with no texture does not come back from a file as it went: without the
  // texture the face keeps the unit colour.
  if (found != nullptr) faced->SetFaceTexture(axis, side, found, 0);
}

std::string NumberedName(const char* stem, std::int32_t n) { return std::string(stem) + "-" + std::to_string(n); }

}  // namespace modeller
