// Reading helpers shared by the project file and the undo snapshots.
#pragma once

#include <memory>
#include <string>

#include "common/archive/archive.hpp"

namespace modeller::archive_parts {

using common::Archive;
using common::ArchiveCause;

// Reads an owned settings object of class T; a null object leaves a fresh default.
template <class T, class Make>
std::unique_ptr<T> ReadOwned(Archive& ar, Make make) {
  bool is_new = false;
  common::Persistent* object = ar.readObject(&T::kClass, &is_new);
  if (object == nullptr) return make();
  if (!is_new) ar.fail(ArchiveCause::BadIndex, "\"" + T::kClass.name + "\" stored as a reference");
  return std::unique_ptr<T>(static_cast<T*>(object));
}

// Objects of kinds this program does not hold yet (component types, optimisation studies): a
// null object passes, any other fails as an unknown class.
inline void ReadAbsentObject(Archive& ar) {
  bool is_new = false;
  common::Persistent* object = ar.readObject(nullptr, &is_new);
  if (object == nullptr) return;
  const std::string name = object->runtimeClass().name;
  if (is_new) delete object;
  ar.fail(ArchiveCause::BadClass, "\"" + name + "\" is not supported here");
}

}  // namespace modeller::archive_parts
