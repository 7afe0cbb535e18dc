#include "platform/gui/paint_region.hpp"

#include <dlfcn.h>
#include <wx/graphics.h>

#include <cmath>

// The clip of the paint's cairo context holds the exact region: read through two calls of the
// drawing library, which wxWidgets has loaded (looked up in the running program; its headers
// are not installed here). Their record is the library's documented rectangle list.
namespace gui {

namespace {

struct ClipRectangle {
  double x, y, width, height;
};
struct ClipRectangleList {
  int status;  // 0 when the clip is a list of rectangles
  ClipRectangle* rectangles;
  int count;
};
using CopyClipList = ClipRectangleList* (*)(void*);
using DestroyClipList = void (*)(ClipRectangleList*);

template <typename F>
F LoadedCall(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

std::vector<wxRect> UpdateRegionRectangles(const wxRegion& region) {
  std::vector<wxRect> out;
  for (wxRegionIterator r(region); r; ++r) out.push_back(r.GetRect());
  return out;
}

}  // namespace

std::vector<wxRect> PaintedRectangles(wxDC& paint_dc, const wxRegion& update_region) {
  static const CopyClipList copy = LoadedCall<CopyClipList>("cairo_copy_clip_rectangle_list");
  static const DestroyClipList destroy = LoadedCall<DestroyClipList>("cairo_rectangle_list_destroy");
  wxGraphicsContext* gc = paint_dc.GetGraphicsContext();
  wxGraphicsRenderer* cairo = wxGraphicsRenderer::GetCairoRenderer();
  if (copy == nullptr || destroy == nullptr || gc == nullptr || gc->GetNativeContext() == nullptr ||
      cairo == nullptr || gc->GetRenderer() != cairo)
    return UpdateRegionRectangles(update_region);
  ClipRectangleList* list = copy(gc->GetNativeContext());
  if (list == nullptr) return UpdateRegionRectangles(update_region);
  std::vector<wxRect> out;
  const bool whole = list->status == 0 && list->count >= 0 && (list->count == 0 || list->rectangles != nullptr);
  for (int i = 0; whole && i < list->count; ++i) {
    const ClipRectangle& r = list->rectangles[i];
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    if (x1 > x0 && y1 > y0) out.emplace_back(x0, y0, x1 - x0, y1 - y0);
  }
  destroy(list);
  return whole ? out : UpdateRegionRectangles(update_region);
}

}  // namespace gui
