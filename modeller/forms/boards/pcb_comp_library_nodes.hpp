// The board components' libraries as a library tree sees them: "Project" (the document's
// component types) and the open components library, each a root over its components. No folders.
// A component that boards place is never moved out of its library, as it is never deleted there.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/forms/library-tree/library_tree.hpp"

namespace modeller {

class CPcbCompsContainer;
class CPcbComp_Box;

struct PcbComponentsRoot {
  CPcbCompsContainer* container = nullptr;
  std::string title;
  std::function<void()> modified;  // the library's (or project's) modified mark
};

std::vector<std::unique_ptr<ILibraryNode>> PcbComponentsRoots(const std::vector<PcbComponentsRoot>& roots);
// What a node stands for: a component (null for a root), the container of a root or of a component.
CPcbComp_Box* PcbComponentOf(const ILibraryNode& node);
CPcbCompsContainer* PcbContainerOf(const ILibraryNode& node);
// Whether boards place the component (the library's own reference aside).
bool PcbComponentInUse(const CPcbComp_Box& component);
// A name free in a library through the program's Name Conflict dialog; none when cancelled or
// without the dialog.
NameResolver PcbComponentNameResolver();

}  // namespace modeller
