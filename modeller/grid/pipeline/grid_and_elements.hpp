// The lazily rebuilt chain from the model to what the solver needs: the approximation, the tree
// of solver grids with their lines and the tree of element containers numbered as the solver's
// blocks. Change notification only marks stages stale; a request rebuilds what is stale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modeller/document/app/update_listener.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/approximation.hpp"
#include "modeller/grid/gen/solver_grid.hpp"

namespace modeller {

class CKelviaDoc;
class CModelErrorSettings;

namespace grid_stages {
inline constexpr std::int32_t kApproximation = 1;
inline constexpr std::int32_t kGridTree = 2;
inline constexpr std::int32_t kCurrentChoice = 4;
inline constexpr std::int32_t kCurrentLines = 8;
inline constexpr std::int32_t kFinishedGrid = 16;
inline constexpr std::int32_t kElements = 32;
inline constexpr std::int32_t kRadiation = 64;
inline constexpr std::int32_t kAll = 127;
// A stage and every stage after it: a request for any of them needs that stage built first.
constexpr std::int32_t AndLater(std::int32_t stage) { return kAll & ~(stage - 1); }
}  // namespace grid_stages

// Cells of a grid tree: the total, the grids and the cells per axis of each grid.
struct GridCellStats {
  std::int64_t total = 0;
  std::int32_t grids = 0;
  std::vector<std::int32_t> nx, ny, nz;
};

// Where the pipeline takes the whole-model data and the active container from.
class IGridModelSource {
 public:
  virtual CPreprocModelData* GetModelData() = 0;
  virtual CKelviaDoc& Document() = 0;

 protected:
  ~IGridModelSource() = default;
};

class CGridAndElements : public IUpdateListener, public IDocGridPipeline {
 public:
  explicit CGridAndElements(IGridModelSource& source);
  ~CGridAndElements() override;
  CGridAndElements(const CGridAndElements&) = delete;
  CGridAndElements& operator=(const CGridAndElements&) = delete;

  void Update(std::int32_t mask);
  void Invalidate();
  void Rebuild();
  CSolverGrid* GetGrid(bool finished);
  CSolverGrid* GetCurrentGrid(bool refresh);
  CSolvElemsContainer* GetElements(bool refresh);
  void InvalidateGrid();
  void RegenerateGrid(bool regenerate);
  CSolverGrid* ResetGridLines(bool regenerate);
  void ShiftGrid(const double offset[3]) override;
  void ClearCurrentGrid();
  void RestoreDefaultGrid();
  void MarkGridEdited(bool edited);
  void SmoothGrid(bool add_lines, bool x, bool y, bool z);
  // Neighbouring lines closer than the threshold times the grid's extent, at least one of them
  // editable; the last gap of each axis is not checked.
  struct CCloseSpcWarning {
    std::string path_name, object_name;
    std::int32_t axis = 0;
    double x1 = 0.0, x2 = 0.0;
    std::int32_t flag = 1;
  };
  std::vector<CCloseSpcWarning> CheckGrid();
  static void CountCells(const CSolverGrid* grid, GridCellStats& stats);
  static CSolverGrid* FindObjectGrid(CSolverGrid* grid, const CObjectGrid* object_grid);
  double GetModelSize() const;
  double GetModelTolerance() const;
  CObjectGrid* GetCurrentObjectGrid() const;
  CGridGenSettings* GetCurrentGridSettings();
  void StoreCurrentGridLines();
  void StoreGridLines(CSolverGrid* grid);
  // Chooses the current grid (explicitly, or by the active container when not).
  void SelectCurrentGrid(CObjectGrid* object_grid, bool explicit_choice);
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

  std::int32_t StaleMask() const { return stale_; }
  CSolverGrid* GetRootGrid() const { return root_grid_.get(); }
  CApproxContainer& Approximation() { return approx_; }
  // The grid of the model as a whole (the root's first child), or null.
  CSolverGrid* GetMainGrid() const;
  GridContext& Context() { return context_; }

 private:
  void ReleaseStaleStages();
  void CreateSolverGrids(CApproxFragmentZone* zone, CSolverGrid* parent);
  void CreateElementsContainers(CSolverGrid* grid, CSolvElemsContainer* parent);
  void RunInterfaceStages();
  void BuildAllElements();
  void RefreshContext();

  IGridModelSource& source_;
  CPreprocModelData* data_ = nullptr;
  std::int32_t data_serial_ = -1;
  CApproxContainer approx_;
  CSolverGrid* current_ = nullptr;
  std::int32_t stale_ = grid_stages::kAll;
  std::unique_ptr<CSolverGrid> root_grid_;
  std::unique_ptr<CSolvElemsContainer> root_elements_;
  CObjectGrid* chosen_ = nullptr;
  GridContext context_;
};

}  // namespace modeller
