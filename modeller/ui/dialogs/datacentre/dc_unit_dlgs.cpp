#include "modeller/ui/dialogs/datacentre/dc_unit_dlgs.hpp"

#include <wx/colour.h>

#include <array>
#include <optional>

#include "platform/gui/app.hpp"
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>

#include "common/units/units_table.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/datacentre/dc_rows_grid.hpp"
#include "modeller/ui/dialogs/datacentre/dc_unit_layouts.hpp"
#include "modeller/ui/dialogs/frame/colour_button.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace dc_unit_dlgs {

namespace u = unit_categories;

std::string UnitName(const CPropDlgBaseForm& form, int category) {
  return form.Host().units != nullptr ? form.Host().units->Category(category).CurrentUnit().name : "";
}

std::string WithUnit(const char* heading, const CPropDlgBaseForm& form, int category) {
  char text[96];
  std::snprintf(text, sizeof text, heading, UnitName(form, category).c_str());
  return text;
}

// The grid placed on `panel` below its other controls.
void PlaceOnPanel(CPropertyPanel& dialog, int panel, wxWindow* window) {
  if (wxSizer* sizer = dialog.Panel(panel)->GetSizer()) {
    sizer->Add(window, 1, wxEXPAND);
    sizer->AddSpacer(0);
  }
}

}  // namespace dc_unit_dlgs

namespace dud = dc_unit_dlgs;
namespace u = unit_categories;

void BindUnitColour(CPropertyPanel& dialog, int panel) {
  auto* form = dynamic_cast<CDCUnitForm*>(&dialog.Form());
  if (form == nullptr) return;
  BindColourButton(dialog, dc_unit_controls::kColour, panel, [form] { return form->Color(); },
                   [form](std::uint32_t colour) { form->SetColor(colour); });
}

CRackDlg::CRackDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), dc_unit_layouts::Rack(), 3, prompt, rack_controls::kTabs,
                           {"General", "Flow Configuration", "Air Flow and Heat Load"}) {
  auto* rack = PagedForm();
  DCRowsSource source;
  source.headings = [rack] {
    return std::vector<std::string>{"Type", dud::WithUnit("Height (%s)", *rack, u::kLength),
                                    dud::WithUnit("Heat Load (%s)", *rack, u::kPower),
                                    dud::WithUnit("T Rise (%s)", *rack, u::kTemperature),
                                    dud::WithUnit("Flow Rate (%s)", *rack, u::kVolumetricFlowRate)};
  };
  source.rows = [rack] { return static_cast<int>(rack->Servers().Rows().size()); };
  source.text = [rack](int r, int c) { return rack->ServerCellText(r, c); };
  source.editable = [rack](int r, int c) { return rack->Servers().CanEdit(r, c); };
  source.grey = [rack](int r, int c) { return rack->Servers().IsDerived(r, c); };
  source.items = [rack](int, int c) {
    std::vector<std::string> names;
    if (c == rack_grid::kType)
      for (std::int32_t kind : rack->Servers().OfferedKinds()) names.emplace_back(RackServerKindName(kind));
    return names;
  };
  source.set = [rack](int r, int c, const std::string& text, int item) {
    if (c != rack_grid::kType) return rack->EditServerCell(r, c, text);
    const std::vector<std::int32_t> kinds = rack->Servers().OfferedKinds();
    return item >= 0 && item < static_cast<int>(kinds.size()) && rack->ChooseServerKind(r, kinds[static_cast<std::size_t>(item)]);
  };
  source.current = [rack] { return rack->CurrentServer(); };
  source.setCurrent = [rack](int r) { rack->SetCurrentServer(r); };
  grid_ = std::make_unique<CDCRowsGrid>(Panel(2), rack_controls::kGrid, std::move(source), [this] { ShowForm(); });
  dud::PlaceOnPanel(*this, 2, grid_->Window());
  totals_ = new wxStaticText(Panel(2), wxID_ANY, "");
  dud::PlaceOnPanel(*this, 2, totals_);
  BindUnitColour(*this, 0);
  ShowFirst();
}

