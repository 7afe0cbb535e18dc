// Placing new objects from the memory of how the previous ones were placed (ObjectPlacer).
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "modeller/document/core/object_placer.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

// Whether a node holds components that belong on an enclosure side.
bool HoldsSideComponents(CNodeObj* node) {
  if (CCompObj* comp = node->AsCompObj()) {
    const std::int32_t kind = comp->GetProps() ? comp->GetProps()->GetKind() : -1;
    for (std::int32_t k : CESideObj::kSideKinds)
      if (k == kind) return true;
    return false;
  }
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
      if (HoldsSideComponents(group->GetChildAt(i))) return true;
  return false;
}

namespace {
CESideObj* SideOf(CNodeObj* node) {
  return node ? dynamic_cast<CESideObj*>(node->FindAncestorOfClass(CESideObj::kClass)) : nullptr;
}

void SetNodeSize(CNodeObj* node, const double size[3]) {
  if (node->AsGroupObj() != nullptr) return;
  // An inclined block's slope rises from its second height: lower than the size's it would refuse
  // the size and stay without one.
  if (CCompObj* comp = node->AsCompObj(); comp != nullptr && !node->IsValidSize(size))
    if (auto* block = dynamic_cast<CGeom_IBlock*>(comp->GetGeometry()); block != nullptr && size[2] > 0) {
      block->SetSize({size[0], size[1], size[2]});
      block->SetSecondHeight(size[2] / 2);
    }
  if (node->IsValidSize(size)) node->SetSize(size);
}

// A new or pasted object is named from the remembered name, which is often the name of an
// object inside a board or an assembly: free among the new object's siblings, it was taken as
// it was, and the model held two objects of one name (a report's or a study's rows that a user
// cannot tell apart). The name must be free among the siblings and borne by no other object of
// the model or the project objects.
class CFreeInDocumentChecker : public CNodeNameChecker {
 public:
  CFreeInDocumentChecker(const CGroupObj* parent, const CNodeObj* node, std::initializer_list<const CNodeObj*> trees)
      : CNodeNameChecker(parent, node) {
    for (const CNodeObj* tree : trees) Collect(tree, node);
  }
  bool IsUnique(const std::string& name) const override {
    return CNodeNameChecker::IsUnique(name) && taken_.count(name) == 0;
  }

