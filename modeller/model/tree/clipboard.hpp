// The private clipboard form of a node: the node's archive followed by a text (the document
// passes the node's path name), as one block of bytes for the system clipboard.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class IModelDocument;

std::vector<std::uint8_t> CopyNodeToClipboard(CNodeObj* node, const std::string& text);
// Any failure gives a null node and an empty text. The node comes with one reference.
// `document` (may be null) is the one the node is pasted into: its textures are looked up.
void PasteNodeFromClipboard(std::span<const std::uint8_t> block, IModelDocument* document, Ref<CNodeObj>& node,
                            std::string& text);

}  // namespace modeller
