#include "modeller/views/object_tip.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

std::string FormatObjectTip(CKelviaDoc& doc, CNodeObj* node) {
  if (node == nullptr) return {};
  CNodeObj* whole = doc.GetSelectableObject(node);
  if (whole == nullptr) whole = node;
  const std::string path = whole == doc.GetRoot() ? whole->GetName() : GetNodePath(whole, doc.GetRoot(), true);
  return "Object: " + path + "\r\nType: " + ObjectKindName(*whole);
}

std::string ObjectKindName(CNodeObj& node) {
  const CCompObj* comp = node.AsCompObj();
  return comp != nullptr && comp->GetProps() != nullptr ? GetPropsKindName(comp->GetProps()->GetKind()) : std::string("Group");
}

}  // namespace modeller
