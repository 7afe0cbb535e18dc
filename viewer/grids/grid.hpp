// The result's grid: a tree of rectilinear blocks. The main grid covers the model; every child
// is a finer block inside one parent block whose nodes it replaces inside its node range. Fields
// hold one value per node of every block; points are located down the tree.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace viewer {

struct Point3 {
  double x = 0, y = 0, z = 0;
  double& operator[](int a) { return a == 0 ? x : a == 1 ? y : z; }
  double operator[](int a) const { return a == 0 ? x : a == 1 ? y : z; }
  bool operator==(const Point3&) const = default;
};

// One axis: node coordinates shared between copies, the count and the stride.
struct GridAxis {
  std::shared_ptr<const std::vector<double>> nodes;
  int count = 0;
  int stride = 1;
  double operator[](int i) const { return (*nodes)[static_cast<std::size_t>(i * stride)]; }
};

class CGrid {
 public:
  CGrid() = default;
  CGrid(const CGrid&) = delete;
  CGrid& operator=(const CGrid&) = delete;

  // Refuses (false, nothing changed) fewer than 2 nodes, nodes not strictly increasing or not finite.
  bool SetAxis(int axis, std::vector<double> nodes);
  // Places a child by its extent on this block's nodes; false when it cannot be placed. On
  // success the block takes ownership and the child's end nodes move onto this block's nodes.
  bool AttachChild(std::unique_ptr<CGrid>& child);

  const GridAxis& GetAxis(int axis) const { return axes_[static_cast<std::size_t>(axis)]; }
  int GetNodeCount(int axis) const { return axes_[static_cast<std::size_t>(axis)].count; }
  int GetCellCount(int axis) const { return GetNodeCount(axis) - 1; }
  std::array<int, 3> GetNodeCounts() const { return {GetNodeCount(0), GetNodeCount(1), GetNodeCount(2)}; }
  std::size_t NodeTotal() const {
    return static_cast<std::size_t>(GetNodeCount(0)) * static_cast<std::size_t>(GetNodeCount(1)) *
           static_cast<std::size_t>(GetNodeCount(2));
  }
  double GetCellSize(int axis, int cell) const { return Node(axis, cell + 1) - Node(axis, cell); }
  double Node(int axis, int i) const { return GetAxis(axis)[i]; }
  Point3 GetNodePoint(int i, int j, int k) const { return {Node(0, i), Node(1, j), Node(2, k)}; }
  Point3 GetNodePointZYX(int k, int j, int i) const { return GetNodePoint(i, j, k); }
  const Point3& GetMinCorner() const { return min_; }
  const Point3& GetMaxCorner() const { return max_; }
  const CGrid* GetParent() const { return parent_; }
  const std::array<int, 6>& GetRangeInParent() const { return range_; }  // low x y z, high x y z
  const std::vector<std::unique_ptr<CGrid>>& GetChildren() const { return children_; }

  // The first child whose node range holds cell (i, j, k): low <= index < high on every axis.
  const CGrid* FindChildAt(int i, int j, int k) const;
  bool TouchesLowBoundary(int axis) const;
  bool TouchesHighBoundary(int axis) const;
  // 1 per node (x fastest), 0 for the nodes strictly inside a child's node range.
  std::vector<std::uint8_t> BuildOwnNodeMask() const;

 private:
  std::array<GridAxis, 3> axes_;
  Point3 min_, max_;
  const CGrid* parent_ = nullptr;
  std::array<int, 6> range_{};
  std::vector<std::unique_ptr<CGrid>> children_;
};

// The parent node nearest a coordinate; ties go to the lower node.
int NearestNode(const GridAxis& axis, double x);

struct GridLocation {
  bool weights_given = false;
  std::array<double, 6> weights{};  // (1 - tx, tx), (1 - ty, ty), (1 - tz, tz)
  std::array<double, 3> offset{};
  std::array<int, 3> cell{};
  const CGrid* block = nullptr;
  bool valid = false;

  std::array<double, 6> GetWeights() const;
};

// The two weights along one axis of a point `offset` past the lower node of `cell` of the block:
// (1 - t, t); a cell of no width (a child's end node moved onto its inner one) gives its lower node.
std::array<double, 2> AxisWeights(const CGrid& block, int axis, int cell, double offset);

// Locates a point, starting at `block` and descending into children (with outside refused).
bool LocatePointInGrid(const CGrid& block, const Point3& p, GridLocation& out, bool allow_outside);
// The one-axis form on one block: cell index and offset from its lower node.
bool LocateOnAxis(const CGrid& block, int axis, double x, bool allow_outside, int& cell, double& offset);

}  // namespace viewer
