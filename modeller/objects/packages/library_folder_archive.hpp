// The stored form of a folder of a library tree, shared by the libraries built on the library
// file code (IC packages, data-centre units): the entries (folders first, then items), the
// folder count and the name. Reading checks every count against the bytes left and the nesting
// against a fixed depth before anything grows, and refuses entries out of their order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/archive_helpers.hpp"

namespace modeller {

// `item_type`: the node type of an item (every other entry is a folder); `items`: the word for
// items in the refusal ("items", "packages").
template <class Node>
void SerializeLibraryFolder(common::Archive& ar, std::vector<std::unique_ptr<Node>>& children, std::int32_t& folders,
                            std::string& name, std::int32_t item_type, const char* items) {
  using common::ArchiveCause;
  if (ar.isStoring()) {
    ar.writeI32(static_cast<std::int32_t>(children.size()));
    for (const auto& child : children) ar.writeObject(child.get());
    ar.writeI32(folders);
    ar.writeString(name);
    return;
  }
  // A stored child is at least its object tag; folders nest no deeper than this in a file (each
  // level is a reader's stack frame).
  constexpr std::uint64_t kLeastChildBytes = 2;
  constexpr std::int32_t kDeepestFolder = 64;
  static thread_local std::int32_t depth = 0;
  const std::int32_t count = ar.readI32();
  if (count < 0) ar.fail(ArchiveCause::Generic, "a library folder of " + std::to_string(count) + " entries");
  ar.checkCount(static_cast<std::uint64_t>(count), kLeastChildBytes);
  if (depth >= kDeepestFolder) ar.fail(ArchiveCause::Generic, "library folders nested too deep");
  ++depth;
  struct Leave {
    ~Leave() { --depth; }
  } leave;
  children.clear();
  children.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    bool is_new = false;
    common::Persistent* read = ar.readObject(&Node::kClass, &is_new);
    // A tree: every entry is a node of its own, never one read before.
    if (read == nullptr || !is_new) ar.fail(ArchiveCause::Generic, "a library entry that is no node of its own");
    children.emplace_back(static_cast<Node*>(read));
  }
  const std::int32_t stored_folders = ar.readI32();
  if (stored_folders < 0 || stored_folders > count)
    ar.fail(ArchiveCause::Generic, "a library folder count of " + std::to_string(stored_folders));
  for (std::int32_t i = 0; i < count; ++i)
    if ((children[static_cast<std::size_t>(i)]->GetNodeType() == item_type) != (i >= stored_folders))
      ar.fail(ArchiveCause::Generic, std::string("library folders and ") + items + " out of their order");
  folders = stored_folders;
  name = ar.readString();
}

}  // namespace modeller
