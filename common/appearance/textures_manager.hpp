// "Select Texture" without a window: the open libraries and their folders as a tree (depth
// first), the textures of the folder chosen there, the selection, which buttons and menu items
// are enabled, and the library and texture commands carried out through the container. The tree
// state (the object selected last, the expanded items) lives for the run, shared by every
// opening. Thumbnails and the preview are sized here; the window only draws them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/appearance/textures_container.hpp"

namespace common {

namespace textures_controls {
inline constexpr int kDialog = 299, kSelect = 1, kClose = 2, kLibraryButton = 10869, kNewFolder = 10812,
                     kImport = 10813, kDelete = 10756, kProperties = 10815, kPreview = 10888, kTree = 10809,
                     kList = 10868;
// Menu 4721 (the library button's) and 4722 (the list's context menu).
inline constexpr int kLibraryMenu = 4721, kTextureMenu = 4722;
inline constexpr int kNewLibrary = 33700, kOpenLibrary = 33701, kCloseLibrary = 33702, kSaveLibrary = 33703,
                     kSaveLibraryAs = 33704, kMenuSelect = 33705, kMenuPreview = 33706, kMenuDelete = 33707,
                     kMenuRename = 33708, kMenuProperties = 33709;
inline constexpr int kThumbnailSide = 64, kPreviewSide = 367;
inline constexpr const char* kLibraryFilter = "Texture Libraries (*.txl)|*.txl||";
inline constexpr const char* kImageFilter =
    "All supported images|*.bmp;  *.gif; *.jpg; *.jpeg; *.png; *.ppm; *.pgm; *.ras; *.tif; *.tiff; *.xif; *.ico; "
    "*.tga; *.pcx; *.wmf|Bitmap files (*.bmp)|*.bmp|Gif CompuServe (*.gif)|*.gif|ICO (*.ico)|*.ico|JPEG files "
    "(*.jpg, *.jpeg)|*.jpg; *.jpeg|Portable Network Graphics (*.png)|*.png|Portable Pixmap (*.ppm)|*.ppm|Tag Image "
    "File Format (*.tif, *.tiff, *.xif)|*.tif; *.tiff; *.xif|Windows Metafile (*.wmf)|*.wmf||";
}  // namespace textures_controls

// Where a picture of w x h goes in a square of `side`: kept when it fits, else its larger side
// made `side` and the other scaled (whole pixels, rounded down); centred.
struct PictureFit {
  int width = 0, height = 0, left = 0, top = 0;
};
PictureFit FitThumbnail(int w, int h, int side = textures_controls::kThumbnailSide);
// The preview's size: the larger side made `side` (smaller pictures grow), the other scaled.
PictureFit FitPreview(int w, int h, int side = textures_controls::kPreviewSide);

// "Texture Properties": the tile size is read only while the texture is not stretched, and must
// lie in 0.01..100. The refusal's text; none when the input is taken (`tile` set then).
std::optional<std::string> CheckTextureMapping(bool stretch, const std::string& tile_text, double& tile);

// Kept for the run: the object selected last and each library's or folder's expanded flag.
struct TexturesTreeState {
  const CTexturesFolder* selected = nullptr;
  std::map<const CTexturesFolder*, bool> expanded;
};

class CTexturesManager {
 public:
  struct TreeItem {
    CTexturesFolder* folder = nullptr;
    int depth = 0;
    std::string text;
    bool expanded = false;
  };
  enum class Focus : std::uint8_t { kTree, kList };

  // The tree filled, the remembered object selected.
  CTexturesManager(CTexturesLibsContainer& container, TexturesTreeState& state);

  const std::vector<TreeItem>& Tree() const { return tree_; }
  // The tree's item of a folder; -1 when it has none.
  int TreeIndexOf(const CTexturesFolder* folder) const;
  int SelectedTreeIndex() const { return TreeIndexOf(folder_); }
  CTexturesFolder* CurrentFolder() const { return folder_; }
  CTexturesLib* CurrentLibrary() const;
  // A tree item chosen (-1: none): the folder's textures listed, nothing selected.
  void SelectTreeItem(int index);
  void SetExpanded(int index, bool expanded);
  // The textures of the current folder in order.
  const std::vector<CTexture*>& List() const { return list_; }
  void SelectRows(const std::vector<std::size_t>& rows);
  const std::vector<CTexture*>& Selection() const { return selection_; }
  void SetFocus(Focus focus) { focus_ = focus; }
  Focus GetFocus() const { return focus_; }

  // The buttons (10812, 10813, 10756, 10815, 10888, 1) and menu items (337xx) as enabled now.
  bool IsEnabled(int id) const;
  // Whether a label may be edited: a tree item (a folder below a library's top, not read-only)
  // or a list row (a texture of a library that is not read-only).
  bool CanRenameTreeItem(int index) const;
  bool CanRenameRow(std::size_t row) const;

  // The commands; true when something changed (the tree and list then refilled).
  bool NewLibrary();
  bool OpenLibrary(const std::string& path, bool read_only);
  bool CloseLibrary();
  bool SaveLibrary();
  bool SaveLibraryAs(const std::string& path);
  bool NewFolder();
  // Every file that can be read becomes a texture of the current folder; those are selected.
  std::vector<CTexture*> Import(const std::vector<std::string>& paths);
  bool Delete();
  bool RenameTreeItem(int index, const std::string& name);
  bool RenameRow(std::size_t row, const std::string& name);
  bool SetMapping(bool stretch, double tile_size);

  // Before the dialog ends: the selected object and the expanded flags kept for the next opening.
  void RememberTreeState();

 private:
  void FillTree();
  void Insert(CTexturesFolder* folder, int depth);
  void FillList();
  bool ReadOnlyFolder(const CTexturesFolder* folder) const;

  CTexturesLibsContainer& container_;
  TexturesTreeState& state_;
  std::vector<TreeItem> tree_;
  CTexturesFolder* folder_ = nullptr;
  std::vector<CTexture*> list_, selection_;
  Focus focus_ = Focus::kTree;
};

}  // namespace common
