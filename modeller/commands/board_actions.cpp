#include "modeller/commands/board_actions.hpp"

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/insert_actions.hpp"
#include "modeller/commands/insert_object.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {
namespace {

using actions::Action;
constexpr double kViaSide = 0.012;  // m, a via under the board itself

CCompObj* ResistorComponent(CNodeObj* node) {
  CCompObj* comp = node != nullptr ? node->AsCompObj() : nullptr;
  return comp != nullptr && comp->GetProps() != nullptr && comp->GetProps()->GetKind() == kPropsRES ? comp : nullptr;
}

bool IsPackage(CNodeObj* node) { return dynamic_cast<IPackageDataRole*>(node) != nullptr; }

// A via of the board's thickness: under a component (its footprint, assembled with it), else on
// the board's layer group.
void AttachThermalVia(CKelviaDoc& doc) {
  CNodeObj* c = doc.GetCurrentObject();
  CNewPcbObj* board = BoardOf(c);
  if (board == nullptr) return;
  const bool under_component = IsPackage(c) || ResistorComponent(c) != nullptr;
  CGroupObj* parent = IsPackage(c) || !under_component ? static_cast<CGroupObj*>(board) : c->GetParent();
  const double t = board->GetBoardThickness();
  CCommit commit = doc.Commit(CommitKind::kProject, "Attach Thermal Via");
  commit.Stage(Change::kInserted);
  Ref<CCompObj> via(CreateCompObj(kPropsTHV, kGeomBox));
  via->Release();
  CTransform at;
  if (under_component) {
    GetRelativeTransform(at, c, parent);
    const double down[3] = {0, 0, -t};
    at.TranslateLocal(down);
    double size[3];
    c->GetSize(size);
    size[2] = t;
    via->SetSize(size);
  } else {
    CGroupObj* layers = board->GetBoardGroup();
    if (layers != nullptr) {
      at = layers->GetTransform();
      if (layers->GetChildCount() > 0) at.Multiply(layers->GetChildAt(0)->GetTransform());
    }
    const double size[3] = {kViaSide, kViaSide, t};
    via->SetSize(size);
  }
  via->SetTransform(at);
  std::string name;
  CNodeNameChecker(parent, via.get()).MakeUniqueName("Thermal Via", name);
  via->SetName(name);
  parent->AddChild(via.get());
  if (parent == board && under_component) {
    std::vector<CNodeObj*> pair = {c, via.get()};
    const std::string keep = c->GetName();
    doc.AssembleObjects(pair, false, keep.c_str(), true);
  }
  board->UpdateThermalVias(via.get());
  doc.HoldUpdates();
  doc.SetCurrentObject(via.get(), true, true, true);
  commit.Push();
  doc.ReleaseUpdates(true);
}

bool MayChangeSide(CKelviaDoc& doc) {
  CNodeObj* c = doc.GetCurrentObject();
  CNewPcbObj* board = BoardOf(c);
  return board != nullptr && (IsPackage(c) || ResistorComponent(c) != nullptr) &&
         FlipComponentSide(*board, true, c, doc.GetRoot());
}

void ChangeSide(CKelviaDoc& doc) {
  CNodeObj* c = doc.GetCurrentObject();
  CNewPcbObj* board = BoardOf(c);
  if (board == nullptr) return;
  CCommit commit = doc.Commit(CommitKind::kProject, "Change Side");
  if (!FlipComponentSide(*board, false, c, doc.GetRoot())) return;
  commit.Stage(Change::kRearranged).Push();
}

}  // namespace

CNodeObj* MakeBoardPart(CKelviaDoc& doc, int command) {
  CNodeObj* current = doc.GetCurrentObject();
  CNewPcbObj* board = BoardOf(current);
  if (board == nullptr) return nullptr;
  switch (command) {
    case cmd::kInsertCylinder:
      return CreatePcbPart(*board, kPcbCylinder, nullptr, &doc);
    case cmd::kInsertContactResistance:
      return CreatePcbPart(*board, kPcbContactResistance, ResistorComponent(current), &doc);
    case cmd::kAddResistorModel:
      return CreatePcbPart(*board, kPcbResistor, nullptr, &doc);
    case cmd::kInsertPlateFinHeatSink:
    case cmd::kInsertPinFinHeatSink:
    case cmd::kInsertRadialHeatSink:
      if (CCompObj* comp = ResistorComponent(current); comp != nullptr && comp->GetParent() != nullptr)
        return CreatePcbHeatSink(*board, *comp, command, &doc);
      return nullptr;
    default: return nullptr;
  }
}

CNewPcbObj* BoardOf(CNodeObj* node) {
  for (CNodeObj* n = node; n != nullptr; n = n->GetParent())
    if (CNewPcbObj* board = n->AsNewPcb()) return board;
  return nullptr;
}

void CreatePcb(CKelviaDoc& doc) {
  Ref<CNewPcbObj> board(new CNewPcbObj);
  if (!doc.IsInsertingPcb()) {
    InsertNewObject(doc, Ref<CNodeObj>(board.get()));
    return;
  }
  // The new project's own board: no step, the project stays as new.
  if (!doc.PlaceNewObject(board.get())) return;
  doc.HoldUpdates();
  doc.SetCurrentObject(board.get(), true, true, true);
  doc.Tell(Change::kInserted);
  doc.ReleaseUpdates(true);
}

void AddBoardActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto may_insert = [doc] { return doc() != nullptr && !doc()->IsObjectDialogOpen() && doc()->GetEditMode() != 2; };
  const auto with_doc = [&state, done](void (*body)(CKelviaDoc&)) { return OnOpenDocument(state, done, body); };
  t.Add(Action(cmd::kCreatePcb, "Create &PCB").Tip("PCB").Icon("PCB").EnabledWhen(may_insert).Does(with_doc(CreatePcb)));
  t.Add(Action(cmd::kAttachThermalVia, "Attach Thermal &Via")
            .Tip("Thermal Via")
            .Icon("Thermal Via")
            .EnabledWhen([doc, may_insert] { return may_insert() && BoardOf(doc()->GetCurrentObject()) != nullptr; })
            .Does(with_doc(AttachThermalVia)));
  t.Add(Action(cmd::kChangeBoardSide)
            .Tip("Change Side")
            .Icon("Change Side")
            .EnabledWhen([doc, may_insert] { return may_insert() && MayChangeSide(*doc()); })
            .Does(with_doc(ChangeSide)));
}

}  // namespace modeller
