// Imports the component information block through the component block library loaded at run
// time: its tree of groups and components becomes the document's component tree, components
// attached to the nodes that carry their link id. Without the library, nothing is imported.
#pragma once

#include <string>

#include "document/plot_document.hpp"

namespace viewer {

// The library beside the running program, else the build's copy given at compile time.
std::string DefaultBlockLibraryPath();

// Converts doc.component_block into doc.component_root through the library at
// doc.block_library; any failure leaves no tree (or the part converted before a failing node).
void LoadJexBlock(CPlot3DDoc& doc);

}  // namespace viewer
