#include "common/appearance/textures.hpp"

#include <algorithm>

namespace common {

const ClassInfo CTexture::kClass{"CTexture", nullptr, 0, true, nullptr};

CTexture::~CTexture() {
  if (missing_ && folder_) folder_->OnTextureDestroyed(this);
}

std::string CTexture::GetPath() const { return (folder_ ? folder_->GetPath() : std::string()) + "/" + name_; }

bool CTexture::SetMapping(bool stretch, double tile_size) {
  if (!(tile_size >= 0.01 && tile_size <= 100.0)) return false;
  if (stretch == stretch_ && tile_size == tile_size_) return false;
  stretch_ = stretch;
  tile_size_ = tile_size;
  return true;
}

CTexturesFolder::~CTexturesFolder() {
  folders_.clear();
  std::vector<CTexture*> textures;
  textures.swap(textures_);
  for (CTexture* t : textures) {
    if (holds_references_) {
      t->Release();
    } else if (t->folder() == this) {
      t->SetFolder(nullptr);  // a placeholder outliving its tree keeps its users' references
    }
  }
}

std::string CTexturesFolder::GetPath() const {
  const std::string parent = parent_ ? parent_->GetPath() : std::string();
  return parent.empty() ? name_ : parent + "/" + name_;
}

CTexturesFolder* CTexturesFolder::AddFolder(std::unique_ptr<CTexturesFolder> folder) {
  folder->parent_ = this;
  folders_.push_back(std::move(folder));
  return folders_.back().get();
}

void CTexturesFolder::AddTexture(CTexture* texture) {
  if (holds_references_) texture->AddRef();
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
    auto& list = parent->folders_;
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& f) { return f.get() == folder; }));
    folder = parent;  // the emptied folder is gone; test its parent next
  }
}

CTexture* FindTextureByPath(CTexturesFolder& folder, const std::string& path, bool create) {
  CTexturesFolder* at = &folder;
  std::string rest = path;
  for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
    const std::string name = rest.substr(0, slash);
    CTexturesFolder* next = at->FindFolder(name);
    if (!next) {
      if (!create) return nullptr;
      next = at->AddFolder(std::make_unique<CTexturesFolder>(name));
    }
    at = next;
  }
  if (CTexture* t = at->FindTexture(rest)) return t;
  if (!create) return nullptr;
  auto* placeholder = new CTexture(rest);
  placeholder->MarkMissing();
  at->AddTexture(placeholder);
  return placeholder;
}

CTexturesFolder* CTexturesLibsContainer::AddLibraryFolder(std::unique_ptr<CTexturesFolder> library) {
  libraries_.push_back(std::move(library));
  return libraries_.back().get();
}

CTexture* CTexturesLibsContainer::FindTexture(const std::string& path) {
  const std::size_t slash = path.find('/');
  if (slash != std::string::npos) {
    const std::string library = path.substr(0, slash);
    for (auto& lib : libraries_)
      if (lib->name() == library) {
        if (CTexture* t = FindTextureByPath(*lib, path.substr(slash + 1), false)) return t;
        break;
      }
  }
  return FindTextureByPath(*missing_, path, true);
}

}  // namespace common
