// The hollow box's dialog (219) over its form: a row of seven tabs, the "Size" page and one page
// per side, shown one at a time in one place.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kHollowBoxHelpContext = 0x20000 + 219;

class CHollowBoxDlg : public CPropertyPanel {
 public:
  CHollowBoxDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;

 private:
  // The tab clicked: the form shows that page.
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CHollowBoxDlg* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
};

}  // namespace modeller
