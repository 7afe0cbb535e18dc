// The start sample of an optimisation: points spread over the box of the parameters' bounds,
// the centres of the box's faces first (when asked), then points placed one by one where they
// are farthest from those known and from the box's walls. The start of each placement comes
// from a generator with a fixed seed, so a map is the same on every machine.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace modeller {

class CGlobalMapSampler {
 public:
  explicit CGlobalMapSampler(bool with_axial_points) : axial_(with_axial_points) {}

  // Frees every point; bounds unset, no parameter whole.
  void SetDimensionCount(int n);
  void SetBounds(int dimension, double lower, double upper);
  void SetInteger(int dimension, bool on);
  // The points of a new sample; false (none) when `count` is not above the known points or a
  // bound is not set.
  bool Generate(int count);
  int PointCount() const { return static_cast<int>(generated_.size()); }
  double GetValue(int point, int dimension) const {
    return generated_[static_cast<std::size_t>(point)][static_cast<std::size_t>(dimension)];
  }
  // Lower for a point far from the known ones (unit-cube coordinates), the walls and the
  // diagonal; infinite on a known point's coordinate.
  double PointEnergy(const std::vector<double>& u) const;
  // A new point in the unit cube and the number of energies it took.
  std::vector<double> PlacePoint(int* evaluations = nullptr);

 private:
  double Real(int d, double u) const;
  bool axial_;
  int n_ = 0;
  std::vector<double> lower_, upper_;
  std::vector<bool> set_, integer_;
  std::vector<std::vector<double>> known_unit_, known_, generated_;
  std::mt19937 random_{20261228u};
};

}  // namespace modeller
