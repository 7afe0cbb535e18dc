#include "modeller/commands/dialog_hooks.hpp"

namespace modeller {
namespace {
DocumentDialogHooks& Hooks() {
  static DocumentDialogHooks hooks;
  return hooks;
}
}  // namespace

void RegisterDocumentDialogs(DocumentDialogHooks hooks) { Hooks() = std::move(hooks); }
const DocumentDialogHooks& GetDocumentDialogs() { return Hooks(); }

}  // namespace modeller
