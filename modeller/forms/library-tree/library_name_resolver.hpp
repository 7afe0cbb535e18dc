// The resolver the library dialogs share: a free name is kept, a taken one is asked for through
// the program's name-conflict dialog, checked against the folder's names.
#pragma once

#include <cstdint>

#include "modeller/forms/library-tree/library_tree.hpp"

namespace modeller {

// Which names the dialog accepts: a project node's rules, or any name that is not empty.
enum class LibraryNameRule : std::uint8_t { kNodeName, kNotEmpty };

NameResolver AskingNameResolver(LibraryNameRule rule);

}  // namespace modeller
