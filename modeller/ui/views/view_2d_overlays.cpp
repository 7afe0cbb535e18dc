// What the 2D view draws over and under the model as the preferences say: anchor lines at the
// objects' faces, the snap grid's dots, the reference point's cross; and the rubber band.
#include <wx/dc.h>

#include <cmath>

#include "modeller/app/app_obj.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/navigation_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller::ui {

namespace {
constexpr int kSnapGridColour = 12, kAnchorColour = 13, kRefPointColour = 14;
constexpr int kLeastSnapPixels = 8;

// A world coordinate along the view's horizontal (vertical) axis to its pixel column (row).
int Column(const C2DDrawContext& c, double v) { return c.ToDeviceX(v); }
int Row(const C2DDrawContext& c, double v) { return c.ToDeviceY(v); }
}  // namespace

bool C2DView::Preference(std::size_t offset) const { return app_.Profile().MiscInt(offset) != 0; }

void C2DView::DrawAnchorLines(wxDC& dc, const C2DDrawContext& context) {
  const CKelviaDoc* doc = Document();
  const CPreprocModelData* data = data_.get();
  if (doc == nullptr || data == nullptr || !Preference(misc::kShowAnchors)) return;
  const ProjectionAxes axes = AxesOf(view_);
  const DeviceRect& area = context.ClientRect();
  dc.SetPen(wxPen(ToWxColour(ViewColour(kAnchorColour)), 1));
  // The faces found along the two axes shown, as lines across the pixel rectangle.
  const auto across = [&](const CoordArray& xs, const CoordArray& ys, const DeviceRect& r) {
    for (double x : xs.Values()) {
      const int px = Column(context, axes.sh * x);
      dc.DrawLine(px, r.top, px, r.bottom);
    }
    for (double y : ys.Values()) {
      const int py = Row(context, axes.sv * y);
      dc.DrawLine(r.left, py, r.right, py);
    }
  };
  if (doc->GetEditMode() == 1) {
    CoordArray xs, ys;
    data->CollectAxisCoordinates(axes.h, xs);
    data->CollectAxisCoordinates(axes.v, ys);
    across(xs, ys, area);
    return;
  }
  if (doc->GetEditMode() != 0) return;
  // Build mode: inside every grid zone, its objects' faces across the zone only.
  const auto every = [](CCompObj*) { return true; };
  for (const auto& grid : data->Grids()) {
    if (grid.get() == data->GetRootGrid() || grid->IsPackage()) continue;  // the whole model's
    CoordArray xs, ys;
    data->CollectZoneCoordinates(axes.h, xs, grid.get(), every, nullptr);
    data->CollectZoneCoordinates(axes.v, ys, grid.get(), every, nullptr);
    across(xs, ys, context.BoxToDevice(ToViewBox(view_, grid->GetBox())));
  }
}

void C2DView::DrawSnapGrid(wxDC& dc, const C2DDrawContext& context) {
  const CKelviaDoc* doc = Document();
  const CProjectSettings* settings = doc != nullptr ? doc->GetProjectSettings() : nullptr;
  if (settings == nullptr || !Preference(misc::kShowSnapGrid)) return;
  const double* step = settings->snapStep;
  if (!(step[0] > 0 && step[1] > 0 && step[2] > 0)) return;
  const ProjectionAxes axes = AxesOf(view_);
  const common::TPoint2D scale = context.Scale();
  // Dots no closer than 8 pixels: a finer step is widened by powers of ten.
  const double sx = SnapScreenStep(step[axes.h], kLeastSnapPixels / std::fabs(scale.x));
  const double sy = SnapScreenStep(step[axes.v], kLeastSnapPixels / std::fabs(scale.y));
  const common::TRect2D& w = context.WindowRect();
  const std::vector<double> xs = SnapLattice(0, sx, w.xmin, w.xmax), ys = SnapLattice(0, sy, w.ymin, w.ymax);
  dc.SetPen(wxPen(ToWxColour(ViewColour(kSnapGridColour)), 1));
  for (double y : ys)
    for (double x : xs) dc.DrawPoint(context.ToDeviceX(x), context.ToDeviceY(y));
}

void C2DView::DrawReferencePoint(wxDC& dc, const C2DDrawContext& context) {
  CKelviaDoc* doc = Document();
  const CRefPoints* points = doc != nullptr ? doc->GetRefPoints() : nullptr;
  if (points == nullptr || !Preference(misc::kShowReferencePoint)) return;
  const common::TPoint2D p = ToViewPlane(view_, {points->stored[0], points->stored[1], points->stored[2]});
  const DeviceRect& area = context.ClientRect();
  const int px = context.ToDeviceX(p.x), py = context.ToDeviceY(p.y);
  dc.SetPen(wxPen(ToWxColour(ViewColour(kRefPointColour)), 1));
  dc.DrawLine(px, area.top, px, area.bottom);
  dc.DrawLine(area.left, py, area.right, py);
}

void C2DView::DrawRubberBand(wxDC& dc) {
  const CKelviaDoc* doc = Document();
  const DeviceRect band = RubberBand();
  if (doc == nullptr || doc->GetEditMode() != 0 || band.right == band.left || band.bottom == band.top) return;
  dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(band.left, band.top, band.right - band.left + 1, band.bottom - band.top + 1);
}

}  // namespace modeller::ui
