// The record of a persistent class that loading makes with its default constructor and that
// takes any stored schema, written once:
// `const ClassInfo X::kClass = common::ClassOf<X>("X", &Base::kClass, X::kSchema);`.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "common/archive/class_registry.hpp"

namespace common {

template <class T>
ClassInfo ClassOf(std::string name, const ClassInfo* base, std::uint32_t schema) {
  return ClassInfo{std::move(name), base, schema, true, &MakeNew<T>};
}

}  // namespace common
