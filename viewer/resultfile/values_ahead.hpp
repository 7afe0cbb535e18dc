// Value buffers made ahead of the reader: a thread of its own maps the buffers a frame's field
// blocks will take, in the order the reader is expected to take them, and faults their pages in
// while the reader copies the file into the ones made before. Making a fresh buffer's pages cost
// about as much as reading its bytes; side by side, the reader waits for neither.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "fields/node_values.hpp"

namespace viewer {

class NodeValuesAhead {
 public:
  // Buffers of these sizes (in values), at most `ahead` of them made and not yet taken.
  explicit NodeValuesAhead(std::vector<std::size_t> sizes, std::size_t ahead = 2);
  // Stops making; the buffers not taken go.
  ~NodeValuesAhead();
  NodeValuesAhead(const NodeValuesAhead&) = delete;
  NodeValuesAhead& operator=(const NodeValuesAhead&) = delete;

  // The next buffer, waiting for it, when it has `size` values; none when the next one differs
  // (the reader takes its buffers in another order: from then on it makes its own).
  std::optional<NodeValues> Take(std::size_t size);

 private:
  void Make();
  std::vector<std::size_t> sizes_;
  std::size_t ahead_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<NodeValues> made_;
  std::size_t taken_ = 0;   // buffers handed out (or refused)
  bool stop_ = false;       // set by a mismatch or the destructor
  bool done_ = false;       // the maker ended
  std::thread maker_;
};

}  // namespace viewer
