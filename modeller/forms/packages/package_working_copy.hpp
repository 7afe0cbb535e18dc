// The layout a package's dialog edits: a copy installed on the package at the opening, replaced
// by a new layout when a store asks for another kind, rebuilt only when the stored values
// differ from those it was last built from (after an Apply that is the applied layout, not the
// opening one). Cancel puts the opening layout and name back once anything was built.
#pragma once

#include <string>

#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

class CChipObj;
class CKelviaDoc;

// A new layout of a package kind with its defaults (null for another kind).
CChipObjLayout* NewPackageLayout(std::int32_t kind);

class CPackageWorkingCopy {
 public:
  explicit CPackageWorkingCopy(CChipObj& package) : package_(package) {}

  void Install();
  CChipObjLayout& Layout() const { return *working_; }
  const std::string& OpeningName() const { return openingName_; }
  CChipObj& Package() const { return package_; }
  bool Modified() const { return modified_; }

  // The working layout of `kind`: a new one with its defaults when the kind differs.
  CChipObjLayout& OfKind(std::int32_t kind, CKelviaDoc* doc);
  // The name and the values are in the working layout: the package renamed and rebuilt when
  // they differ from the layout last built. True when it rebuilt.
  bool Store(const std::string& name, CKelviaDoc* doc);
  // The opening layout and name back when anything was built or the copy differs; the views
  // told. True when it did.
  bool Revert(CKelviaDoc* doc);

 private:
  void Rebuild(const std::string& name, CKelviaDoc* doc);

  CChipObj& package_;
  Ref<CChipObjLayout> opening_, working_, lastBuilt_;
  std::string openingName_;
  bool modified_ = false;
};

}  // namespace modeller
