#include "views/section/section_painter.hpp"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/controls/ruler_ticks.hpp"
#include "sampling/section_sampling.hpp"
#include "common/ui/rulers.hpp"

namespace viewer {

double SectionPaintAt(const SectionPiece& p, double u, double v) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (p.paint.size() != static_cast<std::size_t>(p.nu) * static_cast<std::size_t>(p.nv) || p.nu < 2 || p.nv < 2)
    return kNaN;
  double wu0, wu, wv0, wv;
  const int cu = FindCoordinateInterval(u, p.U(), wu0, wu), cv = FindCoordinateInterval(v, p.V(), wv0, wv);
  const auto at = [&](int i, int j) { return p.paint[static_cast<std::size_t>(i + p.nu * j)]; };
  const double w[4] = {(1 - wu) * (1 - wv), wu * (1 - wv), (1 - wu) * wv, wu * wv};
  const double f[4] = {at(cu, cv), at(cu + 1, cv), at(cu, cv + 1), at(cu + 1, cv + 1)};
  double sum = 0, weight = 0;
  for (int c = 0; c < 4; ++c)
    if (!std::isnan(f[c])) sum += w[c] * f[c], weight += w[c];
  return weight > 0 ? sum / weight : kNaN;
}

wxRect CSectionPainter::Inner(const wxRect& area) const {
  if (!rulers_) return area;
  return wxRect(area.x + kRulerLeft, area.y, area.width - kRulerLeft, area.height - kRulerBottom);
}

bool CSectionPainter::VisibleMiddle(const wxRect& whole, double& u, double& v) {
  if (!Layout(whole)) return false;
  u = cu_, v = cv_;
  return true;
}

bool CSectionPainter::Layout(const wxRect& whole) {
  const wxRect area = Inner(whole);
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

void CSectionPainter::DrawRulers(wxDC& dc, const wxRect& area) const {
  if (area.width < 2 || area.height < 2) return;
  double ua, va, ub, vb;
  ToPlane({area.x, area.GetBottom()}, ua, va);
  ToPlane({area.GetRight(), area.y}, ub, vb);
  // Ticks and labels outside the section: left of the vertical line, below the horizontal one.
  common::RulerStyle style;
  style.line = style.text = ruler_colour_;
  // The pixel centres' values at the two ends.
  const double vstep = common::NiceTickStep(va, vb, area.height, 10);
  common::DrawVertRuler(dc, area.GetBottom(), area.y, area.x - 1, va, vb, vstep, 5, style);
  const double ustep = common::NiceTickStep(ua, ub, area.width, 10);
  common::DrawHorzRuler(dc, area.x, area.GetRight(), area.GetBottom() + 1, ua, ub, ustep, 5, style);
}

void CSectionPainter::DrawVectors(wxDC& dc, const wxRect& area) const {
  double u0, v0, u1, v1;
  if (!vectors_.on || section_->vector_variable() == nullptr || !section_->Extent(u0, v0, u1, v1)) return;
  const int nu = std::clamp(vectors_.count_u, 1, 1000), nv = std::clamp(vectors_.count_v, 1, 1000);
  const double du = (u1 - u0) / nu, dv = (v1 - v0) / nv;
  const std::array<int, 2> axes = PlaneAxes(section_->normal());
  struct Arrow {
    double u, v, wu, wv, paint;
  };
  std::vector<Arrow> arrows;
  double largest = 0;
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const double u = u0 + (i + 0.5) * du, v = v0 + (j + 0.5) * dv;
      double scalar, paint = std::numeric_limits<double>::quiet_NaN();
      Point3 w;
      const SectionPiece* piece = section_->ProbeValue(u, v, scalar, w);
      if (piece == nullptr || !std::isfinite(w[axes[0]]) || !std::isfinite(w[axes[1]])) continue;
      if (vectors_.paint && section_->paint_variable() != nullptr) paint = SectionPaintAt(*piece, u, v);
      arrows.push_back({u, v, w[axes[0]], w[axes[1]], paint});
      largest = std::max(largest, std::hypot(w[axes[0]], w[axes[1]]));
    }
  if (!(largest > 0)) return;
  dc.SetClippingRegion(area);
  const double spacing = std::min(du, dv) * scale_;
  for (const Arrow& a : arrows) {
    const double m = std::hypot(a.wu, a.wv);
    if (!(m > 0)) continue;
    const double length = spacing * (vectors_.equal_size ? 1 : m / largest);
    const double ex = a.wu / m, ey = -a.wv / m;  // pixel y runs down
    const wxPoint from = ToPixel(a.u, a.v);
    const wxPoint tip(static_cast<int>(std::lround(from.x + ex * length)), static_cast<int>(std::lround(from.y + ey * length)));
    wxColour c = vectors_.colour;
    if (!std::isnan(a.paint)) {
      const PaletteColour& p = palette_->ColourOf(a.paint, vectors_.paint_min, vectors_.paint_max);
      c = wxColour(p.r, p.g, p.b);
    }
    dc.SetPen(wxPen(c));
    dc.DrawLine(from, tip);
    if (vectors_.arrowheads && length >= 4) {
      const double back = 0.3 * length, side = 0.15 * length;
      dc.SetPen(wxPen(vectors_.arrowhead_colour));
      for (int sgn : {-1, 1}) {
        const wxPoint barb(static_cast<int>(std::lround(tip.x - ex * back - sgn * ey * side)),
                           static_cast<int>(std::lround(tip.y - ey * back + sgn * ex * side)));
        dc.DrawLine(tip, barb);
      }
    }
  }
  dc.DestroyClippingRegion();
}

