// The XY graph view: the current plot on the scrolling view (pan and zoom drags), redrawn when
// the document's plots change; and its picture saved as an image file.
#pragma once

#include <string>
#include <vector>

#include "controls/virtual_view.hpp"
#include "views/xyplot/xy_graph_painter.hpp"

namespace viewer {

class CXyPlotViewPlot : public controls::CVirtualView {
 public:
  explicit CXyPlotViewPlot(wxWindow* parent);
  // The graphs shown together (none: an empty plot area); the world follows their axes' ranges,
  // in the current units of `units` (SI without one).
  void ShowPlots(const std::vector<const CXyPlot*>& graphs, const XyGraphLook& look,
                 const common::CUnitsTable* units = nullptr);
  const std::vector<const CXyPlot*>& Graphs() const { return graphs_; }
  // The first graph shown, or none.
  const CXyPlot* Plot() const { return graphs_.empty() ? nullptr : graphs_.front(); }
  // The graph at width x height inside a margin of width / 50, on white, saved by the path's
  // extension (".bmp", ".png", else JPEG); false when it cannot be made or saved.
  bool RenderToImage(const std::string& path, int width, int height) const;
  // What a drag on the graph does (pan or zoom), kept through new plots.
  void SetMouseMode(Dragger mode);
  Dragger MouseMode() const { return mode_; }

 protected:
  void DrawView(wxDC& dc, const controls::PixelRect& plot, const controls::WorldRect& visible) override;

 private:
  std::vector<const CXyPlot*> graphs_;
  XyGraphLook look_;
  const common::CUnitsTable* units_ = nullptr;
  controls::WorldRect world_;
  Dragger mode_ = Dragger::pan;
};

}  // namespace viewer
