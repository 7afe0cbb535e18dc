// What the two dialogs showing the package sheets share (the package's dialog and the library
// dialog): the frame's panels of every kind's pages, and on the DELPHI Resistors page the
// network's grid window, filled again whenever the dialog shows its form.
#pragma once

#include <memory>

#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/packages/delphi_network_grid.hpp"

namespace modeller {

class CChipPropsTabs;

class CPackageSheetsPanel : public CPropertyPanel {
 public:
  // The DELPHI network's grid (null without a DELPHI sheet).
  CDelphiNetworkGrid* DelphiGrid() const { return grid_.get(); }

 protected:
  // `delphi`: the form's DELPHI sheet, whose Resistors page gets the grid.
  CPackageSheetsPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, const std::vector<FrameItem>& layout,
                      common::IUserPrompt& prompt, const CChipPropsTabs* delphi);
  void AfterShowForm() override;

 private:
  std::unique_ptr<CDelphiNetworkGrid> grid_;
};

}  // namespace modeller
