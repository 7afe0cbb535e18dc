// Draws a cross-section on any device context: the plane's part inside the view rasterised by
// the section sampler (every block the plane cuts, nested blocks over their parents) through the
// palette, on the background colour, with a zoom and a pan of the plane.
#pragma once

#include <wx/dc.h>

#include <cstdint>
#include <vector>

#include "sections/plot_section.hpp"
#include "views/palette/palette.hpp"

namespace viewer {

// The section's painting variable at a plane point of a piece (bilinear over its valid
// corners); NaN where it has none.
double SectionPaintAt(const SectionPiece& piece, double u, double v);

// The section's vectors: count_u x count_v arrows over the section's extent (the counts along
// the plane's first and second axes), each the vector's part in the plane, as long as the
// spacing of the places at the largest magnitude (or all that long with equal_size); coloured
// through the palette by the section's painting variable when `paint`, else in `colour`.
struct SectionVectorStyle {
  bool on = false;
  int count_u = 20, count_v = 20;
  bool equal_size = false;
  bool arrowheads = true;
  wxColour colour = *wxBLACK;
  wxColour arrowhead_colour = wxColour(0xC4, 0xC4, 0x20);
  bool paint = false;
  double paint_min = 0, paint_max = 1;
};

class CSectionPainter {
 public:
  // Coordinate labels: a ruler of the first plane axis along the bottom and of the second on
  // the left, in bands taken from the area.
  static constexpr int kRulerLeft = 56, kRulerBottom = 24;
  void SetRulers(bool on, const wxColour& colour = *wxBLACK) { rulers_ = on, ruler_colour_ = colour; }
  void SetVectors(const SectionVectorStyle& style) { vectors_ = style; }
  // Probes drawn where they lie on the plane (not owned; none for no probes).
  void SetProbes(const std::vector<Point3>* probes, const wxColour& colour = *wxBLACK) {
    probes_ = probes, probe_colour_ = colour;
  }
  // The part of the area the section takes (all of it without rulers).
  wxRect Inner(const wxRect& area) const;
  // The plane point at the middle of what the area shows.
  bool VisibleMiddle(const wxRect& area, double& u, double& v);
  void SetSection(const CPlotSection* section) { section_ = section; }
  void SetPalette(const CPalette* palette) { palette_ = palette; }
  // The value range of the palette's ends (a zero-width one paints the middle colour).
  void SetRange(double min, double max) { min_ = min, max_ = max; }
  void SetBackground(const wxColour& colour) { background_ = colour; }
  const wxColour& background() const { return background_; }
  // Grid over the section: 0 none, 1 equally spaced lines `spacing` apart (from the extent's
  // lower corner), 2 the solver's lines (every piece's node lines over its own part).
  void SetGrid(int mode, double spacing = 0, const wxColour& colour = *wxBLACK) {
    grid_mode_ = mode, grid_spacing_ = spacing, grid_colour_ = colour;
  }
  // Zoom 1 fits the section's extent into the area; the pan moves the view's centre in plane
  // units.
  void SetZoom(double zoom) { zoom_ = zoom > 0 ? zoom : 1; }
  void SetPan(double du, double dv) { pan_u_ = du, pan_v_ = dv; }
  double zoom() const { return zoom_; }
  void Reset() { zoom_ = 1, pan_u_ = 0, pan_v_ = 0; }

  // Fills the area with the background and draws the section into it.
  void Draw(wxDC& dc, const wxRect& area);
  // The mapping of the last layout (Layout is called by Draw): plane point to pixel and back.
  bool Layout(const wxRect& area);
  wxPoint ToPixel(double u, double v) const;
  void ToPlane(const wxPoint& p, double& u, double& v) const;

 private:
  const CPlotSection* section_ = nullptr;
  const CPalette* palette_ = &CPalette::BuiltIn(0);
  double min_ = 0, max_ = 1;
  wxColour background_ = *wxWHITE;
  double zoom_ = 1, pan_u_ = 0, pan_v_ = 0;
  int grid_mode_ = 0;
  double grid_spacing_ = 0;
  wxColour grid_colour_ = *wxBLACK;
  void DrawGrid(wxDC& dc, const wxRect& area) const;
  void DrawVectors(wxDC& dc, const wxRect& area) const;
  void DrawProbes(wxDC& dc, const wxRect& area) const;
  void DrawRulers(wxDC& dc, const wxRect& area) const;
  bool rulers_ = false;
  wxColour ruler_colour_ = *wxBLACK;
  SectionVectorStyle vectors_;
  const std::vector<Point3>* probes_ = nullptr;
  wxColour probe_colour_ = *wxBLACK;
  // Layout: the pixel centre of the area and pixels per plane unit around the plane point (cu, cv).
  double centre_x_ = 0, centre_y_ = 0, scale_ = 1, cu_ = 0, cv_ = 0;
  // The last drawing's colour indices and which of its samples a block drew, kept for the next.
  std::vector<std::uint8_t> index_, drawn_;
};

}  // namespace viewer
