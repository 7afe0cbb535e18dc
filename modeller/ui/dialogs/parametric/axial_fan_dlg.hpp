// The axial fan's dialog (453) over its form: the tabs "Layout" (455) and "Angle, Shroud, Hub"
// (466), each a panel in one place, and "&Reverse" beside the buttons.
#pragma once

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CFanHubShroudDlg : public CPropertyPanel {
 public:
  CFanHubShroudDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  void AfterShowForm() override;
  // Select Object for "&Library"; the frame's own for the rest.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;

 private:
  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override;
    CFanHubShroudDlg* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
};

}  // namespace modeller
