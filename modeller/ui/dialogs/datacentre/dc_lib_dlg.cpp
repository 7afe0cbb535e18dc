#include "modeller/ui/dialogs/datacentre/dc_lib_dlg.hpp"

#include <wx/sizer.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/forms/datacentre/dc_library_nodes.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/ui/dialogs/datacentre/dc_unit_dlgs.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_ctrl.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_layout.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace dc_lib_dlg {

namespace l = dc_lib_controls;

std::vector<FrameItem> Layout() {
  return {{l::kSearch, kDialogItself, "Find"},
          {l::kFindNext, kDialogItself, "Find next", wxID_ANY, -1, false, false, true},
          {l::kLibraryFile, kDialogItself, "Library &File >>"},
          {l::kNewFolder, kDialogItself, "Create new folder"},
          {l::kNewItem, kDialogItself, "New Item"},
          {l::kProperties, kDialogItself, "Properties"},
          {l::kDelete, kDialogItself, "Delete"},
          {l::kClear, kDialogItself, "Clear current library"},
          {l::kSelect, kDialogItself, "Select"},
          {l::kClose, kDialogItself, "Close"}};
}

// The tree's context menu: the New Item menu, then the library file menu.
std::vector<std::pair<int, std::string>> MenuRows() {
  return {{l::kNewCrac, "CRAC"},
          {l::kNewCoolingDevice, "Cooling Device"},
          {l::kNewRack, "Rack"},
          {l::kNewTile, "Tile"},
          {l::kNewLibrary, "New Library"},
          {l::kOpenLibrary, "Open Library..."},
          {l::kCloseLibrary, "Close Library"},
          {l::kSaveLibrary, "Save Library"},
          {l::kSaveLibraryAs, "Save As Library..."}};
}

std::shared_ptr<CDCLibDlgForm> MakeForm(CAppObj& app, bool selection, std::int32_t kind) {
  return std::make_shared<CDCLibDlgForm>(WindowFormHost(app, nullptr), app.DCLibraries(), selection, kind, DCNameResolver());
}

}  // namespace dc_lib_dlg

CDCLibDlg::CDCLibDlg(wxWindow* parent, std::shared_ptr<CDCLibDlgForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, form, dc_lib_dlg::Layout(), 0, prompt) {
  namespace l = dc_lib_controls;
  LibraryTreeHooks hooks = FormTreeHooks(
      *this, Form(), l::kTree, l::kDelete, false,
      {[this] { ShowForm(); }, [this](int id) { PressControl(id); }, [this] { LibraryForm().TreeEdited(); }});
  hooks.images = 11;  // CRAC, cooling device, rack and tile pairs after the folder's
  hooks.resolve = DCNameResolver();
  hooks.menu = dc_lib_dlg::MenuRows();
  // A double click selects in selection mode, else shows the unit's properties.
  hooks.activated = [this] {
    PressControl(Form().Controls().FindIn(l::kSelect, kDialogItself)->shown ? l::kSelect : l::kProperties);
  };
  tree_ = new CLibraryTreeCtrl(this, l::kTree, LibraryForm().Tree(), gui::TheApp().GetPrompt(), std::move(hooks));
  wxBoxSizer* row = PutTreeLeftOfFields(*this, tree_, true);
  // Both menu buttons pop the commands up under themselves; their press goes no further.
  for (int id : {l::kLibraryFile, l::kNewItem}) PopTreeMenuUnder(Item(id), *tree_);
  tree_->ShowTree();
  row->SetSizeHints(this);
  tree_->SetFocus();
}

void CDCLibDlg::AfterShowForm() {
  if (tree_ != nullptr) tree_->ShowTree();
}

void CDCLibDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  // A unit's own dialog, modal over the library.
  std::unique_ptr<CPropertyPanel> dialog;
  if (std::dynamic_pointer_cast<CRackDlgForm>(form)) dialog = std::make_unique<CRackDlg>(this, form, Prompt());
  else if (std::dynamic_pointer_cast<CCRACDlgForm>(form)) dialog = std::make_unique<CCRACDlg>(this, form, Prompt());
  else if (std::dynamic_pointer_cast<CCoolDeviceDlgForm>(form)) dialog = std::make_unique<CCoolDeviceDlg>(this, form, Prompt());
  else if (std::dynamic_pointer_cast<CTileDlgForm>(form)) dialog = std::make_unique<CTileDlg>(this, form, Prompt());
  if (!dialog) return CPropertyPanel::RunAbove(std::move(form));
  dialog->ShowModal();
  dialog.reset();
  (void)LibraryForm().OnChildClosed(*form);
}

void RunDCLibraryDialog(wxWindow* parent, CAppObj& app) {
  CDCLibDlg dialog(parent, dc_lib_dlg::MakeForm(app, false, -1), app.Context().Prompt());
  dialog.ShowModal();
}

const CCoolMdl* PickDCLibraryUnit(wxWindow* parent, CAppObj& app, std::int32_t kind) {
  std::shared_ptr<CDCLibDlgForm> form = dc_lib_dlg::MakeForm(app, true, kind);
  {
    CDCLibDlg dialog(parent, form, app.Context().Prompt());
    dialog.ShowModal();
  }
  return form->Accepted() ? form->GetSelectedObject() : nullptr;
}

}  // namespace modeller
