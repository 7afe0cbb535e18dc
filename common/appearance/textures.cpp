#include "common/appearance/textures.hpp"

#include <algorithm>
#include <limits>

#include "common/appearance/textures_container.hpp"
#include "common/appearance/textures_lib.hpp"
#include "common/archive/archive_helpers.hpp"

namespace common {

namespace {
Persistent* MakeTexture() { return new CTexture; }
Persistent* MakeFolder() { return new CTexturesFolder; }
}  // namespace

const ClassInfo CTexture::kClass{"CTexture", nullptr, 0, true, &MakeTexture};
const ClassInfo CTexturesFolder::kClass{"CTexturesFolder", nullptr, 0, true, &MakeFolder};
const ClassRegistration reg_texture(CTexture::kClass), reg_folder(CTexturesFolder::kClass);

// --- CTexture --------------------------------------------------------------------------------

CTexture::CTexture(std::string name, CTexturesFolder* folder) : name_(std::move(name)), folder_(folder) {}

CTexture::~CTexture() {
  if (missing_ && folder_) folder_->OnTextureDestroyed(this);
}

std::string CTexture::GetPath() const { return (folder_ ? folder_->GetPath() : std::string()) + "/" + name_; }

bool IsTexturePathWithinDepth(const std::string& path) {
  // The library's name, its folders, the texture's name.
  return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) <= CTexturesFolder::kMaxDepth + 1;
}

bool CTexture::IsReadOnly() const { return folder_ && folder_->IsReadOnly(); }

CTexturesLib* CTexture::library() const { return folder_ ? folder_->library() : nullptr; }

CTexturesLibsContainer* CTexture::container() const { return folder_ ? folder_->container() : nullptr; }

bool CTexture::SetMapping(bool stretch, double tile_size) {
  if (!(tile_size >= 0.01 && tile_size <= 100.0)) return false;
  if (stretch == stretch_ && tile_size == tile_size_) return false;
  stretch_ = stretch;
  tile_size_ = tile_size;
  return true;
}

CTexture* CTexture::Placeholder() const {
  CTexturesLibsContainer* c = container();
  return c ? c->placeholder(0) : nullptr;
}

void CTexture::MarkMissing() {
  if (missing_) return;
  ReleaseImage();
  missing_ = true;
  if (CTexture* p = Placeholder()) {
    stretch_ = p->stretch_;
    tile_size_ = p->tile_size_;
  }
}

void CTexture::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(folder_);
    ar.writeString(name_);
    ar.writeI32(stretch_ ? 1 : 0);
    ar.writeF64(tile_size_);
    // The positions the image takes in the file being written: right after its archive part.
    const CTexturesLib* lib = library();
    const std::int64_t shift = lib ? std::int64_t{lib->archiveLength()} - lib->imageBase() : 0;
    for (const std::int64_t v : {image_start_ + shift, image_end_ + shift}) {
      if (v < 0 || v > std::numeric_limits<std::int32_t>::max()) ar.fail(ArchiveCause::Generic, "image past 2 GiB");
      ar.writeI32(static_cast<std::int32_t>(v));
    }
    return;
  }
  CheckObjectSchema(ar, 0);
  bool is_new = false;
  Persistent* folder = ar.readObject(&CTexturesFolder::kClass, &is_new);
  if (is_new) {
    delete folder;
    ar.fail(ArchiveCause::Generic, "a texture's folder must come before the texture");
  }
  folder_ = static_cast<CTexturesFolder*>(folder);
  name_ = ar.readString();
  stretch_ = ar.readI32() != 0;
  tile_size_ = ar.readF64();
  image_start_ = ar.readI32();
  image_end_ = ar.readI32();
}

std::optional<RgbImage> CTexture::GetBitmap() const {
  const CTexturesLib* lib = library();
  if (missing_ || !lib) return std::nullopt;
  auto bytes = lib->ReadImageBytes(image_start_, image_end_);
  if (!bytes) return std::nullopt;
  return DecodeImage(*bytes);
}

const TextureCache* CTexture::PrepareImage() {
  CTexture* t = this;
  for (int hops = 0; t && t->missing_ && hops < 4; ++hops) t = t->Placeholder();
  if (!t || t->missing_) return nullptr;
  if (t->cache_) return t->cache_.get();
  if (!t->unreadable_) {
    if (auto image = t->GetBitmap()) {
      t->cache_ = std::make_unique<TextureCache>(BuildTextureCache(*image));
      return t->cache_.get();
    }
    t->unreadable_ = true;  // a damaged picture: drawn as the missing-texture placeholder
  }
  CTexture* p = t->Placeholder();
  return p && p != t ? p->PrepareImage() : nullptr;
}

int CTexture::GetImageWidth() {
  const TextureCache* c = PrepareImage();
  return c ? c->image_width : 0;
}

