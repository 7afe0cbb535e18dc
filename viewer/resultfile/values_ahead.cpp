#include "resultfile/values_ahead.hpp"

#include <new>

namespace viewer {

NodeValuesAhead::NodeValuesAhead(std::vector<std::size_t> sizes, std::size_t ahead)
    : sizes_(std::move(sizes)), ahead_(ahead < 1 ? 1 : ahead) {
  maker_ = std::thread([this] { Make(); });
}

NodeValuesAhead::~NodeValuesAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  maker_.join();
}

void NodeValuesAhead::Make() {
  // Beside the reader: a few threads make the pages (one alone was slower than the reader).
  SetPageThreadsOfThisThread(3);
  for (std::size_t n = 0; n < sizes_.size(); ++n) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || made_.size() < ahead_; });
      if (stop_) break;
    }
    NodeValues values;
    try {
      values.resize(sizes_[n]);  // the allocation makes the pages
    } catch (const std::bad_alloc&) {
      break;  // the reader makes its own, and meets the shortage itself
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      made_.push_back(std::move(values));
    }
    changed_.notify_all();
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
}

std::optional<NodeValues> NodeValuesAhead::Take(std::size_t size) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (stop_ || taken_ >= sizes_.size()) return std::nullopt;
  if (sizes_[taken_] != size) {
    stop_ = true;
    lock.unlock();
    changed_.notify_all();
    return std::nullopt;
  }
  changed_.wait(lock, [&] { return !made_.empty() || done_; });
  if (made_.empty()) return std::nullopt;
  ++taken_;
  std::optional<NodeValues> out(std::move(made_.front()));
  made_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return out;
}

}  // namespace viewer
