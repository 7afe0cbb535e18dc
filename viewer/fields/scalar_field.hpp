// Scalar fields of one frame: per grid block the node values (float32, x fastest), a validity
// mask where a block holds numbers and not-a-number (none otherwise), the value range over valid
// nodes, and values at a point from the valid corners of the cell that holds it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "fields/node_values.hpp"
#include "fields/variables.hpp"
#include "grids/grid.hpp"

namespace viewer {

// The extremes of one block's values in node order, taken stretch by stretch: the first extreme
// wins, NaN is no value. An infinite value is a value: a stretch whose extremes stayed at their
// starting infinities is looked into too.
struct BlockExtremes {
  explicit BlockExtremes(std::size_t nodes) : n(nodes), lo(nodes), hi(nodes) {}
  // The stretch of `count` values from node `from`; `v` holds them.
  void Take(const float* v, std::size_t from, std::size_t count);
  // The same of the magnitudes of three components, without keeping them.
  void TakeMagnitudes(const float* x, const float* y, const float* z, std::size_t from, std::size_t count);
  // The extremes of nodes after those taken so far, found apart.
  void Merge(const BlockExtremes& later);
  std::size_t n, lo, hi;  // nodes; the first positions of the extremes, n while none
  float mn = 0, mx = 0;
  bool nan = false;
};

struct CScalarFieldBlock {
  const CGrid* grid = nullptr;
  NodeValues values;               // x fastest, then y, then z
  std::vector<std::uint8_t> mask;  // empty: every node valid; else 0 where the value is NaN
  std::size_t stride_y = 0, stride_z = 0;
  // The extremes the reader found while the values were in cache, for Finish to take.
  std::optional<BlockExtremes> read_extremes;

  std::size_t Index(int i, int j, int k) const {
    return static_cast<std::size_t>(i) + stride_y * static_cast<std::size_t>(j) + stride_z * static_cast<std::size_t>(k);
  }
  bool Valid(std::size_t n) const { return mask.empty() || mask[n] != 0; }
};

// The value in a cell of the block from its corners' weights (GridLocation's order): the valid
// corners, re-weighted; false when none is valid. ValueAt's last step, for a caller that locates
// many points on the same grid lines once a line.
bool InterpolateInCell(const CScalarFieldBlock& b, const std::array<int, 3>& cell, const std::array<double, 6>& w,
                       double& value);

class CScalarField {
 public:
  explicit CScalarField(const CSVarDescriptor* variable) : variable_(variable) {}
  // A block sized for the grid's nodes, for the reader to fill row by row; null when the grid
  // already has one.
  CScalarFieldBlock* AddBlock(const CGrid& grid, NodeValues* spare = nullptr);
  const CScalarFieldBlock* FindBlock(const CGrid* grid) const;
  // Builds the masks and the range (valid nodes only; the first extreme in block and node order wins).
  void Finish();
  // The reader's piece of a block, just written in node order (pieces start at the stretches'
  // multiples): its extremes are taken while it is in cache, and Finish does not read it again.
  void TakeReadPiece(CScalarFieldBlock& block, std::size_t from, std::size_t count);
  static constexpr std::size_t kReadPiece = 64 * 2048;
  // The reader's block filled a piece at a time by several threads side by side, each piece's
  // extremes taken while it is in cache: fill(values, from, count) writes nodes [from, from + count)
  // of the block and says whether it could. False when a fill failed (the block's values are
  // then not all read). A block of a few pieces is filled on the calling thread, in order.
  template <class Fill>
  bool FillInPieces(CScalarFieldBlock& block, Fill&& fill);
  // The value at a point: the cell's valid corners, re-weighted; false when none is valid or
  // the point lies outside the main grid.
  bool ValueAt(const CGrid& main, const Point3& p, double& value) const;

  // A magnitude of three component fields (of the same container, which outlives it) whose node
  // values are made when they are first asked for (blocks, FindBlock, ValueAt): until then it holds
  // only its range, found by Finish without keeping the values.
  void DeferMagnitude(const std::array<const CScalarField*, 3>& parts);
  bool values_deferred() const { return deferred_.load(std::memory_order_acquire); }

