#include "modeller/commands/clipboard_actions.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/commands/tree_moves.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/clipboard.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using actions::Action;

bool HasParametricParent(const CNodeObj* node) {
  for (const CNodeObj* p = node->GetParent(); p != nullptr; p = p->GetParent())
    if (const_cast<CNodeObj*>(static_cast<const CNodeObj*>(p))->AsParametric() != nullptr) return true;
  return false;
}

const CNodeObj* FrameOfCopy(const CKelviaDoc& doc, const CNodeObj* node) {
  for (const CGroupObj* p = node->GetParent(); p != nullptr; p = p->GetParent())
    if (dynamic_cast<const CESideObj*>(p) != nullptr) return p;
  return const_cast<CKelviaDoc&>(doc).GetActiveContainer();
}

void ClearMarks(CNodeObj* node, std::uint32_t marks) {
  node->SetFlags(0, marks);
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) ClearMarks(group->GetChildAt(i), marks);
}

}  // namespace

bool CopyCurrentObject(CKelviaDoc& doc, ObjectClipboard& clipboard) {
  CNodeObj* current = doc.GetCurrentObject();
  if (current == nullptr || current->HasFlags(rule_flags::kNoCopy) || !clipboard.put) return false;
  // Its placement in the frame it is pasted into: the enclosure side it lies in, else the
  // active container.
  CTransform placement = current->GetTransform();
  if (const CNodeObj* frame = FrameOfCopy(doc, current); frame != nullptr && frame != current)
    GetRelativeTransform(placement, current, frame);
  Ref<CNodeObj> copy(current->Clone());
  // A generated part of a parametric object pastes as an ordinary object.
  if (HasParametricParent(current)) {
    ClearMarks(copy.get(), rule_flags::kGeneratedMarks);
    if (copy->AsGroupObj() != nullptr) copy->SetFlags(0x30, 0);
  }
  copy->SetTransform(placement);
  const std::vector<std::uint8_t> block = CopyNodeToClipboard(copy.get(), {});
  if (clipboard.announce) clipboard.announce();
  clipboard.source = current;
  return clipboard.put(block);
}

bool DeleteCurrentObject(CKelviaDoc& doc, ObjectClipboard& clipboard, bool confirm) {
  CNodeObj* current = doc.GetCurrentObject();
  CGroupObj* parent = current != nullptr ? current->GetParent() : nullptr;
  if (parent == nullptr || current->HasFlags(rule_flags::kNoDelete)) return false;
  if (confirm && doc.App().Prompt().Ask(kMsgConfirmDelete, common::PromptButtons::YesNo,
                                        common::PromptIcon::Question) != common::PromptAnswer::Yes)
    return false;
  CCommit commit = doc.Commit(CommitKind::kEdit, "Delete");
  commit.Relink(current).Stage(Change::kDeleted);
  // Then current: a sibling (the next, or the one before the last), else the parent.
  CNodeObj* next = parent;
  if (const std::int32_t n = parent->GetChildCount(); n > 1) {
    const std::int32_t i = parent->IndexOfChild(current);
    next = parent->GetChildAt(i + 1 < n ? i + 1 : i - 1);
  }
  if (clipboard.source == current) clipboard.source = nullptr;
  const std::uint64_t hint = doc.DetachObject(current, true);
  doc.HoldUpdates();
  doc.SetCurrentObject(next, false, true, true);
  commit.Also(hint).Push();
  doc.ReleaseUpdates(true);
  return true;
}

bool PasteObject(CKelviaDoc& doc, ObjectClipboard& clipboard) {
  const std::optional<std::vector<std::uint8_t>> block = clipboard.take ? clipboard.take() : std::nullopt;
  if (!block) return false;
  Ref<CNodeObj> node;
  std::string board_path;
  PasteNodeFromClipboard(*block, &doc, node, board_path);
  if (!node) return false;  // a foreign or damaged block pastes nothing
  if (doc.GetEditMode() == 1 && HoldsGridZone(node.get())) {
    common::ShowErrorMessage(doc.App().Prompt(),
                             doc.LibraryOfPlace() == nullptr
                                 ? "The copied object contains Grid Zone components,\nwhich are  not allowed in Project "
                                   "Objects.\nDelete Grid Zones from the object and try again."
                                 : "The copied object contains Grid Zone components,\nwhich are  not allowed in Objects "
                                   "Libraries.\nDelete Grid Zones from the object and try again.");
    return false;
  }
  // A copy is an object of its own: its ids are not the source's.
  AssignNewIds(node.get());
  const std::string name = node->GetName();
  CCommit commit = doc.Commit(CommitKind::kEdit, "Paste");
  commit.Relink(node.get());
  if (!doc.PlacePastedObject(node.get(), true, board_path)) return false;
  commit.Stage(Change::kInserted);
  // It keeps its name unless a sibling bears it.
  std::string unique;
  CNodeNameChecker(node->GetParent(), node.get()).MakeUniqueName(name, unique);
  node->SetName(unique);
  doc.HoldUpdates();
  doc.SetCurrentObject(node.get(), true, true, true);
  commit.Push();
  doc.ReleaseUpdates(true);
  return true;
}

void AddClipboardActions(actions::ActionTable& t, DocumentCommandState& state, ObjectClipboard& clipboard) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto free = [doc] { return doc() != nullptr && !doc()->IsObjectDialogOpen(); };
  const auto current_without = [doc, free](std::uint32_t flags) {
    return [doc, free, flags] {
      return free() && doc()->GetCurrentObject() != nullptr && doc()->GetCurrentObject()->GetParent() != nullptr &&
             !doc()->GetCurrentObject()->HasFlags(flags);
    };
  };
  const auto confirm = [&state] { return state.profile == nullptr || state.profile->MiscInt(misc::kConfirmDelete) != 0; };
  t.Add(Action(cmd::kCopy, "&Copy").Key("Ctrl+C").EnabledWhen(current_without(rule_flags::kNoCopy))
            .Does([doc, &clipboard] { CopyCurrentObject(*doc(), clipboard); }));
  t.Add(Action(cmd::kCut, "Cu&t").Key("Ctrl+X")
            .EnabledWhen(current_without(rule_flags::kNoCopy | rule_flags::kNoDelete))
            .Does([doc, &clipboard, confirm] {
              if (CopyCurrentObject(*doc(), clipboard)) DeleteCurrentObject(*doc(), clipboard, confirm());
            }));
  t.Add(Action(cmd::kPaste, "&Paste").Key("Ctrl+V")
            .EnabledWhen([free, &clipboard] { return free() && clipboard.holds && clipboard.holds(); })
            .Does([doc, &clipboard] { PasteObject(*doc(), clipboard); }));
  const auto deletable = current_without(rule_flags::kNoDelete);
  t.Add(Action(cmd::kDelete, "&Delete").Key("Delete").EnabledWhen([doc, deletable] { return deletable() && !doc()->IsSyncDialogOpen(); })
            .Does([doc, &clipboard, confirm] { DeleteCurrentObject(*doc(), clipboard, confirm()); }));
}

}  // namespace modeller
