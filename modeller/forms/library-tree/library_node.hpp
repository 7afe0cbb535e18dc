// What a library tree needs of a library's nodes, whatever the library holds: a node's kind,
// name, read-only mark, image and children (folders first), and the edits the tree makes. A
// node is a view of the library's own node; views made at different times of one node share
// its key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace modeller {

class ILibraryNode {
 public:
  enum class Kind : std::uint8_t { kFolder, kLibrary, kItem };
  virtual ~ILibraryNode() = default;

  virtual Kind NodeKind() const = 0;
  // A library's title, a folder's or an item's name.
  virtual std::string Name() const = 0;
  virtual bool ReadOnly() const = 0;
  // The image of the node's kind (an item's by what it holds), normal or selected.
  virtual int Image(bool selected) const = 0;
  virtual std::vector<std::unique_ptr<ILibraryNode>> Children() const = 0;
  virtual const void* Key() const = 0;

  // Of a folder or library: a new sub-folder (null when refused), whether a child may take a
  // name, its library marked modified, every child deleted.
  virtual const void* AddFolder(const std::string& name) = 0;
  virtual bool NameIsFree(const std::string& name) const = 0;
  virtual void MarkModified() = 0;
  virtual void Clear() = 0;

  // Of a child of `parent`: renamed; deleted; put into `dest` at the place `target` (dest itself
  // or one of its children) gives it, moved out of `parent` or as a writable copy, under `name`.
  // The key of the node put, null when it could not be.
  virtual void SetName(const std::string& name) = 0;
  virtual bool RemoveFrom(ILibraryNode& parent) = 0;
  virtual const void* PutInto(ILibraryNode& parent, ILibraryNode& dest, const ILibraryNode& target, bool move,
                              const std::string& name) = 0;
};

}  // namespace modeller