int CTexture::GetImageHeight() {
  const TextureCache* c = PrepareImage();
  return c ? c->image_height : 0;
}

void CTexture::ReleaseImage() {
  cache_.reset();
  unreadable_ = false;
}

void CTexture::TakeOver(CTexture& other) {
  name_ = other.name_;
  stretch_ = other.stretch_;
  tile_size_ = other.tile_size_;
  image_start_ = other.image_start_;
  image_end_ = other.image_end_;
  missing_ = other.missing_;
  unreadable_ = other.unreadable_;
  folder_ = other.folder_;
  cache_ = std::move(other.cache_);
}

std::optional<RgbImage> CTextureResource::GetBitmap() const {
  return PlaceholderImage(resource_ == CTexturesLibsContainer::kMissingResource ? 8 : 50);
}

// --- CTexturesFolder -------------------------------------------------------------------------

CTexturesFolder::~CTexturesFolder() {
  folders_.clear();
  std::vector<CTexture*> textures;
  textures.swap(textures_);
  for (CTexture* t : textures) {
    if (library_) {
      t->Release();
    } else if (t->folder() == this) {
      t->SetFolder(nullptr);  // a placeholder outliving its tree keeps its users' references
    }
  }
}

void CTexturesFolder::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(parent_);
    ar.writeString(name_);
    SerializeContents(ar);
    return;
  }
  CheckObjectSchema(ar, 0);
  bool is_new = false;
  Persistent* parent = ar.readObject(&kClass, &is_new);
  if (is_new) {
    delete parent;
    ar.fail(ArchiveCause::Generic, "a folder's parent must come before the folder");
  }
  SetParent(static_cast<CTexturesFolder*>(parent));
  std::size_t depth = 0;
  for (const CTexturesFolder* f = parent_; f != nullptr && f->parent_ != nullptr; f = f->parent_) ++depth;
  if (depth >= kMaxDepth) ar.fail(ArchiveCause::Generic, "texture folders nested too deeply");
  name_ = ar.readString();
  SerializeContents(ar);
}

void CTexturesFolder::SerializeContents(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(static_cast<std::int32_t>(folders_.size()));
    for (auto& f : folders_) ar.writeObject(f.get());
    ar.writeI32(static_cast<std::int32_t>(textures_.size()));
    for (CTexture* t : textures_) ar.writeObject(t);
    return;
  }
  // Only folders of a library own what they read; anything else is out of place.
  if (library_ == nullptr) ar.fail(ArchiveCause::Generic, "a texture folder outside a library");
  const auto read_count = [&ar] {
    const std::int32_t n = ar.readI32();
    if (n < 0 || n > kMaxEntries) ar.fail(ArchiveCause::Generic, "too many entries in a texture folder");
    ar.checkCount(static_cast<std::uint64_t>(n), 2);
    return n;
  };
  // Every entry must be a new object that names this folder as its own: a back reference or a
  // foreign parent would give one object two owners (or a cycle).
  for (std::int32_t i = 0, n = read_count(); i < n; ++i) {
    bool is_new = false;
    Persistent* p = ar.readObject(&kClass, &is_new);
    if (!is_new) ar.fail(ArchiveCause::Generic, "a texture folder listed out of place");
    std::unique_ptr<CTexturesFolder> folder(static_cast<CTexturesFolder*>(p));
    if (folder->parent_ != this) ar.fail(ArchiveCause::Generic, "a texture folder listed by another folder");
    folders_.push_back(std::move(folder));
  }
  for (std::int32_t i = 0, n = read_count(); i < n; ++i) {
    bool is_new = false;
    Persistent* p = ar.readObject(&CTexture::kClass, &is_new);
    if (!is_new) ar.fail(ArchiveCause::Generic, "a texture listed out of place");
    Ref<CTexture> texture(static_cast<CTexture*>(p));
    if (texture->folder() != this) ar.fail(ArchiveCause::Generic, "a texture listed by another folder");
    texture->AddRef();  // the folder's reference
    textures_.push_back(texture.get());
  }
}

