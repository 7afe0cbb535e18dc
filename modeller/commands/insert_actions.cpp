#include "modeller/commands/insert_actions.hpp"

#include <string>

#include "modeller/profile/app_profile.hpp"
#include "modeller/commands/board_actions.hpp"
#include "modeller/commands/insert_object.hpp"
#include "modeller/commands/insert_tables.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

using actions::Action;
using namespace rule_flags;

constexpr std::int32_t kGridZones = 5, kBaffles = 6;
using cmd::kGridZone;
using cmd::kHtcGridZone;
using cmd::kMonitorProbe;
using cmd::kNewObject;
using cmd::kObjectProperties;
using cmd::kObjectsArray;
using cmd::kPrismsBaffle;
// The enclosure's own components: not on a model cut to a sub-model boundary.
constexpr int kEnclosureFirst = cmd::kInsertEnclosureFan, kEnclosureLast = cmd::kInsertEnclosureWallPatch;

// The insert rule: no object dialog open, not in grid mode.
bool MayInsert(const CKelviaDoc* d) { return d != nullptr && !d->IsObjectDialogOpen() && d->GetEditMode() != 2; }

// The board's own part in place of the row's object, in one step; false when there is no board.
bool InsertBoardPart(CKelviaDoc& doc, int command) {
  CCommit commit = doc.Commit(CommitKind::kProject, "Insert");
  CNodeObj* part = MakeBoardPart(doc, command);
  if (part == nullptr) return false;
  ClearNewObject(doc, *part);
  commit.Stage(Change::kInserted);
  doc.HoldUpdates();
  doc.SetCurrentObject(part, true, true, true);
  commit.Push();
  doc.ReleaseUpdates(true);
  return true;
}

// A fan placed on a side of the enclosure drives air into the box, as the new project's own fan
// does (a fan without a flow is one the solver has nothing to do with): its direction is turned
// round when the side's frame points it outwards (the minimum sides' frames face out of the box).
void AimIntoEnclosure(CKelviaDoc& doc, CCompObj& fan) {
  auto* props = dynamic_cast<CProps_EFN*>(fan.GetProps());  // the enclosure fan's aim
  if (props != nullptr && !props->IsWorking() && props->failedFan == 0) {
    props->flowSpec = 1;
    props->velocity = CProps_EFN::kNewFanVelocity;
  }
  CPackageObj* root = doc.GetRoot();
  CEnclosureObj* enclosure = root != nullptr ? root->GetEnclosure() : nullptr;
  if (props == nullptr || enclosure == nullptr) return;
  CTransform placement;
  if (!GetRelativeTransform(placement, &fan, root)) return;
  for (int axis = 0; axis < 3; ++axis)
    for (int end = 0; end < 2; ++end) {
      const CESideObj* side = enclosure->GetSideOf(axis, end);
      bool on_side = false;
      for (const CNodeObj* p = fan.GetParent(); p != nullptr && !on_side; p = p->GetParent()) on_side = p == side;
      if (!on_side) continue;
      double turned[3];
      common::ApplyAxisRotation(props->flowDirection, placement.Rot, turned);
      const double inward = end == 0 ? 1.0 : -1.0;
      if (turned[axis] * inward < 0)
        for (double& d : props->flowDirection) d = -d;
      return;
    }
}

void InsertComponent(CKelviaDoc& doc, const ComponentInsertRow& row) {
  if ((row.id == cmd::kInsertCylinder || row.id == cmd::kInsertContactResistance) && InsertBoardPart(doc, row.id))
    return;
  Ref<CCompObj> comp(CreateCompObj(row.propsKind, row.geomKind));
  comp->Release();  // made with the caller's reference
  // The kind's defaults that follow the project (ambient and inlet temperatures): the set was
  // made before it knew its document.
  if (CModelProps* props = comp->GetProps()) props->InitForDocument(doc);
  const auto placed = [&doc, &row](CNodeObj& object) {
    if (CCompObj* fan = object.AsCompObj(); fan != nullptr && row.propsKind == kPropsEFN) AimIntoEnclosure(doc, *fan);
    if (row.id != cmd::kInsertPlate) return;
    // A plate is a baffle without thickness (before it is cleared of its neighbours, in its shape).
    double size[3];
    object.GetSize(size);
    size[2] = 0;
    object.SetSize(size);
  };
  InsertNewObject(doc, Ref<CNodeObj>(comp.get()), placed);
}

// A grid zone at the model's origin, in build mode: a locked group with its own grid.
void InsertGridZone(CKelviaDoc& doc, int id) {
  // Both trees: from the components mode the step would hold the project objects only, and the
  // zone goes into the model.
  CCommit commit = doc.Commit(CommitKind::kProjectWhole, "Insert Grid Zone");
  doc.SetEditMode(0);
  Ref<CGroupObj> zone(new CGroupObj);
  zone->SetFlags(kLockedGroup, node_flags::kCollapsed | node_flags::kSizeLocked);
  if (!doc.PlaceNewGridZone(zone.get(), id == kHtcGridZone ? 1 : 0)) return;
  commit.Stage(Change::kInserted).Also(doc_hints::kActiveContainer);
  doc.HoldUpdates();
  doc.SetCurrentObject(zone.get(), true, true, true);
  commit.Push();
  doc.ReleaseUpdates(true);
}