void CSectionPainter::DrawProbes(wxDC& dc, const wxRect& area) const {
  if (probes_ == nullptr) return;
  dc.SetClippingRegion(area);
  dc.SetPen(wxPen(probe_colour_, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (const Point3& p : *probes_) {
    double u, v;
    if (!section_->PointOnPlane(p, u, v)) continue;
    const wxPoint c = ToPixel(u, v);
    dc.DrawCircle(c, 5);
    dc.DrawLine(c.x - 8, c.y, c.x + 9, c.y);
    dc.DrawLine(c.x, c.y - 8, c.x, c.y + 9);
  }
  dc.DestroyClippingRegion();
}

void CSectionPainter::Draw(wxDC& dc, const wxRect& whole) {
  dc.SetBrush(wxBrush(background_));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(whole);
  if (!Layout(whole)) return;
  const wxRect area = Inner(whole);
  if (rulers_) DrawRulers(dc, area);
  double u0, v0, u1, v1;
  section_->Extent(u0, v0, u1, v1);
  // The pixel columns and rows whose centres fall inside both the extent and the area.
  const auto first_col = [&](double u) { return static_cast<int>(std::ceil(centre_x_ + (u - cu_) * scale_ - 0.5)); };
  const auto last_col = [&](double u) { return static_cast<int>(std::floor(centre_x_ + (u - cu_) * scale_ - 0.5)); };
  const int x0 = std::max(first_col(u0), area.x), x1 = std::min(last_col(u1), area.GetRight());
  const int y0 = std::max(static_cast<int>(std::ceil(centre_y_ - (v1 - cv_) * scale_ - 0.5)), area.y);
  const int y1 = std::min(static_cast<int>(std::floor(centre_y_ - (v0 - cv_) * scale_ - 0.5)), area.GetBottom());
  if (x1 < x0 || y1 < y0) {
    DrawProbes(dc, area);
    return;
  }
  const int n1 = x1 - x0 + 1, n2 = y1 - y0 + 1;
  double su0, sv_top, su1, sv_bottom;
  ToPlane({x0, y0}, su0, sv_top);
  ToPlane({x1, y1}, su1, sv_bottom);
  // A sample no block draws shows the background.
  const std::size_t n = static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2);
  index_.assign(n, 0);
  drawn_.assign(n, 0);
  section_->Rasterize(su0, su1, sv_bottom, sv_top, n1, n2, min_, max_, 0, index_.data(), drawn_.data());
  wxImage image(n1, n2, false);
  unsigned char* rgb = image.GetData();
  const PaletteColour back{background_.Red(), background_.Green(), background_.Blue()};
  // Through plain pointers: in an unoptimised build each vector subscript is a call.
  const PaletteColour* colours = palette_->colours().data();
  for (int r = 0; r < n2; ++r) {
    // Raster row 0 is the lowest v: the image's bottom row.
    const std::size_t src = static_cast<std::size_t>(r) * n1;
    const std::uint8_t *from = index_.data() + src, *mark = drawn_.data() + src;
    unsigned char* to = rgb + 3 * static_cast<std::size_t>(n2 - 1 - r) * n1;
    for (int q = 0; q < n1; ++q, to += 3) {
      const PaletteColour& c = mark[q] != 0 ? colours[from[q]] : back;
      to[0] = c.r, to[1] = c.g, to[2] = c.b;
    }
  }
  dc.DrawBitmap(wxBitmap(image), x0, y0, false);
  DrawGrid(dc, area);
  DrawVectors(dc, area);
  DrawProbes(dc, area);
  if (section_->rect.defined && section_->rect.shown) {
    const wxPoint a = ToPixel(section_->rect.u0, section_->rect.v1), b = ToPixel(section_->rect.u1, section_->rect.v0);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(a, b));
  }
}

}  // namespace viewer
