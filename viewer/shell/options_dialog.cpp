#include "shell/options_dialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/app_obj.hpp"
#include "shell/options_colours_page.hpp"
#include "shell/options_streamline_page.hpp"
#include "shell/options_view_pages.hpp"

namespace viewer::shell {

namespace {

// The palette list: a row for each palette, drawn by the page.
class CPaletteList : public wxVListBox {
 public:
  CPaletteList(wxWindow* parent, CAppObj& app)
      : wxVListBox(parent, kOptionsPaletteList, wxDefaultPosition, wxSize(300, 200), wxBORDER_SUNKEN), app_(app) {
    SetBackgroundColour(*wxWHITE);
    SetItemCount(static_cast<std::size_t>(app_.Palettes().Count()));
  }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, std::size_t n) const override {
    COptionsPalettePage::DrawRow(dc, rect, app_.Palettes().At(static_cast<int>(n)), IsSelected(n));
  }
  void OnDrawBackground(wxDC& dc, const wxRect& rect, std::size_t) const override {
    // White under every row: the mark alone tells the chosen one.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(rect);
  }
  wxCoord OnMeasureItem(std::size_t) const override { return 18; }

 private:
  CAppObj& app_;
};

}  // namespace

COptionsPalettePage::COptionsPalettePage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app)
    : wxPanel(parent), dialog_(dialog), app_(app) {
  list_ = new CPaletteList(this, app_);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 8);
  SetSizer(sizer);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { dialog_.OnPageModified(this); });
}

void COptionsPalettePage::Load() {
  const int index = app_.MiscSettings().palette_index;
  list_->SetItemCount(static_cast<std::size_t>(app_.Palettes().Count()));
  list_->SetSelection(index >= 0 && index < app_.Palettes().Count() ? index : 0);
  list_->Refresh();
}

void COptionsPalettePage::Store() {
  if (list_->GetSelection() != wxNOT_FOUND) app_.MiscSettings().palette_index = list_->GetSelection();
}

void COptionsPalettePage::Apply() { app_.SetPalette(app_.MiscSettings().palette_index); }

void COptionsPalettePage::DrawRow(wxDC& dc, const wxRect& rect, const CPalette& palette, bool selected) {
  const wxRect glyph(rect.x + 2, rect.y, kGlyphWidth, rect.height);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(glyph);
  if (selected) {
    // A black triangle pointing at the strip.
    const int mid = glyph.y + glyph.height / 2;
    const wxPoint mark[3] = {{glyph.x + 2, mid - 5}, {glyph.x + 2, mid + 5}, {glyph.x + 8, mid}};
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, mark);
  }
  wxRect strip(rect.x + kGlyphWidth + 4, rect.y + 1, rect.width - kGlyphWidth - 8, rect.height - 2);
  if (strip.width <= 2 || strip.height <= 2) return;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(strip);
  strip.Deflate(1);
  dc.SetPen(*wxTRANSPARENT_PEN);
  // The 256 colours stretched over the strip, the first at the left.
  for (int x = 0; x < strip.width; ++x) {
    const int index = strip.width > 1 ? x * (CPalette::kSize - 1) / (strip.width - 1) : 0;
    const PaletteColour& c = palette[index];
    dc.SetBrush(wxBrush(wxColour(c.r, c.g, c.b)));
    dc.DrawRectangle(strip.x + x, strip.y, 1, strip.height);
  }
}

COptionsDlg::COptionsDlg(wxWindow* parent, CAppObj& app, int initial_page)
    : wxDialog(parent, wxID_ANY, "Options", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE), app_(app) {
  if (initial_page >= 0 && initial_page < static_cast<int>(pages_.size())) current_page_ = initial_page;
  tabs_ = new common::CTabPageSelector(this, kOptionsTabs);
  model_view_ = new COptions3DViewPage(this, *this, app_);
  section_view_ = new COptionsSectViewPage(this, *this, app_);
  colours_ = new COptionsColorsPage(this, *this, app_);
  palette_ = new COptionsPalettePage(this, *this, app_);
  pages_[kPage3DView] = model_view_;
  windows_[kPage3DView] = model_view_;
  pages_[kPageSectionView] = section_view_;
  windows_[kPageSectionView] = section_view_;
  pages_[kPageColors] = colours_;
  windows_[kPageColors] = colours_;
  pages_[kPagePalette] = palette_;
  windows_[kPagePalette] = palette_;
  streamlines_ = new COptionsStreamtracePage(this, *this, app_);
  pages_[kPageStreamlines] = streamlines_;
  windows_[kPageStreamlines] = streamlines_;
  // The pages share one place in the layout below the tabs (only the chosen one shows, and a
  // sizer passes hidden windows over), which takes the room of the largest.
  wxSize room(0, 0);
  for (wxWindow* page : windows_)
    if (page != nullptr) room.IncTo(page->GetBestSize());
  auto* pages = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* page : windows_)
    if (page != nullptr) pages->Add(page, 1, wxEXPAND);
  pages->SetMinSize(room);
  preview_box_ = new wxCheckBox(this, kOptionsPreview, "&Preview");
  preview_box_->SetValue(preview_);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(preview_box_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kOptionsReset, "Reset"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_HELP, "Help"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tabs_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(pages, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  // The adaptor shows the chosen page and tells the dialog, which lays it out in its place.
  adaptor_.Attach(tabs_, this, wxID_NONE, true);
  const char* titles[] = {"3D View", "Section View", "Colors", "Palette", "Streamlines"};
  for (std::size_t page = 0; page < 5; ++page) adaptor_.AddPage(titles[page], windows_[page]);
  if (pages_[static_cast<std::size_t>(current_page_)] != nullptr) adaptor_.SelectPageAndSelector(current_page_);
  SetSizerAndFit(sizer);
  Bind(common::EVT_MULTI_PAGE_CHANGED, [this](wxCommandEvent&) { Layout(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Reset(); }, kOptionsReset);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Help(); }, wxID_HELP);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { SetPreview(e.IsChecked()); }, kOptionsPreview);
  // The close box and Esc are Cancel; the dialog is only hidden.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
  rollback_ = TakeCopy();
  SelectPage(-1, -1);
  Centre(wxBOTH);
}