CRackDlg::~CRackDlg() = default;

void CRackDlg::AfterShowForm() {
  CTabbedPropertyPanel::AfterShowForm();
  CRackDlgForm* rack = PagedForm();
  if (rack == nullptr || grid_ == nullptr) return;
  grid_->Fill();
  const CRackServerRows::Totals t = rack->ServerTotals();
  const common::CUnitsTable& units = *rack->Host().units;
  char text[256];
  std::snprintf(text, sizeof text, "Filled Space (%s): %g   Free Space: %g   Flow Rate (%s): %g   Heat Load (%s): %g",
                dud::UnitName(*rack, u::kLength).c_str(), units.FromSICurrent(u::kLength, t.filled, false),
                units.FromSICurrent(u::kLength, t.free, false), dud::UnitName(*rack, u::kVolumetricFlowRate).c_str(),
                units.FromSICurrent(u::kVolumetricFlowRate, t.flow, false), dud::UnitName(*rack, u::kPower).c_str(),
                units.FromSICurrent(u::kPower, t.heat, false));
  totals_->SetLabel(gui::ToWx(text));
}

CCRACDlg::CCRACDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), dc_unit_layouts::Crac(), 4, prompt, crac_controls::kTabs,
                           {"General", "Air Flow", "Thermal Model", "Inlets and Outlets"}) {
  auto* crac = PagedForm();
  DCRowsSource source;
  source.headings = [crac] {
    std::vector<std::string> h{"Type", "Side"};
    for (const char* name : {"A (%s)", "B (%s)", "C (%s)", "D (%s)"}) h.push_back(dud::WithUnit(name, *crac, u::kLength));
    return h;
  };
  source.rows = [crac] { return static_cast<int>(crac->Openings().Rows().size()); };
  source.text = [crac](int r, int c) -> std::string {
    const CFlow& f = crac->Openings().Rows()[static_cast<std::size_t>(r)];
    if (c == opening_grid::kType) return f.direction == 0 ? "Inlet" : "Outlet";
    if (c == opening_grid::kSide) return OpeningSideName(f.side);
    const double si[] = {f.height, f.width, f.offsetV, f.offsetU};
    char text[64];
    std::snprintf(text, sizeof text, "%g", crac->Host().units->FromSICurrent(u::kLength, si[c - opening_grid::kA], false));
    return text;
  };
  source.editable = [](int, int) { return true; };
  source.grey = [](int, int) { return false; };
  source.items = [](int, int c) -> std::vector<std::string> {
    if (c == opening_grid::kType) return {"Inlet", "Outlet"};
    if (c == opening_grid::kSide) return {"Left", "Right", "Bottom", "Top", "Rear", "Front"};
    return {};
  };
  source.set = [crac](int r, int c, const std::string& text, int item) {
    return c <= opening_grid::kSide ? crac->ChooseOpeningCell(r, c, item) : crac->EditOpeningCell(r, c, text);
  };
  source.current = [crac] { return crac->CurrentOpening(); };
  source.setCurrent = [crac](int r) { crac->SetCurrentOpening(r); };
  grid_ = std::make_unique<CDCRowsGrid>(Panel(CCRACDlgForm::kOpenings), crac_controls::kGrid, std::move(source),
                                        [this] { ShowForm(); });
  dud::PlaceOnPanel(*this, CCRACDlgForm::kOpenings, grid_->Window());
  BindUnitColour(*this, 0);
  ShowFirst();
}

CCRACDlg::~CCRACDlg() = default;

void CCRACDlg::AfterShowForm() {
  CTabbedPropertyPanel::AfterShowForm();
  if (grid_ != nullptr) grid_->Fill();
}

CCoolDeviceDlg::CCoolDeviceDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), dc_unit_layouts::CoolDevice(), 2, prompt,
                           cool_device_controls::kTabs, {"General", "Thermal Model"}) {
  BindUnitColour(*this, 0);
  ShowFirst();
}

CTileDlg::CTileDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), dc_unit_layouts::Tile(), 0, prompt) {
  BindUnitColour(*this, kDialogItself);
}

}  // namespace modeller
