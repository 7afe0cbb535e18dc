// Solver elements: pieces of the model placed on one solver grid (boxes of whole cells, plates on
// a grid plane, single cut cells of slanted or curved bodies, body surfaces) and the markers of
// nested grid zones. Each holds one reference to its property set and points at grid nodes that
// the grid owns.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/grid/gen/approximation.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {

class CGridNode;

// What the 3D view needs to draw one element.
struct CSolvElem3DDraw {
  enum Shape : std::int32_t { kBox = 0, kPlate, kTetrahedron, kPyramid, kHeptahedron, kPrism, kBaffle };
  std::int32_t shape = kBox;
  std::int32_t thin = 0;
  std::int32_t axis = 0;
  std::int32_t orientation = 0;
  std::int32_t props_kind = -1;
  bool wireframe = false;
  bool sunlit = false;
  double box[6] = {0, 0, 0, 0, 0, 0};  // x low, x high, y low, y high, z low, z high
};

// The type through which property sets write their elements-file records.
class CSolverElement {
 public:
  virtual ~CSolverElement() = default;
};

using ElementNodes = std::array<CGridNode*, 6>;  // x low, x high, y low, y high, z low, z high

class CSolvElem : public CSolverElement {
 public:
  CSolvElem(CApproxFragmentObj* owner, CModelProps* props, const ElementNodes& nodes);
  CSolvElem(const CSolvElem&) = delete;
  CSolvElem& operator=(const CSolvElem&) = delete;

  virtual std::int32_t GetPlateAxis() const { return -1; }
  virtual bool IsNonRect() const { return false; }
  virtual bool IsSurface() const { return false; }
  virtual bool HasKindFlag6() const;
  bool IsEnclosureSide() const;
  virtual bool HasSurfaceProps() const;
  // False when the element is not drawn.
  virtual bool GetDrawInfo(CSolvElem3DDraw& out) const;
  // Cut cells only: whether the element fits one cell where it is cut.
  virtual bool IsSingleCell() const { return true; }

  void GetBox(TBox3D& out) const;
  void GetNodeIndices(std::int32_t out[6]) const;
  std::int32_t PropsKind() const { return props ? props->GetKind() : -1; }
  CPreprocObj* Object() const { return owner != nullptr ? owner->GetObject() : nullptr; }

  CApproxFragmentObj* owner;
  Ref<CModelProps> props;
  ElementNodes nodes;
  std::int32_t virtual_solid = 0;
  std::int32_t needs_preparation = 0;
  std::int32_t prepared = 0;
  std::int32_t remove_mark = 0;

 protected:
  // Drawing common to every kind; false when the element is not drawn.
  bool FillDrawBase(CSolvElem3DDraw& out) const;
};

class CSolvElemBox : public CSolvElem {
 public:
  using CSolvElem::CSolvElem;
};

class CSolvElemPlate : public CSolvElem {
 public:
  CSolvElemPlate(CApproxFragmentObj* owner, CModelProps* props, const ElementNodes& nodes, std::int32_t axis)
      : CSolvElem(owner, props, nodes), normal_axis(axis) {}
  std::int32_t GetPlateAxis() const override { return normal_axis; }
  bool GetDrawInfo(CSolvElem3DDraw& out) const override;
  std::int32_t normal_axis;
};

struct SurfacePolygon {
  std::int32_t last = 2;  // index of the last vertex: 2 for a triangle
  double v[4][3] = {};
  double normal[3] = {};  // unit, out of the body
};

struct SurfaceEdge {
  double p[2][3] = {};
  std::uint8_t flag = 0;
};

class CSolvElemSurface : public CSolvElem {
 public:
  using CSolvElem::CSolvElem;
  bool IsSurface() const override { return true; }
  bool HasSurfaceProps() const override { return false; }
  bool GetDrawInfo(CSolvElem3DDraw&) const override { return false; }
  std::vector<SurfacePolygon> polygons;
  std::vector<SurfaceEdge> edges;
  bool blower = false;
};

// A single cut cell; the orientation holds one of -2..2 per world axis.
class CSolvElemNonRect : public CSolvElem {
 public:
  CSolvElemNonRect(CApproxFragmentObj* owner, CModelProps* props, const ElementNodes& nodes,
                   const std::array<double, 3>& orient)
      : CSolvElem(owner, props, nodes), orientation(orient) {}
  bool IsNonRect() const override { return true; }
  bool HasSurfaceProps() const override { return false; }
  bool HasKindFlag6() const override { return true; }
  // The solver's cut-cell type, principal axis and orientation bits.
  virtual std::int32_t WriterType() const = 0;
  virtual std::int32_t PrincipalAxis() const;
  virtual std::int32_t OrientationBits() const;
  bool GetDrawInfo(CSolvElem3DDraw& out) const override;
  bool IsSingleCell() const override;
  std::array<double, 3> orientation;

 protected:
  virtual std::int32_t DrawShape() const = 0;
  bool SpansOneCellWhereCut() const;
  bool SpansOneCell() const;
};

class CSolvElemPrism : public CSolvElemNonRect {
 public:
  using CSolvElemNonRect::CSolvElemNonRect;
  std::int32_t WriterType() const override { return no_solid != 0 ? 7 : 1; }
  bool IsSingleCell() const override { return no_solid != 0 || SpansOneCellWhereCut(); }
  std::int32_t no_solid = 0;

 protected:
  std::int32_t DrawShape() const override { return CSolvElem3DDraw::kPrism; }
};

class CSolvElemBaffle : public CSolvElemNonRect {
 public:
  using CSolvElemNonRect::CSolvElemNonRect;
  std::int32_t WriterType() const override { return 6; }
  bool IsSingleCell() const override { return SpansOneCellWhereCut(); }

 protected:
  std::int32_t DrawShape() const override { return CSolvElem3DDraw::kBaffle; }
};

class CSolvElemPyramid : public CSolvElemNonRect {
 public:
  using CSolvElemNonRect::CSolvElemNonRect;
  std::int32_t WriterType() const override { return 3; }
  bool HasKindFlag6() const override { return false; }
  std::int32_t PrincipalAxis() const override;
  std::int32_t OrientationBits() const override;

 protected:
  std::int32_t DrawShape() const override { return CSolvElem3DDraw::kPyramid; }
};

class CSolvElemTetrahedron : public CSolvElemNonRect {
 public:
  using CSolvElemNonRect::CSolvElemNonRect;
  std::int32_t WriterType() const override { return 2; }
  bool HasKindFlag6() const override { return false; }
  std::int32_t PrincipalAxis() const override { return 0; }
  std::int32_t OrientationBits() const override;

 protected:
  std::int32_t DrawShape() const override { return CSolvElem3DDraw::kTetrahedron; }
};

class CSolvElemHeptahedron : public CSolvElemNonRect {
 public:
  using CSolvElemNonRect::CSolvElemNonRect;
  std::int32_t WriterType() const override { return 4; }
  std::int32_t PrincipalAxis() const override { return 0; }
  std::int32_t OrientationBits() const override;

 protected:
  std::int32_t DrawShape() const override { return CSolvElem3DDraw::kHeptahedron; }
};

// The marker of a nested grid zone inside its parent's block.
class CSolvElemZone {
 public:
  CSolvElemZone(CApproxFragmentZone* zone, const ElementNodes& n) : owner(zone), nodes(n) {}
  std::int32_t GetPlateAxis() const { return 0; }
  void GetNodeIndices(std::int32_t out[6]) const;
  CApproxFragmentZone* owner;
  ElementNodes nodes;
  std::int32_t block_number = -1;  // the nested block's number, set by the elements-file writer
};

}  // namespace modeller
