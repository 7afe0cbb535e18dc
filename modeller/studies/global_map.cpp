#include "modeller/studies/global_map.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modeller {

namespace {
constexpr int kPlacementLimit = 10000;
}

void CGlobalMapSampler::SetDimensionCount(int n) {
  n_ = std::max(n, 0);
  const auto size = static_cast<std::size_t>(n_);
  lower_.assign(size, 0.0);
  upper_.assign(size, 0.0);
  set_.assign(size, false);
  integer_.assign(size, false);
  known_unit_.clear();
  known_.clear();
  generated_.clear();
}

void CGlobalMapSampler::SetBounds(int d, double lower, double upper) {
  if (d < 0 || d >= n_) return;
  lower_[static_cast<std::size_t>(d)] = lower;
  upper_[static_cast<std::size_t>(d)] = upper;
  set_[static_cast<std::size_t>(d)] = true;
}

void CGlobalMapSampler::SetInteger(int d, bool on) {
  if (d >= 0 && d < n_) integer_[static_cast<std::size_t>(d)] = on;
}

double CGlobalMapSampler::Real(int d, double u) const {
  const auto k = static_cast<std::size_t>(d);
  const double v = lower_[k] + (upper_[k] - lower_[k]) * u;
  return integer_[k] ? std::floor(v + 0.5) : v;
}

double CGlobalMapSampler::PointEnergy(const std::vector<double>& x) const {
  const double inf = std::numeric_limits<double>::infinity();
  const auto n = static_cast<std::size_t>(n_);
  double distances = 0, energy = 0;
  for (const std::vector<double>& p : known_unit_) {
    double squared = 0;
    for (std::size_t d = 0; d < n; ++d) {
      const double gap = p[d] - x[d];
      squared += gap * gap;
      energy += gap == 0 ? inf : 1.0 / (gap * gap);
    }
    distances += std::sqrt(squared);
  }
  energy += distances == 0 ? inf : static_cast<double>(n * n) / distances;
  for (std::size_t d = 0; d < n; ++d) {
    energy += x[d] == 0 ? inf : 0.25 / (x[d] * x[d]);
    const double far = 2 - 2 * x[d];
    energy += far == 0 ? inf : 1.0 / (far * far);
    for (std::size_t e = d + 1; e < n; ++e) {
      const double gap = x[d] - x[e];
      energy += gap == 0 ? inf : 1.0 / (gap * gap);
    }
  }
  return energy;
}

std::vector<double> CGlobalMapSampler::PlacePoint(int* evaluations) {
  const auto n = static_cast<std::size_t>(n_);
  std::vector<double> x(n), step(n, 0.01);
  for (double& v : x) v = static_cast<double>(random_()) / static_cast<double>(std::mt19937::max());
  int count = 1;
  double ex = PointEnergy(x);
  std::vector<double> base = x;
  double ebase = ex, last = ex;
  const auto done = [&] {
    if (evaluations != nullptr) *evaluations = count;
    return base;
  };
  for (;;) {
    for (std::size_t d = 0; d < n; ++d) {
      for (const double sign : {1.0, -1.0}) {
        if (count >= kPlacementLimit) return done();
        std::vector<double> trial = x;
        trial[d] = std::clamp(x[d] + sign * step[d], 0.0, 1.0);
        ++count;
        last = PointEnergy(trial);
        if (last < ex) {
          x = std::move(trial);
          ex = last;
          break;
        }
      }
    }
    if (ex < ebase) {
      // Along the gain: the new base and a trial as far beyond it.
      const std::vector<double> old = base;
      base = x;
      ebase = ex;
      for (std::size_t d = 0; d < n; ++d) x[d] = std::clamp(2 * base[d] - old[d], 0.0, 1.0);
      ex = last = PointEnergy(x);
      continue;
    }
    double squares = 0;
    for (double s : step) squares += s * s;
    if (squares < 1e-8 && std::fabs(ebase - last) < 1e-4) return done();
    for (double& s : step)
      if (s > 1e-4) s *= 0.5;
    x = base;
    ex = ebase;
  }
}

bool CGlobalMapSampler::Generate(int count) {
  generated_.clear();
  const int known_before = static_cast<int>(known_.size());
  if (count <= known_before || n_ == 0 || std::find(set_.begin(), set_.end(), false) != set_.end()) return false;
  int axial = 0;
  if (axial_) {
    for (int i = 0; i < n_ && static_cast<int>(generated_.size()) < count; ++i) {
      for (const double u_i : {0.0, 1.0}) {
        if (static_cast<int>(generated_.size()) >= count) break;
        std::vector<double> p(static_cast<std::size_t>(n_));
        for (int d = 0; d < n_; ++d) p[static_cast<std::size_t>(d)] = Real(d, d == i ? u_i : 0.5);
        generated_.push_back(std::move(p));
        ++axial;
      }
    }
  }
  if (known_unit_.empty()) {
    known_unit_.push_back(std::vector<double>(static_cast<std::size_t>(n_), 0.25));
    known_unit_.push_back(std::vector<double>(static_cast<std::size_t>(n_), 0.75));
  }
  for (int k = 0; k < count - axial - known_before; ++k) {
    std::vector<double> u = PlacePoint();
    std::vector<double> p(static_cast<std::size_t>(n_));
    for (int d = 0; d < n_; ++d) p[static_cast<std::size_t>(d)] = Real(d, u[static_cast<std::size_t>(d)]);
    known_unit_.push_back(u);
    known_.push_back(p);
    generated_.push_back(std::move(p));
  }
  return true;
}

}  // namespace modeller
