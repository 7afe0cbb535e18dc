// "Texture Libraries": the open and the missing texture libraries; a library file opened (a
// missing one's name proposed), an open one closed (not the standard library).
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "forms/texture_libraries.hpp"

class wxListCtrl;
class wxMenu;

namespace gui {
class Prompt;
}

namespace viewer::dialogs {

inline constexpr int kTexLibList = 1317, kTexLibMenuButton = 1318;
// The library menu's "Open Library..." and "Close Library" (its commands 33701 and 33702, as the
// toolkit numbers menu items).
inline constexpr int kTexLibOpen = 6701, kTexLibClose = 6702;

class CTexLibsDlg : public wxDialog {
 public:
  CTexLibsDlg(wxWindow* parent, common::CTexturesLibsContainer& textures, gui::Prompt& prompt);
  void FillList();
  const forms::TextureLibraryRow* SelectedRow() const;
  wxListCtrl* List() const { return list_; }
  // "Open Library...": false when cancelled or refused.
  bool OpenLibrary();
  bool CloseLibrary();
  // The library menu with its entries' enabling (shown by the button through the prompt).
  void ShowLibraryMenu();

 private:
  common::CTexturesLibsContainer& textures_;
  gui::Prompt& prompt_;
  std::vector<forms::TextureLibraryRow> rows_;
  wxListCtrl* list_ = nullptr;
};

}  // namespace viewer::dialogs
