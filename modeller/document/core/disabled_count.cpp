#include <functional>

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

std::int32_t CKelviaDoc::DisabledObjectCount() const {
  if (disabled_count_ >= 0) return disabled_count_;
  ++disabled_recounts_;
  std::int32_t count = 0;
  const std::function<void(CNodeObj*)> walk = [&](CNodeObj* node) {
    if (node == nullptr) return;
    if (node->HasFlags(node_flags::kDisabled)) ++count;
    if (CGroupObj* group = node->AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) walk(group->GetChildAt(i));
  };
  walk(GetRoot());
  walk(GetProjectObjects());
  disabled_count_ = count;
  return count;
}

}  // namespace modeller
