// The look of several components through one editor run on a representative of them: the editor
// applies its changes to the paint list published meanwhile; OK is one step, Cancel gives every
// one its look and display marks back.
#pragma once

#include <functional>
#include <vector>

#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

class CKelviaDoc;

class LookPainting {
 public:
  // False when cancelled or empty (said).
  bool Paint(CKelviaDoc& doc, const std::vector<CCompObj*>& list, const std::function<bool(CCompObj&)>& edit);
  // The components a look editor applies to; empty outside a painting command.
  const std::vector<CCompObj*>& List() const { return list_; }

 private:
  std::vector<CCompObj*> list_;
};

}  // namespace modeller
