#include "modeller/ui/dialogs/packages/package_sheets_panel.hpp"

#include <algorithm>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/objects/packages/chip_layout.hpp"
#include "modeller/ui/dialogs/packages/package_sketches.hpp"

namespace modeller {

namespace package_sheets_panel {
constexpr int kDelphiPackagePanel = package_kinds::kDelphi * kPanelsPerSheet;
constexpr int kResistorsPanel = kDelphiPackagePanel + 1;
}  // namespace package_sheets_panel

CPackageSheetsPanel::CPackageSheetsPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                         const std::vector<FrameItem>& layout, common::IUserPrompt& prompt,
                                         const SheetSource& sheets)
    : CPropertyPanel(parent, std::move(form), layout, 6 * kPanelsPerSheet, prompt) {
  AddTabs(sheets);
  AddPictures(sheets);
  if (const CChipPropsTabs* delphi = sheets(package_kinds::kDelphi)) {
    AddGrid(*delphi);
    MarkFormulaField();
  }
  GetSizer()->SetSizeHints(this);
  AfterShowForm();
}

common::CTabPageSelector* CPackageSheetsPanel::Tabs(std::int32_t kind) const {
  return kind >= 0 && kind < 6 ? tabs_[static_cast<std::size_t>(kind)] : nullptr;
}

void CPackageSheetsPanel::AddTabs(const SheetSource& sheets) {
  tabChoice_.chosen = [this](int index) {
    (void)Form().Choose(kSheetTabs, index);
    ShowForm();
  };
  // The tab rows stand above the panels, in the panels' own column.
  wxSizer* slot = Panel(0)->GetContainingSizer();
  for (std::int32_t kind = 0; kind < 6; ++kind) {
    const CChipPropsTabs* sheet = sheets(kind);
    if (sheet == nullptr) continue;
    auto* tabs = new common::CTabPageSelector(this, wxID_ANY);
    for (int p = 0; p < sheet->PageCount(); ++p) tabs->AddPage(sheet->Page(p).Title());
    tabs->SetAdaptor(&tabChoice_);
    tabs->Hide();
    slot->Insert(static_cast<std::size_t>(kind), tabs, 0, wxEXPAND | wxBOTTOM, 4);
    tabs_[static_cast<std::size_t>(kind)] = tabs;
  }
}

void CPackageSheetsPanel::AddPictures(const SheetSource& sheets) {
  // Each kind's Package page shows its package beside the fields.
  for (std::int32_t kind = 0; kind < 6; ++kind) {
    if (sheets(kind) == nullptr) continue;
    package_sketches::PagePicture picture = package_sketches::OfKind(kind);
    if (picture.id != 0)
      AddSketch(kind * kPanelsPerSheet, picture.id, std::move(picture.sketch), package_sketches::kPictureSize);
  }
}

void CPackageSheetsPanel::AddGrid(const CChipPropsTabs& delphi) {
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
  grid_ = std::make_unique<CDelphiNetworkGrid>(page, delphi, std::move(hooks));
  page->GetSizer()->Insert(0, grid_->Window(), 1, wxEXPAND | wxRIGHT, 8);
  page->Layout();
}

void CPackageSheetsPanel::MarkFormulaField() {
  // The DELPHI thickness takes a formula: an "=" stands before its field.
  wxWindow* field = Item(del_controls::kThickness, package_sheets_panel::kDelphiPackagePanel);
  wxSizer* row = field != nullptr ? field->GetContainingSizer() : nullptr;
  if (row == nullptr) return;
  row->Insert(0, new wxStaticText(field->GetParent(), wxID_ANY, "="), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  field->GetParent()->Layout();
}

void CPackageSheetsPanel::AfterShowForm() {
  const int shown = Form().ShownPanel();
  const std::int32_t kind = shown >= 0 ? shown / kPanelsPerSheet : -1;
  bool changed = false;
  for (std::int32_t k = 0; k < 6; ++k) {
    common::CTabPageSelector* tabs = tabs_[static_cast<std::size_t>(k)];
    if (tabs == nullptr) continue;
    if (tabs->IsShown() != (k == kind)) {
      tabs->Show(k == kind);
      changed = true;
    }
    if (k == kind) tabs->SelectPage(shown % kPanelsPerSheet);
  }
  if (grid_) {
    const FormControl* rows = Form().Controls().FindIn(del_controls::kRows, package_sheets_panel::kResistorsPanel);
    grid_->Fill(rows != nullptr ? rows->value : -1);
  }
  // The dialog opened at the size of the page it showed first: a larger page grows it.
  if (shown >= 0) Panel(shown)->InvalidateBestSize();
  const wxSize need = GetSizer()->CalcMin(), have = GetClientSize();
  // A dialog whose pages scroll keeps its size: the body shows the larger page.
  if (!Scrolls() && (need.x > have.x || need.y > have.y))
    SetClientSize(wxSize(std::max(need.x, have.x), std::max(need.y, have.y)));
  else if (changed || Scrolls())
    Layout();
}

}  // namespace modeller
