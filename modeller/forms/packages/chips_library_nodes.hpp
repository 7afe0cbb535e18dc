// The IC package libraries as a library tree sees them: each library of the manager a root,
// its folders and package items below, the kinds' images.
#pragma once

#include <memory>
#include <vector>

#include "modeller/forms/library-tree/library_node.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"

namespace modeller {

class CChipsManager;
class CChipsBrowserNode;
class CChipsBrowserNode_Chip;

std::vector<std::unique_ptr<ILibraryNode>> ChipsLibraryRoots(CChipsManager& manager);
// The package item a node stands for (null for a folder or library).
CChipsBrowserNode_Chip* ChipsItemOf(const ILibraryNode& node);
// The library or folder a node stands for (null for an item).
class CChipsBrowserNode_Dir;
CChipsBrowserNode_Dir* ChipsFolderOf(const ILibraryNode& node);
class CChipsLib;
CChipsLib* ChipsLibraryOf(const ILibraryNode& node);
// A name free in a folder through the program's Name Conflict dialog (its hook); without one a
// taken name is not given (as if cancelled).
NameResolver ChipsNameResolver();

// The image of a package kind in the tree's list, normal or selected.
int PackageKindImage(std::int32_t kind, bool selected);

}  // namespace modeller
