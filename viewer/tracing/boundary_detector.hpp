// Where streamlines meet walls: per grid block one flag word per cell telling which halves of its
// low faces are walls (the outer faces of the domain, solid blocks, plates, the faces of cut
// solids) and whether the cell is solid or cut by a sloped face. Answers where a straight segment
// first meets a wall and whether a point lies inside a solid.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "grids/grid.hpp"

namespace viewer {

class CPlotComponent;

class IBoundaryDetector {
 public:
  virtual ~IBoundaryDetector() = default;
  // True when the segment meets a wall; t is then the fraction of the segment at the wall.
  virtual bool FindWallCrossing(const Point3& start, const Point3& end, double& t) const = 0;
};

class IComponentDetector {
 public:
  virtual ~IComponentDetector() = default;
  virtual bool IsInsideSolid(const Point3& p) const = 0;
};

// Cell kinds in bits 21 to 23 of a flag word.
enum CellKind : std::uint32_t { kCellOpen = 0, kCellSolid = 1, kCellPrism = 2, kCellTetrahedron = 3, kCellPyramid = 5, kCellHeptahedron = 6 };

class CBoundaryDetector : public IBoundaryDetector, public IComponentDetector {
 public:
  struct BlockFlags {
    const CGrid* block = nullptr;
    int nx = 0, ny = 0, nz = 0;
    std::vector<std::uint32_t> flags;  // one per node, z fastest
    std::vector<std::unique_ptr<BlockFlags>> children;
    std::uint32_t& At(int i, int j, int k) {
      return flags[(static_cast<std::size_t>(i) * static_cast<std::size_t>(ny) + static_cast<std::size_t>(j)) * static_cast<std::size_t>(nz) + static_cast<std::size_t>(k)];
    }
    std::uint32_t At(int i, int j, int k) const { return const_cast<BlockFlags*>(this)->At(i, j, k); }
  };

  // Zeroed flags for the main block and every nested one; the main block's outer faces are walls.
  void Build(const CGrid& main);
  // Marks a solid, planar or cut component into its block; marks only add walls.
  void MarkComponent(const CPlotComponent& component);
  bool FindWallCrossing(const Point3& start, const Point3& end, double& t) const override;
  bool IsInsideSolid(const Point3& p) const override;

  const BlockFlags* FindFlags(const CGrid* block) const;
  // Components of these kinds stop streamlines.
  static bool StopsStreamlines(int component_kind);

 private:
  std::unique_ptr<BlockFlags> main_flags_;
  const CGrid* main_ = nullptr;
  std::unordered_map<const CGrid*, BlockFlags*> by_block_;
};

}  // namespace viewer