int OptionsPageHelpContext(int page) {
  constexpr int kResources[5] = {349, 350, 351, 354, 355};
  // The help ids of resources start at 0x20000.
  return page >= 0 && page < 5 ? 0x20000 + kResources[page] : 0;
}

void COptionsDlg::Help() {
  // The adaptor's pages are in the order of the page indexes.
  if (const int page = adaptor_.CurrentPage(); page >= 0) app_.ShowHelp(OptionsPageHelpContext(page));
}

// Every record of the profile, as Reset touches them all.
COptionsDlg::Rollback COptionsDlg::TakeCopy() const {
  Rollback r{app_.ModelViewSettings(), app_.SectionViewSettings(), app_.XyPlotViewSettings(), app_.MiscSettings(),
             {}, {}, {}, app_.CustomColours()};
  r.textures.CopyFrom(app_.TexturesSettings());
  r.streamtrace.CopyFrom(app_.StreamtraceSettings());
  r.reports.CopyFrom(app_.ReportSettings());
  return r;
}

void COptionsDlg::RollBackTo(const Rollback& copy) {
  app_.ModelViewSettings() = copy.model_view;
  app_.SectionViewSettings() = copy.section_view;
  app_.XyPlotViewSettings() = copy.xy_view;
  app_.MiscSettings() = copy.misc;
  app_.TexturesSettings().CopyFrom(copy.textures);
  app_.StreamtraceSettings().CopyFrom(copy.streamtrace);
  app_.ReportSettings().CopyFrom(copy.reports);
  app_.CustomColours() = copy.custom_colours;
}

void COptionsDlg::ShowAt(int page, int sub_page) {
  // Cancel returns to the settings of this showing.
  if (!IsShown()) {
    rollback_ = TakeCopy();
    pending_ = applied_ = false;
  }
  SelectPage(page, sub_page);
  wxDialog::Show();
  Raise();
}

void COptionsDlg::SelectPage(int page, int sub_page) {
  current_page_ = CurrentPage();
  if (page >= 0 && page < static_cast<int>(pages_.size()) && pages_[static_cast<std::size_t>(page)] != nullptr)
    current_page_ = page;
  if (pages_[static_cast<std::size_t>(current_page_)] == nullptr) current_page_ = kPagePalette;
  adaptor_.SelectPageAndSelector(current_page_);
  Layout();
  if (current_page_ == kPageStreamlines && sub_page >= 0 && sub_page <= 3) streamlines_->SelectSubPage(sub_page);
  ForEachPage([](IOptionsDlgPage& p) { p.Load(); });
  Refresh();
}

void COptionsDlg::OnPageModified(IOptionsDlgPage* page) {
  if (preview_) {
    if (page != nullptr) {
      page->Store();
      page->Apply();
    }
    applied_ = true;
  } else {
    pending_ = true;
  }
}

void COptionsDlg::SetPreview(bool on) {
  preview_ = on;
  preview_box_->SetValue(on);
  if (on && pending_) {
    ForEachPage([](IOptionsDlgPage& p) {
      p.Store();
      p.Apply();
    });
    applied_ = true;
    pending_ = false;
  }
}

void COptionsDlg::Ok() {
  if (pending_) {
    ForEachPage([](IOptionsDlgPage& p) {
      p.Store();
      p.Apply();
    });
  }
  pending_ = applied_ = false;
  Hide();
}

void COptionsDlg::Cancel() {
  if (applied_) {
    RollBackTo(rollback_);
    ForEachPage([](IOptionsDlgPage& p) { p.Apply(); });
  }
  pending_ = applied_ = false;
  Hide();
}

void COptionsDlg::Reset() {
  app_.SetProfileDefaults();
  ForEachPage([](IOptionsDlgPage& p) { p.Load(); });
  if (!preview_) {
    // The defaults wait in the pages for OK; the settings stay as they were.
    pending_ = true;
    RollBackTo(rollback_);
    return;
  }
  applied_ = true;
  ForEachPage([](IOptionsDlgPage& p) { p.Apply(); });
}

}  // namespace viewer::shell
