// Scalar fields of one frame: per grid block the node values (float32, x fastest), a validity
// mask where a block holds numbers and not-a-number (none otherwise), the value range over valid
// nodes, and values at a point from the valid corners of the cell that holds it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "fields/node_values.hpp"
#include "fields/variables.hpp"
#include "grids/grid.hpp"

namespace viewer {

struct CScalarFieldBlock {
  const CGrid* grid = nullptr;
  NodeValues values;               // x fastest, then y, then z
  std::vector<std::uint8_t> mask;  // empty: every node valid; else 0 where the value is NaN
  std::size_t stride_y = 0, stride_z = 0;

  std::size_t Index(int i, int j, int k) const {
    return static_cast<std::size_t>(i) + stride_y * static_cast<std::size_t>(j) + stride_z * static_cast<std::size_t>(k);
  }
  bool Valid(std::size_t n) const { return mask.empty() || mask[n] != 0; }
};

class CScalarField {
 public:
  explicit CScalarField(const CSVarDescriptor* variable) : variable_(variable) {}
  // A block sized for the grid's nodes, for the reader to fill row by row; null when the grid
  // already has one.
  CScalarFieldBlock* AddBlock(const CGrid& grid, NodeValues* spare = nullptr);
  const CScalarFieldBlock* FindBlock(const CGrid* grid) const;
  // Builds the masks and the range (valid nodes only; the first extreme in block and node order wins).
  void Finish();
  // The value at a point: the cell's valid corners, re-weighted; false when none is valid or
  // the point lies outside the main grid.
  bool ValueAt(const CGrid& main, const Point3& p, double& value) const;

  const CSVarDescriptor* variable() const { return variable_; }
  const std::vector<std::unique_ptr<CScalarFieldBlock>>& blocks() const { return blocks_; }
  bool has_valid() const { return has_valid_; }
  double min() const { return min_; }
  double max() const { return max_; }
  const Point3& min_at() const { return min_at_; }
  const Point3& max_at() const { return max_at_; }

 private:
  friend class CScalarFieldContainer;
  const CSVarDescriptor* variable_;
  std::vector<std::unique_ptr<CScalarFieldBlock>> blocks_;
  std::map<const CGrid*, CScalarFieldBlock*> by_grid_;
  bool has_valid_ = false;
  double min_ = 0, max_ = 0;
  Point3 min_at_, max_at_;
};

class CScalarFieldContainer {
 public:
  explicit CScalarFieldContainer(const CGrid* main) : main_(main) {}
  CScalarField* AddField(const CSVarDescriptor* variable);
  CScalarField* FindField(const CSVarDescriptor* variable) const;
  CScalarField* FindComponentField(const CVVarDescriptor& vector, int component) const {
    return FindField(vector.components[static_cast<std::size_t>(component)]);
  }
  // The magnitude of the three component fields, node by node (NaN where a component is NaN);
  // nothing when a component field is missing or the magnitude already has a field.
  CScalarField* BuildMagnitudeField(const CVVarDescriptor& vector, const CSVarDescriptor* magnitude);
  void Finish();
  // Keeps the value buffers of another container for the blocks of this one (a frame read over
  // the one before reuses its memory); what is left over goes at Finish.
  void AdoptBuffers(CScalarFieldContainer& other);
  NodeValues* Spare(std::size_t size);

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
