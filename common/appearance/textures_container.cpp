#include "common/appearance/textures_container.hpp"

#include <algorithm>
#include <filesystem>

#include "common/appearance/texture_messages.hpp"
#include "common/text/text_helpers.hpp"

namespace common {

const ClassInfo CTexturesLibsContainer::kClass{"CTexturesLibsContainer", nullptr, 0, false, nullptr};

namespace {
std::string SystemTempFolder() {
  std::error_code ec;
  const auto p = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : p.string();
}

bool ValidName(const std::string& name) { return !name.empty() && name.find_first_of("/\\\"") == std::string::npos; }

// Removes the empty folders below `folder` (not `folder` itself), deepest first.
void PruneEmptyBelow(CTexturesFolder& folder) {
  std::vector<CTexturesFolder*> subs;
  for (auto& f : folder.folders()) subs.push_back(f.get());
  for (CTexturesFolder* s : subs) {
    PruneEmptyBelow(*s);
    if (s->folders().empty() && s->textures().empty()) folder.RemoveFolder(s);
  }
}

// The placeholder takes the place of the real texture: users of the placeholder now show it.
void StandIn(CTexture& placeholder, CTexture& texture) {
  CTexturesFolder* library_folder = texture.folder();
  CTexturesFolder* missing_folder = placeholder.folder();
  placeholder.AddRef();  // becomes the library folder's reference
  library_folder->ReplaceTexture(&texture, &placeholder);
  placeholder.TakeOver(texture);
  missing_folder->RemoveTexture(&placeholder);
  texture.Release();
}
}  // namespace

bool IsFolderInUse(const CTexturesFolder& folder) {
  std::vector<CTexture*> all;
  folder.CollectTextures(all);
  return std::any_of(all.begin(), all.end(), [](const CTexture* t) { return t->refCount() > 1; });
}

void DetachTexturesInUse(CTexturesFolder& library_folder, CTexturesFolder& missing_folder) {
  for (std::size_t i = library_folder.textures().size(); i-- > 0;) {
    CTexture* t = library_folder.textures()[i];
    if (t->refCount() <= 1) continue;
    library_folder.RemoveTextureAt(i);
    t->MarkMissing();
    missing_folder.AddTexture(t);  // without a reference
    t->Release();                  // the library folder's
  }
  for (auto& sub : library_folder.folders()) {
    if (!IsFolderInUse(*sub)) continue;
    CTexturesFolder* target = missing_folder.FindFolder(sub->name());
    if (!target) target = missing_folder.AddFolder(std::make_unique<CTexturesFolder>(sub->name()));
    DetachTexturesInUse(*sub, *target);
  }
}

CTexturesLibsContainer::CTexturesLibsContainer(ITexturesLibsContainerSettingsStorage* storage,
                                               ITexturesLibsContainerListener* listener, IUserPrompt* prompt,
                                               std::string temp_folder)
    : storage_(storage),
      listener_(listener),
      prompt_(prompt ? prompt : &no_prompt_),
      temp_folder_(temp_folder.empty() ? SystemTempFolder() : std::move(temp_folder)),
      missing_(std::make_unique<CTexturesFolder>()) {
  missing_->SetContainer(this);
  placeholders_[0].reset(new CTextureResource(kMissingResource));
  placeholders_[1].reset(new CTextureResource(kSecondResource));
}

CTexturesLibsContainer::~CTexturesLibsContainer() {
  libraries_.clear();
  placeholders_[0].reset();
  placeholders_[1].reset();
  missing_.reset();
}

CTexturesLib* CTexturesLibsContainer::FindLibrary(const std::string& name) const {
  for (auto& lib : libraries_)
    if (lib->name() == name) return lib.get();
  return nullptr;
}

void CTexturesLibsContainer::OpenStartupLibraries(const std::string& program_folder) {
  OpenLibrary(program_folder + "/" + kStandardLibraryName + kLibraryExtension, true, true, false);
  if (storage_)
    for (const TextureLibraryEntry& e : storage_->LoadLibraryList()) OpenLibrary(e.path, e.read_only != 0, false, false);
  SaveLibraryList();  // entries that failed to open leave the list
}

CTexturesLib* CTexturesLibsContainer::OpenLibrary(const std::string& path, bool read_only, bool standard,
                                                  bool save_list) {
  const std::string name = LibraryNameOf(path);
  if (FindLibrary(name)) {
    Error(kMsgSameNameOpen);
    return nullptr;
  }
  if (name == kStandardLibraryName && !standard) {
    Error(kMsgStandardManually);
    return nullptr;
  }
  std::unique_ptr<CTexturesLib> lib = CTexturesLib::Load(*this, path, standard, read_only, prompt_);
  if (!lib) {
    Error(FormatMessage(kMsgUnableToOpen, path));
    return nullptr;
  }
  if (CTexturesFolder* waiting = missing_->FindFolder(name)) {
    ResolveInto(*lib, *waiting);
    PruneEmptyBelow(*waiting);
    waiting->PruneIfEmpty();
    if (listener_) listener_->OnTexturesResolved();
  }
  libraries_.push_back(std::move(lib));
  if (save_list) SaveLibraryList();
  return libraries_.back().get();
}

void CTexturesLibsContainer::ResolveInto(CTexturesFolder& library_folder, CTexturesFolder& missing_folder) {
  for (auto& sub : library_folder.folders())
    if (CTexturesFolder* m = missing_folder.FindFolder(sub->name())) ResolveInto(*sub, *m);
  const std::vector<CTexture*> textures = library_folder.textures();
  for (CTexture* t : textures)
    if (CTexture* p = missing_folder.FindTexture(t->name())) StandIn(*p, *t);
}

CTexturesLib* CTexturesLibsContainer::CreateLibrary() {
  for (int k = 1; k <= kMaxNewLibraryNumber; ++k) {
    const std::string name = k == 1 ? std::string(kNewLibraryName) : kNewLibraryName + std::to_string(k);
    if (FindLibrary(name)) continue;
    auto lib = CTexturesLib::Create(*this, name);
    if (!lib) break;
    libraries_.push_back(std::move(lib));
    return libraries_.back().get();
  }
  Error(kMsgUnableToCreate);
  return nullptr;
}

bool CTexturesLibsContainer::CloseLibrary(CTexturesLib* library) {
  if (!QuerySaveLibrary(library)) return false;
  if (IsFolderInUse(*library)) {
    if (!AskYesNo(*prompt_, FormatMessage(kMsgLibraryInUse, library->name()))) return false;
    CTexturesFolder* m = missing_->FindFolder(library->name());
    if (!m) m = missing_->AddFolder(std::make_unique<CTexturesFolder>(library->name()));
    DetachTexturesInUse(*library, *m);
    if (listener_) listener_->OnTexturesDetached();
  }
  std::erase_if(libraries_, [&](auto& l) { return l.get() == library; });
  SaveLibraryList();
  return true;
}

CTexture* CTexturesLibsContainer::AddTextureFromFile(CTexturesFolder& folder, const std::string& image_path) {
  CTexturesLib* lib = folder.library();
  CTexture* texture = lib ? lib->AddTextureFromFile(folder, image_path) : nullptr;
  if (!texture) return nullptr;
  if (CTexture* waiting = FindTextureLike(*missing_, *texture)) {
    CTexturesFolder* missing_folder = waiting->folder();
    StandIn(*waiting, *texture);
    missing_folder->PruneIfEmpty();
    if (listener_) listener_->OnTexturesResolved();
    return waiting;
  }
  return texture;
}

CTexturesFolder* CTexturesLibsContainer::CreateFolder(CTexturesFolder& parent) {
  CTexturesLib* lib = parent.library();
  return lib ? lib->CreateFolder(parent, kNewFolderName) : nullptr;
}

bool CTexturesLibsContainer::DeleteTexture(CTexture* texture) {
  CTexturesLib* lib = texture ? texture->library() : nullptr;
  if (!lib || lib->readOnly()) return false;
  if (texture->refCount() < 2) {
    if (!lib->DeleteTexture(*texture)) return false;
    texture->Release();
    return true;
  }
  if (!AskYesNo(*prompt_, FormatMessage(kMsgTextureInUse, texture->GetPath()))) return false;
  CTexturesFolder* m = FindFolderLike(*missing_, *texture->folder(), true);
  if (!lib->DeleteTexture(*texture)) return false;
  texture->MarkMissing();
  m->AddTexture(texture);
  texture->Release();  // the library folder's
  if (listener_) listener_->OnTexturesDetached();
  return true;
}

bool CTexturesLibsContainer::DeleteFolder(CTexturesFolder* folder) {
  CTexturesLib* lib = folder ? folder->library() : nullptr;
  if (!lib || lib->readOnly() || !folder->parent()) return false;
  bool detached = false;
  if (IsFolderInUse(*folder)) {
    if (!AskYesNo(*prompt_, FormatMessage(kMsgFolderInUse, folder->GetPath()))) return false;
    DetachTexturesInUse(*folder, *FindFolderLike(*missing_, *folder, true));
    detached = true;
  }
  const bool removed = lib->DeleteFolder(*folder) != nullptr;  // destroyed here
  if (detached && listener_) listener_->OnTexturesDetached();
  return removed;
}

bool CTexturesLibsContainer::RenameTexture(CTexture* texture, const std::string& new_name) {
  if (!texture || !texture->library() || texture->IsReadOnly()) return false;
  const std::string name = Trimmed(new_name);
  if (!ValidName(name)) {
    Error(kMsgInvalidName);
    return false;
  }
  if (name == texture->name()) return true;
  if (!texture->folder()->IsNameFree(name)) {
    Error(kMsgNameConflict);
    return false;
  }
  if (CTexturesFolder* m = FindFolderLike(*missing_, *texture->folder(), false); m && m->FindTexture(name)) {
    Error(FormatMessage(kMsgTextureNameUsed, name));
    return false;
  }
  texture->setName(name);
  texture->library()->setModified(true);
  if (listener_) listener_->OnPathsChanged();
  return true;
}

bool CTexturesLibsContainer::RenameFolder(CTexturesFolder* folder, const std::string& new_name) {
  if (!folder || !folder->library() || !folder->parent() || folder->IsReadOnly()) return false;
  const std::string name = Trimmed(new_name);
  if (!ValidName(name)) {
    Error(kMsgInvalidName);
    return false;
  }
  if (name == folder->name()) return true;
  if (!folder->parent()->IsNameFree(name)) {
    Error(kMsgNameConflict);
    return false;
  }
  if (CTexturesFolder* m = FindFolderLike(*missing_, *folder->parent(), false); m && m->FindFolder(name)) {
    Error(FormatMessage(kMsgFolderNameUsed, name));
    return false;
  }
  folder->setName(name);
  folder->library()->setModified(true);
  if (listener_) listener_->OnPathsChanged();
  return true;
}

bool CTexturesLibsContainer::SetTextureMapping(CTexture* texture, bool stretch, double tile_size) {
  CTexturesLib* lib = texture ? texture->library() : nullptr;
  if (!lib || lib->readOnly() || !lib->SetTextureMapping(*texture, stretch, tile_size)) return false;
  if (texture->refCount() > 1 && listener_) listener_->OnMappingChanged();
  return true;
}

bool CTexturesLibsContainer::SaveLibrary(CTexturesLib* library) {
  if (!library) return false;
  if (!library->hasFile()) {
    const auto path = prompt_->ChooseSaveFile(kLibraryFilter);
    return path && SaveLibraryAs(library, *path);
  }
  if (library->readOnly() || !library->modified()) return false;
  if (!library->Save()) {
    Error(kMsgUnableToSave);
    return false;
  }
  return true;
}

bool CTexturesLibsContainer::SaveLibraryAs(CTexturesLib* library, const std::string& path) {
  const std::string name = LibraryNameOf(path);
  if (name.empty()) {
    Error(kMsgUnableToSave);
    return false;
  }
  if (FindLibrary(name)) {
    Error(kMsgSameNameOpen);
    return false;
  }
  if (missing_->FindFolder(name)) {
    Error(FormatMessage(kMsgLibraryNameUsed, name));
    return false;
  }
  if (!library->SaveAs(path)) {
    Error(kMsgUnableToSave);
    return false;
  }
  SaveLibraryList();
  if (listener_) listener_->OnPathsChanged();
  return true;
}

bool CTexturesLibsContainer::QuerySaveLibrary(CTexturesLib* library) {
  if (std::none_of(libraries_.begin(), libraries_.end(), [&](auto& l) { return l.get() == library; })) return false;
  if (!library->modified()) return true;
  switch (prompt_->Ask(FormatMessage(kMsgSaveModified, library->name()), PromptButtons::YesNoCancel,
                       PromptIcon::Question)) {
    case PromptAnswer::No: return true;
    case PromptAnswer::Yes: return SaveLibrary(library);
    default: return false;
  }
}

bool CTexturesLibsContainer::QuerySaveAll() {
  for (auto& lib : libraries_)
    if (!QuerySaveLibrary(lib.get())) return false;
  return true;
}

void CTexturesLibsContainer::SaveLibraryList() {
  if (!storage_) return;
  std::vector<TextureLibraryEntry> list;
  for (auto& lib : libraries_)
    if (!lib->standard() && lib->hasFile()) list.push_back({lib->sourcePath(), lib->readOnly() ? 1 : 0});
  storage_->SaveLibraryList(list);
}

CTexture* CTexturesLibsContainer::FindLibraryTexture(const std::string& path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return nullptr;
  CTexturesLib* lib = FindLibrary(path.substr(0, slash));
  return lib ? FindTextureByPath(*lib, path.substr(slash + 1), false) : nullptr;
}

CTexture* CTexturesLibsContainer::FindTexture(const std::string& path) {
  if (CTexture* t = FindLibraryTexture(path)) return t;
  return FindTextureByPath(*missing_, path, true);
}

void CTexturesLibsContainer::ReleaseImages() {
  for (auto& p : placeholders_) p->ReleaseImage();
  for (auto& lib : libraries_) lib->ReleaseImages();
}

}  // namespace common
