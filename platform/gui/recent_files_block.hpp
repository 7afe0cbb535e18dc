// The recent-file list as one block of a menu, right above a given item (Exit): the toolkit's
// own list appends its entries at the menu's end, which splits the list around the items after
// it. After every change the entries are moved back into their block, one separator before them.
#pragma once

#include <wx/filehistory.h>

namespace gui {

class RecentFilesBlock : public wxFileHistory {
 public:
  explicit RecentFilesBlock(std::size_t max_files) : wxFileHistory(max_files) {}
  // The toolkit id of the item the block stands above (0: none, the toolkit's own order).
  void SetAnchor(int toolkit_id) { anchor_ = toolkit_id; }

  void AddFileToHistory(const wxString& file) override;
  void RemoveFileFromHistory(size_t i) override;
  void AddFilesToMenu() override;
  void AddFilesToMenu(wxMenu* menu) override;

 private:
  void Arrange(wxMenu& menu) const;
  void ArrangeAll() const;
  int anchor_ = 0;
};

}  // namespace gui
