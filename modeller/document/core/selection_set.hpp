// Several selected objects edited at once: the first one's dialog settings go to the others
// (copies of all are kept at the first apply); Cancel gives the others their own back. The
// objects are held while a dialog edits them, so one leaving the tree meanwhile is not left
// dangling.
#pragma once

#include <cstddef>
#include <vector>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class SelectionSet {
 public:
  void Set(const std::vector<CNodeObj*>& list);
  void Apply();
  void Restore();
  void Discard();
  std::size_t Count() const { return nodes_.size(); }
  std::size_t BackupCount() const { return backup_.size(); }

 private:
  std::vector<Ref<CNodeObj>> nodes_;
  std::vector<Ref<CNodeObj>> backup_;
};

}  // namespace modeller
