#include "common/appearance/textures_manager.hpp"

#include <algorithm>

#include "common/units/number_text.hpp"

namespace common {

namespace tc = textures_controls;

PictureFit FitThumbnail(int w, int h, int side) {
  PictureFit fit{std::max(w, 0), std::max(h, 0), 0, 0};
  const int larger = std::max(fit.width, fit.height);
  if (larger > side) {
    fit.width = fit.width == larger ? side : fit.width * side / larger;
    fit.height = fit.height == larger ? side : fit.height * side / larger;
  }
  fit.left = (side - fit.width) / 2;
  fit.top = (side - fit.height) / 2;
  return fit;
}

PictureFit FitPreview(int w, int h, int side) {
  const int larger = std::max(w, h);
  if (w <= 0 || h <= 0) return {};
  return {w == larger ? side : w * side / larger, h == larger ? side : h * side / larger, 0, 0};
}

std::optional<std::string> CheckTextureMapping(bool stretch, const std::string& tile_text, double& tile) {
  if (stretch) return std::nullopt;  // the scale is not read
  double value = 0;
  if (!ParseDouble(tile_text.c_str(), value)) return std::string("Please enter a number");
  constexpr double kLowest = 0.01, kHighest = 100;
  if (!PassesLimit(LimitCheck::NotBelow, value, kLowest)) return LimitMessage(LimitCheck::NotBelow, kLowest, nullptr, -1, false);
  if (!PassesLimit(LimitCheck::NotAbove, value, kHighest))
    return LimitMessage(LimitCheck::NotAbove, kHighest, nullptr, -1, false);
  tile = value;
  return std::nullopt;
}

CTexturesManager::CTexturesManager(CTexturesLibsContainer& container, TexturesTreeState& state)
    : container_(container), state_(state) {
  FillTree();
}

int CTexturesManager::TreeIndexOf(const CTexturesFolder* folder) const {
  if (folder == nullptr) return -1;
  for (std::size_t i = 0; i < tree_.size(); ++i)
    if (tree_[i].folder == folder) return static_cast<int>(i);
  return -1;
}

CTexturesLib* CTexturesManager::CurrentLibrary() const { return folder_ != nullptr ? folder_->library() : nullptr; }

void CTexturesManager::FillTree() {
  tree_.clear();
  for (const auto& library : container_.libraries()) Insert(library.get(), 0);
  // A remembered object that is gone is simply not found.
  const int selected = TreeIndexOf(state_.selected);
  SelectTreeItem(selected);
}

void CTexturesManager::Insert(CTexturesFolder* folder, int depth) {
  TreeItem item;
  item.folder = folder;
  item.depth = depth;
  const auto* library = depth == 0 ? dynamic_cast<const CTexturesLib*>(folder) : nullptr;
  item.text = library != nullptr && !library->standard() ? folder->name() + " - [" + library->sourcePath() + "]"
                                                          : folder->name();
  const auto kept = state_.expanded.find(folder);
  item.expanded = kept != state_.expanded.end() && kept->second;
  tree_.push_back(std::move(item));
  for (const auto& below : folder->folders()) Insert(below.get(), depth + 1);
}

void CTexturesManager::SelectTreeItem(int index) {
  folder_ = index >= 0 && index < static_cast<int>(tree_.size()) ? tree_[static_cast<std::size_t>(index)].folder : nullptr;
  FillList();
}

void CTexturesManager::SetExpanded(int index, bool expanded) {
  if (index >= 0 && index < static_cast<int>(tree_.size())) tree_[static_cast<std::size_t>(index)].expanded = expanded;
}

void CTexturesManager::FillList() {
  list_.clear();
  selection_.clear();
  if (folder_ != nullptr) list_ = folder_->textures();
}

void CTexturesManager::SelectRows(const std::vector<std::size_t>& rows) {
  selection_.clear();
  for (std::size_t row : rows)
    if (row < list_.size()) selection_.push_back(list_[row]);
}

bool CTexturesManager::ReadOnlyFolder(const CTexturesFolder* folder) const {
  return folder == nullptr || folder->IsReadOnly();
}

bool CTexturesManager::IsEnabled(int id) const {
  const std::size_t n = selection_.size();
  const bool one_writable = n == 1 && !selection_.front()->IsReadOnly();
  const CTexturesLib* library = CurrentLibrary();
  switch (id) {
    case tc::kNewFolder:
    case tc::kImport: return !ReadOnlyFolder(folder_);
    case tc::kDelete:
    case tc::kMenuDelete:
      if (focus_ == Focus::kTree) return folder_ != nullptr && folder_->parent() != nullptr && !ReadOnlyFolder(folder_);
      return n > 0 && std::none_of(selection_.begin(), selection_.end(), [](CTexture* t) { return t->IsReadOnly(); });
    case tc::kPreview:
    case tc::kMenuPreview: return n == 1;
    case tc::kProperties:
    case tc::kMenuProperties:
    case tc::kMenuRename: return one_writable;
    case tc::kSelect:
    case tc::kMenuSelect: return n > 0;
    case tc::kNewLibrary:
    case tc::kOpenLibrary:
    case tc::kLibraryButton:
    case tc::kClose: return true;
    case tc::kCloseLibrary:
    case tc::kSaveLibraryAs: return library != nullptr && !library->standard();
    case tc::kSaveLibrary: return library != nullptr && library->modified() && library->hasFile();
    default: return false;
  }
}

bool CTexturesManager::CanRenameTreeItem(int index) const {
  if (index < 0 || index >= static_cast<int>(tree_.size())) return false;
  const CTexturesFolder* folder = tree_[static_cast<std::size_t>(index)].folder;
  // A library takes a new name only through Save As.
  return folder->parent() != nullptr && !folder->IsReadOnly();
}

bool CTexturesManager::CanRenameRow(std::size_t row) const { return row < list_.size() && !list_[row]->IsReadOnly(); }

void CTexturesManager::RememberTreeState() {
  state_.selected = folder_;
  for (const TreeItem& item : tree_) state_.expanded[item.folder] = item.expanded;
}

bool CTexturesManager::NewLibrary() {
  CTexturesLib* made = container_.CreateLibrary();
  if (made == nullptr) return false;
  RememberTreeState();
  state_.selected = made;
  state_.expanded[made] = true;
  FillTree();
  return true;
}

bool CTexturesManager::OpenLibrary(const std::string& path, bool read_only) {
  CTexturesLib* opened = container_.OpenLibrary(path, read_only, false, true);
  if (opened == nullptr) return false;
  RememberTreeState();
  state_.selected = opened;
  state_.expanded[opened] = true;
  FillTree();
  return true;
}

bool CTexturesManager::CloseLibrary() {
  CTexturesLib* library = CurrentLibrary();
  if (!IsEnabled(tc::kCloseLibrary)) return false;
  RememberTreeState();
  std::vector<const CTexturesFolder*> going;
  for (const TreeItem& item : tree_)
    if (item.folder->library() == library) going.push_back(item.folder);
  if (!container_.CloseLibrary(library)) return false;
  // Nothing remembered of what is gone: a later object at the same place starts afresh.
  for (const CTexturesFolder* folder : going) state_.expanded.erase(folder);
  state_.selected = nullptr;
  FillTree();
  return true;
}

bool CTexturesManager::SaveLibrary() {
  return IsEnabled(tc::kSaveLibrary) && container_.SaveLibrary(CurrentLibrary());
}

bool CTexturesManager::SaveLibraryAs(const std::string& path) {
  if (!IsEnabled(tc::kSaveLibraryAs) || !container_.SaveLibraryAs(CurrentLibrary(), path)) return false;
  RememberTreeState();
  FillTree();  // the library's item names its new file
  return true;
}

bool CTexturesManager::NewFolder() {
  if (!IsEnabled(tc::kNewFolder)) return false;
  CTexturesFolder* made = container_.CreateFolder(*folder_);
  if (made == nullptr) return false;
  RememberTreeState();
  state_.selected = made;
  state_.expanded[folder_] = true;
  FillTree();
  return true;
}

std::vector<CTexture*> CTexturesManager::Import(const std::vector<std::string>& paths) {
  std::vector<CTexture*> added;
  if (!IsEnabled(tc::kImport)) return added;
  // A file that cannot be read adds nothing, without a word.
  for (const std::string& path : paths)
    if (CTexture* texture = container_.AddTextureFromFile(*folder_, path)) added.push_back(texture);
  FillList();
  selection_ = added;
  return added;
}

bool CTexturesManager::Delete() {
  if (!IsEnabled(tc::kDelete)) return false;
  if (focus_ == Focus::kTree) {
    CTexturesFolder* parent = folder_->parent();
    RememberTreeState();
    std::vector<const CTexturesFolder*> going;
    const int at = SelectedTreeIndex();
    for (std::size_t i = static_cast<std::size_t>(at); i < tree_.size(); ++i) {
      if (i > static_cast<std::size_t>(at) && tree_[i].depth <= tree_[static_cast<std::size_t>(at)].depth) break;
      going.push_back(tree_[i].folder);
    }
    if (!container_.DeleteFolder(folder_)) return false;
    for (const CTexturesFolder* folder : going) state_.expanded.erase(folder);
    state_.selected = parent;
    FillTree();
    return true;
  }
  bool any = false;
  for (CTexture* texture : std::vector<CTexture*>(selection_)) any = container_.DeleteTexture(texture) || any;
  if (any) FillList();
  return any;
}

bool CTexturesManager::RenameTreeItem(int index, const std::string& name) {
  if (!CanRenameTreeItem(index) || !container_.RenameFolder(tree_[static_cast<std::size_t>(index)].folder, name))
    return false;
  RememberTreeState();
  FillTree();
  return true;
}

bool CTexturesManager::RenameRow(std::size_t row, const std::string& name) {
  return CanRenameRow(row) && container_.RenameTexture(list_[row], name);
}

bool CTexturesManager::SetMapping(bool stretch, double tile_size) {
  if (!IsEnabled(tc::kProperties) || !container_.SetTextureMapping(selection_.front(), stretch, tile_size)) return false;
  // The texture stays chosen: the user goes on to Select it.
  const std::vector<CTexture*> kept = selection_;
  FillList();
  selection_ = kept;
  return true;
}

}  // namespace common
