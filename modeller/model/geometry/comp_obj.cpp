#include "modeller/model/geometry/comp_obj.hpp"

#include <array>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/app_colours.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

using common::ArchiveCause;
using common::CVisualProps;

namespace {

// Lets property sets find the sets of components while walking the tree.
CModelProps* PropsOfComp(CNodeObj* node) {
  CCompObj* comp = node->AsCompObj();
  return comp != nullptr ? comp->GetProps() : nullptr;
}
const bool props_of_node_installed = (SetPropsOfNode(&PropsOfComp), true);

// Tree images of the kinds by geometry kind; -1 where a kind does not use a geometry.
struct KindImages {
  std::int32_t kind;
  std::initializer_list<std::pair<std::int32_t, std::int32_t>> images;
};
std::array<std::array<std::int32_t, 13>, kPropsKindCount> BuildImageTable() {
  std::array<std::array<std::int32_t, 13>, kPropsKindCount> t;
  for (auto& row : t) row.fill(-1);
  const KindImages rows[] = {
      {0, {{1, 0}, {3, 25}, {4, 0}, {5, 26}, {6, 30}, {7, 31}, {8, 32}, {11, 52}, {12, 58}}},
      {1, {{1, 1}, {4, 1}}}, {2, {{1, 2}, {4, 2}}}, {3, {{0, 3}, {2, 3}, {10, 41}}}, {4, {{0, 4}}},
      {5, {{0, 5}, {2, 5}}}, {6, {{0, 6}}}, {7, {{0, 7}}}, {8, {{0, 8}}}, {9, {{0, 9}}}, {10, {{0, 10}}},
      {11, {{0, 11}}}, {12, {{1, 12}, {4, 12}}}, {13, {{0, 13}}}, {14, {{1, 23}, {4, 23}}}, {15, {{1, 28}}},
      {16, {{0, 29}}}, {17, {{9, 33}}}, {18, {{0, 35}}}, {19, {{0, 36}}}, {20, {{1, 37}}}, {21, {{1, 39}}},
      {22, {{1, 40}}}, {23, {{1, 42}}}, {24, {{1, 53}}}, {25, {{12, 0}}}, {26, {{1, 60}}}, {27, {{1, 68}}},
      {28, {{1, 72}}}};
  for (const auto& r : rows)
    for (const auto& [g, image] : r.images) t[r.kind][g] = image;
  return t;
}
const auto kImages = BuildImageTable();

void ShareOutPower(CGroupObj& group, double (CCompGeom::*measure)() const) {
  double total = 0;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i)
    if (CCompObj* c = group.GetChildAt(i)->AsCompObj(); c && c->GetGeometry()) total += (c->GetGeometry()->*measure)();
  // No area or volume to share by (flat or empty components): every power stays as it was,
  // rather than becoming an infinite or NaN share.
  if (!(total > 0)) return;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
    CCompObj* c = group.GetChildAt(i)->AsCompObj();
    CDependentPropImpl* power = nullptr;
    if (c == nullptr || !c->GetGeometry() || !c->GetProps() || !c->GetProps()->GetPower(power)) continue;
    power->Scale((c->GetGeometry()->*measure)() / total);
  }
}
}  // namespace

const ClassInfo CCompObj::kClass = common::ClassOf<CCompObj>("CCompObj", &CNodeObj::kClass, CCompObj::kSchema);
namespace {
const common::ClassRegistration reg_comp(CCompObj::kClass);
}

CCompObj::CCompObj(const CCompObj& other) : Record(other) {
  if (other.geometry_) SetGeometry(other.geometry_->Clone());
  if (other.props_) SetProps(other.props_->Clone());
  if (other.visual_) visual_.reset(other.visual_->Clone());
}

CCompObj::~CCompObj() {
  visual_.reset();
  SetProps(nullptr);
  geometry_.reset();
}

void CCompObj::SetProps(CModelProps* p) {
  if (props_ && props_.get() != p) props_->SetOwner(nullptr);
  props_.reset(p);
  if (props_) props_->SetOwner(this);
}

