#include "views/section/section_view.hpp"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gui/dib_image.hpp"

namespace viewer {

bool RenderSectionImage(CSectionPainter& painter, int width, int height, wxImage& out) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return false;
  if (width > gui::TDIBMem::kMaxSide || height > gui::TDIBMem::kMaxSide) return false;
  if (gui::TDIBMem::Stride(width, 24) * static_cast<std::uint64_t>(height) > gui::TDIBMem::kMaxBitsBytes) return false;
  wxBitmap bitmap(width, height, 24);
  if (!bitmap.IsOk()) return false;
  {
    wxMemoryDC dc(bitmap);
    if (!dc.IsOk()) return false;
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const int margin = width / 50;
    const wxRect inner(margin, margin, width - 2 * margin, height - 2 * margin);
    if (inner.width > 0 && inner.height > 0) painter.Draw(dc, inner);
  }
  out = bitmap.ConvertToImage();
  return out.IsOk();
}

namespace {

bool ImageToDib(const wxImage& image, gui::TDIBMem& dib) {
  if (!dib.Create(image.GetWidth(), image.GetHeight(), 24, 0)) return false;
  const unsigned char* rgb = image.GetData();
  for (int y = 0; y < image.GetHeight(); ++y) {
    // DIB rows run bottom-up, blue first.
    std::uint8_t* row = dib.Bits() + dib.Stride() * static_cast<std::size_t>(image.GetHeight() - 1 - y);
    const unsigned char* src = rgb + static_cast<std::size_t>(y) * image.GetWidth() * 3;
    for (int x = 0; x < image.GetWidth(); ++x) {
      row[3 * x] = src[3 * x + 2];
      row[3 * x + 1] = src[3 * x + 1];
      row[3 * x + 2] = src[3 * x];
    }
  }
  return true;
}

}  // namespace

bool CSectionViewState::Valid() const {
  return zoom >= 1e-3 && zoom <= 1e6 && std::isfinite(pan_u) && std::isfinite(pan_v) && grid_mode >= 0 &&
         grid_mode <= 2;
}

void SerializeSectionViewState(common::Archive& ar, CSectionViewState& state) {
  if (ar.isStoring()) {
    ar.writeF64(state.zoom);
    ar.writeF64(state.pan_u);
    ar.writeF64(state.pan_v);
    ar.writeI32(state.grid_mode);
    ar.writeI32(state.labels ? 1 : 0);
    return;
  }
  CSectionViewState read;
  read.zoom = ar.readF64();
  read.pan_u = ar.readF64();
  read.pan_v = ar.readF64();
  read.has_switches = ar.remaining() != 0;
  if (read.has_switches) {
    read.grid_mode = ar.readI32();
    const std::int32_t labels = ar.readI32();
    if (labels != 0 && labels != 1) ar.fail(common::ArchiveCause::Generic, "damaged section view state");
    read.labels = labels == 1;
  }
  if (!read.Valid()) ar.fail(common::ArchiveCause::Generic, "damaged section view state");
  state = read;
}

bool CPlot3DViewSection::RestoreViewState(const CSectionViewState& state) {
  if (!state.Valid()) return false;
  painter_.SetZoom(state.zoom);
  pan_u_ = state.pan_u, pan_v_ = state.pan_v;
  painter_.SetPan(pan_u_, pan_v_);
  if (state.has_switches) {
    grid_mode_ = state.grid_mode, labels_ = state.labels;
    ApplySwitches();
  }
  Refresh(false);
  return true;
}

void CPlot3DViewSection::ApplySwitches() {
  painter_.SetGrid(grid_mode_, grid_spacing_, grid_colour_);
  painter_.SetRulers(labels_, label_colour_);
}

void CPlot3DViewSection::SetSwitches(int grid_mode, bool labels) {
  grid_mode = std::clamp(grid_mode, 0, 2);
  if (grid_mode == grid_mode_ && labels == labels_) return;
  const CSectionViewState before = CaptureViewState();
  grid_mode_ = grid_mode, labels_ = labels;
  ApplySwitches();
  Refresh(false);
  if (on_view_changed) on_view_changed(before);
}

void CPlot3DViewSection::SetGridLook(double spacing, const wxColour& grid, const wxColour& labels) {
  grid_spacing_ = spacing, grid_colour_ = grid, label_colour_ = labels;
  ApplySwitches();
  Refresh(false);
}

