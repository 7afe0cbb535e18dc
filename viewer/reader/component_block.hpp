// Imports the component information block through the component block library loaded at run
// time: its tree of groups and components becomes the document's component tree, components
// attached to the nodes that carry their link id. Without the library, nothing is imported.
#pragma once

#include <memory>
#include <string>

#include "block-library/reader/jex_reader.hpp"

#include "document/plot_document.hpp"

namespace viewer {

inline constexpr const char* kBlockLibraryName = "libblockbase.so";

// The library in `program_folder`, else in its ../lib (an installed program); empty when neither
// holds one.
std::string FindBlockLibrary(const std::string& program_folder);
// The library as found beside the running program.
std::string DefaultBlockLibraryPath();

// Converts doc.component_block into doc.component_root through the library at
// doc.block_library; any failure leaves no tree (or the part converted before a failing node). A
// library that is missing or does not load is one line on the standard error.
void LoadJexBlock(CPlot3DDoc& doc);

// One block node and, for a group, its subtree; null for a node that is neither a group nor a
// component, or when the node's first questions fail.
std::unique_ptr<CObjManNode> ConvertJexTree(CPlot3DDoc& doc, JexReader::IJexNode* node);
// The node's appearance from the block: per-face, textured or one colour; the default colour when
// the block gives none or a question fails. Replaces the node's previous appearance.
void ConvertJexVisualProps(CPlot3DDoc& doc, CObjManComp& node, JexReader::IJexNode* block_node);

}  // namespace viewer
