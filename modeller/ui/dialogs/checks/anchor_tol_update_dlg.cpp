#include "modeller/ui/dialogs/checks/anchor_tol_update_dlg.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

namespace {
constexpr int kListId = 10787;
constexpr int kDoNotJoinId = 10827;
constexpr int kHelpId = wxID_HELP;  // the help command's own row is beyond the toolkit's ids
}  // namespace

CAnchorTolUpdateDlg::CAnchorTolUpdateDlg(wxWindow* parent, const std::vector<ZoneToleranceFix>& zones,
                                         const common::CUnitsTable& units, bool do_not_join)
    : wxDialog(parent, wxID_ANY, "Fix Closely Spaced Grids", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "&Suggested Grid Settings");
  list_ = new wxListCtrl(group->GetStaticBox(), kListId, wxDefaultPosition, wxSize(400, 160), wxLC_REPORT | wxLC_SINGLE_SEL);
  list_->InsertColumn(0, "Grid Zone", wxLIST_FORMAT_LEFT, 130);
  list_->InsertColumn(1, "Anchor Grid Tolerances", wxLIST_FORMAT_LEFT, 260);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const long at = list_->InsertItem(static_cast<long>(i), gui::ToWx(zones[i].record.name));
    list_->SetItem(at, 1, gui::ToWx(AnchorToleranceText(zones[i].record, units)));
  }
  group->Add(list_, 1, wxEXPAND | wxALL, 4);
  sizer->Add(group, 1, wxEXPAND | wxALL, 8);
  do_not_join_ = new wxCheckBox(this, kDoNotJoinId, "&Do Not Join Components");
  do_not_join_->SetValue(do_not_join);
  sizer->Add(do_not_join_, 0, wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  auto* help = new wxButton(this, kHelpId, "&Help");
  buttons->Add(help, 0, wxALL, 4);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (showHelp) showHelp();
  });
}

bool CAnchorTolUpdateDlg::DoNotJoin() const { return do_not_join_->GetValue(); }

}  // namespace modeller::ui
