#include "modeller/objects/parametric/import_approximation.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>
#include <utility>

#include "modeller/imports/stl/stl_facet.hpp"

namespace modeller {

namespace {

constexpr double kAlongAxis = 1e-5;    // a normal's other components at most this: the face is axis-aligned
constexpr double kCloseLines = 0.002;  // of the extent: two initial lines closer than this are one
constexpr double kGrazing = 1e-6;      // a face whose normal is this little along the ray is not crossed
constexpr double kSameCrossing = 1e-6;

// A face from a damaged file may hold coordinates that are not numbers: it cuts nothing.
bool IsFinite(const RenderTriangle& f) {
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 3; ++a)
      if (!std::isfinite(f.v[k][a]) || !std::isfinite(f.normal[a])) return false;
  return true;
}

struct FacePlane {
  double n[3];
  double d;
  double v[3][3];
  double lo[3], hi[3];
  StlFacet facet;  // the same triangle for the point-in-facet test
};

std::vector<FacePlane> PlanesOf(const std::vector<RenderTriangle>& faces) {
  std::vector<FacePlane> planes;
  planes.reserve(faces.size());
  for (const RenderTriangle& f : faces) {
    if (!IsFinite(f)) continue;
    FacePlane& p = planes.emplace_back();
    for (int a = 0; a < 3; ++a) {
      p.n[a] = f.normal[a];
      for (int k = 0; k < 3; ++k) p.v[k][a] = f.v[k][a];
      p.lo[a] = std::min({f.v[0][a], f.v[1][a], f.v[2][a]});
      p.hi[a] = std::max({f.v[0][a], f.v[1][a], f.v[2][a]});
    }
    p.d = -(p.n[0] * p.v[0][0] + p.n[1] * p.v[0][1] + p.n[2] * p.v[0][2]);
    p.facet.a = {f.v[0][0], f.v[0][1], f.v[0][2]};
    p.facet.b = {f.v[1][0], f.v[1][1], f.v[1][2]};
    p.facet.c = {f.v[2][0], f.v[2][1], f.v[2][2]};
  }
  return planes;
}

struct Crossing {
  double t;
  bool entering;
};

// The worker of one axis: `out` starts as that axis's lines and takes the refined ones.
class AxisRays {
 public:
  AxisRays(const std::vector<FacePlane>& planes, const std::vector<double> lines[3], int axis, std::size_t limit,
           std::atomic<std::int32_t>* percent, std::atomic<bool>& over)
      : planes_(planes), lines_(lines), e_(axis), f_((axis + 1) % 3), h_((axis + 2) % 3), limit_(limit),
        percent_(percent), over_(over) {}

  void Run(std::vector<double>& out) {
    out = lines_[e_];
    const std::vector<double>& outer = lines_[f_];
    const std::vector<double>& inner = lines_[h_];
    if (outer.size() < 2 || inner.size() < 2 || out.size() < 2) return;
    std::int32_t shown = 0;
    for (std::size_t i = 0; i + 1 < outer.size() && !over_.load(std::memory_order_relaxed); ++i) {
      const double pf = 0.5 * (outer[i] + outer[i + 1]);
      for (std::size_t j = 0; j + 1 < inner.size(); ++j)
        if (!Ray(pf, 0.5 * (inner[j] + inner[j + 1]), out)) {
          over_.store(true);
          return;
        }
      const auto done = static_cast<std::int32_t>(100 * (i + 1) / (outer.size() - 1));
      if (percent_ != nullptr && done > shown) percent_->store(shown = done, std::memory_order_relaxed);
    }
  }