CTransform CCompObj::Placed(const CTransform& frame) const {
  CTransform t;
  t.SetProduct(frame, GetTransform());
  return t;
}

bool CCompObj::IsValidSize(const double size[3]) const {
  return geometry_ && geometry_->IsValidSize({size[0], size[1], size[2]});
}

void CCompObj::SetSize(const double size[3]) {
  if (geometry_) geometry_->SetSize({size[0], size[1], size[2]});
}

void CCompObj::GetSize(double size[3]) const {
  TPoint3D s{0, 0, 0};
  if (geometry_) geometry_->GetSize(s);
  size[0] = s.x;
  size[1] = s.y;
  size[2] = s.z;
}

void CCompObj::GetBounds(TBox3D& box, const CTransform& frame) const {
  box.SetEmpty();
  if (geometry_) geometry_->GetBounds(&box, Placed(frame));
}

void CCompObj::GetActiveBounds(TBox3D& box, const CTransform& frame) const {
  box.SetEmpty();
  if (!HasFlags(node_flags::kDisabled) && geometry_) geometry_->GetBounds(&box, Placed(frame));
}

double CCompObj::GetMass() const {
  ScalarView density;
  if (!geometry_ || !props_ || !props_->GetDensity(density)) return 0.0;
  return density->Get() * geometry_->GetVolume();
}

std::int32_t CCompObj::GetImageIndex() const {
  if (!props_ || !geometry_) return -1;
  const std::int32_t kind = props_->GetKind();
  const std::int32_t geom = geometry_->GetGeomKind();
  // A failed fan shows its own image so that the engineer sees it in the tree.
  if (kind == kPropsFAN || kind == kPropsEFN)
    if (const auto* fan = dynamic_cast<const CProps_FANx*>(props_.get()); fan != nullptr && fan->failedFan != 0)
      return geom == kGeomBaffle ? 84 : (kind == kPropsFAN ? 61 : 62);
  return GetCompKindGeomImage(kind, geom);
}

std::int32_t CCompObj::GetTypeStringId() const {
  const std::int32_t kind = props_ ? props_->GetKind() : -1;
  return kind >= 0 && kind < kPropsKindCount ? GetPropsKindInfo(kind).string_id : -1;
}

bool CCompObj::IsEqual(const CNodeObj& other) const {
  if (!CNodeObj::IsEqual(other)) return false;
  const auto& o = static_cast<const CCompObj&>(other);
  if (!geometry_ != !o.geometry_ || !props_ != !o.props_ || !visual_ != !o.visual_) return false;
  if (geometry_ && !geometry_->IsEqual(*o.geometry_)) return false;
  if (props_ && !props_->IsEqual(*o.props_)) return false;
  return !visual_ || (&visual_->runtimeClass() == &o.visual_->runtimeClass() &&
                      visual_->GetColor() == o.visual_->GetColor());
}

bool CCompObj::IsParamSupported(std::int32_t id) const {
  if (id >= param_ids::kPositionX && id <= param_ids::kPositionZ) {
    if (!props_ || !IsEnclosureSidePropsKind(props_->GetKind())) return true;
    if (HasFlags(node_flags::kPositionLocked)) return false;
    // On an enclosure side the position along the side's normal is fixed.
    const CGroupObj* side = nullptr;
    for (const CGroupObj* p = GetParent(); p != nullptr; p = p->GetParent())
      if (p->runtimeClass().name == "CESideObj") {
        side = p;
        break;
      }
    if (side == nullptr) return id != param_ids::kPositionX;
    CTransform to_root;
    GetRelativeTransform(to_root, side, const_cast<CGroupObj*>(side)->GetRoot());
    return id != to_root.InverseAxisIndex(2);
  }
  if (id >= param_ids::kSizeX && id <= param_ids::kSizeZ) return geometry_ && !HasFlags(node_flags::kSizeLocked) && geometry_->IsParamSupported(id);
  if (id == param_ids::kEnabled) return !HasFlags(node_flags::kNoEnabledParam);
  return props_ && props_->IsParamSupported(id);
}

