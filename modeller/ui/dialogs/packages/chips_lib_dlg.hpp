// The IC package library dialog (4902) over its form: the libraries' tree, search and the
// folder and package buttons above; the package's name, kind and the pages of every kind in
// panels below; the library file commands, Update, Select in selection mode and Close.
#pragma once

#include "modeller/ui/dialogs/packages/package_sheets_panel.hpp"

namespace modeller {

class CAppObj;
class CLibraryTreeCtrl;

class CChipsLibDlg : public CPackageSheetsPanel {
 public:
  CChipsLibDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
  CLibraryTreeCtrl* Tree() const { return tree_; }

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
  void AfterShowForm() override;

 private:
  void BindSearchKeys();

  common::IUserPrompt& prompt_;
  CLibraryTreeCtrl* tree_ = nullptr;
};

// Tools › "IC Packages": the dialog modal over `parent`, the application's libraries.
void RunChipsLibraryDialog(wxWindow* parent, CAppObj& app);

}  // namespace modeller
