#include "modeller/studies/pattern_search.hpp"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <map>

namespace modeller {

namespace {

// The program's one search: held by the search thread that runs.
std::atomic<bool> search_slot_taken{false};

struct Search {
  const PatternSearchInputs& in;
  const PointRater& rate;
  std::size_t n;
  int evaluations = 0;
  bool stopped = false, last_valid = true;
  double last = 0;
  // Every point rated so far: a trial that lands on one again (a step projected onto a bound,
  // a move back to an earlier base) takes its rating instead of another solver run.
  std::map<std::vector<double>, PointRating> rated;

  double Fit(std::size_t k, double v) const {
    if (in.integer[k] != 0) v = std::floor(v + 0.5);
    return std::clamp(v, in.lower[k], in.upper[k]);
  }
  // False when the search ends (stopped or at its limit).
  bool Rate(const std::vector<double>& x, double& out) {
    PointRating r;
    if (const auto known = rated.find(x); known != rated.end()) {
      r = known->second;
    } else {
      if (evaluations >= in.limit) return false;
      const auto fresh = rate(x);
      if (!fresh) return stopped = true, false;
      ++evaluations;
      r = *fresh;
      rated.emplace(x, r);
    }
    last = r.value;
    last_valid = r.valid;
    out = r.valid ? r.value : DBL_MAX;
    return true;
  }
  // False when every step is down to its end: the continuous ones to the threshold, the
  // whole-number ones to one.
  bool CanShrink(const std::vector<double>& steps) const {
    for (std::size_t k = 0; k < n; ++k)
      if (in.integer[k] != 0 ? std::fabs(steps[k]) > 1.0 : std::fabs(steps[k]) > in.threshold) return true;
    return false;
  }
  // One direction of coordinate k: false when the search ends; `gained` when the move stays.
  bool Try(std::vector<double>& x, std::size_t k, double step, double& f, bool& gained) {
    const double old = x[k];
    double w = 1.0, r = 0;
    x[k] = Fit(k, old + step);
    if (!Rate(x, r)) return false;
    while (!last_valid && std::fabs(step * (w *= 0.5)) >= in.threshold) {
      x[k] = Fit(k, old + step * w);
      if (!Rate(x, r)) return false;
    }
    gained = r < f;
    if (gained) f = r;
    else x[k] = old;
    return true;
  }
  bool Explore(std::vector<double>& x, const std::vector<double>& s, double& f) {
    for (std::size_t k = 0; k < n; ++k) {
      bool gained = false;
      if (!Try(x, k, s[k], f, gained)) return false;
      if (!gained && !Try(x, k, -s[k], f, gained)) return false;
    }
    return true;
  }
};

}  // namespace

PatternSearchEnd RunPatternSearch(const PatternSearchInputs& in, const PointRater& rate) {
  Search s{in, rate, in.start.size(), 0, false, true, 0.0, {}};
  std::vector<double> x(s.n), steps(in.steps);
  for (std::size_t k = 0; k < s.n; ++k) {
    x[k] = s.Fit(k, in.start[k]);
    if (in.integer[k] != 0) steps[k] = std::max(1.0, std::floor(steps[k] + 0.5));
  }
  std::vector<double> base = x;
  double f = 0;
  PatternSearchEnd end;
  const auto finish = [&] {
    end.base = base;
    end.rating = f;
    end.evaluations = s.evaluations;
    end.stopped = s.stopped;
    return end;
  };
  if (!s.Rate(x, f)) return finish();
  double t = f;
  for (;;) {
    if (!s.Explore(x, steps, f)) return finish();
    if (t > f) {
      // Pattern moves along the gain while the points stay usable.
      const std::vector<double> now = x, old = base;
      double v = 1.0;
      t = f;
      for (;;) {
        for (std::size_t k = 0; k < s.n; ++k) {
          base[k] = s.Fit(k, now[k]);
          x[k] = s.Fit(k, now[k] + v * (now[k] - old[k]));
        }
        if (!s.Rate(x, f)) return finish();
        if (s.last_valid) break;
        v *= 0.5;
        if (v < 0.001) break;
        t = f;
      }
      continue;
    }
    // No gain around the base: the end once no step can shrink, which also leaves no new
    // point to try (every neighbour at this step is rated).
    if (!s.CanShrink(steps)) return finish();
    for (std::size_t k = 0; k < s.n; ++k) {
      steps[k] *= 0.25;
      if (in.integer[k] != 0) steps[k] = std::max(1.0, std::floor(steps[k] + 0.5));
    }
    x = base;
    f = t;
  }
}

bool SearchThread::Start(const PatternSearchInputs& in) {
  Stop();
  bool expected = false;
  if (!search_slot_taken.compare_exchange_strong(expected, true)) return false;
  holds_slot_ = true;
  point_ready_ = rating_ready_ = stop_ = done_ = false;
  end_ = {};
  thread_ = std::thread([this, in] {
    const PointRater rate = [this](const std::vector<double>& x) -> std::optional<PointRating> {
      std::unique_lock<std::mutex> lock(mutex_);
      if (stop_) return std::nullopt;
      point_ = x;
      point_ready_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return rating_ready_ || stop_; });
      if (stop_) return std::nullopt;
      rating_ready_ = false;
      return rating_;
    };
    PatternSearchEnd end = RunPatternSearch(in, rate);
    std::lock_guard<std::mutex> lock(mutex_);
    end_ = std::move(end);
    done_ = true;
    point_ready_ = true;
    changed_.notify_all();
  });
  return true;
}

bool SearchThread::NextPoint(std::vector<double>& x) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) return false;
  changed_.wait(lock, [this] { return point_ready_ || done_; });
  point_ready_ = false;
  if (done_) return false;
  x = point_;
  return true;
}

void SearchThread::Rate(double value, bool valid) {
  std::lock_guard<std::mutex> lock(mutex_);
  rating_ = {value, valid};
  rating_ready_ = true;
  changed_.notify_all();
}

void SearchThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  point_ready_ = rating_ready_ = false;
  done_ = true;
  if (holds_slot_) search_slot_taken.store(false);
  holds_slot_ = false;
}

}  // namespace modeller
