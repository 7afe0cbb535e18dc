// The data-centre library dialog ("DC Library") over its form: the libraries' tree on the left
// (kinds' pictures, drag and drop, renaming, the context menu of the New Item and library file
// commands, which "Library &File >>" and the New Item button pop up too), the search, folder,
// Properties, delete and clear buttons beside it. Properties runs the unit's own dialog; in
// selection mode a double click or Select ends it with the unit chosen.
#pragma once

#include <cstdint>
#include <memory>

#include "modeller/forms/datacentre/dc_lib_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CAppObj;
class CCoolMdl;
class CLibraryTreeCtrl;

class CDCLibDlg : public CPropertyPanel {
 public:
  CDCLibDlg(wxWindow* parent, std::shared_ptr<CDCLibDlgForm> form, common::IUserPrompt& prompt);
  CLibraryTreeCtrl* Tree() const { return tree_; }

 protected:
  void AfterShowForm() override;
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;

 private:
  CDCLibDlgForm& LibraryForm() { return static_cast<CDCLibDlgForm&>(Form()); }
  CLibraryTreeCtrl* tree_ = nullptr;
};

// Tools > "Data Center Library...": every kind, no selection, modal over `parent`.
void RunDCLibraryDialog(wxWindow* parent, CAppObj& app);
// A unit dialog's "Library": the units of `kind` only, in selection mode; the unit chosen, or null.
const CCoolMdl* PickDCLibraryUnit(wxWindow* parent, CAppObj& app, std::int32_t kind);

}  // namespace modeller
