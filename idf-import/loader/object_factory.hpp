// Objects made during a load are held through a reference of the loader's own until the load
// ends, so an allocation failure half-way leaks nothing.
#pragma once

#include <new>

#include "core/com_object.hpp"
#include "platform/com/unknown.hpp"

namespace crestle {

template <class T>
com::ComPtr<T> MakeObject() {
  T* object = NewObject<T>();
  if (!object) throw std::bad_alloc();
  object->AddRef();
  return com::ComPtr<T>(object);
}

// The raw pointers of held objects, for the initialising operations (which take references).
template <class T>
std::vector<T*> Pointers(const std::vector<com::ComPtr<T>>& held) {
  std::vector<T*> out;
  out.reserve(held.size());
  for (const auto& p : held) out.push_back(p.Get());
  return out;
}

}  // namespace crestle
