#include "modeller/model/tree/ui_hooks.hpp"

#include <utility>

namespace modeller {

namespace {
NameConflictHook& ConflictHook() {
  static NameConflictHook hook;
  return hook;
}
}  // namespace

void SetNameConflictHook(NameConflictHook hook) { ConflictHook() = std::move(hook); }
const NameConflictHook& GetNameConflictHook() { return ConflictHook(); }

}  // namespace modeller