// An empty group among the project objects, in components mode.
void InsertNewProjectObject(CKelviaDoc& doc) {
  CContainerObj* objects = doc.GetProjectObjects();
  if (objects == nullptr) return;
  CCommit commit = doc.Commit(CommitKind::kProjectWhole, "Insert Project Object");
  commit.Stage(Change::kInserted).Also(doc_hints::kActiveContainer);
  doc.SetCurrentObject(objects, false, false, false);
  doc.SetEditMode(1);
  Ref<CGroupObj> group(new CGroupObj);
  group->SetFlags(0, node_flags::kCollapsed);
  std::string name;
  CNodeNameChecker(objects, group.get()).MakeUniqueName("Obj-1", name);
  group->SetName(name);
  group->SetTransform(CTransform{});
  objects->AddChild(group.get());
  doc.HoldUpdates();
  doc.SetCurrentObject(group.get(), true, true, true);
  commit.Push();
  doc.ReleaseUpdates(true);
}

// A probe at the centre of the current object, right after it among its siblings.
void InsertMonitorProbe(CKelviaDoc& doc) {
  CNodeObj* target = doc.GetCurrentObject();
  CGroupObj* parent = target != nullptr ? target->GetParent() : nullptr;
  if (parent == nullptr) return;
  TBox3D box;
  target->GetBounds(box, CTransform{});  // in the parent's frame
  CCommit commit = doc.Commit(CommitKind::kProject, "Insert Probe");
  commit.Stage(Change::kInserted);
  Ref<CCompObj> probe(CreateCompObj(kPropsMPO, kGeomPoint));
  probe->Release();
  std::string name;
  CNodeNameChecker(parent, probe.get()).MakeUniqueName(target->GetName() + " - Probe", name);
  probe->SetName(name);
  CTransform at;
  const TPoint3D centre = box.IsEmpty() ? TPoint3D{0, 0, 0} : box.GetCentre();
  at.Trans = {centre.x, centre.y, centre.z};
  probe->SetTransform(at);
  parent->InsertChild(parent->IndexOfChild(target) + 1, probe.get(), true);
  doc.HoldUpdates();
  doc.SetCurrentObject(probe.get(), true, true, true);
  commit.Push();
  doc.ReleaseUpdates(true);
  probe->EditProperties(&doc, nullptr);
}

// An array may repeat an object of the interior or of a root container (the project objects,
// the library), copyable and not a part of a parametric object.
bool MayRepeat(const CNodeObj* c) {
  if (c == nullptr || c->GetParent() == nullptr || c->HasFlags(kNoCopy)) return false;
  bool placed = false;
  for (CGroupObj* p = c->GetParent(); p != nullptr; p = p->GetParent()) {
    if (p->AsParametric() != nullptr) return false;
    placed = placed || p->runtimeClass().isDerivedFrom(CInteriorObj::kClass) || p->AsContainerObj() != nullptr;
  }
  return placed;
}

// The current object becomes the pattern of a new array in its place; the array's dialog then
// sets its counts (Cancel there puts the pattern back).
void InsertObjectsArray(CKelviaDoc& doc, CAppProfile* profile) {
  CNodeObj* pattern = doc.GetCurrentObject();
  // The library synchronisation holds the model's objects: no array is made under it, and its
  // dialog could not open to end the insertion.
  if (!MayRepeat(pattern) || doc.IsSyncDialogOpen()) return;
  Ref<CObjArrayObj> array(new CObjArrayObj(pattern));
  array->ResetLayout(&doc);
  if (!doc.WrapInObjectsArray(array.get(), pattern)) return;
  doc.SetArrayInsert(true);
  if (profile != nullptr) profile->CountCommand(kObjectProperties);
  doc.ShowCurrentObjectDialog(nullptr);
}

}  // namespace

void AddInsertActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto remember = [&state](std::int32_t kind, int id) {
    if (state.profile != nullptr && kind != kNoDropDown) state.profile->SetLastMenuCommand(kind, id);
  };
  const auto is_last = [&state](std::int32_t kind, int id) {
    return state.profile != nullptr && (kind == 2 || kind == 3 || kind == 4) && state.profile->GetLastMenuCommand(kind) == id;
  };
  const auto finish = [done] {
    if (done) done();
  };

  for (const ComponentInsertRow& row : ComponentInsertRows()) {
    const bool enclosure_item = row.id >= kEnclosureFirst && row.id <= kEnclosureLast;
    t.Add(Action(row.id, row.tip).Tip(row.tip).Icon(row.tip)
              .EnabledWhen([doc, enclosure_item] {
                CKelviaDoc* d = doc();
                return MayInsert(d) && !(enclosure_item && d->GetRoot() != nullptr && d->GetRoot()->GetBoundaryData() != nullptr);
              })
              .CheckedWhen([is_last, row] { return is_last(row.dropDownKind, row.id); })
              .Does([doc, remember, finish, row] {
                if (CKelviaDoc* d = doc()) {
                  remember(row.dropDownKind, row.id);
                  InsertComponent(*d, row);
                  finish();
                }
              }));
  }
  for (const ObjectInsertRow& row : ObjectInsertRows()) {
    const int id = row.id;
    t.Add(Action(id, row.tip).Tip(row.tip).Icon(row.tip)
              .EnabledWhen([doc, id] { return MayInsert(doc()) && FindInsertMaker(id) != nullptr; })
              .CheckedWhen([is_last, row] { return is_last(row.dropDownKind, row.id); })
              .Does([doc, remember, finish, row] {
                CKelviaDoc* d = doc();
                const InsertMaker* make = FindInsertMaker(row.id);
                if (d == nullptr || make == nullptr) return;
                remember(row.dropDownKind, row.id);
                if (!(row.boardVariant && InsertBoardPart(*d, row.id))) InsertNewObject(*d, (*make)(*d));
                finish();
              }));
  }
  // Only kept as the baffle list's last command: it makes nothing.
  t.Add(Action(kPrismsBaffle, "Prisms Baffle").Tip("Prisms Baffle").Icon("Prisms Baffle").EnabledWhen([] { return false; })
            .Does([remember] { remember(kBaffles, kPrismsBaffle); }));

  for (const auto& [id, label] : {std::pair{kGridZone, "&Grid Zone"}, std::pair{kHtcGridZone, "&HTC Grid Zone"}}) {
    const int command = id;
    t.Add(Action(id, label).Tip(label + 1).Icon(label + 1).EnabledWhen([doc] { return MayInsert(doc()); })
              .Does([doc, remember, finish, command] {
                if (CKelviaDoc* d = doc()) {
                  remember(kGridZones, command);
                  InsertGridZone(*d, command);
                  finish();
                }
              }));
  }
  t.Add(Action(kNewObject, "New Object").Tip("New Object").Icon("New Object")
            .EnabledWhen([doc] { return doc() != nullptr && !doc()->IsObjectDialogOpen(); })
            .Does([doc, finish] {
              if (CKelviaDoc* d = doc()) {
                InsertNewProjectObject(*d);
                finish();
              }
            }));
  t.Add(Action(kMonitorProbe, "Insert Monitor Probe...")
            .EnabledWhen([doc] {
              CKelviaDoc* d = doc();
              CNodeObj* c = d != nullptr ? d->GetCurrentObject() : nullptr;
              return MayInsert(d) && c != nullptr && c->GetParent() != nullptr && !c->HasFlags(kLockedGroup);
            })
            .Does([doc, finish] {
              if (CKelviaDoc* d = doc()) {
                InsertMonitorProbe(*d);
                finish();
              }
            }));

  t.Add(Action(kObjectsArray, "Objects Array").Tip("Objects Array").Icon("Objects Array")
            .EnabledWhen([doc] {
              return MayInsert(doc()) && !doc()->IsSyncDialogOpen() && MayRepeat(doc()->GetCurrentObject());
            })
            .Does([doc, finish, &state] {
              if (CKelviaDoc* d = doc()) {
                InsertObjectsArray(*d, state.profile);
                finish();
              }
            }));

  // The repeat buttons: the list's last command, run later when its own rule enables it.
  static constexpr struct {
    int id;
    const char* tip;
    std::int32_t kind;
  } kRepeats[] = {{cmd::kInsertHeatSink, "Pin/Plate/Radial Fin Heat Sink", 2},
                  {cmd::kRepeatFanOrFlowSource, "Axial Fan/Crossflow Fan/Flow Source", 3},
                  {cmd::kRepeatComplexGeometry, "Complex Geometry Object", 4},
                  {cmd::kRepeatGridZone, "Grid Zone", kGridZones},
                  {cmd::kRepeatBaffle, "Baffle/Prisms Baffle", kBaffles},
                  {cmd::kRepeatMeasureTool, "Measure, Distance Toolkit, or Set Reference Point", 8}};
  for (const auto& repeat : kRepeats) {
    const std::int32_t kind = repeat.kind;
    t.Add(Action(repeat.id, repeat.tip).Tip(repeat.tip).Icon(repeat.tip).EnabledWhen([doc] { return MayInsert(doc()); })
              .Does([&state, kind] {
                const int last = state.profile != nullptr ? state.profile->GetLastMenuCommand(kind) : -1;
                if (last != -1 && state.post_command) state.post_command(last);
              }));
  }
}

}  // namespace modeller
