// The porous volume's dialog (435) over its form: a row of tabs for its three pages, the page's
// own controls and the panel its kind or thermal model chooses in the one place.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPropDlgPVR2 : public CPropertyPanel {
 public:
  CPropDlgPVR2(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;

 private:
  // The tab clicked: the form shows that page (the page's controls are the dialog's own, so the
  // pages are the form's, not windows of their own).
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CPropDlgPVR2* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
};

}  // namespace modeller
