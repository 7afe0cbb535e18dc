// A file that belongs to a project and lies beside it (a report, for example): its stored path
// is empty for the default file (the project's name with the default extension) or relative to
// the project file.
#pragma once

#include <string>

namespace common {

class Archive;

// What the settings need of the document: the full path of its project file.
class IDocumentPath {
 public:
  virtual ~IDocumentPath() = default;
  virtual std::string GetPathName() const = 0;
};

class CExternalFileSettings {
 public:
  explicit CExternalFileSettings(const IDocumentPath* document = nullptr) : document_(document) {}
  virtual ~CExternalFileSettings() = default;

  void serialize(Archive& ar);  // the stored path alone
  virtual void ClearPath() { path_.clear(); }
  virtual std::string GetDefaultExtension() const { return {}; }

  const std::string& storedPath() const { return path_; }
  void setStoredPath(std::string path) { path_ = std::move(path); }
  void setDocument(const IDocumentPath* document) { document_ = document; }
  // The default file beside the project, or the stored path made absolute against it; empty
  // when the stored path cannot be resolved.
  std::string GetFullPath() const;

 private:
  std::string path_;
  const IDocumentPath* document_;
};

}  // namespace common
