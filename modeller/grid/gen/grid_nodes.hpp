// Grid lines of one axis of a solver grid: the four kinds of line and the sorted array that
// inserts, merges, moves, joins and distributes them.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "modeller/model/grid-zone/grid_ins_settings.hpp"

namespace modeller {

class CApproxEdge;
class CGridGenSettings;
struct TNodesDistribAxis;

namespace node_kinds {
inline constexpr std::uint32_t kAnchor = 1;
inline constexpr std::uint32_t kEditable = 2;
inline constexpr std::uint32_t kFixed = 4;
inline constexpr std::uint32_t kFixedZone = 8;
inline constexpr std::uint32_t kAll = 15;
}  // namespace node_kinds

class CGridNode {
 public:
  explicit CGridNode(double x) : coord(x) {}
  virtual ~CGridNode() = default;
  virtual std::uint32_t GetKind() const = 0;
  std::int32_t index = -1;
  double coord = 0.0;
};

class CAnchorGridNode : public CGridNode {
 public:
  using CGridNode::CGridNode;
  std::uint32_t GetKind() const override { return node_kinds::kAnchor; }
  // Appends the edge and widens the range over its span; the edge learns its anchor.
  void AttachEdge(CApproxEdge* edge, bool own_boundary);
  // Whether this anchor (the one that would go) may be joined into `survivor`.
  bool CanJoin(const CAnchorGridNode& survivor, int axis, bool preserve_channels) const;
  void TakeEdges(CAnchorGridNode& other);
  void IntersectRange(double low, double high);
  double range_low = std::numeric_limits<double>::infinity();
  double range_high = -std::numeric_limits<double>::infinity();
  std::vector<CApproxEdge*> edges;
};

class CEditableGridNode : public CGridNode {
 public:
  using CGridNode::CGridNode;
  std::uint32_t GetKind() const override { return node_kinds::kEditable; }
};

class CFixedGridNode : public CGridNode {
 public:
  using CGridNode::CGridNode;
  std::uint32_t GetKind() const override { return node_kinds::kFixed; }
};

class CFixedZoneGridNode : public CGridNode {
 public:
  using CGridNode::CGridNode;
  std::uint32_t GetKind() const override { return node_kinds::kFixedZone; }
};

// Cross-kind rule of two property kinds (2 and 3 refuse closing a channel between them).
std::int32_t KindInteraction(std::int32_t a, std::int32_t b);

class CGridNodesArray {
 public:
  explicit CGridNodesArray(int axis = 0) : axis_(axis) {}
  CGridNodesArray(const CGridNodesArray&) = delete;
  CGridNodesArray& operator=(const CGridNodesArray&) = delete;

  int Axis() const { return axis_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(nodes_.size()); }
  CGridNode* At(std::int32_t i) const { return nodes_[static_cast<std::size_t>(i)].get(); }
  double Coord(std::int32_t i) const { return nodes_[static_cast<std::size_t>(i)]->coord; }

  // The node's index, or -1 when one lies within `tol` (then the node is deleted) unless
  // `replace` (the old one goes). The place is the first node not below x - tol (or above x + tol
  // for a negative tol), in array order: the array need not be sorted (smoothing moves lines past
  // each other), so the search halves the running maxima of the coordinates, not the array.
  std::int32_t InsertNode(std::unique_ptr<CGridNode> node, double tol, bool replace);
  // Coordinates or running maxima the insertions have looked at so far: their cost.
  std::int64_t InsertionProbes() const { return probes_; }
  // Nodes the renumberings have numbered so far.
  std::int64_t RenumberedNodes() const { return renumbered_; }
  void InsertNodeAt(std::int32_t index, std::unique_ptr<CGridNode> node);
  void DeleteNodeAt(std::int32_t index);
  void DeleteAll() {
    nodes_.clear();
    Changed();
  }
  void RemoveKinds(std::uint32_t mask);
  void RemoveKindsOutside(double low, double high, std::uint32_t mask);
  void ExtractKinds(std::vector<std::unique_ptr<CGridNode>>& list, std::uint32_t mask);
  // Merges an ascending list; of two within `tol` the list's node stays when `prefer_list`.
  // List nodes left out stay in the list.
  void MergeNodes(std::vector<std::unique_ptr<CGridNode>>& list, double tol, bool prefer_list);
  std::int32_t FindNodeNear(double x, double tol, std::uint32_t mask, std::int32_t skip) const;
  std::int32_t FindNearestNode(double x, std::uint32_t mask) const;
  std::int32_t FindCell(double x) const;
  std::int32_t MoveNode(std::int32_t index, double x, double tol);
  void Renumber(std::int32_t start = 0);
  void ShiftKinds(double offset, std::uint32_t mask);
  std::vector<double> GetCoordinates(std::uint32_t mask = node_kinds::kAll) const;

  // Anchors at the given entries (edge, own-boundary flag); the edges attach to the nearest.
  struct AnchorEntry {
    CApproxEdge* edge;
    bool own;
  };
  void BuildAnchors(const std::vector<AnchorEntry>& entries, double tol);
  void JoinAnchors(const CGridGenSettings& settings);
  // Geometric lines between the anchors towards the axis' target cell count.
  void Distribute(const TNodesDistribAxis& axis_distribution);
  void Smooth(double weight, bool forward, bool add_lines);
  void SplitCell(std::int32_t index, std::int32_t count, double min_step);
  std::int32_t SplitLargeCells(std::int32_t first, std::int32_t last, double max_size, double min_step);
  std::int32_t AddLinesToRange(std::int32_t first, std::int32_t last, std::int32_t lines, double min_step);
  void InsertLines(std::int32_t index, const CGridInsSettings& settings, double min_step);
  // A one-cell gap filled to `cells` cells, growing by `ratio` from both walls (a wider gap is
  // spread instead).
  void AddChannelLines(std::int32_t low, std::int32_t high, std::int32_t cells, double ratio, double tol);
  // Lines spread over the run so that it spans `cells` cells, the upper cells first.
  void SpreadLines(std::int32_t low, std::int32_t high, std::int32_t cells, double tol);
  // The coordinates those two put in (AddChannelLines' when `channel`), in their order, left to
  // the caller to insert with the same tolerance and number.
  std::vector<double> ChannelLineCoords(std::int32_t low, std::int32_t high, std::int32_t cells, double ratio) const;
  std::vector<double> SpreadLineCoords(std::int32_t low, std::int32_t high, std::int32_t cells) const;

 private:
  bool TryJoinAnchors(std::size_t survivor, std::size_t goes, bool preserve_channels);
  // Cells a distribution pass with base step `e` makes (inserting them when `insert`).
  std::int64_t DistributePass(double e, double r, const std::vector<int>& marks, bool insert);

  // Whatever moves coordinates or nodes other than by InsertNode forgets the running maxima.
  void Changed() { maxima_known_ = false; }
  void FindMaxima();

  int axis_;
  std::vector<std::unique_ptr<CGridNode>> nodes_;
  // maxima_[i]: the largest number among the coordinates of nodes 0..i (no number while none is).
  std::vector<double> maxima_;
  bool maxima_known_ = true;
  std::int64_t probes_ = 0;
  std::int64_t renumbered_ = 0;
};

}  // namespace modeller
