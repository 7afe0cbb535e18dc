// The thermoelectric cooler's dialog (340) over its form: a row of tabs for its three pages, each
// page's controls shown in turn.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPropDlgTEC : public CPropertyPanel {
 public:
  CPropDlgTEC(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;

 private:
  // The tab clicked: the form shows that page.
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CPropDlgTEC* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
};

}  // namespace modeller