 private:
  void Collect(const CNodeObj* at, const CNodeObj* skipped) {
    if (at == nullptr || at == skipped) return;
    taken_.insert(at->GetName());
    if (const CGroupObj* group = const_cast<CNodeObj*>(at)->AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Collect(group->GetChildAt(i), skipped);
  }
  std::set<std::string> taken_;
};
}  // namespace

bool ObjectPlacer::PlaceNode(CNodeObj* node, bool keep, CGroupObj* former_parent, CGroupObj*& parent) {
  CDocHistory& h = s_.memory;
  parent = nullptr;
  if (s_.edit_mode == 1) {
    if (!keep) SetNodeSize(node, h.componentsSize);
    parent = s_.active;
    // The top of the tree being edited: the library's root in library mode.
    CGroupObj* top = InSubtree(parent, s_.library_top) ? s_.library_top : s_.project_objects;
    if (parent == nullptr || parent->HasFlags(node_flags::kCollapsed)) {
      h.componentsPlacement = CTransform{};
      parent = top;
    }
    if (HoldsSideComponents(node) != (dynamic_cast<CESideObj*>(parent) != nullptr)) {
      common::ShowErrorMessage(s_.prompt, "Unable to add a component of the specified type to the current object");
      return false;
    }
    if (parent == top)
      node->SetTransform(CTransform{});
    else if (!keep)
      node->SetTransform(h.componentsPlacement);
    return true;
  }
  if (HoldsSideComponents(node)) {
    if (!keep) {
      SetNodeSize(node, h.sideSize);
      node->SetTransform(h.sidePlacement);
    }
    parent = s_.root.GetEnclosure()->GetSide(std::clamp(h.sideIndex, 0, 5));
    return true;
  }
  parent = s_.root.GetInterior();
  double model[3];
  s_.root.GetSize(model);
  CTransform placement = keep ? node->GetTransform() : h.modelPlacement;
  if (!keep) {
    SetNodeSize(node, h.modelSize);
    if (dynamic_cast<IOriginPlacedRole*>(node) != nullptr) placement.Trans = {0, 0, 0};
  }
  if (auto* unit = dynamic_cast<IDataCentreRole*>(node)) PlaceDataCentreUnit(node, *unit, model, placement);
  if (!keep && dynamic_cast<IPackageDataRole*>(node) != nullptr) placement = PlaceNewPackage(node, model);
  node->SetTransform(placement);
  // A pasted node goes back into the group it was copied from when that group is in the model.
  if (former_parent != nullptr && former_parent->IsDescendantOf(parent) && !HoldsSideComponents(former_parent)) {
    parent = former_parent;
    return true;
  }
  for (int i = 0; i < 3; ++i) node->Transform().Trans[i] = std::clamp(node->GetTransform().Trans[i], 0.0, model[i]);
  if (keep) return true;
  double size[3];
  node->GetSize(size);
  double in_container[3];
  for (int i = 0; i < 3; ++i) in_container[i] = size[h.modelPlacement.Rot.index[i]];
  const double low[3] = {0, 0, 0};
  CDocHistory::AdvancePlacement(h.modelPlacement, in_container, low, model);
  return true;
}

CTransform ObjectPlacer::PlaceNewPackage(CNodeObj* node, const double model[3]) {
  // The surface it lies on, in the interior's frame: the normal's axis and side, and the face.
  CGroupObj* interior = s_.root.GetInterior();
  CTransform frame;
  TBox3D support;
  support.SetCorners({0, 0, 0}, {model[0], model[1], model[2]});
  int normal = 1, up = 1;
  CNodeObj* board = s_.current;
  while (board != nullptr && board->AsNewPcb() == nullptr) board = board->GetParent();
  CTransform on_board, board_parent;
  if (board != nullptr && interior != nullptr && GetRelativeTransform(on_board, board, interior) &&
      GetRelativeTransform(board_parent, board->GetParent(), interior)) {
    // Its thickness along the board's thickness: the board's own turn.
    frame.Rot = on_board.Rot;
    normal = on_board.InverseAxisIndex(2);
    const double z[3] = {0, 0, 1};
    double w[3];
    common::ApplyAxisRotation(z, on_board.Rot, w);
    up = w[normal] < 0 ? -1 : 1;
    board->GetBounds(support, board_parent);
  } else {
    // On the floor: the face gravity points at (the lowest y face without gravity).
    const CGlobalSettings* global = s_.global;
    double g[3] = {0, -1, 0};
    if (global != nullptr && (global->fGVector[0] != 0 || global->fGVector[1] != 0 || global->fGVector[2] != 0))
      for (int k = 0; k < 3; ++k) g[k] = global->fGVector[k];
    for (int k = 0; k < 3; ++k)
      if (std::fabs(g[k]) > std::fabs(g[normal])) normal = k;
    up = g[normal] > 0 ? -1 : 1;
    // World row `normal` takes the local z; the turn stays a rotation whichever way is up.
    frame.Rot.index[static_cast<std::size_t>(normal)] = 2;
    frame.Rot.sign[static_cast<std::size_t>(normal)] = up;
    frame.Rot.index[static_cast<std::size_t>((normal + 1) % 3)] = 0;
    frame.Rot.sign[static_cast<std::size_t>((normal + 1) % 3)] = up;
    frame.Rot.index[static_cast<std::size_t>((normal + 2) % 3)] = 1;
    frame.Rot.sign[static_cast<std::size_t>((normal + 2) % 3)] = 1;
    if (up > 0) support.max(normal) = 0;
    else support.min(normal) = model[normal];
  }
  node->SetTransform(frame);
  TBox3D box;
  node->GetBounds(box, CTransform{});
  if (box.IsEmpty()) return frame;
  for (int k = 0; k < 3; ++k) {
    auto& t = frame.Trans[static_cast<std::size_t>(k)];
    if (k == normal) t = up > 0 ? support.max(k) - box.min(k) : support.min(k) - box.max(k);
    else t = (support.min(k) + support.max(k)) / 2 - (box.min(k) + box.max(k)) / 2;
  }
  return frame;
}

void ObjectPlacer::PlaceDataCentreUnit(CNodeObj* node, const IDataCentreRole& unit, const double model[3],
                                       CTransform& placement) {
  // Units keep the previous unit's turn; anything else's turn does not suit a unit.
  if (!s_.memory.lastWasDataCentre) common::SetAxisRotationIdentity(placement.Rot);
  const CRoomSettings* room = s_.room;
  const double floor = room != nullptr && room->raisedFloor != 0 ? room->floorHeight : 0.0;
  const double ceiling = room != nullptr && room->dropCeiling != 0 ? floor + room->ceilingHeight : model[1];
  double size[3];
  node->GetSize(size);
  const double height = std::fabs(size[placement.Rot.index[1]]);
  switch (unit.GetPlacementMode()) {
    case 0: placement.Trans[1] = floor; break;
    case 1: placement.Trans[1] = ceiling; break;
    case 2: placement.Trans[1] = ceiling - height; break;
    default: break;
  }
  // A unit whose parts lie behind its origin (a rack's body runs back from its front face) is
  // moved so that its box starts at the place, inside the room.
  CTransform turned = placement;
  turned.Trans = {0, 0, 0};
  node->SetTransform(turned);
  TBox3D box;
  node->GetBounds(box, CTransform{});
  if (!box.IsEmpty())
    for (int axis : {0, 2})
      if (box.min(axis) < 0) placement.Trans[axis] -= box.min(axis);
  if (unit.IsFloorTile() && room != nullptr && room->tileSize > 0)
    for (int axis : {0, 2}) placement.Trans[axis] = std::round(placement.Trans[axis] / room->tileSize) * room->tileSize;
}

bool ObjectPlacer::PlaceNew(CNodeObj* node) {
  if (node == nullptr) return false;
  Ref<CNodeObj> held(node);
  if (CNodeObj* taken = node->DetachFromParent()) taken->Release();
  CDocHistory& h = s_.memory;
  CGroupObj* parent = nullptr;
  if (!PlaceNode(node, false, nullptr, parent)) return false;
  if (CCompObj* comp = node->AsCompObj(); comp && comp->GetProps()) {
    const std::int32_t kind = comp->GetProps()->GetKind();
    if (CModelProps* remembered = h.GetDefaultProps(kind)) comp->SetProps(remembered->Clone());
    // Kinds whose sensible size is not the last object's.
    static const struct {
      std::int32_t kind;
      double size[3];
    } kOwnSizes[] = {{kPropsRES, {0.04, 0.04, 0.003}}, {kPropsHPP, {0.01, 0.1, 0.01}}, {kPropsCPL, {0.1524, 0.0889, 0.0127}}};
    for (const auto& own : kOwnSizes)
      if (own.kind == kind) SetNodeSize(node, own.size);
    if (kind == kPropsMPO) node->SetFlags(node_flags::kSizeLocked, 0);
  }
  std::string name;
  CFreeInDocumentChecker(parent, node, {&s_.root, s_.project_objects}).MakeUniqueName(h.name, name);
  node->SetName(name);
  h.name = name;
  parent->AddChild(node);
  return true;
}

bool ObjectPlacer::PlacePasted(CNodeObj* node, bool keep, const std::string& parent_path) {
  if (node == nullptr) return false;
  Ref<CNodeObj> held(node);
  if (CNodeObj* taken = node->DetachFromParent()) taken->Release();
  CGroupObj* former = nullptr;
  if (keep && !parent_path.empty() && s_.active != nullptr) {
    const std::string rooted = parent_path[0] == '/' ? parent_path : "/" + parent_path;
    if (CNodeObj* found = FindNodeByPath(s_.active, rooted)) former = found->AsGroupObj();
  }
  CGroupObj* parent = nullptr;
  if (!PlaceNode(node, keep, former, parent)) return false;
  // Named after the remembered name, which a paste leaves as it was.
  std::string name;
  CFreeInDocumentChecker(parent, node, {&s_.root, s_.project_objects}).MakeUniqueName(s_.memory.name, name);
  node->SetName(name);
  // A resistor-model package's unnamed part is named as the package was remembered.
  if (auto* package = dynamic_cast<IPackageDataRole*>(node); package != nullptr && package->HasResistorModelLayout())
    if (CGroupObj* group = node->AsGroupObj(); group != nullptr && group->GetChildCount() > 0 &&
                                               group->GetChildAt(0)->GetName().empty())
      group->GetChildAt(0)->SetName(s_.memory.name);
  parent->AddChild(node);
  return true;
}

bool ObjectPlacer::PlaceGridZone(CGroupObj* group, std::int32_t kind) {
  if (group == nullptr || s_.edit_mode != 0 || s_.root.GetInterior() == nullptr) return false;
  Ref<CNodeObj> held(group);
  if (CNodeObj* taken = group->DetachFromParent()) taken->Release();
  group->CreateObjectGrid(kind);
  group->SetTransform(CTransform{});
  CGroupObj* interior = s_.root.GetInterior();
  std::string name;
  CFreeInDocumentChecker(interior, group, {&s_.root, s_.project_objects}).MakeUniqueName(s_.memory.name, name);
  group->SetName(name);
  s_.memory.name = name;
  interior->AddChild(group);
  return true;
}

void ObjectPlacer::RememberPlacement(CNodeObj* node, const CTransform& placement) {
  CDocHistory& h = s_.memory;
  if (s_.edit_mode == 1) {
    h.componentsPlacement = placement;
    return;
  }
  if (node == &s_.root || node == s_.root.GetEnclosure() || node == s_.root.GetInterior()) return;
  if (CESideObj* side = SideOf(node)) {
    GetRelativeTransform(h.sidePlacement, node, side);
    for (int i = 0; i < 6; ++i)
      if (s_.root.GetEnclosure()->GetSide(i) == side) h.sideIndex = i;
    return;
  }
  h.modelPlacement = placement;
  double size[3];
  node->GetSize(size);
  double in_container[3];
  for (int i = 0; i < 3; ++i) in_container[i] = std::fabs(size[h.modelPlacement.Rot.index[i]]);
  double model[3];
  s_.root.GetSize(model);
  const double low[3] = {0, 0, 0};
  CDocHistory::AdvancePlacement(h.modelPlacement, in_container, low, model);
  h.lastWasDataCentre = dynamic_cast<IDataCentreRole*>(node) != nullptr;
}

void ObjectPlacer::RememberSize(CNodeObj* node) {
  if (node->AsGroupObj() != nullptr) return;
  if (CCompObj* comp = node->AsCompObj(); comp && comp->GetProps() && comp->GetProps()->GetKind() == kPropsMPO) return;
  CDocHistory& h = s_.memory;
  double* target = s_.edit_mode == 1 ? h.componentsSize : SideOf(node) != nullptr ? h.sideSize : h.modelSize;
  double size[3];
  node->GetSize(size);
  // A flat object has no third size: the remembered one stays for the next solid object.
  const int n = node->IsPlanar() ? 2 : 3;
  for (int i = 0; i < n; ++i) target[i] = size[i];
}

// The document's objects placements read and change (the trees and the history present).
ObjectPlacer CKelviaDoc::Placer() {
  return ObjectPlacer(PlacementScene{*history_, *root_, project_objects_.get(), GetLibraryEditObject(), active_, current_,
                                     edit_mode_, global_.get(), room_.get(), app_.Prompt()});
}

bool CKelviaDoc::PlaceNewObject(CNodeObj* node) { return root_ && history_ && Placer().PlaceNew(node); }
bool CKelviaDoc::PlacePastedObject(CNodeObj* node, bool keep, const std::string& parent_path) { return root_ && history_ && Placer().PlacePasted(node, keep, parent_path); }
bool CKelviaDoc::PlaceNewGridZone(CGroupObj* group, std::int32_t kind) { return root_ && history_ && Placer().PlaceGridZone(group, kind); }

}  // namespace modeller