std::int32_t CCompObj::GetParam(std::int32_t id, double& out) const {
  if ((id >= param_ids::kPositionX && id <= param_ids::kPositionZ) || id == param_ids::kEnabled) return CNodeObj::GetParam(id, out);
  if (id >= param_ids::kSizeX && id <= param_ids::kSizeZ) return geometry_ ? geometry_->GetParam(id, out) : 0;
  return props_ ? props_->GetParam(id, out) : 0;
}

std::int32_t CCompObj::SetParam(std::int32_t id, double value) {
  if ((id >= param_ids::kPositionX && id <= param_ids::kPositionZ) || id == param_ids::kEnabled) return CNodeObj::SetParam(id, value);
  if (id >= param_ids::kSizeX && id <= param_ids::kSizeZ) return geometry_ ? geometry_->SetParam(id, value) : 0;
  return props_ ? props_->SetParam(id, value) : 0;
}

std::int32_t CCompObj::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  return props_ ? props_->GetParamDependent(id, out) : 0;
}

std::int32_t CCompObj::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  return props_ ? props_->SetParamDependent(id, value) : 0;
}

bool CCompObj::IsConstraintSupported(std::int32_t kind) const {
  if (CNodeObj::IsConstraintSupported(kind)) return true;
  if (kind != 0 || !geometry_ || !props_ || geometry_->GetVolume() == 0.0) return false;
  ScalarView density;
  return props_->GetDensity(density);
}

bool CCompObj::GetConstraintValue(std::int32_t kind, double& out) const {
  if (kind != 0) return false;
  out = GetMass();
  return true;
}

bool CCompObj::IsObjFuncSupported(std::int32_t kind) const {
  return CNodeObj::IsObjFuncSupported(kind) || (props_ && props_->IsObjFuncSupported(kind));
}

void CCompObj::serialize(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CNodeObj::kClass);
    SerializeNodePart(ar, CNodeObj::kSchema);
    ar.writeObject(geometry_.get());
    ar.writeObject(props_.get());
    ar.writeObject(visual_.get());
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s <= 1) {
    SerializeNodePart(ar, 0);
  } else {
    const Archive::ClassTag tag = common::ReadClassTag(ar, CNodeObj::kClass);
    if (tag.info != &CNodeObj::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CNodeObj\" belongs");
    SerializeNodePart(ar, tag.schema);
  }
  geometry_.reset();
  SetProps(nullptr);
  // The user is told which object holds a bad value.
  common::ReadAsObject(GetName(), [&] {
    ReadCompGeom(ar, geometry_);
    if (geometry_) geometry_->SetHolder(this);
    ReadModelProps(ar, props_);
    if (props_) props_->SetOwner(this);
  });
  // A component lives by its shape and its set: one without either cannot be placed or solved.
  if (!geometry_ || !props_) ar.fail(ArchiveCause::Generic, "component \"" + GetName() + "\" without its geometry or set");
  const std::int32_t gk = geometry_->GetGeomKind(), pk = props_->GetKind();
  Ref<CVisualProps> stored;
  if (s >= 1) ReadCounted(ar, stored);
  if (s == 5 && stored) {
    visual_ = stored;
  } else {
    // Older forms, and visual properties missing from the file, take the kind's defaults
    // (with the stored colours carried over where there are any).
    visual_.reset(CreateVisualProps(gk, pk, stored.get()));
  }
}

CVisualProps* CreateVisualProps(std::int32_t geom_kind, std::int32_t props_kind, const CVisualProps* templ) {
  CVisualProps* v = nullptr;
  const bool faced_geometry = geom_kind == kGeomRect || geom_kind == kGeomBox || geom_kind == kGeomFlatBox ||
                              geom_kind == kGeomArbitrary;
  const bool plain_kind = props_kind == kPropsCUT || props_kind == kPropsSMO || props_kind == kPropsRGN;
  if (faced_geometry && !plain_kind)
    v = new common::CVisualPropsFaced;
  else if (geom_kind == kGeomBaffle || geom_kind == kGeomCylinder || geom_kind == kGeomPrism)
    v = new common::CVisualPropsSolid;
  if (v != nullptr && templ) {
    v->CopyFrom(*templ);
    return v;
  }
  if (v == nullptr) {
    v = new CVisualProps;
    if (templ) {
      v->SetColor(templ->GetColor());
      return v;
    }
  }
  // A new object starts in its component type's colour from the application's settings.
  const bool kind_known = props_kind >= 0 && props_kind < kPropsKindCount;
  v->SetColor(GetAppColor(kind_known ? GetPropsKindColorId(props_kind) : kNewObjectColourKind));
  return v;
}

