// The pictures of an image list drawn in code: a strip of `cells` cells of `w` x `h` on the
// see-through ground (magenta, the lists' mask colour), each cell drawn by `draw(dc, k, cell)`.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>

namespace modeller {

template <class Draw>
wxBitmap IconStrip(int cells, int w, int h, const Draw& draw) {
  wxBitmap strip(cells * w, h, 24);
  wxMemoryDC dc(strip);
  dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
  dc.Clear();
  for (int k = 0; k < cells; ++k) draw(dc, k, wxRect(k * w, 0, w, h));
  dc.SelectObject(wxNullBitmap);
  return strip;
}

}  // namespace modeller
