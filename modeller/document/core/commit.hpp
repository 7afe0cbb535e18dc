// One user action, one commit. An action opens it on the document, stages each change before it
// makes it, and ends it with Push (keep) or Revert (take back):
//
//   CCommit commit = doc.Commit(CommitKind::kEdit, "Rename");
//   commit.Stage(Change::kRenamed, node);
//   node->SetName(name);
//   commit.Push();
//
// Push with nothing staged does nothing: no undo step, no modified mark, no hint. Otherwise it
// ends one undo step holding the state at the opening, marks the project modified (the objects
// library instead while the place of the commit lies in the library in edit; a change of view
// state only, such as hiding, marks nothing), and then sends the hints the staged changes imply:
// one notification per object named by a Stage, in the order they were first named, each with
// the hints of all its changes (the table in change_hints.hpp). Revert puts the state at the
// opening back (the views are told as after an undo; pointers into the trees taken before are no
// longer valid) and makes no step. A commit ended neither way reverts when it goes (one that
// staged nothing changed nothing: it just closes, as a refused action leaves it).
// A commit opened while another step is open (a nested action, an open property dialog) adds to
// that step: the outermost one makes the undo step. An action made of others (a bar's Apply that
// renames, moves and sizes) opens its own commit around theirs: an inner commit that pushed keeps
// the outer one's step even when the outer staged nothing itself; each tells its own hints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/document/core/change_hints.hpp"

namespace modeller {

class CKelviaDoc;
class CGroupObj;
class CNodeObj;
class CObjLib;

// What the undo step holds and whose history it goes to.
enum class CommitKind : std::uint8_t {
  kEdit,     // the edit mode's tree; the history of the place (the library's for its objects)
  kWhole,    // both trees (the model and the project objects); the history of the place
  kProject,  // the edit mode's tree in the project's history, whatever is current (model-wide edits)
  kProjectWhole,  // both trees in the project's history
};

class CCommit {
 public:
  // `place`: the node whose place decides the history and the modified flag; null: the current
  // object's.
  CCommit(CKelviaDoc& doc, CommitKind kind, std::string label, const CNodeObj* place = nullptr);
  ~CCommit();
  CCommit(const CCommit&) = delete;
  CCommit& operator=(const CCommit&) = delete;

  // Records a change about to be made; `object` is the node the views are told of (null: the
  // model as a whole).
  CCommit& Stage(Change change, CNodeObj* object = nullptr);
  // A node (with all below it) about to enter the trees, leave them or go to another parent,
  // named before the action changes anything; `into`: a new node's parent to be, when known.
  // An undo of a step whose every such node is named relinks those alone.
  CCommit& Relink(CNodeObj* node, CGroupObj* into = nullptr);
  // View state the action changed besides the model (the current object, the active container):
  // sent with the staged changes' hints; on its own it makes no step and sends nothing.
  CCommit& Also(std::uint64_t state_hint, CNodeObj* object = nullptr);
  bool HasStaged() const { return !staged_.empty(); }
  // Staged here or pushed by a commit opened inside this one.
  bool HasChanges() const { return HasStaged() || inner_pushed_; }
  // True when an undo step was made (something was staged).
  bool Push();
  void Revert();
  // Ends without a step and without restoring anything: for an action whose own cancel has put
  // everything back (a look editor's Cancel) while commits inside it may have pushed.
  void Discard();
  const std::string& Label() const { return label_; }

 private:
  struct Notice {
    CNodeObj* object;
    std::uint64_t hint;
  };
  void AddNotice(CNodeObj* object, std::uint64_t hint);
  bool InProjectHistory() const { return kind_ == CommitKind::kProject || kind_ == CommitKind::kProjectWhole; }
  void Close(bool keep);

  CKelviaDoc& doc_;
  CommitKind kind_;
  std::string label_;
  const CNodeObj* place_;
  CObjLib* library_ = nullptr;  // the library whose history the step goes to; null: the project's
  bool open_ = true;
  bool marks_modified_ = false;
  std::vector<Change> staged_;
  std::vector<Notice> notices_;
  std::uint64_t state_hint_ = 0;
  // The state at the opening, for Revert, when the history's own copy is not kept for it (an
  // outer step open, no undo depth, the library's history).
  std::vector<std::uint8_t> opening_;
  bool outermost_ = false;
  CCommit* outer_ = nullptr;  // the commit open on the document when this one opened
  bool inner_pushed_ = false;
};

}  // namespace modeller
