// The data-centre libraries as a library tree sees them: each library of the manager a root, its
// folders and unit items below with their kinds' images. With a kind filter a folder shows only
// when it or a sub-folder holds a unit of that kind, and only such units show.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modeller/forms/library-tree/library_node.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"

namespace modeller {

class CDCManager;
class CDCLib;
class CDCLibDir;
class CDCLibItem;

// `kind`: dc_kinds, or -1 for every unit.
std::vector<std::unique_ptr<ILibraryNode>> DCLibraryRoots(CDCManager& manager, std::int32_t kind);
// The unit item a node stands for (null for a folder or library), the folder or library (null
// for an item), the library above it.
CDCLibItem* DCItemOf(const ILibraryNode& node);
CDCLibDir* DCFolderOf(const ILibraryNode& node);
CDCLib* DCLibraryOf(const ILibraryNode& node);
// A name free in a folder through the program's Name Conflict dialog (its hook); without one a
// taken name is not given (as if cancelled).
NameResolver DCNameResolver();
// CRAC 3/4, cooling device 5/6, rack 7/8, tile 9/10, any other 0/1 (normal/selected).
int DCKindImage(std::int32_t kind, bool selected);

}  // namespace modeller
