// The windows of File > Import > DXF File...: "DXF Import Options", "Component Type" and
// "DXF Drawing Unit" (when the drawing gives none) over
// their forms, run modal over the main window for each question of the import.
#pragma once

#include <memory>

#include "modeller/forms/imports/dxf_outline_dialogs.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller::ui {

class CDxfOptionsDlg : public CPropertyPanel {
 public:
  CDxfOptionsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

class CDxfCompTypeDlg : public CPropertyPanel {
 public:
  CDxfCompTypeDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

class CDxfUnitDlg : public CPropertyPanel {
 public:
  CDxfUnitDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// The import's questions answered in these windows over `parent`; "Properties..." runs the
// kind's own dialog over the type dialog, for `host.doc`.
std::unique_ptr<IDxfOutlineImportUi> MakeDxfOutlineDialogs(wxWindow* parent, FormHost host, common::IUserPrompt& prompt);

}  // namespace modeller::ui