CPlot3DViewSection::CPlot3DViewSection(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CPlot3DViewSection::OnPaint, this);
  Bind(wxEVT_MOUSEWHEEL, &CPlot3DViewSection::OnWheel, this);
  Bind(wxEVT_RIGHT_DOWN, &CPlot3DViewSection::OnRightDown, this);
  Bind(wxEVT_RIGHT_UP, &CPlot3DViewSection::OnRightUp, this);
  Bind(wxEVT_MOTION, &CPlot3DViewSection::OnMotion, this);
  Bind(wxEVT_LEFT_DOWN, &CPlot3DViewSection::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CPlot3DViewSection::OnLeftUp, this);
}

void CPlot3DViewSection::OnLeftDown(wxMouseEvent& event) {
  dragging_rect_ = section_ != nullptr;
  rect_from_ = event.GetPosition();
  event.Skip();
}

void CPlot3DViewSection::OnLeftUp(wxMouseEvent& event) {
  if (!dragging_rect_) return;
  dragging_rect_ = false;
  const wxPoint to = event.GetPosition();
  // A click without a drag is no rectangle.
  if (std::abs(to.x - rect_from_.x) < 3 || std::abs(to.y - rect_from_.y) < 3) return;
  if (!painter_.Layout(wxRect(GetClientSize()))) return;
  double u0, v0, u1, v1;
  painter_.ToPlane(rect_from_, u0, v0);
  painter_.ToPlane(to, u1, v1);
  section_->SetClipRect(u0, v0, u1, v1);
  section_->rect.shown = true;
  Refresh(false);
  if (on_info_rectangle) on_info_rectangle();
}

bool CPlot3DViewSection::RenderToImage(const std::filesystem::path& path, int width, int height,
                                       gui::Prompt& prompt) {
  wxImage image;
  gui::TDIBMem dib;
  if (!RenderSectionImage(painter_, width, height, image) || !ImageToDib(image, dib) ||
      !gui::SaveImageFile(path, dib)) {
    prompt.Message({"", "Unable to save image file", gui::Buttons::ok, gui::Icon::error, this});
    return false;
  }
  return true;
}

void CPlot3DViewSection::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  painter_.Draw(dc, wxRect(GetClientSize()));
}

void CPlot3DViewSection::OnWheel(wxMouseEvent& event) {
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelRotation() / event.GetWheelDelta() : 0;
  if (delta == 0) return;
  const CSectionViewState before = CaptureViewState();
  painter_.SetZoom(std::clamp(painter_.zoom() * std::pow(1.25, delta), 1e-3, 1e6));
  Refresh(false);
  if (on_view_changed) on_view_changed(before);
}

void CPlot3DViewSection::OnRightDown(wxMouseEvent& event) {
  drag_from_ = event.GetPosition();
  drag_pan_u_ = pan_u_, drag_pan_v_ = pan_v_;
  drag_before_ = CaptureViewState();
  panned_ = false;
}

void CPlot3DViewSection::OnRightUp(wxMouseEvent& event) {
  const bool panned = panned_;
  if (panned_ && on_view_changed) on_view_changed(drag_before_);
  panned_ = false;
  event.Skip();
  if (!panned && on_context_menu) on_context_menu(event.GetPosition());
}

CObjManProbe* CPlot3DViewSection::PlaceProbe(double u, double v, bool select) {
  if (doc_ == nullptr || section_ == nullptr) return nullptr;
  if (u == std::numeric_limits<double>::max() && !painter_.VisibleMiddle(wxRect(GetClientSize()), u, v)) return nullptr;
  return doc_->AddProbe(section_->ToModelPoint(u, v), "", select);
}

void CPlot3DViewSection::OnMotion(wxMouseEvent& event) {
  if (on_pointer_moved && section_ != nullptr && painter_.Layout(wxRect(GetClientSize()))) {
    double u, v;
    painter_.ToPlane(event.GetPosition(), u, v);
    on_pointer_moved(u, v, section_->ToModelPoint(u, v));
  }
  if (!event.RightIsDown()) return;
  double u0, v0, u1, v1;
  painter_.Layout(wxRect(GetClientSize()));
  painter_.ToPlane(drag_from_, u0, v0);
  painter_.ToPlane(event.GetPosition(), u1, v1);
  // The plane point under the press follows the pointer.
  pan_u_ = drag_pan_u_ - (u1 - u0);
  pan_v_ = drag_pan_v_ - (v1 - v0);
  painter_.SetPan(pan_u_, pan_v_);
  panned_ = true;
  Refresh(false);
}

}  // namespace viewer
