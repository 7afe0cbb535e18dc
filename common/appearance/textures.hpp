// Textures by path: a texture lives in a folder tree; the container resolves a stored path
// "Library/Folder/Name" to a texture and, when no open library holds it, to a missing
// placeholder in its missing-texture tree that keeps the path (so it is written back unchanged).
// Placeholders are held only by their users; the last release removes them and prunes folders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/model-base/obj_base.hpp"

namespace common {

class CTexturesFolder;

class CTexture : public ObjRefCounterImpl<Persistent> {
 public:
  static const ClassInfo kClass;
  CTexture() = default;
  explicit CTexture(std::string name) : name_(std::move(name)) {}
  ~CTexture() override;
  const ClassInfo& runtimeClass() const override { return kClass; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::string GetPath() const;
  bool stretch() const { return stretch_; }
  double tileSize() const { return tile_size_; }
  // False for a tile size outside 0.01..100 or when nothing changes.
  bool SetMapping(bool stretch, double tile_size);
  bool missing() const { return missing_; }
  void MarkMissing() { missing_ = true; }
  CTexturesFolder* folder() const { return folder_; }
  void SetFolder(CTexturesFolder* folder) { folder_ = folder; }

 private:
  std::string name_;
  bool stretch_ = true;
  double tile_size_ = 1.0;
  bool missing_ = false;
  CTexturesFolder* folder_ = nullptr;
};

class CTexturesFolder {
 public:
  explicit CTexturesFolder(std::string name = {}, bool holds_references = false)
      : name_(std::move(name)), holds_references_(holds_references) {}
  ~CTexturesFolder();
  CTexturesFolder(const CTexturesFolder&) = delete;
  CTexturesFolder& operator=(const CTexturesFolder&) = delete;

  const std::string& name() const { return name_; }
  CTexturesFolder* parent() const { return parent_; }
  std::string GetPath() const;
  CTexturesFolder* AddFolder(std::unique_ptr<CTexturesFolder> folder);
  void AddTexture(CTexture* texture);  // takes a reference only when the folder holds references
  bool IsNameFree(const std::string& name) const;
  CTexturesFolder* FindFolder(const std::string& name) const;
  CTexture* FindTexture(const std::string& name) const;
  std::size_t textureCount() const { return textures_.size(); }
  std::size_t folderCount() const { return folders_.size(); }
  // A placeholder going away: drop it and prune folders that became empty (never the top).
  void OnTextureDestroyed(CTexture* texture);

 private:
  void PruneIfEmpty();

  std::string name_;
  bool holds_references_;
  CTexturesFolder* parent_ = nullptr;
  std::vector<std::unique_ptr<CTexturesFolder>> folders_;
  std::vector<CTexture*> textures_;
};

// Looks up "Folder/Sub/Name" below `folder`; with `create`, missing folders are made and a
// missing texture becomes a placeholder (held without a reference).
CTexture* FindTextureByPath(CTexturesFolder& folder, const std::string& path, bool create);

class CTexturesLibsContainer {
 public:
  CTexturesLibsContainer() : missing_(std::make_unique<CTexturesFolder>()) {}
  // Open library top folders (their names are the library names); the container owns them.
  CTexturesFolder* AddLibraryFolder(std::unique_ptr<CTexturesFolder> library);
  // Never null: a path no library holds gives a missing placeholder with that path.
  CTexture* FindTexture(const std::string& path);
  CTexturesFolder& missingTree() { return *missing_; }

 private:
  std::vector<std::unique_ptr<CTexturesFolder>> libraries_;
  std::unique_ptr<CTexturesFolder> missing_;  // destroyed after the libraries
};

}  // namespace common
