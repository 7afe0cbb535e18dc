// The IC package library dialog without a window: the tree of the open libraries (a choice of
// its items in tree order, indented by depth), the package's name and kind with the sheet of
// that kind, search, folders, packages added and updated (their sheet's checks first, with
// their messages), delete, clear, the library files, and in selection mode Select, whose
// package the caller takes. Closing saves nothing; every library stays open.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/library-tree/library_file_presses.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"
#include "modeller/forms/library-tree/library_tree_presses.hpp"
#include "modeller/forms/packages/chip_sheet.hpp"

namespace modeller {

class CChipsManager;
class CChipsBrowserNode_Chip;

namespace chips_lib_controls {
inline constexpr int kTree = 12903, kName = 12904, kType = 12905, kSearch = 12911;
inline constexpr int kNewFolder = 12906, kAddPackage = 12907, kDelete = 12908, kClear = 12909, kFindNext = 12910;
inline constexpr int kUpdate = 13123, kSelect = 13124, kClose = 2;
inline constexpr int kNewLibrary = cmd::kChipsNewLibrary, kOpenLibrary = cmd::kChipsOpenLibrary;
inline constexpr int kCloseLibrary = cmd::kChipsCloseLibrary, kSaveLibrary = cmd::kChipsSaveLibrary;
inline constexpr int kSaveLibraryAs = cmd::kChipsSaveLibraryAs;
}  // namespace chips_lib_controls

// The page index of the Type list (resistor model, BGA, DIP, QFP, TO, DELPHI) of a kind, and back.
int LibraryPageOfKind(std::int32_t kind);
std::int32_t KindOfLibraryPage(int page);

class CChipsLibDlgForm : public CPropDlgBaseForm {
 public:
  CChipsLibDlgForm(FormHost host, CChipsManager& manager, bool selection_mode, NameResolver resolve);

  // The layout of the package selected last (null when none).
  CChipObjLayout* GetSelectedLayout() const;
  // In selection mode: told the package chosen when Select ends the dialog.
  void OnSelected(std::function<void(const CChipObjLayout&)> chosen) { chosen_ = std::move(chosen); }
  CLibraryTree& Tree() { return tree_; }
  // The tree window edited the libraries (a rename, a drop): the selection's package is shown.
  void TreeEdited() { ShowTree(); }
  std::int32_t ShownKind() const { return kind_; }
  const CChipPropsTabs* SheetOf(std::int32_t kind) const {
    return kind >= 0 && kind < 6 ? sheets_[static_cast<std::size_t>(kind)].get() : nullptr;
  }

  void OnUnitsChanging() override;

 protected:
  // The pages of the kind shown; another kind's sheet is hidden.
  bool PanelAtHand(int panel) const override { return panel >= 0 && panel / kPanelsPerSheet == kind_; }
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  PageContext ContextOf(std::int32_t kind) const;
  PageContext PageOf(int id);
  int PageIndexOf(int id) const;
  void ShowKind(std::int32_t kind);
  void FollowPage();
  // The tree's items into its choice, then the selection's rules.
  void ShowTree();
  LibraryTreePresses TreePresses();
  void ApplySelection();
  // The package the sheet shown describes, named from Name and free in `folder`: `layout`
  // updated when it is of the kind shown, else a new layout; null when a check, the name or the
  // kind refuses (the check's refusal in `refused`).
  CChipObjLayout* ApplyPackage(CChipObjLayout* layout, const ILibraryNode& folder, Check& refused);
  PressOutcome AddPackage();
  PressOutcome UpdatePackage();
  LibraryFilePresses FilePresses();

  CChipsManager& manager_;
  bool selectionMode_;
  NameResolver resolve_;
  CLibraryTree tree_;
  std::array<std::unique_ptr<CChipPropsTabs>, 6> sheets_;
  std::size_t ownControls_ = 0;
  std::int32_t kind_ = -1;
  bool readOnly_ = false;
  const void* selectedItem_ = nullptr;
  std::function<void(const CChipObjLayout&)> chosen_;
};

}  // namespace modeller