 private:
  bool Ray(double pf, double ph, std::vector<double>& r) {
    crossings_.clear();
    for (const FacePlane& p : planes_) {
      if (pf < p.lo[f_] || pf > p.hi[f_] || ph < p.lo[h_] || ph > p.hi[h_] || std::fabs(p.n[e_]) <= kGrazing)
        continue;
      const double t = -(p.n[h_] * ph + p.n[f_] * pf + p.d) / p.n[e_];
      double at_point[3];
      at_point[e_] = t;
      at_point[f_] = pf;
      at_point[h_] = ph;
      if (!PointInFacet(p.facet, at_point[0], at_point[1], at_point[2])) continue;
      auto at = std::lower_bound(crossings_.begin(), crossings_.end(), t,
                                 [](const Crossing& c, double v) { return c.t < v; });
      // A ray through a shared side meets both faces there: one crossing.
      if ((at != crossings_.end() && at->t - t <= kSameCrossing) ||
          (at != crossings_.begin() && t - (at - 1)->t <= kSameCrossing))
        continue;
      crossings_.insert(at, Crossing{t, p.n[e_] < 0});
    }
    // Two entries in a row (an inner shell, a mesh that is not closed): the pair ends at the next exit.
    const std::size_t pairs = crossings_.size() / 2;
    for (std::size_t m = 0; m < pairs; ++m) {
      if (!crossings_[2 * m].entering || !crossings_[2 * m + 1].entering) continue;
      for (std::size_t k = 2 * m + 2; k < crossings_.size(); ++k)
        if (!crossings_[k].entering) {
          std::swap(crossings_[2 * m + 1], crossings_[k]);
          break;
        }
    }
    for (std::size_t m = 0; m < pairs; ++m) {
      const Crossing& a = crossings_[2 * m];
      const Crossing& b = crossings_[2 * m + 1];
      if (a.entering == b.entering) continue;
      const double length = std::fabs(b.t - a.t), middle = 0.5 * (a.t + b.t);
      auto upper = std::lower_bound(r.begin() + 1, r.end(), middle);
      if (upper == r.end()) continue;  // outside the lines
      const double lo = *(upper - 1), hi = *upper;
      if (middle < lo || !(length < hi - lo)) continue;
      const double parts = std::floor((hi - lo) / length);
      if (parts > static_cast<double>(limit_ - std::min(limit_, r.size()))) return false;
      const auto n = static_cast<std::size_t>(parts);
      std::vector<double> added(n);
      for (std::size_t l = 0; l < n; ++l) added[l] = lo + static_cast<double>(l + 1) * (hi - lo) / (parts + 1);
      r.insert(upper, added.begin(), added.end());
    }
    return true;
  }

  const std::vector<FacePlane>& planes_;
  const std::vector<double>* lines_;
  int e_, f_, h_;
  std::size_t limit_;
  std::atomic<std::int32_t>* percent_;
  std::atomic<bool>& over_;
  std::vector<Crossing> crossings_;
};

}  // namespace

bool FitsApproximation(const std::vector<double> lines[3], const ApproximationLimits& limits) {
  double cells = 1.0;
  for (int a = 0; a < 3; ++a) {
    if (lines[a].size() > limits.linesPerAxis) return false;
    cells *= static_cast<double>(std::max<std::size_t>(lines[a].size(), 2) - 1);
  }
  return cells <= limits.cells;
}

