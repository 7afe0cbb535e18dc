// The materials editor without a window: the place selected in its tree (a root, a folder, a
// built-in or a library material), the name, the kind and its page, and Add, Update, Remove,
// Remove All and drops into the library. Every change goes straight into the open library's list
// and marks the library modified; built-in materials are never changed or moved.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modeller/forms/materials/material_pages.hpp"
#include "modeller/model/libraries/materials_lib.hpp"

namespace modeller {

namespace edit_materials_controls {
inline constexpr int kLibraryMenu = 12512, kTree = 12510, kName = 12514, kKind = 12517, kPlaceholder = 12523;
inline constexpr int kAdd = 12508, kUpdate = 12518, kRemoveAll = 12516, kRemove = 12515;
}  // namespace edit_materials_controls

namespace edit_materials_messages {
inline constexpr int kDefaultsFixed = 1744, kLibraryFolderFixed = 1745, kAskRemove = 4512, kAskRemoveAll = 4513;
}
std::string EditMaterialsMessageText(int id);

enum class TreePlace : std::uint8_t {
  kNothing,
  kStandardRoot,
  kStandardFolder,
  kStandardMaterial,
  kLibraryRoot,
  kLibraryMaterial
};

struct EditMaterialsHost {
  const CMaterialsContainer* builtin = nullptr;
  CMaterialsLib* library = nullptr;  // none open: null
  const common::CUnitsTable* units = nullptr;
  // Another name for a taken one (the name-conflict dialog); false when cancelled. Empty: the
  // program's registered dialog.
  std::function<bool(const CMaterialNameChecker& checker, const std::string& name, std::string& out)> rename;
  // A Yes/No question by message number; true on Yes.
  std::function<bool(int message)> confirm;
};

namespace material_drag_cursors {
inline constexpr int kNoDrop = 0, kDrop = 119, kDropWithCtrl = 120;
}

// A drag's scrolling of the tree at `y` inside a client `height` high: -1 (a line up) within
// `margin` of the top, 1 within it of the bottom, 0 elsewhere and outside the tree.
int DragScrollStep(int y, int height, int margin);

class CEditMaterialsDlgForm {
 public:
  explicit CEditMaterialsDlgForm(EditMaterialsHost host);

  FormControls& Controls() { return controls_; }
  FormControl& Control(int id) { return *controls_.Find(id, shown_kind_); }
  int ShownKind() const { return shown_kind_; }
  CMaterialObj* Current() const { return current_; }
  TreePlace Place() const { return place_; }
  CMaterialsContainer* LibraryList() const;

  // The tree's selection changed to this place (the material with a material place).
  void Select(TreePlace place, CMaterialObj* material = nullptr);
  // A library material's place, else a built-in's (or nothing when in neither list).
  void SelectMaterial(CMaterialObj* material);
  void ChooseKind(int kind);
  void SetName(std::string name) { Control(edit_materials_controls::kName).text = std::move(name); }
  // An optional value's box: its edit follows it.
  void SetBox(int id, bool on);

  // Each answers the material it placed in the library (selected then), or none with the
  // refusal of a page check when there was one.
  struct Outcome {
    CMaterialObj* material = nullptr;
    Check refusal;
  };
  Outcome Add();
  Outcome Update();
  // Removal refused on the built-in branch (1744) or the library root (1745).
  Check Remove();
  void RemoveAll();
  // A drop of a tree material on the library root (target null) or a library material. With
  // Ctrl a library material moves; a built-in one is copied, as without Ctrl.
  CMaterialObj* Drop(CMaterialObj* dragged, CMaterialObj* target, bool ctrl);
  // Whether a drop there would be taken (the drag's cursor).
  bool CanDrop(const CMaterialObj* dragged, TreePlace target_place, const CMaterialObj* target) const;
  // The cursor over a target: the program's 120 with Ctrl held, else 119, where a drop would be
  // taken; 0 (the system's no-drop cursor) where not.
  int DragCursor(const CMaterialObj* dragged, TreePlace target_place, const CMaterialObj* target, bool ctrl) const;

  // Units: the shown page's texts into values, then shown again in the new units.
  Check UnitsChanging() { return page(shown_kind_).Take(); }
  void UnitsChanged() { page(shown_kind_).Show(); }

 private:
  CMaterialPageForm& page(int kind) { return *pages_[static_cast<std::size_t>(kind)]; }
  bool InLibrary(const CMaterialObj* material) const;
  // The material from the controls: `edited` written in place when of the chosen kind, else a
  // new one (owned by the caller); none when the name was not resolved or the page refused.
  struct Built {
    CMaterialObj* material = nullptr;
    bool fresh = false;
    Check refusal;
  };
  Built BuildMaterial(CMaterialObj* edited);
  bool ResolveName(const CMaterialObj* edited, std::string& name) const;
  void Modified();
  void Enable();

  EditMaterialsHost host_;
  FormControls controls_;
  std::array<std::unique_ptr<CMaterialPageForm>, kMaterialKindCount> pages_;
  int shown_kind_ = -1;
  TreePlace place_ = TreePlace::kNothing;
  CMaterialObj* current_ = nullptr;
};

}  // namespace modeller
