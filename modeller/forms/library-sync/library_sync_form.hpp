// The library synchronisation without a window: every model object made from an entry of the
// objects library in edit (same identifier) that differs from it in size, properties or layout,
// listed by entry; the user ticks which to update, and OK copies the entry's size and properties
// onto the ticked ones as one undo step. The form holds references to the objects it lists, so
// a document emptied under it leaves nothing dangling; it closes as Cancel first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CKelviaDoc;

namespace sync_follow_ups {
// The library command run when the dialog closes.
inline constexpr int kNone = -1, kClose = 0, kNew = 1, kSave = 2, kSaveAs = 3, kOpen = 4;
}  // namespace sync_follow_ups

struct SyncMatch {
  Ref<CNodeObj> object;
  bool checked = false;
};

struct SyncEntry {
  Ref<CNodeObj> library;
  std::vector<SyncMatch> matches;
};

// A model object differs from its library entry: size, then properties (components) or layout
// (parametric objects).
bool NeedsSync(const CNodeObj& library, const CNodeObj& model);
// The entries of the library in edit (its components and parametric objects, groups searched,
// last child first), each with its differing copies in the interior, the enclosure and the
// project objects; entries without a match are left out.
std::vector<SyncEntry> CollectSyncEntries(CKelviaDoc& doc);

class CChangeObjectsPropertiesDlgForm {
 public:
  CChangeObjectsPropertiesDlgForm(CKelviaDoc& doc, int follow_up);

  // Collects the entries; false when there is nothing to synchronise.
  bool Collect();
  int FollowUp() const { return followUp_; }
  const std::vector<SyncEntry>& Entries() const { return entries_; }

  // The library list's texts (paths below the library root) and the shown entry's matches'
  // (paths below their top node).
  std::vector<std::string> LibraryTexts() const;
  std::vector<std::string> ModelTexts() const;
  int ShownEntry() const { return shown_; }
  // Another library item: the ticks of the one shown stay with it.
  void ShowEntry(int entry);
  // The library list's keys: Home/Page Up, End/Page Down, Up, Down.
  enum class Key : std::uint8_t { kFirst, kLast, kUp, kDown };
  void MoveSelection(Key key);
  void SetChecked(int match, bool checked);
  void CheckAll(bool checked);
  bool SizeOnly() const { return sizeOnly_; }
  void SetSizeOnly(bool on) { sizeOnly_ = on; }

  // OK: the ticked copies take their entry's size (and properties or layout unless size only),
  // in one undo step that marks the project; true when something changed.
  bool Ok();
  // Both ends drop every reference; the window then runs the follow-up (Cancel after a document
  // emptied under the form runs none).
  void Close();
  bool Closed() const { return closed_; }

 private:
  CKelviaDoc& doc_;
  int followUp_;
  std::vector<SyncEntry> entries_;
  int shown_ = -1;
  bool sizeOnly_ = false;
  bool closed_ = false;
};

}  // namespace modeller
