// A cross-section: a plane normal to one axis through the grid, sampled in every block it cuts
// (a piece per block: the node values blended between the two node layers around the plane, and
// a mask of the cells that are the block's own and hold valid values). From the pieces come the
// value at a point of the plane, the extremes, rasters and sampled grids, and the values over an
// information rectangle (area, average, fluxes through the plane).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/archive/archive.hpp"
#include "fields/scalar_field.hpp"
#include "fields/variables.hpp"
#include "grids/grid.hpp"
#include "sampling/section_sampling.hpp"

namespace viewer {

class CObjManNode;

// Normal codes: 0 normal to z, 1 normal to y, 2 normal to x.
int NormalAxis(int normal);
// The plane's first and second axes (u, v), right-handed around the normal.
std::array<int, 2> PlaneAxes(int normal);

struct SectionPiece {
  const CGrid* block = nullptr;
  int depth = 0;  // 0 for the main block
  int layer = 0;  // the node layer below the plane
  double weight = 0;  // of the layer above
  int nu = 0, nv = 0;
  std::vector<double> scalar;  // nu x nv, u fastest; NaN where not valid
  std::array<std::vector<double>, 3> vector;  // the same for the vector variable's components
  std::vector<double> paint;  // the vector-painting variable
  // The scalar and the vector's component along the normal at the middle of the cells the plane
  // cuts (on the node layer when the plane lies on one), for the cells' own values.
  std::vector<double> cell_scalar, cell_normal_flow;
  // The cells' own flow along the normal, (nu - 1) x (nv - 1): NaN where the nodes give none.
  std::vector<double> normal_flow_cells;
  // Whether the piece's first / last node along u and v lies on the domain's boundary.
  std::array<bool, 2> boundary_low{}, boundary_high{};
  std::vector<std::uint8_t> cell_mask;  // (nu - 1) x (nv - 1): 1 where the cell is drawn
  std::vector<std::uint8_t> covered;    // the same: 1 where a nested block's piece has the cell
  AxisCoords U() const { return {u_nodes.data(), nu, 1}; }
  AxisCoords V() const { return {v_nodes.data(), nv, 1}; }
  double umin = 0, umax = 0, vmin = 0, vmax = 0;
  std::vector<double> u_nodes, v_nodes;  // contiguous copies of the block's plane axes
  bool Holds(double pu, double pv) const { return pu >= umin && pu <= umax && pv >= vmin && pv <= vmax; }
};

struct SectionExtremes {
  bool valid = false;
  double min = 0, max = 0;
  Point3 min_at, max_at;
};

struct InfoRectangle {
  bool defined = false;
  bool shown = false;
  double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  double area = 0, average = 0, flux = 0, full_flux = 0;
};

class CPlotSection : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // Normal, position, the three variables by name and the information rectangle. Loading
  // resolves the names and clamps the position through the archive's plot context.
  void serialize(common::Archive& ar) override;


  // The fields and grid the section samples; recomputes.
  void UpdateFields(const CScalarFieldContainer* fields);

  bool SetNormal(int normal, bool recompute);
  // Recomputes with `recompute` even when the position is unchanged.
  bool SetPosition(double position, bool recompute);
  bool SetScalarVariable(const CSVarDescriptor* variable, bool recompute);
  bool SetVectorPaintVariable(const CSVarDescriptor* variable, bool recompute = true);
  bool SetVectorVariable(const CVVarDescriptor* variable, bool recompute = true);
  void Recompute();

  // False when the point is off the plane by more than 1e-5; else its plane coordinates.
  bool PointOnPlane(const Point3& p, double& u, double& v) const;
  Point3 ToModelPoint(double u, double v) const;
  // Clamps (u, v) into the section, finds the innermost piece holding it and interpolates the
  // scalar and the vector there (valid corners only). Null piece when none holds a valid value.
  const SectionPiece* ProbeValue(double u, double v, double& scalar, Point3& vector) const;

  // Colour indices of the scalar over [u0, u1] x [v0, v1] at N1 x N2 samples, rows of N1 bytes
  // with `row_gap` bytes after each; samples where no piece has valid cells are left as they are.
  // Where `drawn` is given (laid out as `out`), each drawn sample's byte there is set to 1.
  void Rasterize(double u0, double u1, double v0, double v1, int N1, int N2, double vmin, double vmax, int row_gap,
                 std::uint8_t* out, std::uint8_t* drawn = nullptr) const;
  // Float values of the scalar; NaN where no piece holds a valid value.
  void Sample(double u0, double u1, double v0, double v1, int N1, int N2, std::vector<float>& out) const;

  void SetClipRect(double u0, double v0, double u1, double v1);
  void ResetClipRect() { rect.defined = false; }
  void ComputeRectangle();

  int normal() const { return normal_; }
  double position() const { return position_; }
  const CSVarDescriptor* scalar_variable() const { return scalar_; }
  const CSVarDescriptor* paint_variable() const { return paint_; }
  const CVVarDescriptor* vector_variable() const { return vector_; }
  const std::vector<SectionPiece>& pieces() const { return pieces_; }
  const SectionExtremes& extremes() const { return extremes_; }
  // The section's extent in its plane: the main grid's along the two plane axes.
  bool Extent(double& u0, double& v0, double& u1, double& v1) const;

  InfoRectangle rect;
  CObjManNode* node = nullptr;  // not owned
  // Whether the section clips the 3D picture, and the side of its plane the picture keeps:
  // 0 "+" (at or above the position along the normal's axis), 1 "-" (at or below). Not part of
  // the stored section.
  bool clip = false;
  int clip_side = 0;

 private:
  void AddPieces(const CGrid& block, int depth);
  void ComputeExtremes();

  int normal_ = 0;
  double position_ = 0;
  const CSVarDescriptor* scalar_ = nullptr;
  const CSVarDescriptor* paint_ = nullptr;
  const CVVarDescriptor* vector_ = nullptr;
  const CScalarFieldContainer* fields_ = nullptr;
  std::vector<SectionPiece> pieces_;
  SectionExtremes extremes_;
};

}  // namespace viewer
