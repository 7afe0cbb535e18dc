// The tip a model view shows over an object: the selectable whole the node belongs to, by its
// path in the model (the root by its name) and its kind's name.
#pragma once

#include <string>

namespace modeller {

class CKelviaDoc;
class CNodeObj;

// The kind's name of a node as the tip shows it: a component's property kind, else "Group".
std::string ObjectKindName(CNodeObj& node);

// "Object: <path>\r\nType: <kind>" for the node under the pointer; empty for none.
std::string FormatObjectTip(CKelviaDoc& doc, CNodeObj* node);

}  // namespace modeller