CCompObj* CreateCompObjWithProps(CModelProps* props, std::int32_t geom_kind, bool plain_visuals) {
  auto* comp = new CCompObj;
  comp->AddRef();
  comp->SetGeometry(CreateCompGeom(geom_kind));
  comp->SetProps(props);
  comp->SetVisualProps(plain_visuals ? new CVisualProps(0) : CreateVisualProps(geom_kind, props ? props->GetKind() : -1, nullptr));
  return comp;
}

CCompObj* CreateCompObj(std::int32_t props_kind, std::int32_t geom_kind) {
  return CreateCompObjWithProps(CreateModelProps(props_kind), geom_kind, false);
}

bool HasObjectOfSideKind(CNodeObj* node, bool interior) {
  if (node == nullptr) return false;
  if (CCompObj* c = node->AsCompObj()) {
    if (!c->GetProps()) return false;
    const std::int32_t k = c->GetProps()->GetKind();
    return interior ? IsInteriorPropsKind(k) : IsEnclosureSidePropsKind(k);
  }
  if (CGroupObj* g = node->AsGroupObj())
    for (std::int32_t i = 0; i < g->GetChildCount(); ++i)
      if (HasObjectOfSideKind(g->GetChildAt(i), interior)) return true;
  return false;
}

std::int32_t GetCompKindGeomImage(std::int32_t props_kind, std::int32_t geom_kind) {
  if (props_kind < 0 || props_kind >= kPropsKindCount || geom_kind < 0 || geom_kind > 12) return -1;
  return kImages[props_kind][geom_kind];
}

namespace {
// Which later kinds split an earlier kind's pieces where they touch; one matrix shared by the
// geometry pairs that can touch face to face.
using SplitMatrix = std::array<std::array<bool, kPropsKindCount>, kPropsKindCount>;
SplitMatrix BuildSplitMatrix() {
  SplitMatrix m{};
  struct Row {
    std::int32_t earlier;
    std::initializer_list<std::int32_t> later;
  };
  const std::initializer_list<std::int32_t> enclosure_sides = {kPropsEWP, kPropsEVT, kPropsEFN, kPropsEOP, kPropsESW};
  const Row rows[] = {
      {kPropsSBL, {kPropsSBL, kPropsPVR, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR, kPropsTEC, kPropsRES,
                   kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM}},
      {kPropsPVR, {kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR, kPropsTEC,
                   kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM}},
      {kPropsPLT, {kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsFSR, kPropsCTR, kPropsTEC,
                   kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL}},
      {kPropsPPR, {kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsFSR, kPropsCTR,
                   kPropsTEC, kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM}},
      {kPropsFAN, {kPropsPLT, kPropsCTR}},
      {kPropsEWP, enclosure_sides},
      {kPropsEVT, enclosure_sides},
      {kPropsEOP, enclosure_sides},
      {kPropsESW, enclosure_sides},
      {kPropsCTR, {kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsFSR, kPropsCTR,
                   kPropsTEC, kPropsRES, kPropsTHV, kPropsRGN, kPropsPCM}},
      {kPropsECY, {kPropsECY}},
      {kPropsTHV, {kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR, kPropsTHV,
                   kPropsRGN, kPropsPCM}},
      {kPropsRGN, {kPropsFSR}},
      {kPropsPCM, {kPropsSBL, kPropsPVR, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR, kPropsTEC, kPropsRES,
                   kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM}}};
  for (const Row& r : rows)
    for (std::int32_t later : r.later) m[r.earlier][later] = true;
  return m;
}
const SplitMatrix kSplits = BuildSplitMatrix();

bool HasSplitMatrix(std::int32_t earlier_geom, std::int32_t later_geom) {
  static constexpr std::pair<std::int32_t, std::int32_t> kPairs[] = {
      {0, 0}, {0, 1}, {0, 4}, {1, 0}, {1, 1}, {1, 4}, {3, 1}, {3, 4}, {4, 0}, {4, 1}, {4, 4}, {5, 1}, {5, 4}};
  for (const auto& [e, l] : kPairs)
    if (e == earlier_geom && l == later_geom) return true;
  return false;
}

bool IsKind(std::int32_t kind) { return kind >= 0 && kind < kPropsKindCount; }
}  // namespace

