// A streamline: its start point (kept inside the velocity data's box), its injector mode, and the
// traced points, traced again after a change before they are next drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "common/archive/archive.hpp"
#include "tracing/velocity_interpolator.hpp"

namespace viewer {

class CObjManNode;

class CPlotStreamtrace : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // Start point and mode; loading keeps the start inside the domain through the archive's
  // plot context.
  void serialize(common::Archive& ar) override;

  CPlotStreamtrace() = default;
  CPlotStreamtrace(const CPlotStreamtrace& other) = default;
  CPlotStreamtrace& operator=(const CPlotStreamtrace& other) = default;

  void AttachVelocity(const CVelocityInterpolator* velocity) {
    velocity_ = velocity;
    changed_ = true;
  }
  const CVelocityInterpolator* velocity() const { return velocity_; }
  // Clamps into the velocity data's box; false when the point does not change.
  bool SetStartPoint(const Point3& p);
  void SetStartPointFrom(const CPlotStreamtrace& other) { SetStartPoint(other.start_); }
  const Point3& start() const { return start_; }
  void MarkChanged() { changed_ = true; }
  bool changed() const { return changed_; }

  std::int32_t mode = 0;  // the injector: 0 forward, 1 backward, 2 both ways
  bool automatic = false;  // placed by the automatic visualization
  TraceSettings settings;
  CObjManNode* node = nullptr;  // not owned

  // Traces again when changed (or forced); nothing without velocity data.
  void Retrace(const CScalarField* colour, bool force = false);
  const std::vector<StreamPoint>& points() const { return points_; }

 private:
  Point3 start_;
  const CVelocityInterpolator* velocity_ = nullptr;
  bool changed_ = true;
  std::vector<StreamPoint> points_;
};

// Traces every changed streamline, in parallel; the result does not depend on the thread count.
void RetraceAll(const std::vector<CPlotStreamtrace*>& lines, const CScalarField* colour, int threads = 0);

}  // namespace viewer
