#include "platform/gui/recent_files_block.hpp"

#include <wx/menu.h>

#include <vector>

namespace gui {

void RecentFilesBlock::AddFileToHistory(const wxString& file) {
  wxFileHistory::AddFileToHistory(file);
  ArrangeAll();
}

void RecentFilesBlock::RemoveFileFromHistory(size_t i) {
  wxFileHistory::RemoveFileFromHistory(i);
  ArrangeAll();
}

void RecentFilesBlock::AddFilesToMenu() {
  wxFileHistory::AddFilesToMenu();
  ArrangeAll();
}

void RecentFilesBlock::AddFilesToMenu(wxMenu* menu) {
  wxFileHistory::AddFilesToMenu(menu);
  if (menu != nullptr) Arrange(*menu);
}

void RecentFilesBlock::ArrangeAll() const {
  for (wxList::compatibility_iterator node = GetMenus().GetFirst(); node; node = node->GetNext())
    Arrange(*static_cast<wxMenu*>(node->GetData()));
}

void RecentFilesBlock::Arrange(wxMenu& menu) const {
  if (anchor_ == 0 || menu.FindChildItem(anchor_) == nullptr) return;
  const int first = GetBaseId(), last = GetBaseId() + static_cast<int>(GetMaxFiles()) - 1;
  std::vector<wxMenuItem*> files;
  for (int id = first; id <= last; ++id)
    if (wxMenuItem* item = menu.FindChildItem(id)) files.push_back(menu.Remove(item));
  // What the toolkit's list left: separators in a row, or at the menu's end.
  for (std::size_t i = menu.GetMenuItemCount(); i-- > 0;) {
    wxMenuItem* item = menu.FindItemByPosition(i);
    const bool last_one = i + 1 == menu.GetMenuItemCount();
    const bool doubled = i > 0 && menu.FindItemByPosition(i - 1)->IsSeparator();
    if (item->IsSeparator() && (last_one || doubled || i == 0)) menu.Destroy(item);
  }
  if (files.empty()) return;
  std::size_t at = 0;
  menu.FindChildItem(anchor_, &at);
  // Above the separator over the anchor, with one of its own before the files.
  if (at > 0 && menu.FindItemByPosition(at - 1)->IsSeparator()) --at;
  for (wxMenuItem* item : files) menu.Insert(at++, item);
  const std::size_t block = at - files.size();
  if (block > 0 && !menu.FindItemByPosition(block - 1)->IsSeparator()) menu.InsertSeparator(block);
}

}  // namespace gui
