#include "modeller/commands/tree_move_script.hpp"

#include "modeller/commands/tree_moves.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

CNodeObj* NodeNamed(CKelviaDoc& doc, const std::string& path) {
  const std::string objects = std::string(CKelviaDoc::kProjectObjectsName);
  if (path == objects) return doc.GetProjectObjects();
  if (path.starts_with(objects + "/"))
    return doc.GetProjectObjects() != nullptr ? FindNodeByPath(doc.GetProjectObjects(), path.substr(objects.size())) : nullptr;
  // The model's, whichever tree the window shows (an import leaves the project objects shown).
  CNodeObj* model = doc.GetRoot();
  if (model == nullptr || path.empty()) return nullptr;
  return FindNodeByPath(model, path[0] == '/' ? path : "/" + path);
}

}  // namespace

std::pair<bool, std::string> RunTreeMoveLine(CKelviaDoc& doc, bool copy, const std::vector<std::string>& args) {
  if (args.size() != 2) return {false, std::string(copy ? "copy" : "move") + " FROM ONTO"};
  CNodeObj* from = NodeNamed(doc, args[0]);
  if (from == nullptr) return {false, "no object " + args[0]};
  CNodeObj* onto = NodeNamed(doc, args[1]);
  if (onto == nullptr) return {false, "no object " + args[1]};
  BeginTreeDrag(doc);
  const int dropped = MoveObjectInTree(doc, from, onto, false, !copy);
  if (dropped == kDropRefused) {
    CancelTreeDrag(doc);
    return {false, args[1] + " does not take " + args[0]};
  }
  // The drop made the object it placed the current one.
  CNodeObj* placed = doc.GetCurrentObject();
  std::string where = args[1];
  if (placed != nullptr && doc.GetRoot() != nullptr && placed->IsDescendantOf(doc.GetRoot()))
    where = GetNodePath(placed, doc.GetRoot(), false);
  else if (placed != nullptr && doc.GetProjectObjects() != nullptr && placed->IsDescendantOf(doc.GetProjectObjects()))
    where = std::string(CKelviaDoc::kProjectObjectsName) + GetNodePath(placed, doc.GetProjectObjects(), false);
  return {true, std::string(dropped == kDropMoves ? "moved to " : "copied to ") + where};
}

}  // namespace modeller
