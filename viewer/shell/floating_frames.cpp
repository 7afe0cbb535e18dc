#include "shell/floating_frames.hpp"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>

#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::shell {

const char* FrameName(FrameKind kind) {
  switch (kind) {
    case FrameKind::model:
      return "3D";
    case FrameKind::section:
      return "Section";
    case FrameKind::palette:
      return "Palette";
  }
  return "";
}

wxSize CFloatingFrame::DefaultSize() {
  wxRect screen = wxDisplay(0u).GetGeometry();
  return {(screen.width - 350) / 2, screen.height - 200};
}

namespace {
// The palette frame can be moved but not resized, minimised or maximised.
constexpr long kPaletteStyle = 0;
}  // namespace

CFloatingFrame::CFloatingFrame(gui::FrameListener* listener, wxFrame* main_frame, FrameKind kind,
                               const std::string& doc_title)
    : gui::FloatingFrame(nullptr, main_frame, wxString(), kind == FrameKind::palette, kPaletteStyle),
      listener_(listener),
      kind_(kind) {
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    if (e.GetActive() && !IsIconized() && listener_ != nullptr) listener_->OnFrameActivated(*this);
    e.Skip();
  });
  if (kind == FrameKind::palette) {
    SetWindowStyleFlag(GetWindowStyleFlag() & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX));
    view_ = new PalettePanel(this, nullptr);
    SetClientSize(134, 400);
  } else {
    view_ = new wxPanel(this);
    view_->SetBackgroundColour(*wxWHITE);
    SetSize(DefaultSize());
    if (kind == FrameKind::model) SetMinSize(wxSize(180, 260));
    // The main views' frames close with the program (Alt+F4 in them ends it).
    SetCloseEndsProgram(true);
  }
  Retitle(doc_title);
}

CFloatingFrame::~CFloatingFrame() {
  if (listener_ != nullptr) listener_->OnFrameDestroyed(*this);
}

void CFloatingFrame::Retitle(const std::string& doc_title) {
  if (kind_ == FrameKind::palette) {
    SetTitle(FrameName(kind_));
  } else {
    SetTitle(gui::ToWx(gui::DocumentFirstTitle(doc_title, FrameName(kind_))));
  }
}

void CFloatingFrame::RenderImage(gui::TDIBMem& dib) const {
  const wxColour background = view_->GetBackgroundColour();
  std::uint8_t* bits = dib.Bits();
  for (int y = 0; y < dib.Height(); ++y) {
    std::uint8_t* row = bits + static_cast<std::size_t>(y) * dib.Stride();
    for (int x = 0; x < dib.Width(); ++x) {
      row[3 * x] = background.Blue();
      row[3 * x + 1] = background.Green();
      row[3 * x + 2] = background.Red();
    }
  }
}

PalettePanel::PalettePanel(wxWindow* parent, const std::array<std::uint32_t, 256>* colours)
    : wxPanel(parent), colours_(colours) {
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    if (colours_ == nullptr) return;
    const wxSize size = GetClientSize();
    if (size.y <= 0) return;
    for (int y = 0; y < size.y; ++y) {
      const std::uint32_t c = (*colours_)[static_cast<std::size_t>((size.y - 1 - y) * 255 / std::max(1, size.y - 1))];
      dc.SetPen(wxPen(wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)));
      dc.DrawLine(0, y, size.x, y);
    }
  });
}

}  // namespace viewer::shell
