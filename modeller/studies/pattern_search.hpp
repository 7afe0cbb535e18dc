// The optimisation's search: a pattern search in the box of the parameters' bounds (explore
// each coordinate by its step, move along the gain, shrink the steps), whose every point is
// rated by the caller; and the worker thread that runs it, handing each point over to the
// thread that solves the cases and waiting for its rating.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace modeller {

struct PatternSearchInputs {
  std::vector<double> start, steps, lower, upper;
  std::vector<std::int32_t> integer;  // 1: the parameter takes whole numbers
  double threshold = 0.0;             // the search ends when no continuous step is above it
  int limit = 1000;                   // ratings, the start point's included
};

struct PointRating {
  double value = 0;
  bool valid = true;  // false: the point gave no usable result
};
// The rater is asked once per point: a point met again takes its first rating.

// Rates a point; nothing when the search is to stop at once.
using PointRater = std::function<std::optional<PointRating>(const std::vector<double>& x)>;

struct PatternSearchEnd {
  std::vector<double> base;  // the last base point
  double rating = 0;         // its rating
  int evaluations = 0;  // the rater's calls
  bool stopped = false;  // ended by the rater
};

PatternSearchEnd RunPatternSearch(const PatternSearchInputs& in, const PointRater& rate);

// One search on a thread of its own; at most one in the program at a time. The thread hands
// each point over and waits for its rating; Stop wakes it and it rates nothing more.
class SearchThread {
 public:
  SearchThread() = default;
  ~SearchThread() { Stop(); }
  SearchThread(const SearchThread&) = delete;
  SearchThread& operator=(const SearchThread&) = delete;

  // False when another search of the program runs.
  bool Start(const PatternSearchInputs& in);
  // Waits without a limit for the next point, or the search's end (then false).
  bool NextPoint(std::vector<double>& x);
  void Rate(double value, bool valid);
  // Ends the thread at once (a search waiting for a rating rates nothing more) and joins it.
  void Stop();
  bool Running() const { return thread_.joinable(); }
  const PatternSearchEnd& End() const { return end_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool point_ready_ = false, rating_ready_ = false, stop_ = false, done_ = false;
  std::vector<double> point_;
  PointRating rating_;
  PatternSearchEnd end_;
  bool holds_slot_ = false;
  std::thread thread_;
};

}  // namespace modeller
