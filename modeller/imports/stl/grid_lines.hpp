// The approximation grid of one axis: sorted lines, hard (a face perpendicular to the axis, the
// range's ends, a given line, a refinement) or soft (a sloped facet's corner, a subdivision; may
// be merged away). Coordinates in the STL file's unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace modeller {

struct StlGridLine {
  double coordinate = 0.0;
  std::int32_t soft = 0;
};

class GridLineList {
 public:
  // `tolerance`: how close a coordinate merges with a line; `step`: the smallest cell along the
  // axis (the owner's values).
  GridLineList(double tolerance = 1e-6, double step = 1e-8) : tolerance_(tolerance), step_(step) {}

  // Merges with the first line within the tolerance (soft only when both are), else inserts in
  // order; true when a line was inserted. No tolerance: the owner's.
  bool Insert(double coordinate, bool soft, std::optional<double> tolerance = std::nullopt);
  void Clear() { lines_.clear(); }
  void CopyFrom(const GridLineList& other) { lines_ = other.lines_; }
  // Soft lines in every gap wider than the step, in proportion to the gap's share of the range.
  void Subdivide();
  // Lines closer than the step (less 1e-6): a soft one goes, two hard ones both stay.
  void MergeClose();

  void SetStep(double step) { step_ = step; }
  double step() const { return step_; }
  double tolerance() const { return tolerance_; }
  std::size_t size() const { return lines_.size(); }
  const StlGridLine& operator[](std::size_t i) const { return lines_[i]; }
  StlGridLine& operator[](std::size_t i) { return lines_[i]; }
  const std::vector<StlGridLine>& lines() const { return lines_; }
  std::vector<double> Coordinates() const;

 private:
  double tolerance_;
  double step_;
  std::vector<StlGridLine> lines_;
};

}  // namespace modeller
