// The solver elements of one solver grid (one block of the solver), in a tree that mirrors the
// grid tree: a root without elements and one container per real grid, numbered 1, 2, 3 ... in
// pre-order. Holds the builders' dispatch, the later passes that rework the built elements, the
// preparation before a run and the counts and estimates the run checks read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/grid/elements/boundary_plates.hpp"
#include "modeller/grid/elements/rad_surfaces.hpp"
#include "modeller/grid/elements/solv_elem.hpp"
#include "modeller/grid/elements/surface_functions.hpp"

namespace modeller {

class CSolverGrid;
class CPreprocObj;
class CProps_HPP;
class CProps_CPL;
class CProps_CLP;
class CProps_THV;
class CProps_RES;

// A run of cells of a body along the span axis within one cell of the list axis, made by the
// body builders; a code of 0 means no cut cell at that end.
struct ElementSpan {
  std::int32_t first = 0;
  std::int32_t low_code = 0;
  std::int32_t low_value = 0;
  std::int32_t last = 0;
  std::int32_t high_code = 0;
  std::int32_t high_value = 0;
  double share = 0.0;  // written by FillSpans
};

class IPrepareProgress {
 public:
  virtual bool Cancelled() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetBar(std::int32_t percent) = 0;

 protected:
  ~IPrepareProgress() = default;
};

class CSolvElemsContainer;

// What the preparation before a run uses from the layers above: the threaded progress dialog
// (false from it when the user cancelled), and in place of `PrepareBoardCell` a preparation of
// its own, if given.
struct ElementPreparation {
  std::function<void(CSolvElemsContainer& container, std::int32_t index)> prepare_cell;
  std::function<bool(const std::string& title, const std::function<bool(IPrepareProgress&)>& worker)> run_dialog;
};

// Appends one triangle to the surface in single precision, its normal pointing away from
// `reference` (a point of the body on the other side of the triangle).
void AddTriangle(const double reference[3], const double p1[3], const double p2[3], const double p3[3],
                 CSolvElemSurface& surface);

// Even-odd rule: whether (x, y) lies inside the polygon of n vertices.
bool PointInPolygon(int n, const double* xs, const double* ys, double x, double y);

// Gives the split board cell at `index` the board's effective conductivities and its share of
// the layers' heat (a heat-source block appended beside it); marks it prepared. Cells of no
// board, or whose layers are thicker than the board, are left as they are.
void PrepareBoardCell(CSolvElemsContainer& container, std::int32_t index);

class CSolvElemsContainer {
 public:
  CSolvElemsContainer(CSolverGrid* grid, CSolvElemsContainer* parent);
  ~CSolvElemsContainer();
  CSolvElemsContainer(const CSolvElemsContainer&) = delete;
  CSolvElemsContainer& operator=(const CSolvElemsContainer&) = delete;

  CSolverGrid* GetGrid() const { return grid_; }
  CSolvElemsContainer* GetParent() const { return parent_; }
  const std::vector<std::unique_ptr<CSolvElemsContainer>>& Children() const { return children_; }
  CSolvElemsContainer* AddChild(std::unique_ptr<CSolvElemsContainer> child);
  std::vector<std::unique_ptr<CSolvElem>>& Elements() { return elements_; }
  const std::vector<std::unique_ptr<CSolvElem>>& Elements() const { return elements_; }
  std::vector<std::unique_ptr<CSolvElemZone>>& Zones() { return zones_; }
  const std::vector<std::unique_ptr<CSolvElemZone>>& Zones() const { return zones_; }
  std::vector<CPreprocObj*>& PlacedRegions() { return placed_regions_; }
  std::int32_t number = 0;  // the solver's block number; 0 for the root

  template <class E, class... A>
  E* Append(A&&... args) {
    auto e = std::make_unique<E>(std::forward<A>(args)...);
    E* raw = e.get();
    elements_.push_back(std::move(e));
    return raw;
  }
  // The grid's node on an axis by index (null outside the grid).
  CGridNode* Node(int axis, std::int32_t index) const;

  // Deletes the elements and zone markers and forgets the placed region objects; with
  // `forget_links` also the grid.
  void Clear(bool forget_links);
  // Builds this container's elements from its grid's approximation zone.
  void BuildElements();
  // Prepares the board cells of this container and the nested ones; false when cancelled.
  bool PrepareElements(const ElementPreparation& preparation);
  void RemoveMarkedElements();
  // Cut cells that do not fit one cell become boxes; baffles in that state go.
  void ReplaceUnfitNonRectElements();
  // The longest table of this container's elements' sets (0 without elements).
  std::int32_t GetMaxTableSize() const;

  // Counts over the tree below this container (this one too unless it is the root).
  std::int32_t CountGrids() const;
  void CountCells(std::int64_t& nodes, std::int64_t& cells) const;
  // Megabytes the solver needs: per block nodes x 0.000354 + elements x 0.0267, whole part.
  std::int64_t EstimateMemory() const;
  std::int32_t CountOwnElementsOfKind(std::int32_t kind) const;
  std::int32_t CountElementsOfKind(std::int32_t kind) const;
  std::int32_t CountNonRectElements() const;
  std::int32_t CollectWallPatches(std::vector<CSolvElem*>& out) const;
  bool HasDependentFan() const;

