#include "platform/gui/work_area.hpp"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace gui {

namespace {
std::optional<wxRect> g_area;
}

wxRect WorkArea() {
  if (g_area) return *g_area;
  if (wxDisplay::GetCount() == 0) return wxRect(0, 0, 1280, 800);
  const wxRect area = wxDisplay(0u).GetClientArea();
  return area.IsEmpty() ? wxDisplay(0u).GetGeometry() : area;
}

void SetWorkArea(std::optional<wxRect> area) { g_area = area; }

wxRect FitInside(wxRect r, const wxRect& area, const wxRect& keep_clear, bool resizable) {
  if (resizable) r.width = std::min(r.width, area.width);
  r.x = std::clamp(r.x, area.x, std::max(area.x, area.GetRight() + 1 - r.width));
  // Under the kept-clear rectangle where the window shares columns with it.
  int top = area.y;
  if (!keep_clear.IsEmpty() && r.x <= keep_clear.GetRight() && r.GetRight() >= keep_clear.x)
    top = std::max(top, keep_clear.GetBottom() + 1);
  if (resizable) r.height = std::max(1, std::min(r.height, area.GetBottom() + 1 - top));
  r.y = std::clamp(r.y, top, std::max(top, area.GetBottom() + 1 - r.height));
  return r;
}

void KeepInsideWorkArea(wxTopLevelWindow& window, const wxRect& keep_clear) {
  const wxRect now = window.GetRect();
  const wxRect fitted = FitInside(now, WorkArea(), keep_clear, window.HasFlag(wxRESIZE_BORDER));
  if (fitted == now) return;
  if (fitted.GetSize() != now.GetSize())
    window.SetSize(fitted);
  else
    window.Move(fitted.GetPosition());
}

}  // namespace gui
