#include "views/section/section_painter.hpp"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace viewer {

bool CSectionPainter::Layout(const wxRect& area) {
  double u0, v0, u1, v1;
  if (section_ == nullptr || area.width <= 0 || area.height <= 0 || !section_->Extent(u0, v0, u1, v1)) return false;
  const double wu = u1 - u0, wv = v1 - v0;
  if (!(wu > 0) || !(wv > 0)) return false;
  scale_ = std::min(area.width / wu, area.height / wv) * zoom_;
  cu_ = 0.5 * (u0 + u1) + pan_u_;
  cv_ = 0.5 * (v0 + v1) + pan_v_;
  centre_x_ = area.x + 0.5 * area.width;
  centre_y_ = area.y + 0.5 * area.height;
  return true;
}

wxPoint CSectionPainter::ToPixel(double u, double v) const {
  return {static_cast<int>(std::floor(centre_x_ + (u - cu_) * scale_)),
          static_cast<int>(std::floor(centre_y_ - (v - cv_) * scale_))};
}

void CSectionPainter::ToPlane(const wxPoint& p, double& u, double& v) const {
  u = cu_ + (p.x + 0.5 - centre_x_) / scale_;
  v = cv_ - (p.y + 0.5 - centre_y_) / scale_;
}

void CSectionPainter::DrawGrid(wxDC& dc, const wxRect& area) const {
  if (grid_mode_ == 0) return;
  dc.SetClippingRegion(area);
  dc.SetPen(wxPen(grid_colour_));
  const auto line = [&](double ua, double va, double ub, double vb) { dc.DrawLine(ToPixel(ua, va), ToPixel(ub, vb)); };
  if (grid_mode_ == 2) {
    for (const SectionPiece& p : section_->pieces()) {
      for (double u : p.u_nodes) line(u, p.vmin, u, p.vmax);
      for (double v : p.v_nodes) line(p.umin, v, p.umax, v);
    }
  } else if (grid_spacing_ > 0) {
    double u0, v0, u1, v1;
    section_->Extent(u0, v0, u1, v1);
    // Lines closer than two pixels would only darken the picture.
    if (grid_spacing_ * scale_ >= 2 && (u1 - u0) / grid_spacing_ < 100000 && (v1 - v0) / grid_spacing_ < 100000) {
      for (double u = u0; u <= u1 + 1e-9 * grid_spacing_; u += grid_spacing_) line(u, v0, u, v1);
      for (double v = v0; v <= v1 + 1e-9 * grid_spacing_; v += grid_spacing_) line(u0, v, u1, v);
    }
  }
  dc.DestroyClippingRegion();
}

void CSectionPainter::Draw(wxDC& dc, const wxRect& area) {
  dc.SetBrush(wxBrush(background_));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(area);
  if (!Layout(area)) return;
  double u0, v0, u1, v1;
  section_->Extent(u0, v0, u1, v1);
  // The pixel columns and rows whose centres fall inside both the extent and the area.
  const auto first_col = [&](double u) { return static_cast<int>(std::ceil(centre_x_ + (u - cu_) * scale_ - 0.5)); };
  const auto last_col = [&](double u) { return static_cast<int>(std::floor(centre_x_ + (u - cu_) * scale_ - 0.5)); };
  const int x0 = std::max(first_col(u0), area.x), x1 = std::min(last_col(u1), area.GetRight());
  const int y0 = std::max(static_cast<int>(std::ceil(centre_y_ - (v1 - cv_) * scale_ - 0.5)), area.y);
  const int y1 = std::min(static_cast<int>(std::floor(centre_y_ - (v0 - cv_) * scale_ - 0.5)), area.GetBottom());
  if (x1 < x0 || y1 < y0) return;
  const int n1 = x1 - x0 + 1, n2 = y1 - y0 + 1;
  double su0, sv_top, su1, sv_bottom;
  ToPlane({x0, y0}, su0, sv_top);
  ToPlane({x1, y1}, su1, sv_bottom);
  // Rasterised twice over different fills: a sample that keeps its fill in both has no block.
  const std::size_t n = static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2);
  low_.assign(n, 0);
  high_.assign(n, 255);
  section_->Rasterize(su0, su1, sv_bottom, sv_top, n1, n2, min_, max_, 0, low_.data());
  section_->Rasterize(su0, su1, sv_bottom, sv_top, n1, n2, min_, max_, 0, high_.data());
  wxImage image(n1, n2, false);
  unsigned char* rgb = image.GetData();
  const PaletteColour back{background_.Red(), background_.Green(), background_.Blue()};
  for (int r = 0; r < n2; ++r) {
    // Raster row 0 is the lowest v: the image's bottom row.
    const std::size_t src = static_cast<std::size_t>(r) * n1;
    const std::size_t dst = static_cast<std::size_t>(n2 - 1 - r) * n1;
    for (int q = 0; q < n1; ++q) {
      const std::uint8_t a = low_[src + q], b = high_[src + q];
      const PaletteColour& c = a == b ? (*palette_)[a] : back;
      rgb[3 * (dst + q)] = c.r, rgb[3 * (dst + q) + 1] = c.g, rgb[3 * (dst + q) + 2] = c.b;
    }
  }
  dc.DrawBitmap(wxBitmap(image), x0, y0, false);
  DrawGrid(dc, area);
  if (section_->rect.defined && section_->rect.shown) {
    const wxPoint a = ToPixel(section_->rect.u0, section_->rect.v1), b = ToPixel(section_->rect.u1, section_->rect.v0);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(a, b));
  }
}

}  // namespace viewer
