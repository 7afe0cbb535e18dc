#include "modeller/model/tree/ui_hooks.hpp"

#include <utility>

namespace modeller {

namespace {
EditNotesHook& NotesHook() {
  static EditNotesHook hook;
  return hook;
}
NameConflictHook& ConflictHook() {
  static NameConflictHook hook;
  return hook;
}
}  // namespace

void SetEditNotesHook(EditNotesHook hook) { NotesHook() = std::move(hook); }
void SetNameConflictHook(NameConflictHook hook) { ConflictHook() = std::move(hook); }
const EditNotesHook& GetEditNotesHook() { return NotesHook(); }
const NameConflictHook& GetNameConflictHook() { return ConflictHook(); }

}  // namespace modeller