  // The extremes over the valid nodes of the box from `lo` to `hi` (inclusive) of the field's
  // block on `grid`, in node order (the first wins); false without such a block. A deferred
  // magnitude answers from its parts, its values still unmade.
  struct BoxExtremes {
    double min = 1.7976931348623157e308, max = -1.7976931348623157e308;  // none: as they start
    std::array<int, 3> min_at{}, max_at{};
  };
  bool FindBoxExtremes(const CGrid* grid, const std::array<int, 3>& lo, const std::array<int, 3>& hi,
                       BoxExtremes& out) const;

  const CSVarDescriptor* variable() const { return variable_; }
  const std::vector<std::unique_ptr<CScalarFieldBlock>>& blocks() const {
    if (values_deferred()) MakeDeferredValues();
    return blocks_;
  }
  bool has_valid() const { return has_valid_; }
  double min() const { return min_; }
  double max() const { return max_; }
  const Point3& min_at() const { return min_at_; }
  const Point3& max_at() const { return max_at_; }

 private:
  friend class CScalarFieldContainer;
  // Widens the range by one block's extremes.
  void TakeExtremes(const CScalarFieldBlock& block, const BlockExtremes& found);
  void MakeDeferredValues() const;
  const CSVarDescriptor* variable_;
  std::array<const CScalarField*, 3> parts_{};
  std::atomic<bool> deferred_{false};
  mutable std::mutex making_;
  std::vector<std::unique_ptr<CScalarFieldBlock>> blocks_;
  std::map<const CGrid*, CScalarFieldBlock*> by_grid_;
  bool has_valid_ = false;
  double min_ = 0, max_ = 0;
  Point3 min_at_, max_at_;
};

// The pieces' own extremes, merged in node order after the fill (the same as one pass).
BlockExtremes FillPieces(std::size_t n, float* values, bool (*fill)(void*, float*, std::size_t, std::size_t), void* context,
                         bool& filled);

template <class Fill>
bool CScalarField::FillInPieces(CScalarFieldBlock& block, Fill&& fill) {
  using F = std::remove_reference_t<Fill>;
  bool filled = true;
  block.read_extremes.emplace(FillPieces(
      block.values.size(), block.values.data(),
      [](void* f, float* v, std::size_t from, std::size_t count) { return (*static_cast<F*>(f))(v, from, count); },
      const_cast<void*>(static_cast<const void*>(&fill)), filled));
  if (!filled) block.read_extremes.reset();
  return filled;
}

class CScalarFieldContainer {
 public:
  explicit CScalarFieldContainer(const CGrid* main) : main_(main) {}
  CScalarField* AddField(const CSVarDescriptor* variable);
  CScalarField* FindField(const CSVarDescriptor* variable) const;
  CScalarField* FindComponentField(const CVVarDescriptor& vector, int component) const {
    return FindField(vector.components[static_cast<std::size_t>(component)]);
  }
  // The magnitude of the three component fields, node by node (NaN where a component is NaN),
  // its values made when first asked for; nothing when a component field is missing or the
  // magnitude already has a field.
  CScalarField* BuildMagnitudeField(const CVVarDescriptor& vector, const CSVarDescriptor* magnitude);
  // Every field's masks and range.
  void Finish();
  // Keeps the value buffers of another container for the blocks of this one (a frame read over
  // the one before reuses its memory); what is left over goes at Finish.
  void AdoptBuffers(CScalarFieldContainer& other);
  NodeValues* Spare(std::size_t size);
  bool HasSpares() const { return !spare_.empty(); }

  const CGrid* main_grid() const { return main_; }
  std::size_t size() const { return fields_.size(); }
  const std::vector<std::unique_ptr<CScalarField>>& fields() const { return fields_; }

 private:
  const CGrid* main_;
  std::vector<std::unique_ptr<CScalarField>> fields_;
  std::vector<NodeValues> spare_;
  friend class CScalarField;
};

}  // namespace viewer
