#include "modeller/ui/dialogs/packages/chips_lib_dlg.hpp"

#include <wx/sizer.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/forms/packages/chips_library_nodes.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_ctrl.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_layout.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace chips_lib_dlg {

namespace l = chips_lib_controls;

std::vector<FrameItem> Layout(const CPropDlgBaseForm& form) {
  // The tree is a window of its own beside these (the form's choice of it stays for scripts).
  std::vector<FrameItem> items{{l::kSearch, kDialogItself, "Find"},
                               {l::kFindNext, kDialogItself, "Find next", wxID_ANY, -1, false, false, true},
                               {l::kNewFolder, kDialogItself, "Create new folder"},
                               {l::kAddPackage, kDialogItself, "Add new IC Package"},
                               {l::kDelete, kDialogItself, "Delete IC Package or folder"},
                               {l::kClear, kDialogItself, "Clear current library"},
                               {l::kName, kDialogItself, "&Name"},
                               {l::kType, kDialogItself, "&Type"},
                               {kPanelSlot}};
  const auto* dialog = dynamic_cast<const CChipsLibDlgForm*>(&form);
  for (std::int32_t kind = 0; dialog != nullptr && kind < 6; ++kind) {
    const CChipPropsTabs* sheet = dialog->SheetOf(kind);
    for (int p = 0; sheet != nullptr && p < sheet->PageCount(); ++p) {
      const int panel = kind * kPanelsPerSheet + p;
      // The page choice is the tab row above the panels.
      for (const PageLine& line : sheet->Page(p).Lines())
        items.push_back({line.id, panel, line.caption, wxID_ANY, line.category});
    }
  }
  for (const auto& [id, caption] : {std::pair{l::kNewLibrary, "New Library"}, {l::kOpenLibrary, "Open Library..."},
                                    {l::kCloseLibrary, "Close Library"}, {l::kSaveLibrary, "Save Library"},
                                    {l::kSaveLibraryAs, "Save As Library..."}, {l::kUpdate, "Update"},
                                    {l::kSelect, "Select"}})
    items.push_back({id, kDialogItself, caption});
  items.push_back({l::kClose, kDialogItself, "Close"});
  return items;
}

// The tree's context menu: the folder and package edits, then the library files.
std::vector<std::pair<int, std::string>> MenuRows() {
  return {{l::kNewFolder, "Create new folder"},   {l::kAddPackage, "Add new IC Package"},
          {l::kDelete, "Delete"},                 {l::kClear, "Clear current library"},
          {l::kNewLibrary, "New Library"},        {l::kOpenLibrary, "Open Library..."},
          {l::kCloseLibrary, "Close Library"},    {l::kSaveLibrary, "Save Library"},
          {l::kSaveLibraryAs, "Save As Library..."}};
}

// The form's sheets by kind.
std::function<const CChipPropsTabs*(std::int32_t)> Sheets(const CPropDlgBaseForm& form) {
  const auto* dialog = dynamic_cast<const CChipsLibDlgForm*>(&form);
  return [dialog](std::int32_t kind) { return dialog != nullptr ? dialog->SheetOf(kind) : nullptr; };
}

}  // namespace chips_lib_dlg

CChipsLibDlg::CChipsLibDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPackageSheetsPanel(parent, form, chips_lib_dlg::Layout(*form), prompt, chips_lib_dlg::Sheets(*form)),
      prompt_(prompt) {
  auto& dialog = static_cast<CChipsLibDlgForm&>(Form());
  LibraryTreeHooks hooks =
      FormTreeHooks(*this, Form(), chips_lib_controls::kTree, chips_lib_controls::kDelete, true,
                    {[this] { ShowForm(); }, [this](int id) { PressControl(id); }, [&dialog] { dialog.TreeEdited(); }});
  hooks.resolve = ChipsNameResolver();
  hooks.menu = chips_lib_dlg::MenuRows();
  tree_ = new CLibraryTreeCtrl(this, chips_lib_controls::kTree, dialog.Tree(), gui::TheApp().GetPrompt(), std::move(hooks));
  // The tree to the left of everything the frame laid out.
  tree_->SetMinSize(wxSize(260, 360));
  wxBoxSizer* row = PutTreeLeftOfFields(*this, tree_, false);
  row->SetSizeHints(this);
  tree_->ShowTree();
  BindSearchKeys();
  tree_->SetFocus();
}

void CChipsLibDlg::BindSearchKeys() {
  // Enter and F3 in the search field find the next match, as "Find next" does (not the
  // dialog's default button).
  wxWindow* search = Item(chips_lib_controls::kSearch);
  if (search == nullptr) return;
  search->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (key != WXK_F3 && key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
      e.Skip();
      return;
    }
    PressControl(chips_lib_controls::kFindNext);
  });
}

void CChipsLibDlg::AfterShowForm() {
  CPackageSheetsPanel::AfterShowForm();
  if (tree_ != nullptr) tree_->ShowTree();
}

void CChipsLibDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (RunJouleAbove(this, form, prompt_)) return;
  if (RunPropertySetDialog(this, form, kPropsSBL, prompt_)) return;
  CPackageSheetsPanel::RunAbove(std::move(form));
}

void RunChipsLibraryDialog(wxWindow* parent, CAppObj& app) {
  FormHost host = WindowFormHost(app, nullptr);
  auto form = std::make_shared<CChipsLibDlgForm>(std::move(host), app.ChipsLibraries(), false, ChipsNameResolver());
  CChipsLibDlg dialog(parent, form, app.Context().Prompt());
  dialog.ShowModal();
}

}  // namespace modeller
