#include "modeller/ui/shell/configure_panels_dialog.hpp"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

#include "modeller/commands/panel_layouts.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

constexpr int kIconWidth = 48, kIconHeight = 36;

// A layout's icon: its panels as white rectangles on the dividers' grey, drawn from the same
// arrangement the window uses.
wxBitmap LayoutIcon(int layout) {
  wxBitmap bitmap(kIconWidth, kIconHeight);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(96, 96, 96)));
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  const PanelRects rects = LayOutPanels(layout, {1, 1, kIconWidth - 1, kIconHeight - 1}, {});
  for (int i = 0; i < PanelCount(layout); ++i) {
    const PanelRect& r = rects[static_cast<std::size_t>(i)];
    dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

CConfigurePanelsDlg::CConfigurePanelsDlg(wxWindow* parent, IPanelHolder& panels)
    : wxDialog(parent, wxID_ANY, "Configure Panels"), fields_(panels) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  layouts_ = new wxListCtrl(this, kPanelLayoutList, wxDefaultPosition,
                            wxSize((kIconWidth + 24) * ConfigurePanelsFields::kLayouts, kIconHeight + 28),
                            wxLC_ICON | wxLC_SINGLE_SEL | wxLC_AUTOARRANGE);
  auto* icons = new wxImageList(kIconWidth, kIconHeight, false, ConfigurePanelsFields::kLayouts);
  for (int layout = 0; layout < ConfigurePanelsFields::kLayouts; ++layout) icons->Add(LayoutIcon(layout));
  layouts_->AssignImageList(icons, wxIMAGE_LIST_NORMAL);
  for (int layout = 0; layout < ConfigurePanelsFields::kLayouts; ++layout) layouts_->InsertItem(layout, "", layout);
  sizer->Add(layouts_, 0, wxEXPAND | wxALL, 6);

  auto* grid = new wxFlexGridSizer(2, 4, 8);
  for (int panel = 0; panel < ConfigurePanelsFields::kPanels; ++panel) {
    grid->Add(new wxStaticText(this, wxID_ANY, gui::ToWx("Panel &" + std::to_string(panel + 1))), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* choice = new wxChoice(this, kFirstPanelChoice + panel);
    for (int type = 0; type < kPanelViewTypes; ++type) choice->Append(gui::ToWx(PanelViewTypeName(type)));
    choices_[panel] = choice;
    grid->Add(choice, 1, wxEXPAND);
    choice->Bind(wxEVT_CHOICE, [this, panel](wxCommandEvent& e) {
      fields_.ChooseProjection(panel, e.GetInt());
      layouts_->SetFocus();  // the choice closed: back to the layouts
    });
  }
  grid->AddGrowableCol(1);
  sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kRestoreDefaultButton, "&Restore Default"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kSaveAsDefaultButton, "&Save as Default"), 0, wxRIGHT, 18);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);

  layouts_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (showing_) return;
    fields_.MarkLayout(static_cast<int>(e.GetIndex()));
    ShowFields();
  });
  layouts_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
    if (showing_) return;
    fields_.MarkLayout(-1);  // a click beside the icons; another icon's selection follows at once
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    fields_.RestoreDefault();
    ShowFields();
    layouts_->SetFocus();
  }, kRestoreDefaultButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    fields_.SaveAsDefault();
    layouts_->SetFocus();
  }, kSaveAsDefaultButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    fields_.Apply();
    EndModal(wxID_OK);
  }, wxID_OK);
  ShowFields();
  layouts_->SetFocus();
}

void CConfigurePanelsDlg::ShowFields() {
  showing_ = true;
  const int marked = fields_.MarkedLayout();
  for (int layout = 0; layout < ConfigurePanelsFields::kLayouts; ++layout)
    layouts_->SetItemState(layout, layout == marked ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : 0,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (marked >= 0) layouts_->EnsureVisible(marked);
  for (int panel = 0; panel < ConfigurePanelsFields::kPanels; ++panel) {
    choices_[panel]->SetSelection(fields_.Projection(panel));
    choices_[panel]->Enable(fields_.ProjectionEnabled(panel));
  }
  showing_ = false;
}

bool ConfigurePanels(wxWindow* parent, IPanelHolder& panels) {
  CConfigurePanelsDlg dialog(parent, panels);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace modeller::ui
