// What the two dialogs showing the package sheets share (the package's dialog and the library
// dialog): the frame's panels of every kind's pages under a row of tabs, one tab row per kind
// and only the shown kind's in view (a tab goes to the form as its page choice, which scripts
// drive); each kind's picture on its Package page; and on the DELPHI Resistors page the network's grid window. Both follow the form
// whenever the dialog shows it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/packages/delphi_network_grid.hpp"

namespace modeller {

class CChipPropsTabs;

class CPackageSheetsPanel : public CPropertyPanel {
 public:
  // The DELPHI network's grid (null without a DELPHI sheet).
  CDelphiNetworkGrid* DelphiGrid() const { return grid_.get(); }
  // The tab row of a kind's sheet (null for a kind without one).
  common::CTabPageSelector* Tabs(std::int32_t kind) const;

 protected:
  using SheetSource = std::function<const CChipPropsTabs*(std::int32_t kind)>;
  CPackageSheetsPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, const std::vector<FrameItem>& layout,
                      common::IUserPrompt& prompt, const SheetSource& sheets);
  void AfterShowForm() override;

 private:
  // A tab chosen: the page choice of the form.
  struct TabChoice : common::IMultiPageAdaptorItf {
    std::function<void(int)> chosen;
    void SelectPage(int index) override { chosen(index); }
  };
  void AddTabs(const SheetSource& sheets);
  void AddPictures(const SheetSource& sheets);
  void AddGrid(const CChipPropsTabs& delphi);
  void MarkFormulaField();

  std::unique_ptr<CDelphiNetworkGrid> grid_;
  std::array<common::CTabPageSelector*, 6> tabs_{};
  TabChoice tabChoice_;
};

}  // namespace modeller
