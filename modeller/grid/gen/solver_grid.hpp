// One structured grid block of the solver: three sorted arrays of grid lines over the box of a
// grid zone, in a tree that mirrors the nesting of the grid zones.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/grid/gen/approximation.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/heat_sink_rule.hpp"
#include "modeller/grid/gen/imported_lines.hpp"

namespace modeller {

class CGridGenSettings;
class CObjectGrid;

// What the grids read of the pipeline that owns them.
struct GridContext {
  double model_tolerance = 8e-7;
  double length_tolerance = 1e-6;  // the project's minimum object size
  double zone_ratio = 8.0;         // the solver settings' grid zone ratio
  bool undoing = false;            // an undo or redo step is being applied
  std::function<void(const std::string&)> log;
  // Visit every pair of objects in the channel rule instead of the candidates an index finds
  // (the same result, slower; for comparison).
  bool exhaustive_pairs = false;
  // Both enclosure sides across the axis are whole symmetry sides (no patch on either), by axis.
  std::array<bool, 3> symmetry_sides{false, false, false};
  // Told as each stage of the generation ends (timing by the benchmark; none otherwise).
  std::function<void(const char*)> stage_done;
};

class CSolverGrid {
 public:
  explicit CSolverGrid(const GridContext* context);
  CSolverGrid(const CSolverGrid&) = delete;
  CSolverGrid& operator=(const CSolverGrid&) = delete;

  void SetUpFromZone(CApproxFragmentZone* zone);
  // Anchor joining with a manual grid's user lines kept aside and merged back.
  void PrepareNodes();
  void GenerateLines();
  void Invalidate();
  void ClearLines(bool clear_anchors, bool clear_editable);
  void RemoveZoneLines();
  bool DeleteGridLine(int axis, std::int32_t index);
  std::int32_t AddEditableLine(int axis, double x);
  std::int32_t MoveGridLine(int axis, std::int32_t index, double x);
  void InsertLines(int axis, std::int32_t index, const CGridInsSettings& settings);
  void Smooth(bool add_lines, bool x, bool y, bool z);
  bool IsAutomatic() const;
  void SetAutomatic(bool value);
  void Shift(const double offset[3]);
  // Whether the parent has a line beyond the line of the zone's face on `side`, and where.
  bool HasLineBeyond(int axis, int side, double& coordinate) const;
  // The editable lines handed back to the object grid in its own frame (none when automatic).
  void UpdateObjectGrid();
  void Renumber();

  // Refinement rules and limits.
  void RefineInclinedBlocks();
  void RefinePrisms();
  // Lines 2h either side of a plate held at a temperature (h its smaller in-plane size) when the
  // cells beside it are longer than 4h, so its fixed-temperature layer is resolved.
  void RefinePlates();
  void RefinePointedSolids();
  void AddCapCentreLines();
  void RefineBaffles();
  void RefineCylinders();
  void SplitThinCoolers();
  void EnforceMinimumCells(std::int32_t channel_cells, std::int32_t solid_cells);
  bool LimitStretchRatio();
  bool LimitAspectRatio();
  void WriteAspectRatioStatistics();
  // The model's heat sinks, whose fins and pins carry their own minimum cells (none when null).
  void SetHeatSinks(const IHeatSinkSource* source) { heat_sinks_ = source; }
  // The imported bodies' approximation lines, as fixed lines (none when null).
  void SetImportedLines(const IImportedLinesSource* source) { imported_lines_ = source; }
  void AddImportedObjectLines();

  // Interface stages with the parent and the siblings.
  void SplitZoneFaceCells();
  void AlignZoneFaces();
  // Fixed lines at the in-face limits of the edges' fragments on the two axes other than
  // `axis`; the number of edges less one.
  std::int32_t AddEdgeLines(int axis, const std::vector<CApproxEdge*>& edges, bool inside_tests);
  void MatchZoneResolution();
  void AlignSiblingZones();
  bool AddFixedLine(int axis, double x, double tol);

  CGridNodesArray& Nodes(int axis) { return *nodes_[static_cast<std::size_t>(axis)]; }
  const CGridNodesArray& Nodes(int axis) const { return *nodes_[static_cast<std::size_t>(axis)]; }
  CApproxFragmentZone* GetZone() const { return zone_; }
  CGridGenSettings* GetSettings() const { return settings_; }
  // A grid made by hand (no zone) takes its rule parameters from these settings.
  void UseSettings(CGridGenSettings* settings) { settings_ = settings; }
  CObjectGrid* GetObjectGrid() const { return object_grid_; }
  const TBox3D& GetBox() const { return box_; }
  double Threshold(int axis) const { return thresholds_[static_cast<std::size_t>(axis)]; }
  CSolverGrid* GetParent() const { return parent_; }
  const std::vector<std::unique_ptr<CSolverGrid>>& Children() const { return children_; }
  CSolverGrid* AddChild(std::unique_ptr<CSolverGrid> child);
  bool IsGenerated() const { return generated_; }
  // The axis gridded as one layer of cells (-1: none), known once the lines are generated.
  int PlaneAxis() const { return plane_axis_; }
  std::int32_t boundary_elements = 0;

 private:
  void Log(const std::string& line) const;
  void Mark(const char* stage) const;
  // The indexes in the parent of the lines anchoring this zone's faces on an axis (-1 unknown).
  void ParentFaceIndexes(int axis, std::int32_t& lo, std::int32_t& hi) const;
  // z when this grid is the model's only block, both its z sides are symmetry and nothing lies
  // across z between them (its two anchors, no user line): the model is plane.
  int FindPlaneAxis();
  // Only the plane axis' two anchors stay.
  void KeepOneLayer();

  const GridContext* context_;
  std::array<std::unique_ptr<CGridNodesArray>, 3> nodes_;
  CApproxFragmentZone* zone_ = nullptr;
  CGridGenSettings* settings_ = nullptr;
  CObjectGrid* object_grid_ = nullptr;
  common::CTransform placement_;
  TBox3D box_;
  std::array<double, 3> thresholds_{1e-6, 1e-6, 1e-6};
  const IImportedLinesSource* imported_lines_ = nullptr;
  std::vector<std::unique_ptr<CSolverGrid>> children_;
  CSolverGrid* parent_ = nullptr;
  bool generated_ = false;
  int plane_axis_ = -1;
  const IHeatSinkSource* heat_sinks_ = nullptr;
};

}  // namespace modeller
