// "Materials Library" (4501): the built-in catalogue and the open library in a tree, the
// material's name, kind and values on the right, over the editor's form.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <array>
#include <map>
#include <memory>

#include "common/units/unit_listeners.hpp"
#include "modeller/forms/materials/edit_materials_form.hpp"

class wxChoice;
class wxPanel;
class wxTextCtrl;

namespace common {
class IUserPrompt;
class CUnitLabel;
}  // namespace common

namespace modeller {

class CAppObj;

// A unit changed on one of its labels (or anywhere in the program): the shown page's typed values
// are taken in the old unit and shown again in the new one.
class CEditMaterialsDlg : public wxDialog, public common::IUnitLabelListener {
 public:
  // `first`: the material shown when the dialog opens (none: the catalogue's root).
  CEditMaterialsDlg(wxWindow* parent, CAppObj& app, const CMaterialObj* first);
  ~CEditMaterialsDlg() override;

  CEditMaterialsDlgForm& Form() { return *form_; }
  wxTreeCtrl& Tree() { return *tree_; }
  // The material shown last (none when a root or folder was selected).
  const CMaterialObj* Current() const { return form_->Current(); }
  // The unit label of value control `id` on kind `page`'s page (none without a unit).
  common::CUnitLabel* UnitLabel(int page, int id) const;

  // The cursor the drag shows now (119, 120, or 0 for the system's no-drop one).
  int DragCursor() const { return drag_cursor_; }
  // A drag over the tree at `at` (its client coordinates): the drop target and the cursor.
  void DragOver(wxPoint at, bool ctrl);

  void OnUnitsChanging() override;
  void OnUnitsChanged() override;

 private:
  void MakeForm();
  void BuildTree();
  void BuildLibraryBranch();
  wxTreeItemId ItemOf(const CMaterialObj* material) const;
  void SelectItemOf(const CMaterialObj* material);
  void Push();
  void Pull();
  void Refuse(const Refusal& refusal);
  void OnSelChanged();
  void OnButton(int id);
  void OnEndDrag(wxTreeEvent& event);
  void OnDragTimer();
  void EndDragState();
  void OnLibraryMenu();
  wxWindow* Widget(int id, int panel);

  CAppObj& app_;
  common::IUserPrompt& prompt_;
  std::unique_ptr<CEditMaterialsDlgForm> form_;
  wxTreeCtrl* tree_ = nullptr;
  wxTreeItemId standard_root_, library_root_, dragged_, drop_target_;
  wxTimer drag_timer_;  // scrolls the tree while a drag stands near its top or bottom
  int drag_cursor_ = 0;
  std::array<wxPanel*, kMaterialKindCount> pages_{};
  std::map<std::pair<int, int>, wxWindow*> widgets_;  // (panel, id) → control
  std::map<std::pair<int, int>, common::CUnitLabel*> labels_;  // (panel, value id) → its unit label
  int lock_ = 0;
};

// The items of the library's menu (" Materials &Library File >>"): New, Open, Save, Save As
// (index 0 to 3), which run the library's command rows.
int LibraryMenuItemId(int index);

// Tools → "&Materials...": the editor over the program's catalogue and open library.
void EditMaterials(wxWindow* parent, CAppObj& app);
// The application's selection and editor windows (the property dialogs' "Material..." buttons).
void RegisterMaterialDialogs(CAppObj& app);

}  // namespace modeller