  // Elements for the spans of a body fragment: per span one block or plate over the cell of
  // the list axis u and the run along v, with cut cells at its ends.
  void FillSpans(CApproxFragmentObj* fragment, const std::int32_t range[6], int u, int v, int w,
                 std::vector<ElementSpan>& spans, bool baffle, bool plate);

  // The side plates of porous volumes, and the radiation surfaces, of this container and every
  // nested one, each rebuilt whole; the Delete operations drop them again.
  void BuildBoundaryPlates();
  void DeleteBoundaryPlates();
  const CBoundaryPlatePVRContainer* BoundaryPlates() const { return boundary_plates_.get(); }
  void BuildRadiationSurfaces(const RadiationSettings& settings);
  void DeleteRadiationSurfaces();
  const CRadSurfsContainer* RadiationSurfaces() const { return radiation_surfaces_.get(); }
  std::int32_t CountRadiationSurfaces() const;
  // Flat heat sources of the sun on the faces it sees, for this container and every nested one
  // (`sun` points towards the sun, `flux` in W/m2); they carry the removal mark. `indexed` finds
  // the elements a ray may meet through bins across the sun's direction (the same output as
  // trying every element).
  void AddSolarLoads(const double sun[3], double flux, bool indexed = true);

  // Later build passes, in this order.
  // A layered board's solid blocks become one block per cell (or per cell layer) that the
  // preparation before a run fills with the board's values; the block itself turns virtual.
  void SplitBoardDetail();
  void RemoveBafflesInPlates();
  void MergeRegionPlates();
  void JoinHeatPipes();

 private:
  void BuildRectangle(CApproxFragmentObj& fragment);
  void BuildBox(CApproxFragmentObj& fragment);
  void BuildFluidRegion(CApproxFragmentObj& fragment);
  void BuildHeatPipe(CApproxFragmentObj& fragment, const CProps_HPP& pipe);
  void BuildColdPlate(CApproxFragmentObj& fragment, const CProps_CPL& cold);
  void BuildThermalVia(CApproxFragmentObj& fragment, const CProps_THV& via);
  void BuildResistor(CApproxFragmentObj& fragment, const CProps_RES& resistor);
  void BuildCoolingPipe(CApproxFragmentObj& fragment, const CProps_CLP& pipe);
  // Bodies whose faces are not grid planes, as staircases of grid-aligned elements.
  void BuildInclinedPlate(CApproxFragmentObj& fragment);
  void BuildCylinder(CApproxFragmentObj& fragment);
  void BuildDisk(CApproxFragmentObj& fragment);
  void BuildPrism(CApproxFragmentObj& fragment);
  void BuildInclinedBlock(CApproxFragmentObj& fragment);
  // Caps, pyramids and tetrahedra: a column of boxes and cut cells over every base cell, up to
  // (or, hanging, down to) the body's surface function.
  void BuildCap(CApproxFragmentObj& fragment);
  void BuildPyramidOrTetrahedron(CApproxFragmentObj& fragment, bool pyramid);
  void FillSurfaceBody(CApproxFragmentObj& fragment, const SurfaceFunction& function, bool grows_up);
  // Pass 2: the triangulated outline of a slanted or curved body; an imported object's blocks.
  void BuildBodySurface(CApproxFragmentObj& fragment);
  void BuildImportedBlocks(CApproxFragmentObj& fragment, IImportLayout& layout);
  // The grid coordinates along an axis from line `lo` to line `hi`.
  std::vector<double> Coords(int axis, std::int32_t lo, std::int32_t hi) const;
  // The element's set for a fragment and its companion heat source (null when none).
  Ref<CModelProps> ElementProps(CApproxFragmentObj& fragment, double share) const;
  Ref<CModelProps> ElementProps(CApproxFragmentObj& fragment, const CTransform& placement, double share) const;
  void AppendCompanion(CApproxFragmentObj& fragment, CModelProps* set, const ElementNodes& nodes);
  // A box of `set` over the fragment, and a companion heat source for the object's own power.
  void AppendBoxWithOwnPower(CApproxFragmentObj& fragment, CModelProps* set);
  ElementNodes FragmentNodes(const CApproxFragment& fragment) const;
  void RemoveEmptySlots();

  CSolverGrid* grid_;
  CSolvElemsContainer* parent_;
  std::vector<std::unique_ptr<CSolvElem>> elements_;
  std::vector<std::unique_ptr<CSolvElemZone>> zones_;
  std::vector<CPreprocObj*> placed_regions_;
  std::vector<std::unique_ptr<CSolvElemsContainer>> children_;
  std::unique_ptr<CBoundaryPlatePVRContainer> boundary_plates_;
  std::unique_ptr<CRadSurfsContainer> radiation_surfaces_;
};

}  // namespace modeller