bool IsProbeObject(CNodeObj* node) {
  CCompObj* comp = node != nullptr ? node->AsCompObj() : nullptr;
  const CModelProps* set = comp != nullptr ? comp->GetProps() : nullptr;
  if (set == nullptr) return false;
  switch (set->GetKind()) {
    case kPropsMPO:
      return true;
    case kPropsSBL:
      if (const auto* block = dynamic_cast<const CProps_SBL*>(set)) return block->extraSwitch != 0;
      return false;
    case kPropsRES:
      if (const auto* resistor = dynamic_cast<const CProps_RES*>(set)) return resistor->monitorEnabled != 0;
      return false;
    default:
      return false;
  }
}

void CollectSubmodelFileNames(CNodeObj* node, std::vector<std::string>& names) {
  if (node == nullptr) return;
  if (CGroupObj* group = node->AsGroupObj()) {
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectSubmodelFileNames(group->GetChildAt(i), names);
    return;
  }
  if (CCompObj* comp = node->AsCompObj())
    if (const auto* set = dynamic_cast<const CProps_SMO*>(comp->GetProps())) names.push_back(set->fileName);
}

std::string GetPreprocObjTypeName(const CNodeObj* node, std::int32_t props_kind, std::int32_t geom_kind) {
  if (node != nullptr && node->HasFlags(node_flags::kLeftOutOfPaths) && node->GetParent() != nullptr &&
      node->GetParent()->HasSelectedProperties()) {
    std::string title = LoadModelString(node->GetParent()->GetSelectedPropertiesTitleId());
    if (!title.empty()) return title;
  }
  if (!IsKind(props_kind)) return {};
  if (props_kind != kPropsSBL) return GetPropsKindName(props_kind);
  if (geom_kind == kGeomBox || geom_kind == kGeomFlatBox) return GetPropsKindName(kPropsSBL);
  if (geom_kind == kGeomArbitrary) return "Imported Object";
  return GetGeomKindName(geom_kind);
}

bool SplitsAtContact(std::int32_t later_kind, std::int32_t later_geom, std::int32_t earlier_kind,
                     std::int32_t earlier_geom) {
  if (!IsKind(later_kind) || !IsKind(earlier_kind) || !HasSplitMatrix(earlier_geom, later_geom)) return false;
  return kSplits[earlier_kind][later_kind];
}

bool IsFlowSourceRegionPair(std::int32_t later_kind, std::int32_t later_geom, std::int32_t earlier_kind,
                            std::int32_t earlier_geom) {
  return later_kind == kPropsFSR && later_geom == kGeomRect && earlier_kind == kPropsRGN && earlier_geom == kGeomBox;
}

void ResolveObjects(CNodeObj* start, CNodeObj* root) {
  if (start == nullptr) return;
  if (CCompObj* c = start->AsCompObj()) {
    if (c->GetProps()) c->GetProps()->ResolveObjects(root);
    return;
  }
  if (CGroupObj* g = start->AsGroupObj())
    for (std::int32_t i = 0; i < g->GetChildCount(); ++i) ResolveObjects(g->GetChildAt(i), root);
}

void DistributePowerByArea(CGroupObj& group) { ShareOutPower(group, &CCompGeom::GetSurfaceArea); }
void DistributePowerByVolume(CGroupObj& group) { ShareOutPower(group, &CCompGeom::GetVolume); }

}  // namespace modeller
