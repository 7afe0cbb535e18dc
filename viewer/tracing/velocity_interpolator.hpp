// The velocity at any point of the domain, trilinear in the cell that holds it (the valid corners
// re-weighted), from the three component fields of the current frame, and the tracing of
// streamlines through it: fourth-order Runge-Kutta steps of a fraction of the local cell size,
// stopped at walls, in solids, where the speed vanishes, or at a point cap.
#pragma once

#include <array>
#include <vector>

#include "fields/scalar_field.hpp"
#include "grids/grid.hpp"
#include "tracing/boundary_detector.hpp"

namespace viewer {

struct StreamPoint {
  Point3 p;
  double time = 0;   // from the start; negative behind it
  double value = 0;  // the colouring variable, or the speed without one
};

enum class TraceDirection { kForward = 0, kBackward = 1, kBoth = 2 };

struct TraceSettings {
  TraceDirection direction = TraceDirection::kForward;
  double step_fraction = 0.25;  // of the located cell's smallest size
  int max_points = 10000;       // per direction
  double min_speed = 1e-12;     // at or below it the line ends
};

class CVelocityInterpolator {
 public:
  void Reinitialise() { *this = CVelocityInterpolator{}; }
  // False (and nothing kept) when a component field is missing.
  bool Init(const CGrid* main, const IBoundaryDetector* walls, const IComponentDetector* solids,
            const std::array<const CScalarField*, 3>& components);
  bool ready() const { return main_ != nullptr; }

  // The velocity at a point; false outside the domain or where no corner is valid. `cell_size`
  // (optional) receives the smallest size of the cell that holds the point.
  bool Velocity(const Point3& p, Point3& v, double* cell_size = nullptr) const;
  // Keeps the point inside the box of the velocity data.
  Point3 Clamp(const Point3& p) const;
  const Point3& box_min() const { return main_->GetMinCorner(); }
  const Point3& box_max() const { return main_->GetMaxCorner(); }

  // Traces from a start point; `colour` (optional) gives the points' values. The points come in
  // order along the flow; with both directions the backward part comes first, reversed.
  void Trace(const Point3& start, const TraceSettings& settings, const CScalarField* colour,
             std::vector<StreamPoint>& out) const;

 private:
  void TraceOneWay(const Point3& start, double sign, const TraceSettings& settings, const CScalarField* colour,
                   std::vector<StreamPoint>& out) const;
  double ValueOf(const Point3& p, const Point3& v, const CScalarField* colour) const;

  const CGrid* main_ = nullptr;
  const IBoundaryDetector* walls_ = nullptr;
  const IComponentDetector* solids_ = nullptr;
  std::array<const CScalarField*, 3> fields_{};
};

}  // namespace viewer
