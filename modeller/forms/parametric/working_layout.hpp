// The working copy a parametric kind's dialog edits: installed on the object at the opening,
// stored into and rebuilt from at Apply and OK; Cancel puts the opening layout (and, after a
// store, the opening name) back. The dialog holds one reference to each layout to its end.
#pragma once

#include <string>

namespace modeller {

class CKelviaDoc;
class CObjLayout;
class CParametricObj;

class CWorkingLayout {
 public:
  explicit CWorkingLayout(CParametricObj& object) : object_(object) {}
  ~CWorkingLayout();
  CWorkingLayout(const CWorkingLayout&) = delete;
  CWorkingLayout& operator=(const CWorkingLayout&) = delete;

  // The copy onto the object; the opening name kept.
  void Install();
  CObjLayout& Copy() const { return *copy_; }
  const CObjLayout* Opening() const { return opening_; }
  const std::string& OpeningName() const { return openingName_; }
  CParametricObj& Object() const { return object_; }

  // The name and the copy's values are in: rebuild, the current-object mark on the new pieces.
  void Store(const std::string& name, CKelviaDoc* doc);
  // The opening layout back (a refused OK may have put values into the copy); after a store
  // also the opening name, a rebuild and the views told. True when a store was taken back.
  bool Revert(CKelviaDoc* doc);
  // The same when the copy may have changed without a store (a refused OK, a set edited through
  // "Properties..."): a copy unlike the opening layout goes back with a rebuild and the views told.
  bool RevertChangedCopy(CKelviaDoc* doc);
  bool Stored() const { return stored_; }
  void MarkStored() { stored_ = true; }

 private:
  void Rebuild(CKelviaDoc* doc);

  CParametricObj& object_;
  CObjLayout* opening_ = nullptr;
  CObjLayout* copy_ = nullptr;
  std::string openingName_;
  bool stored_ = false;
};

}  // namespace modeller
