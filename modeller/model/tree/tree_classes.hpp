// The persistent classes of the model tree. A program that reads model archives calls
// TreeClasses() once, so that the linker keeps every class (and its registration) from this
// static library even when the program names none of them.
#pragma once

#include <span>

#include "common/archive/class_registry.hpp"

namespace modeller {

std::span<const common::ClassInfo* const> TreeClasses();

}  // namespace modeller
