// Textures and their folders. A texture is named by its path "Library/Folder/Name". Library
// folders hold one counted reference to each texture; the container's missing-texture tree
// holds placeholders without one (their users keep them alive, and the last release removes a
// placeholder and prunes the folders it leaves empty). In a library file a folder is written
// with its parent reference, name and contents; a texture with its folder reference, name,
// mapping and the position of its BMP image in the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/appearance/texture_images.hpp"
#include "common/model-base/obj_base.hpp"

namespace common {

class CTexturesFolder;
class CTexturesLib;
class CTexturesLibsContainer;

class CTexture : public ObjRefCounterImpl<Persistent> {
 public:
  static const ClassInfo kClass;
  CTexture() = default;
  explicit CTexture(std::string name, CTexturesFolder* folder = nullptr);
  ~CTexture() override;
  CTexture(const CTexture&) = delete;
  CTexture& operator=(const CTexture&) = delete;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::string GetPath() const;
  bool IsReadOnly() const;
  bool stretch() const { return stretch_; }
  double tileSize() const { return tile_size_; }
  // False for a tile size outside 0.01..100 or when nothing changes.
  bool SetMapping(bool stretch, double tile_size);

  bool missing() const { return missing_; }
  // Becomes a placeholder: drops its pictures and takes the mapping of the first placeholder.
  void MarkMissing();
  CTexturesFolder* folder() const { return folder_; }
  void SetFolder(CTexturesFolder* folder) { folder_ = folder; }
  CTexturesLib* library() const;
  CTexturesLibsContainer* container() const;

  std::int32_t imageStart() const { return image_start_; }
  std::int32_t imageEnd() const { return image_end_; }
  void SetImage(std::int32_t start, std::int32_t end) {
    image_start_ = start;
    image_end_ = end;
  }

  // The picture itself: for a library texture its BMP bytes from the library, decoded.
  virtual std::optional<RgbImage> GetBitmap() const;
  // The cache the views draw from, made on first use. A missing texture, or one whose picture
  // cannot be read, answers the container's first placeholder (null without a container).
  const TextureCache* PrepareImage();
  int GetImageWidth();
  int GetImageHeight();
  void ReleaseImage();

  // Takes every field of a texture that was just added, when this placeholder stands in for it.
  void TakeOver(CTexture& other);

 private:
  CTexture* Placeholder() const;

  std::string name_;
  bool stretch_ = true;
  double tile_size_ = 1.0;
  std::int32_t image_start_ = 0;
  std::int32_t image_end_ = 0;
  bool missing_ = false;
  bool unreadable_ = false;
  CTexturesFolder* folder_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
};

// The container's two placeholders: generated checkerboards standing for the program's own
// pictures (resource 4718, 8 x 8, drawn for missing textures; 4723, 50 x 50).
class CTextureResource : public CTexture {
 public:
  explicit CTextureResource(int resource) : CTexture(std::string()), resource_(resource) {}
  std::optional<RgbImage> GetBitmap() const override;
  int resource() const { return resource_; }

 private:
  int resource_;
};

class CTexturesFolder : public Persistent {
 public:
  static const ClassInfo kClass;
  static constexpr std::int32_t kMaxEntries = 1000;
  // Folders below a library's top, in a library file and in the texture paths projects and the
  // clipboard carry: a path deeper than this is no texture of any library.
  static constexpr std::size_t kMaxDepth = 100;

  explicit CTexturesFolder(std::string name = {}) : name_(std::move(name)) {}
  ~CTexturesFolder() override;
  CTexturesFolder(const CTexturesFolder&) = delete;
  CTexturesFolder& operator=(const CTexturesFolder&) = delete;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  CTexturesFolder* parent() const { return parent_; }
  CTexturesLib* library() const { return library_; }
  CTexturesLibsContainer* container() const { return container_; }
  std::string GetPath() const;
  bool IsReadOnly() const;

  // Appends the folder and makes it ours (parent, library and container from this folder).
  CTexturesFolder* AddFolder(std::unique_ptr<CTexturesFolder> folder);
  void SetParent(CTexturesFolder* parent);
  void SetContainer(CTexturesLibsContainer* container) { container_ = container; }
  // Appends the texture and makes this its folder; a library folder takes a reference.
  void AddTexture(CTexture* texture);

  bool IsNameFree(const std::string& name) const;
  CTexturesFolder* FindFolder(const std::string& name) const;
  CTexture* FindTexture(const std::string& name) const;
  // Remove the pointer only (no release); the folder comes back to the caller. Null or false
  // when it is not in the list.
  std::unique_ptr<CTexturesFolder> RemoveFolder(CTexturesFolder* folder);
  bool RemoveTexture(CTexture* texture);
  CTexture* RemoveTextureAt(std::size_t index);
  bool ReplaceTexture(CTexture* old_texture, CTexture* new_texture);

  const std::vector<std::unique_ptr<CTexturesFolder>>& folders() const { return folders_; }
  const std::vector<CTexture*>& textures() const { return textures_; }
  std::size_t textureCount() const { return textures_.size(); }
  std::size_t folderCount() const { return folders_.size(); }
  // This folder's textures, then each subfolder's, depth first.
  void CollectTextures(std::vector<CTexture*>& out) const;

  // A placeholder going away: drop it and prune folders that became empty (never the top).
  void OnTextureDestroyed(CTexture* texture);
  // An empty folder with a parent leaves it (and is deleted), and its parent is tested next.
  void PruneIfEmpty();
  void ReleaseImages();

 protected:
  void SerializeContents(Archive& ar);
  void setLibrary(CTexturesLib* library) { library_ = library; }

 private:
  std::string name_;
  CTexturesFolder* parent_ = nullptr;
  CTexturesLib* library_ = nullptr;
  CTexturesLibsContainer* container_ = nullptr;
  std::vector<std::unique_ptr<CTexturesFolder>> folders_;
  std::vector<CTexture*> textures_;
};

// Looks up "Folder/Sub/Name" below `folder`; with `create`, missing folders are made and a
// missing texture becomes a placeholder (held without a reference).
// A path deeper than CTexturesFolder::kMaxDepth below its library finds nothing and makes nothing.
CTexture* FindTextureByPath(CTexturesFolder& folder, const std::string& path, bool create);
// Whether a "Library/Folder/.../Name" path stays within CTexturesFolder::kMaxDepth folders.
bool IsTexturePathWithinDepth(const std::string& path);
// The folder below `root` named like `folder`'s top folder and then like each folder down to
// `folder` (links made when `create`, else null when one is missing).
CTexturesFolder* FindFolderLike(CTexturesFolder& root, const CTexturesFolder& folder, bool create);
// On the top of the missing-texture tree: the placeholder with the path of `texture`, or null.
CTexture* FindTextureLike(CTexturesFolder& missing_root, const CTexture& texture);

}  // namespace common