std::string CTexturesFolder::GetPath() const {
  // Walked up once and written once: a deep chain costs its length, not its square.
  std::vector<const CTexturesFolder*> chain;
  std::size_t length = 0;
  for (const CTexturesFolder* f = this; f != nullptr; f = f->parent_) {
    chain.push_back(f);
    length += f->name_.size() + 1;
  }
  std::string path;
  path.reserve(length);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // An unnamed top (the placeholders' root) adds no separator of its own.
    if (!path.empty()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

bool CTexturesFolder::IsReadOnly() const { return library_ && library_->readOnly(); }

CTexturesFolder* CTexturesFolder::AddFolder(std::unique_ptr<CTexturesFolder> folder) {
  folder->SetParent(this);
  folders_.push_back(std::move(folder));
  return folders_.back().get();
}

void CTexturesFolder::SetParent(CTexturesFolder* parent) {
  parent_ = parent;
  if (parent) {
    library_ = parent->library_;
    container_ = parent->container_;
  }
}

void CTexturesFolder::AddTexture(CTexture* texture) {
  if (library_) texture->AddRef();
  texture->SetFolder(this);
  textures_.push_back(texture);
}

bool CTexturesFolder::IsNameFree(const std::string& name) const {
  return FindFolder(name) == nullptr && FindTexture(name) == nullptr;
}

CTexturesFolder* CTexturesFolder::FindFolder(const std::string& name) const {
  for (auto& f : folders_)
    if (f->name_ == name) return f.get();
  return nullptr;
}

CTexture* CTexturesFolder::FindTexture(const std::string& name) const {
  for (CTexture* t : textures_)
    if (t->name() == name) return t;
  return nullptr;
}

std::unique_ptr<CTexturesFolder> CTexturesFolder::RemoveFolder(CTexturesFolder* folder) {
  auto it = std::find_if(folders_.begin(), folders_.end(), [&](auto& f) { return f.get() == folder; });
  if (it == folders_.end()) return nullptr;
  std::unique_ptr<CTexturesFolder> owned = std::move(*it);
  folders_.erase(it);
  return owned;
}

bool CTexturesFolder::RemoveTexture(CTexture* texture) {
  auto it = std::find(textures_.begin(), textures_.end(), texture);
  if (it == textures_.end()) return false;
  textures_.erase(it);
  return true;
}

CTexture* CTexturesFolder::RemoveTextureAt(std::size_t index) {
  if (index >= textures_.size()) return nullptr;
  CTexture* t = textures_[index];
  textures_.erase(textures_.begin() + static_cast<std::ptrdiff_t>(index));
  return t;
}

bool CTexturesFolder::ReplaceTexture(CTexture* old_texture, CTexture* new_texture) {
  auto it = std::find(textures_.begin(), textures_.end(), old_texture);
  if (it == textures_.end()) return false;
  *it = new_texture;
  return true;
}

void CTexturesFolder::CollectTextures(std::vector<CTexture*>& out) const {
  out.insert(out.end(), textures_.begin(), textures_.end());
  for (auto& f : folders_) f->CollectTextures(out);
}

void CTexturesFolder::OnTextureDestroyed(CTexture* texture) {
  auto it = std::find(textures_.rbegin(), textures_.rend(), texture);
  if (it == textures_.rend()) return;
  textures_.erase(std::next(it).base());
  PruneIfEmpty();
}

void CTexturesFolder::PruneIfEmpty() {
  CTexturesFolder* folder = this;
  while (folder->parent_ && folder->textures_.empty() && folder->folders_.empty()) {
    CTexturesFolder* parent = folder->parent_;
    parent->RemoveFolder(folder);  // deletes it
    folder = parent;
  }
}

void CTexturesFolder::ReleaseImages() {
  for (auto& f : folders_) f->ReleaseImages();
  for (CTexture* t : textures_) t->ReleaseImage();
}

// --- lookups ---------------------------------------------------------------------------------

CTexture* FindTextureByPath(CTexturesFolder& folder, const std::string& path, bool create) {
  if (!IsTexturePathWithinDepth(path)) return nullptr;
  CTexturesFolder* at = &folder;
  std::size_t begin = 0;
  for (std::size_t slash; (slash = path.find('/', begin)) != std::string::npos; begin = slash + 1) {
    const std::string name = path.substr(begin, slash - begin);
    CTexturesFolder* next = at->FindFolder(name);
    if (!next) {
      if (!create) return nullptr;
      next = at->AddFolder(std::make_unique<CTexturesFolder>(name));
    }
    at = next;
  }
  const std::string rest = path.substr(begin);
  if (CTexture* t = at->FindTexture(rest)) return t;
  if (!create) return nullptr;
  auto* placeholder = new CTexture(rest);
  at->AddTexture(placeholder);
  placeholder->MarkMissing();
  return placeholder;
}

CTexturesFolder* FindFolderLike(CTexturesFolder& root, const CTexturesFolder& folder, bool create) {
  std::vector<const CTexturesFolder*> chain;
  for (const CTexturesFolder* f = &folder; f; f = f->parent()) chain.push_back(f);
  CTexturesFolder* at = &root;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    CTexturesFolder* next = at->FindFolder((*it)->name());
    if (!next) {
      if (!create) return nullptr;
      next = at->AddFolder(std::make_unique<CTexturesFolder>((*it)->name()));
    }
    at = next;
  }
  return at;
}

CTexture* FindTextureLike(CTexturesFolder& missing_root, const CTexture& texture) {
  if (!texture.folder()) return nullptr;
  CTexturesFolder* folder = FindFolderLike(missing_root, *texture.folder(), false);
  return folder ? folder->FindTexture(texture.name()) : nullptr;
}

}  // namespace common
