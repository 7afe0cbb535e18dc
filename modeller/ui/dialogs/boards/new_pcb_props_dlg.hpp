// The layered board's "Printed Circuit Board" dialog over its form: tabs "Properties" and
// "Components", each a panel of the form's controls, the grids' lists with the current row's
// cells below them.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CNewPcbPropsDlg : public CPropertyPanel {
 public:
  CNewPcbPropsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;

 private:
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CNewPcbPropsDlg* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
};

}  // namespace modeller
