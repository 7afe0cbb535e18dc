// A static tree of axis-aligned boxes for "which boxes meet this one": built once over a list,
// asked many times. Each inner node bounds its two halves (split at the median centre along the
// longer side), so a query walks the branches that meet its box only: about log N nodes plus the
// answers for boxes of similar size.
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/geometry.hpp"

namespace modeller {

class BoxQueryTree {
 public:
  void Build(const std::vector<TBox3D>& boxes);

  // Calls visit(index) for every box (by its index in the built list) whose closed range meets
  // `box`'s on every axis; in no particular order.
  template <class Visit>
  void Query(const TBox3D& box, Visit&& visit) const {
    if (nodes_.empty()) return;
    std::int32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes_[static_cast<std::size_t>(stack[--top])];
      if (!Meets(n.box, box)) continue;
      if (n.count > 0) {
        for (std::int32_t k = n.first; k < n.first + n.count; ++k)
          if (Meets(boxes_[static_cast<std::size_t>(k)], box)) visit(order_[static_cast<std::size_t>(k)]);
      } else {
        stack[top++] = n.first;
        stack[top++] = n.first + 1;
      }
    }
  }

 private:
  struct Node {
    TBox3D box;
    std::int32_t first = 0;  // a leaf's first entry of order_, else its first child
    std::int32_t count = 0;  // a leaf's entries; 0 for an inner node
  };
  static bool Meets(const TBox3D& a, const TBox3D& b) {
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax && a.zmin <= b.zmax &&
           b.zmin <= a.zmax;
  }
  void Split(std::int32_t node, std::int32_t first, std::int32_t count, const std::vector<TBox3D>& boxes);

  std::vector<Node> nodes_;
  std::vector<std::int32_t> order_;  // box indices, leaf after leaf
  std::vector<TBox3D> boxes_;        // the boxes in that order
};

}  // namespace modeller
