#include "modeller/grid/preproc/box_query_tree.hpp"

#include <algorithm>

namespace modeller {
namespace {
constexpr std::int32_t kLeafSize = 4;
}

void BoxQueryTree::Build(const std::vector<TBox3D>& boxes) {
  nodes_.clear();
  order_.resize(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) order_[i] = static_cast<std::int32_t>(i);
  boxes_.clear();
  if (boxes.empty()) return;
  // A node of n boxes has at most 2n - 1 nodes below it, itself included.
  nodes_.reserve(2 * boxes.size());
  nodes_.emplace_back();
  Split(0, 0, static_cast<std::int32_t>(boxes.size()), boxes);
  boxes_.reserve(boxes.size());
  for (const std::int32_t i : order_) boxes_.push_back(boxes[static_cast<std::size_t>(i)]);
}

void BoxQueryTree::Split(std::int32_t node, std::int32_t first, std::int32_t count, const std::vector<TBox3D>& boxes) {
  // Halving the count keeps the depth at log2 N, well inside the query's fixed stack.
  TBox3D bounds, centres;
  for (std::int32_t k = first; k < first + count; ++k) {
    const TBox3D& b = boxes[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])];
    bounds.Include(b);
    centres.IncludePoint(b.GetCentre());
  }
  nodes_[static_cast<std::size_t>(node)].box = bounds;
  if (count <= kLeafSize) {
    nodes_[static_cast<std::size_t>(node)].first = first;
    nodes_[static_cast<std::size_t>(node)].count = count;
    return;
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (centres.max(a) - centres.min(a) > centres.max(axis) - centres.min(axis)) axis = a;
  const std::int32_t half = count / 2;
  auto* begin = order_.data() + first;
  std::nth_element(begin, begin + half, begin + count, [&boxes, axis](std::int32_t p, std::int32_t q) {
    const TBox3D& a = boxes[static_cast<std::size_t>(p)];
    const TBox3D& b = boxes[static_cast<std::size_t>(q)];
    return a.min(axis) + a.max(axis) < b.min(axis) + b.max(axis);
  });
  const auto children = static_cast<std::int32_t>(nodes_.size());
  nodes_[static_cast<std::size_t>(node)].first = children;
  nodes_.emplace_back();
  nodes_.emplace_back();
  Split(children, first, half, boxes);
  Split(children + 1, first + half, count - half, boxes);
}

}  // namespace modeller
