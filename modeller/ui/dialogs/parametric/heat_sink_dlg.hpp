// The pin-fin (347) and plate-fin (346) heat sinks' dialogs over their form: a row of tabs, one
// page of the sink shown at a time in one place.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CHeatSinkDlg : public CPropertyPanel {
 public:
  CHeatSinkDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;
  // Select Object for "Library"; the frame's own for the rest.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;

 private:
  // The tab clicked: the form shows that page.
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CHeatSinkDlg* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
};

}  // namespace modeller
