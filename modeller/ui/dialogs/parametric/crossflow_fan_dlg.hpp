// The crossflow fan's dialog (459) over its form: the tabs "Inlets/Outlet" (469) and "Properties"
// (471), each page's controls shown in turn.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CCrossflowFanDlg : public CPropertyPanel {
 public:
  CCrossflowFanDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;

 private:
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CCrossflowFanDlg* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
};

}  // namespace modeller
