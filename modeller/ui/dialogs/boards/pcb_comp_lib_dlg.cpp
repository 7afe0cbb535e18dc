#include "modeller/ui/dialogs/boards/pcb_comp_lib_dlg.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/forms/boards/pcb_comp_library_nodes.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_ctrl.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_layout.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace pcb_comp_lib_dlg {

namespace plc = pcb_comp_lib_controls;
namespace u = unit_categories;

std::vector<FrameItem> Layout() {
  return {{plc::kName, kDialogItself, "&Component Name"},
          {plc::kType, kDialogItself, "&Type"},
          {plc::kXmin, kDialogItself, "x min (%s)", wxID_ANY, u::kLength},
          {plc::kXmax, kDialogItself, "x max (%s)", wxID_ANY, u::kLength},
          {plc::kYmin, kDialogItself, "y min (%s)", wxID_ANY, u::kLength},
          {plc::kYmax, kDialogItself, "y max (%s)", wxID_ANY, u::kLength},
          {plc::kHeight, kDialogItself, "Height (%s)", wxID_ANY, u::kLength},
          {plc::kIsotropic, kDialogItself, "Isotropic"},
          {plc::kKx, kDialogItself, "k , chip x: (%s)", wxID_ANY, u::kThermalConductivity},
          {plc::kMaterials, kDialogItself, "Materials...", wxID_ANY, -1, false, false, true},
          {plc::kKy, kDialogItself, "y: (%s)", wxID_ANY, u::kThermalConductivity},
          {plc::kKz, kDialogItself, "z: (%s)", wxID_ANY, u::kThermalConductivity},
          {plc::kColor, kDialogItself, "Color"},
          {plc::kEmissivityOn, kDialogItself, "Enable Emissivity"},
          {plc::kEmissivity, kDialogItself, "Emissivity", 12404},
          {plc::kPower, kDialogItself, "Power (%s)", 12334, u::kPower},
          {plc::kJunctionToCase, kDialogItself, "R,  junction to case (K/W)", 12340},
          {plc::kCaseToBoard, kDialogItself, "R, case to board (K/W)", 12336},
          {plc::kLibraryMenu, kDialogItself, " Library File >>"},
          {plc::kAdd, kDialogItself, "A&dd"},
          {plc::kUpdate, kDialogItself, "&Update"},
          {plc::kRemove, kDialogItself, "Remove"},
          {plc::kRemoveAll, kDialogItself, "Remove All"},
          {plc::kSelect, kDialogItself, "Select"},
          {plc::kClose, kDialogItself, "Close"}};
}

// The library file menu, in its order.
std::vector<std::pair<int, std::string>> MenuRows() {
  return {{cmd::kNewPcbLibrary, "New Library"},
          {cmd::kOpenPcbLibrary, "Open Library..."},
          {cmd::kClosePcbLibrary, "Close Library"},
          {cmd::kSavePcbLibrary, "Save Library"},
          {cmd::kSavePcbLibraryAs, "Save Library As..."}};
}

}  // namespace pcb_comp_lib_dlg

CPcbCompLibDlg::CPcbCompLibDlg(wxWindow* parent, std::shared_ptr<CPcbCompLibDlgForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, form, pcb_comp_lib_dlg::Layout(), 0, prompt) {
  namespace plc = pcb_comp_lib_controls;
  LibraryTreeHooks hooks = FormTreeHooks(
      *this, Form(), plc::kTree, plc::kRemove, false,
      {[this] { ShowForm(); }, [this](int id) { PressControl(id); }, [this] { LibraryForm().TreeEdited(); }});
  hooks.images = 0;  // the components' tree shows no pictures
  hooks.resolve = PcbComponentNameResolver();
  hooks.drop = [this](TreeItem& dragged, TreeItem* under, bool ctrl) {
    Check refused;
    const CLibraryTree::DropResult result = LibraryForm().Drop(dragged, under, ctrl, refused);
    if (refused) common::ShowWarningMessage(Prompt(), refused->text);
    return result;
  };
  hooks.menu = pcb_comp_lib_dlg::MenuRows();
  hooks.activated = [this] {
    if (Form().Controls().FindIn(plc::kSelect, kDialogItself)->shown) PressControl(plc::kSelect);
  };
  tree_ = new CLibraryTreeCtrl(this, plc::kTree, LibraryForm().Tree(), gui::TheApp().GetPrompt(), std::move(hooks));
  wxBoxSizer* row = PutTreeLeftOfFields(*this, tree_, true);  // the tree on the left of everything else
  // The library menu under its button; the button's press goes no further.
  PopTreeMenuUnder(Item(plc::kLibraryMenu), *tree_);
  tree_->ShowTree();
  if (wxWindow* update = Item(plc::kUpdate)) static_cast<wxButton*>(update)->SetDefault();
  row->SetSizeHints(this);
}

void CPcbCompLibDlg::AfterShowForm() {
  if (tree_ != nullptr) tree_->ShowTree();
}

PcbComponentsLibraryAccess PcbComponentsLibraryOf(CAppObj& app) {
  PcbComponentsLibraryAccess access;
  access.library = [&app] { return app.PcbComponentsLibrary().Library(); };
  access.path = [&app] { return app.PcbComponentsLibrary().PathName(); };
  access.run = [&app](int command) {
    if (app.runCommand) (void)app.runCommand(command);
  };
  return access;
}

std::shared_ptr<CPcbCompLibDlgForm> MakePcbCompLibForm(CAppObj& app, CKelviaDoc* doc, bool select_mode,
                                                       const CPcbComp_Box* initial) {
  FormHost host = WindowFormHost(app, nullptr);
  return std::make_shared<CPcbCompLibDlgForm>(std::move(host), doc, PcbComponentsLibraryOf(app), select_mode, initial,
                                              PcbComponentNameResolver());
}

void RunPcbComponentsLibraryDialog(wxWindow* parent, CAppObj& app) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  CPcbCompLibDlg dialog(parent, MakePcbCompLibForm(app, doc, false, nullptr), app.Context().Prompt());
  dialog.ShowModal();
}

}  // namespace modeller
