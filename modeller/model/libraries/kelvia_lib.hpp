// User library documents beside the project: a file with the library banner and one content
// object. Loads fail cleanly (no content, false); saves go through a new file renamed over the
// old one, so a failed save never loses the library on disk.
#pragma once

#include <cstdint>
#include <string>

#include "common/archive/archive.hpp"
#include "common/files/file_tag.hpp"

namespace modeller {

using common::Archive;

// A program's version and its siblings', written into a library's header (by default the
// running program's).
struct LibraryProgramInfo {
  std::uint32_t version = common::VersionWord(16, 10, 0);
  common::SiblingVersions siblings;
};

class IModelDocument;

class CKelviaLib {
 public:
  virtual ~CKelviaLib() = default;
  CKelviaLib(const CKelviaLib&) = delete;
  CKelviaLib& operator=(const CKelviaLib&) = delete;

  virtual bool New();
  // False (and no content) when the file cannot be opened or read as this library's kind.
  virtual bool Load(const std::string& path);
  // The object and the value out of its range that made the last Load fail, in a user's words;
  // empty for other failures.
  const std::string& LoadRefusal() const { return load_refusal_; }
  // False when the file cannot be written; the old file and the flags are kept then.
  virtual bool Save(const std::string& path);
  virtual void DeleteContent() = 0;
  virtual void CreateContent() = 0;
  virtual bool HasContent() const = 0;
  // Header and content, in either direction.
  virtual void Serialize(Archive& ar);

  std::int32_t modified = 0;
  std::int32_t untitled = 0;
  std::uint32_t version = 0;
  // The program a save names in the header (the running one; a test writes an older one's file).
  LibraryProgramInfo writtenBy;
  // The document whose textures the content uses (may be null).
  IModelDocument* document = nullptr;

 protected:
  CKelviaLib() = default;
  std::string load_refusal_;
  virtual void SerializeContent(Archive& ar) = 0;
  // Loading archives get the contexts their content needs (textures container).
  virtual void PrepareArchive(Archive& ar);
};

}  // namespace modeller
