#include "views/xyplot/xy_graph_view.hpp"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cctype>

namespace viewer {

namespace {
bool EndsWith(const std::string& s, const char* end) {
  const std::string e(end);
  return s.size() >= e.size() && std::equal(e.rbegin(), e.rend(), s.rbegin(),
                                              [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

CXyPlotViewPlot::CXyPlotViewPlot(wxWindow* parent) : CVirtualView(parent, wxID_ANY) {
  Viewport().SetMargins(kXyGraphMargins);
  Viewport().SetKeepAspect(false);
}

void CXyPlotViewPlot::SetMouseMode(Dragger mode) {
  mode_ = mode;
  SetDragger(mode);
}

void CXyPlotViewPlot::ShowPlots(const std::vector<const CXyPlot*>& graphs, const XyGraphLook& look,
                                const common::CUnitsTable* units) {
  graphs_ = graphs;
  units_ = units;
  const bool any = !graphs_.empty();
  look_ = look;
  SetBackgroundColour(XyColour(look.background));
  const controls::WorldRect world = XyGraphWorld(graphs_, units_);
  // A new range refits the view; the same one keeps the user's pan and zoom.
  if (!(world == world_) || !Viewport().WorldSet()) {
    world_ = world;
    SetWorld(any, world);
    ResetViewport();
  }
  SetDragger(mode_);
  Refresh();
}

void CXyPlotViewPlot::DrawView(wxDC& dc, const controls::PixelRect&, const controls::WorldRect&) {
  // The mode's dragger is taken once the view is placed (a view without a size refuses it).
  SetDragger(mode_);
  DrawXyGraph(dc, Viewport(), graphs_, look_, units_);
}

bool CXyPlotViewPlot::RenderToImage(const std::string& path, int width, int height) const {
  if (width <= 0 || height <= 0) return false;
  wxBitmap bitmap(width, height, 24);
  if (!bitmap.IsOk()) return false;
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const int m = width / 50;
    controls::CVirtualViewport viewport;
    viewport.SetMargins({kXyGraphMargins.left + m, kXyGraphMargins.top + m, kXyGraphMargins.right + m,
                         kXyGraphMargins.bottom + m});
    viewport.SetKeepAspect(false);
    viewport.SetClient({0, 0, width, height});
    viewport.SetWorld(!graphs_.empty(), world_);
    viewport.ResetViewport();
    DrawXyGraph(dc, viewport, graphs_, look_, units_);
  }
  const wxImage image = bitmap.ConvertToImage();
  const wxBitmapType type = EndsWith(path, ".bmp") ? wxBITMAP_TYPE_BMP : EndsWith(path, ".png") ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG;
  if (!wxImage::FindHandler(type)) wxInitAllImageHandlers();
  return image.SaveFile(path, type);
}

}  // namespace viewer
