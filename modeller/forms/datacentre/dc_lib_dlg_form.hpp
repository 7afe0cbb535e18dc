// The data-centre library dialog without a window: the tree of the open libraries (a choice of
// its items in tree order, indented by depth), optionally of one unit kind only; search, new
// folders and new units of the four kinds ("New Item", its name free in the folder), delete,
// clear, the library files, a unit's own dialog for its Properties (view-only in the built-in
// library), and in selection mode Select, whose unit the caller takes. Closing saves nothing;
// every library stays open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/library-tree/library_file_presses.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"
#include "modeller/forms/library-tree/library_tree_presses.hpp"

namespace modeller {

class CDCManager;
class CCoolMdl;
class CDCLib;

namespace dc_lib_controls {
inline constexpr int kLibraryFile = 14130, kNewFolder = 14131, kNewItem = 14132, kDelete = 14133, kClear = 14134;
inline constexpr int kSearch = 14135, kFindNext = 14136, kTree = 14137, kProperties = 14138, kSelect = 14141;
inline constexpr int kClose = form_buttons::kCancel;
// The library file menu (the library commands every library dialog shares) and the New Item menu.
inline constexpr int kNewLibrary = cmd::kChipsNewLibrary, kOpenLibrary = cmd::kChipsOpenLibrary;
inline constexpr int kCloseLibrary = cmd::kChipsCloseLibrary, kSaveLibrary = cmd::kChipsSaveLibrary;
inline constexpr int kSaveLibraryAs = cmd::kChipsSaveLibraryAs;
inline constexpr int kNewCrac = cmd::kDCNewCrac, kNewCoolingDevice = cmd::kDCNewCoolingDevice, kNewRack = cmd::kDCNewRack,
                     kNewTile = cmd::kDCNewTile;
}  // namespace dc_lib_controls

class CDCLibDlgForm : public CPropDlgBaseForm {
 public:
  // `kind`: the only unit kind shown (dc_kinds), -1 for all.
  CDCLibDlgForm(FormHost host, CDCManager& manager, bool selection_mode, std::int32_t kind, NameResolver resolve);

  // The unit of the item selected last (null when none).
  const CCoolMdl* GetSelectedObject() const;
  CLibraryTree& Tree() { return tree_; }
  // The tree window edited the libraries (a rename, a drop).
  void TreeEdited() { ShowTree(); }
  bool OnChildClosed(CPropDlgBaseForm& child) override;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void ShowTree();
  LibraryTreePresses TreePresses();
  void ApplySelection();
  PressOutcome NewItem(int command);
  PressOutcome Properties();
  LibraryFilePresses FilePresses();
  std::string CurrentLibraryPath();
  // A unit's dialog that closed: an accepted edit of a writable library's unit marks it modified.
  void TakePropertiesResult();

  CDCManager& manager_;
  bool selectionMode_;
  NameResolver resolve_;
  CLibraryTree tree_;
  const void* selectedItem_ = nullptr;
  std::shared_ptr<CPropDlgBaseForm> properties_;
  CDCLib* propertiesLibrary_ = nullptr;  // writable: the edited unit's
};

}  // namespace modeller