void CollectInitialLines(const std::vector<RenderTriangle>& faces, std::vector<double> lines[3]) {
  for (int a = 0; a < 3; ++a) lines[a].clear();
  const double none = std::numeric_limits<double>::infinity();
  double lo[3] = {none, none, none}, hi[3] = {-none, -none, -none};
  for (const RenderTriangle& f : faces)
    if (IsFinite(f))
      for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a) {
          lo[a] = std::min(lo[a], f.v[k][a]);
          hi[a] = std::max(hi[a], f.v[k][a]);
        }
  if (!(lo[0] <= hi[0])) return;  // no face to go by
  for (const RenderTriangle& f : faces)
    for (int a = 0; a < 3 && IsFinite(f); ++a)
      if (std::fabs(f.normal[a]) > kAlongAxis && std::fabs(f.normal[(a + 1) % 3]) <= kAlongAxis &&
          std::fabs(f.normal[(a + 2) % 3]) <= kAlongAxis)
        lines[a].push_back(f.v[0][a]);
  for (int a = 0; a < 3; ++a) {
    std::vector<double>& l = lines[a];
    l.push_back(lo[a]);
    l.push_back(hi[a]);
    std::sort(l.begin(), l.end());
    const double close = kCloseLines * (hi[a] - lo[a]);
    // From the top down: the lower of two close lines goes, the kept one meets the next below.
    std::vector<double> kept{l.back()};
    for (std::size_t i = l.size() - 1; i-- > 0;)
      if (kept.back() - l[i] >= close) kept.push_back(l[i]);
    std::reverse(kept.begin(), kept.end());
    l = std::move(kept);
  }
}

bool RefineLinesByRays(const std::vector<RenderTriangle>& faces, std::vector<double> lines[3],
                       const RayRefinement& how) {
  const std::vector<FacePlane> planes = PlanesOf(faces);
  // The axis with the most lines takes longest: its worker reports.
  const int reporter = lines[0].size() > lines[1].size() && lines[0].size() > lines[2].size() ? 0
                       : lines[1].size() > lines[2].size()                                  ? 1
                                                                                            : 2;
  std::atomic<bool> over{false};
  std::atomic<std::int32_t> percent{0}, finished{0};
  std::vector<double> refined[3];
  std::vector<AxisRays> axes;
  axes.reserve(3);
  for (int e = 0; e < 3; ++e)
    axes.emplace_back(planes, lines, e, how.limits.linesPerAxis, e == reporter ? &percent : nullptr, over);
  double tests = 0.0;
  for (int e = 0; e < 3; ++e)
    tests += static_cast<double>(std::max<std::size_t>(lines[(e + 1) % 3].size(), 1) - 1) *
             static_cast<double>(std::max<std::size_t>(lines[(e + 2) % 3].size(), 1) - 1);
  tests *= static_cast<double>(planes.size());
  std::vector<std::thread> workers;
  int started = 0;
  if (how.threads > 1 && tests >= how.threadedFrom) {
    try {
      for (; started < 3; ++started)
        workers.emplace_back([&axes, &refined, &finished, started] {
          axes[started].Run(refined[started]);
          finished.fetch_add(1);
        });
    } catch (const std::exception&) {
      // No thread to be had: the rest run here.
    }
  }
  for (int e = started; e < 3; ++e) axes[e].Run(refined[e]);
  // The progress window belongs to this thread: it is told from here while the workers run.
  while (how.progress && finished.load() < started) {
    how.progress(percent.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Every axis read the others' lines as they were: only now may they change.
  for (std::thread& t : workers) t.join();
  if (how.progress) how.progress(percent.load());
  if (over.load() || !FitsApproximation(refined, how.limits)) return false;
  for (int e = 0; e < 3; ++e) lines[e] = std::move(refined[e]);
  return true;
}

bool RefineUniformly(std::vector<double>& lines, double step, std::size_t limit) {
  if (!(step > 0) || !std::isfinite(step)) return true;
  // A step that divides an interval evenly (an automatic one always does) gives the same lines
  // whichever way its last bit was rounded.
  auto parts = [step](double a, double b) { return std::floor((b - a) / step + 1e-9); };
  double total = static_cast<double>(lines.size());
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) total += parts(lines[i], lines[i + 1]);
  if (total > static_cast<double>(limit)) return false;
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(total));
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const double a = lines[i], b = lines[i + 1];
    const double n = parts(a, b);
    out.push_back(a);
    for (double j = 1; j <= n; ++j) out.push_back(a + j * (b - a) / (n + 1));
  }
  if (!lines.empty()) out.push_back(lines.back());
  lines = std::move(out);
  return true;
}

}  // namespace modeller
