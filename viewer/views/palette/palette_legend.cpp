#include "views/palette/palette_legend.hpp"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cmath>

#include "common/controls/ruler_ticks.hpp"

namespace viewer {

namespace {

wxString ValueLabel(double v) { return wxString::FromUTF8(RulerLabels({v}).front()); }

}  // namespace

void DrawPaletteLegend(wxDC& dc, const wxRect& area, const CPalette& palette, double min, double max) {
  if (area.width <= 0 || area.height <= 0) return;
  const int strip_w = std::min(kLegendStripWidth, area.width);
  const wxRect strip(area.GetRight() - strip_w + 1, area.y, strip_w, area.height);
  const int h = strip.height;
  wxImage image(strip.width, h, false);
  unsigned char* rgb = image.GetData();
  for (int i = 0; i < h; ++i) {
    const int index = h < 2 ? 0 : static_cast<int>(255.0 * i / (h - 1));
    const PaletteColour& c = palette[index];
    unsigned char* row = rgb + static_cast<std::size_t>(h - 1 - i) * strip.width * 3;
    for (int x = 0; x < strip.width; ++x) row[3 * x] = c.r, row[3 * x + 1] = c.g, row[3 * x + 2] = c.b;
  }
  dc.DrawBitmap(wxBitmap(image), strip.GetTopLeft());

  // The ruler: a value's row as the strip shows its colour.
  const int ruler_right = strip.x - 2;
  if (ruler_right <= area.x) return;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetTextForeground(*wxBLACK);
  const int text_h = dc.GetCharHeight();
  if (!(max > min)) {
    const wxString label = ValueLabel(min);
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(label, &tw, &th);
    dc.DrawText(label, ruler_right - tw, strip.y + (h - th) / 2);
    return;
  }
  for (const LegendTick& tick : PaletteLegendTicks(area, min, max, text_h)) {
    dc.DrawLine(ruler_right - 4, tick.row, ruler_right + 1, tick.row);
    const wxString label = wxString::FromUTF8(tick.label);
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(label, &tw, &th);
    const int ty = std::clamp(tick.row - th / 2, area.y, area.GetBottom() - th + 1);
    dc.DrawText(label, std::max(area.x, ruler_right - 6 - tw), ty);
  }
}

std::vector<LegendTick> PaletteLegendTicks(const wxRect& area, double min, double max, int text_height) {
  std::vector<LegendTick> out;
  const int strip_w = std::min(kLegendStripWidth, area.width);
  const int h = area.height, bottom = area.GetBottom();
  // No room for a ruler left of the strip, or a range without width: no ticks.
  if (area.GetRight() - strip_w - 1 <= area.x || h <= 0 || !(max > min)) return out;
  const double step = common::NiceTickStep(min, max, h, 2.0 * text_height);
  if (!(step > 0)) return out;
  const double first = std::ceil(min / step - 1e-9) * step;
  std::vector<double> ticks;
  for (int k = 0; k < 1000; ++k) {
    const double v = first + k * step;
    if (v > max + step * 1e-9) break;
    ticks.push_back(v);
  }
  const std::vector<std::string> labels = RulerLabels(ticks);
  for (std::size_t k = 0; k < ticks.size(); ++k)
    out.push_back({bottom - static_cast<int>(std::floor((ticks[k] - min) / (max - min) * (h - 1) + 0.5)), labels[k]});
  return out;
}

}  // namespace viewer
