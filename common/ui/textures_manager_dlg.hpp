// The windows of the texture chooser: "Select Texture" (the libraries' tree, the folder's
// textures as 64 x 64 thumbnails, the library and texture menus, label edits by the controls'
// own editors) over the rules of common/appearance/textures_manager.hpp; "Texture Properties"
// (stretch to face, or a scale of 0.01..100); and the bitmap preview. File choices, menus and
// refusals go through the prompt.
#pragma once

#include <wx/dialog.h>

#include <utility>
#include <vector>

#include "common/appearance/textures_manager.hpp"

class wxBitmap;
class wxImage;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxTreeCtrl;
class wxTreeEvent;

namespace common {

class IUserPrompt;

// The picture of a thumbnail: `image` fitted into a 64 x 64 square, transparent around it.
wxImage ThumbnailImage(const RgbImage& image);

class CTexturesManagerDlg : public wxDialog {
 public:
  CTexturesManagerDlg(wxWindow* parent, CTexturesLibsContainer& container, TexturesTreeState& state,
                      IUserPrompt& prompt);
  ~CTexturesManagerDlg() override;

  CTexturesManager& Manager() { return manager_; }
  wxTreeCtrl& Tree() { return *tree_; }
  wxListCtrl& List() { return *list_; }
  wxImageList& Thumbnails() { return *thumbnails_; }
  // As the control of that id or the menu item does.
  void Command(int id);
  // The textures chosen when the dialog ended with Select.
  const std::vector<CTexture*>& Chosen() const { return chosen_; }

 private:
  void FillTree();
  void FillList();
  void UpdateButtons();
  void OnTreeSelected(wxTreeEvent& e);
  void OnListSelection();
  void LibraryMenu();
  void TextureMenu(const wxPoint& at);
  // A pop-up menu of (command, text) rows, 0 a separator, each enabled as the manager says; the
  // command chosen runs.
  void RunMenu(wxWindow* owner, const std::vector<std::pair<int, const char*>>& rows, const wxPoint& at);
  void EditProperties();
  void Preview();
  void End(int code);

  CTexturesManager manager_;
  IUserPrompt& prompt_;
  wxTreeCtrl* tree_ = nullptr;
  wxListCtrl* list_ = nullptr;
  wxImageList* thumbnails_ = nullptr;
  std::vector<CTexture*> chosen_;
  bool filling_ = false;
  bool editing_ = false;
};

// "Texture Properties" of one texture; true on OK with the values taken.
bool EditTextureMapping(wxWindow* parent, IUserPrompt& prompt, bool& stretch, double& tile_size);

// The bitmap preview, modal; a bitmap larger than the dialog's area grows it on both sides.
void ShowBitmapPreview(wxWindow* parent, const wxBitmap& bitmap, const std::string& caption);

}  // namespace common
