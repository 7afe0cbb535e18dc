// The classic PCB's "PCB Layout" sheet over its form: a row of tabs for its four pages, each
// page a panel of the form's controls, and the cut-out, layer, clone and name-conflict dialogs
// its buttons open, modal over it.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPcbLayoutDlg : public CPropertyPanel {
 public:
  CPcbLayoutDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;

 private:
  // A tab clicked: the form leaves its page (or refuses to) and shows the other.
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CPcbLayoutDlg* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
  common::IUserPrompt& prompt_;
};

}  // namespace modeller
