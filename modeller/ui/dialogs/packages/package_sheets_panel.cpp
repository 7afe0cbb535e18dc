#include "modeller/ui/dialogs/packages/package_sheets_panel.hpp"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

namespace package_sheets_panel {
constexpr int kResistorsPanel = package_kinds::kDelphi * kPanelsPerSheet + 1;
}  // namespace package_sheets_panel

CPackageSheetsPanel::CPackageSheetsPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                         const std::vector<FrameItem>& layout, common::IUserPrompt& prompt,
                                         const CChipPropsTabs* delphi)
    : CPropertyPanel(parent, std::move(form), layout, 6 * kPanelsPerSheet, prompt) {
  if (delphi == nullptr) return;
  constexpr int panel = package_sheets_panel::kResistorsPanel;
  DelphiGridHooks hooks;
  hooks.choose = [this](int id, int index) {
    (void)Form().Choose(id, index);
    ShowForm();
  };
  hooks.type = [this](int id, const std::string& text) { (void)Form().SetText(id, text); };
  hooks.press = [this](int id) { PressControl(id); };
  hooks.editable = [this] {
    const FormControl* add = Form().Controls().FindIn(del_controls::kAdd, panel);
    return add != nullptr && add->enabled;
  };
  hooks.close = [this] { Close(); };
  wxPanel* page = Panel(panel);
  grid_ = std::make_unique<CDelphiNetworkGrid>(page, *delphi, std::move(hooks));
  page->GetSizer()->Insert(0, grid_->Window(), 1, wxEXPAND | wxRIGHT, 8);
  page->Layout();
  GetSizer()->SetSizeHints(this);
  AfterShowForm();
}

void CPackageSheetsPanel::AfterShowForm() {
  if (!grid_) return;
  const FormControl* rows = Form().Controls().FindIn(del_controls::kRows, package_sheets_panel::kResistorsPanel);
  grid_->Fill(rows != nullptr ? rows->value : -1);
}

}  // namespace modeller
