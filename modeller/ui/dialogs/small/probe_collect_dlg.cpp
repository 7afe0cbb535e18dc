#include "modeller/ui/dialogs/small/probe_collect_dlg.hpp"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace pc = probe_collect_controls;

namespace {

// 0: the probe (a ring with its point), 1: any other component (a filled box); white is clear.
wxImageList* ProbeImages() {
  auto* images = new wxImageList(16, 16, true, 2);
  for (int i = 0; i < 2; ++i) {
    wxBitmap picture(16, 16, 24);
    {
      wxMemoryDC dc(picture);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      const wxColour colour = i == 0 ? CProbeCollectDlg::ProbeColour() : CProbeCollectDlg::ComponentColour();
      dc.SetPen(wxPen(colour));
      dc.SetBrush(wxBrush(colour));
      if (i == 0) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawCircle(8, 8, 6);
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(7, 7, 3, 3);
      } else {
        dc.DrawRectangle(3, 3, 10, 10);
      }
    }
    images->Add(picture, *wxWHITE);
  }
  return images;
}

}  // namespace

wxColour CProbeCollectDlg::ProbeColour() { return wxColour(200, 0, 0); }
wxColour CProbeCollectDlg::ComponentColour() { return wxColour(0, 96, 160); }

CProbeCollectDlg::CProbeCollectDlg(wxWindow* parent, std::shared_ptr<CProbeCollectDlgForm> form)
    : wxDialog(parent, pc::kDialog, gui::ToWx(form->Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      form_(std::move(form)) {
  form_->Open();
  list_ = new wxListCtrl(this, pc::kList, wxDefaultPosition, wxSize(pc::kColumnWidth + 30, 220),
                         wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  list_->AssignImageList(ProbeImages(), wxIMAGE_LIST_SMALL);
  list_->InsertColumn(0, pc::kColumn, wxLIST_FORMAT_LEFT, pc::kColumnWidth);
  list_->Freeze();  // drawing off while the lines go in
  const std::vector<ProbeLine>& lines = form_->Lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    list_->InsertItem(static_cast<long>(i), gui::ToWx(lines[i].path), lines[i].image == pc::kProbeImage ? 0 : 1);
  list_->Thaw();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (const auto& [id, caption] : {std::pair{form_buttons::kOk, "OK"}, std::pair{form_buttons::kCancel, "Cancel"}}) {
    buttons->Add(new wxButton(this, id, caption), 0, wxLEFT, 4);
    Bind(wxEVT_BUTTON, [this, id = id](wxCommandEvent&) { Press(id); }, id);
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list_, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  SetEscapeId(form_buttons::kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(form_buttons::kCancel); });
  list_->SetFocus();
}

void CProbeCollectDlg::Press(int id) {
  const long selected = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (selected >= 0) form_->Choose(pc::kList, static_cast<int>(selected));
  if (!form_->Press(id).closed) return;
  if (IsModal())
    EndModal(id == form_buttons::kOk ? wxID_OK : wxID_CANCEL);
  else
    Hide();
}

std::function<std::string()> ProbeChoiceOver(const CKelviaDoc& doc, common::CUnitsTable& units) {
  return [&doc, &units] {
    FormHost host;
    host.units = &units;
    auto form = std::make_shared<CProbeCollectDlgForm>(host, doc);
    CProbeCollectDlg dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, form);
    dialog.ShowModal();
    return form->ChosenName();
  };
}

}  // namespace modeller
