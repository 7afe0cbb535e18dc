#include "modeller/ui/dialogs/small/tip_dlg.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {

namespace tc = tip_controls;

wxRect ToWx(const TipRect& r) { return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Words wrapped to `width` in the context's font, one string a line.
std::vector<wxString> Wrap(wxGraphicsContext& gc, const wxString& text, double width) {
  std::vector<wxString> lines;
  wxString line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString tried = line.empty() ? word : line + " " + word;
    double w = 0, h = 0;
    gc.GetTextExtent(tried, &w, &h);
    if (w > width && !line.empty()) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

wxBitmap DrawTipPicture(const wxSize& size, const std::string& tip) {
  wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
  wxMemoryDC dc(bitmap);
  const TipLayout l = LayTipWindow({0, 0, size.x, size.y});
  const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return bitmap;
  gc->SetPen(wxPen(workspace, 1));
  gc->SetBrush(wxBrush(background));
  gc->DrawRectangle(0, 0, size.x - 1, size.y - 1);
  gc->StrokeLine(l.lineLeft, l.lineY, l.lineRight, l.lineY);
  gc->SetBrush(wxBrush(workspace));
  gc->SetPen(*wxTRANSPARENT_PEN);
  const wxRect strip = ToWx(l.strip);
  gc->DrawRectangle(strip.x, strip.y, strip.width, strip.height);
  // Fonts by pixel height: a serif heading, a sans-serif text.
  const wxFont heading(wxFontInfo(wxSize(0, 20)).Family(wxFONTFAMILY_ROMAN).Bold());
  const wxFont body(wxFontInfo(wxSize(0, 16)).Family(wxFONTFAMILY_SWISS));
  gc->SetFont(heading, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  double w = 0, h = 0;
  gc->GetTextExtent(tc::kHeading, &w, &h);
  const wxRect head = ToWx(l.heading);
  gc->DrawText(tc::kHeading, head.x, head.y + (head.height - h) / 2);
  gc->SetFont(body, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  const wxRect text = ToWx(l.text);
  double y = text.y;
  for (const wxString& line : Wrap(*gc, gui::ToWx(tip), text.width)) {
    gc->GetTextExtent(line, &w, &h);
    if (y + h > text.GetBottom() + 1) break;
    gc->DrawText(line, text.x, y);
    y += h;
  }
  gc.reset();
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

CTipDlg::CTipDlg(wxWindow* parent, std::shared_ptr<CTipDlgForm> form)
    : wxDialog(parent, wxID_ANY, gui::ToWx(form->Caption())), form_(std::move(form)) {
  form_->Open();
  tip_ = new wxWindow(this, tc::kTipWindow, wxDefaultPosition, wxSize(420, 210));
  tip_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  tip_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(tip_);
    if (form_->HasTips()) dc.DrawBitmap(DrawTipPicture(tip_->GetClientSize(), form_->Tip()), 0, 0);
  });
  show_ = new wxCheckBox(this, tc::kShowAtStartup, "&Show tips at startup");
  show_->SetValue(form_->Control(tc::kShowAtStartup)->value != 0);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(show_, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(new wxButton(this, tc::kNext, "&Next tip"), 0, wxLEFT, 4);
  row->Add(new wxButton(this, tc::kClose, "Close"), 0, wxLEFT, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(tip_, 1, wxEXPAND | wxALL, 8);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  for (int id : {tc::kNext, tc::kClose}) Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Press(id); }, id);
  // Esc and the close box store as Close does.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) return Press(tc::kClose);
    e.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(tc::kClose); });
}

void CTipDlg::Press(int id) {
  form_->SetCheck(tc::kShowAtStartup, show_->GetValue());
  if (!form_->Press(id).closed) {
    tip_->Refresh(false);
    return;
  }
  if (IsModal())
    EndModal(wxID_OK);
  else
    Hide();
}

}  // namespace modeller
