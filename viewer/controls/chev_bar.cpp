#include "controls/chev_bar.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

namespace viewer::controls {
namespace {

constexpr int kGap = 2, kSeparatorWidth = 8, kMargin = 2;

}  // namespace

ChevronRow LayOutChevronRow(const std::vector<int>& widths, int gap, int width, int chevron_width) {
  ChevronRow row;
  row.x.resize(widths.size());
  row.shown.assign(widths.size(), false);
  int x = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    row.x[i] = x;
    x += widths[i] + gap;
  }
  const auto fits = [&](int room) {
    bool all = true;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      row.shown[i] = row.x[i] + widths[i] <= room;
      all = all && row.shown[i];
    }
    return all;
  };
  // Everything fits without the chevron, or the chevron takes its room from the row.
  if (!fits(width)) {
    row.chevron = true;
    fits(width - chevron_width - gap);
  }
  return row;
}

wxPoint FitPopupOnScreen(const wxPoint& at, const wxSize& size, const wxSize& screen) {
  wxPoint p = at;
  if (p.x + size.x > screen.x) p.x = screen.x - size.x;
  if (p.y + size.y > screen.y) p.y = screen.y - size.y;
  return p;
}

CChevBar::CChevBar(wxWindow* parent, wxWindow* receiver, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE), receiver_(receiver) {
  chevron_ = new wxButton(this, wxID_ANY, wxString::FromUTF8("\xc2\xbb"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  chevron_->SetToolTip("More");
  chevron_->Hide();
  chevron_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowDrop(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    LayOut();
    e.Skip();
  });
}

CChevBar::~CChevBar() {
  // The popup holds some of our items: they come home to be destroyed with the band.
  if (drop_ != nullptr) {
    drop_->GiveBack();
    delete drop_;
  }
}

wxButton* CChevBar::AddButton(int id, const wxBitmap& picture, const wxString& tip) {
  return AddCommandButton(
      new wxButton(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT | wxBU_NOTEXT), &picture,
      tip);
}

wxButton* CChevBar::AddButton(int id, const wxString& label, const wxString& tip) {
  return AddCommandButton(new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), nullptr, tip);
}

wxButton* CChevBar::AddCommandButton(wxButton* button, const wxBitmap* picture, const wxString& tip) {
  const int id = button->GetId();
  // Before the band measures it: a picture button is as wide as its picture and frame.
  if (picture != nullptr) button->SetBitmap(*picture);
  button->SetToolTip(tip);
  // Bound on the button: it sends its command from the band and from the popup alike.
  button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent& e) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(receiver_);
    receiver_->GetEventHandler()->ProcessEvent(command);
    e.Skip();
  });
  AddControl(button);
  return button;
}

void CChevBar::AddSeparator() { items_.push_back({nullptr, kSeparatorWidth}); }

void CChevBar::AddControl(wxWindow* control) {
  items_.push_back({control, control->GetBestSize().x});
  int height = 0;
  for (const Item& item : items_)
    if (item.window != nullptr) height = std::max(height, item.window->GetBestSize().y);
  height = std::max(height, chevron_->GetBestSize().y);
  SetMinSize(wxSize(-1, height + 2 * kMargin));
  LayOut();
}

void CChevBar::LayOut() {
  std::vector<int> widths;
  for (const Item& item : items_) widths.push_back(item.width);
  const wxSize client = GetClientSize();
  const int chevron_width = chevron_->GetBestSize().x;
  const ChevronRow row = LayOutChevronRow(widths, kGap, client.x - 2 * kMargin, chevron_width);
  shown_ = row.shown;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    wxWindow* w = items_[i].window;
    // An item the popup holds stays there until it comes back.
    if (w == nullptr || w->GetParent() != this) continue;
    const wxSize best = w->GetBestSize();
    w->SetSize(kMargin + row.x[i], (client.y - best.y) / 2, items_[i].width, best.y);
    w->Show(row.shown[i]);
  }
  const wxSize chevron = chevron_->GetBestSize();
  chevron_->SetSize(client.x - kMargin - chevron.x, (client.y - chevron.y) / 2, chevron.x, chevron.y);
  chevron_->Show(row.chevron);
}

void CChevBar::ShowDrop() {
  HideDrop();
  std::vector<wxWindow*> cut;
  for (std::size_t i = 0; i < items_.size() && i < shown_.size(); ++i)
    if (!shown_[i] && items_[i].window != nullptr) cut.push_back(items_[i].window);
  if (drop_ == nullptr) drop_ = new CChevDrop(this);
  const wxRect chevron = chevron_->GetScreenRect();
  drop_->Hold(this, cut, wxPoint(chevron.GetLeft(), chevron.GetBottom() + 1));
}

void CChevBar::HideDrop() {
  if (drop_ != nullptr) drop_->GiveBack();
}

bool CChevBar::DropShown() const { return drop_ != nullptr && drop_->IsShown(); }

bool CChevBar::ShowsInBand(const wxWindow* item) const {
  for (std::size_t i = 0; i < items_.size() && i < shown_.size(); ++i)
    if (items_[i].window == item) return item->GetParent() == this && shown_[i] && item->IsShown();
  return false;
}

CChevDrop::CChevDrop(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxSTAY_ON_TOP | wxBORDER_SIMPLE),
      row_(new wxPanel(this)) {
  // A command from the popup closes it once the command is done (not while the control that
  // sent it is in the middle of its event).
  const auto close_after = [this](wxCommandEvent& e) {
    CallAfter([this] { GiveBack(); });
    e.Skip();
  };
  row_->Bind(wxEVT_BUTTON, close_after);
  row_->Bind(wxEVT_CHOICE, close_after);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      GiveBack();
    else
      e.Skip();
  });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    if (!e.GetActive() && IsShown()) CallAfter([this] { GiveBack(); });
    e.Skip();
  });
}

void CChevDrop::Hold(wxWindow* band, const std::vector<wxWindow*>& items, const wxPoint& at) {
  GiveBack();
  band_ = band;
  held_ = items;
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow* item : held_) {
    item->Reparent(row_);
    item->Show();
    sizer->Add(item, 0, wxALIGN_CENTRE_VERTICAL | wxALL, kGap);
  }
  row_->SetSizer(sizer);
  // An empty popup still shows: its frame alone.
  const wxSize content = sizer->ComputeFittingClientSize(row_);
  SetClientSize(wxSize(std::max(content.x, 8), std::max(content.y, 8)));
  row_->SetSize(GetClientSize());
  row_->Layout();
  Move(FitPopupOnScreen(at, GetSize(), wxGetDisplaySize()));
  Show();
  Raise();
  row_->SetFocus();
}

void CChevDrop::GiveBack() {
  if (band_ == nullptr) return;
  row_->SetSizer(nullptr);  // the items are the band's: the sizer goes without them
  for (wxWindow* item : held_) item->Reparent(band_);
  held_.clear();
  Hide();
  if (auto* bar = dynamic_cast<CChevBar*>(band_)) bar->LayOut();
  band_ = nullptr;
}

}  // namespace viewer::controls
