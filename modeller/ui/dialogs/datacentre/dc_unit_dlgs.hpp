// The windows of the data-centre units' dialogs over their forms: the rack, CRAC and cooling
// device with their pages as tabs, the tile on one page; colours from the colour chooser, the
// servers and openings in grids.
#pragma once

#include <memory>

#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"
#include "modeller/forms/datacentre/crac_dlg_form.hpp"
#include "modeller/forms/datacentre/rack_dlg_form.hpp"
#include "modeller/forms/datacentre/tile_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

class wxStaticText;

namespace modeller {

class CDCRowsGrid;

// The colour button of a unit's dialog: shows the form's colour and picks another.
void BindUnitColour(CPropertyPanel& dialog, int panel);

class CRackDlg : public CTabbedPropertyPanel<CRackDlgForm> {
 public:
  CRackDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
  ~CRackDlg() override;

 protected:
  void AfterShowForm() override;

 private:
  std::unique_ptr<CDCRowsGrid> grid_;
  wxStaticText* totals_ = nullptr;
};

class CCRACDlg : public CTabbedPropertyPanel<CCRACDlgForm> {
 public:
  CCRACDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
  ~CCRACDlg() override;

 protected:
  void AfterShowForm() override;

 private:
  std::unique_ptr<CDCRowsGrid> grid_;
};

class CCoolDeviceDlg : public CTabbedPropertyPanel<CCoolDeviceDlgForm> {
 public:
  CCoolDeviceDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

class CTileDlg : public CPropertyPanel {
 public:
  CTileDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
