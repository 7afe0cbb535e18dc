// One new group of sibling objects, each keeping its place in the model, made in one commit of
// the document it is given.
#pragma once

#include <vector>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CKelviaDoc;

class ObjectAssembly {
 public:
  explicit ObjectAssembly(CKelviaDoc& doc) : doc_(doc) {}
  // The group made in their parent in their places; null when there is nothing to assemble or
  // they may not go together (interactive: the reason is shown). Entries of flag 0x80 leave the
  // list.
  CGroupObj* Assemble(std::vector<CNodeObj*>& list, bool interactive, const char* name, bool expand);

 private:
  CKelviaDoc& doc_;
};

}  // namespace modeller
