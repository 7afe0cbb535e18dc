#include "elements/triangles.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

TricellStore tricell_store;
SurfaceStore surface_store;

using Point = std::array<double, 3>;

double area_of(const Point& a, const Point& b, const Point& c) {
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Point v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Point w{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return 0.5 * std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
}

std::array<Point, 3> vertices(const SurfaceTriangle& t) {
  return {Point{t.CoordX1, t.CoordY1, t.CoordZ1}, Point{t.CoordX2, t.CoordY2, t.CoordZ2},
          Point{t.CoordX3, t.CoordY3, t.CoordZ3}};
}

}  // namespace

TricellStore& tricells() { return tricell_store; }
SurfaceStore& surfaces() { return surface_store; }

std::string_view Tricell_TypeName(std::int32_t type) {
  switch (type) {
    case 1: return "Triangular Prism";
    case 2: return "Tetrahedron with a Triangular Base";
    case 3: return "Tetrahedron with a Rectangular Base";
    case 4: return "Cube without tetrahedron with a Triangular Base";
    case 5: return "Cylinder";
    default: return "";
  }
}

void AllocateTricells() {
  Allocate_Kind(tricell_store, "Sbr AllocateTricells", Kind_Sizes(grid().MaxN_TRICELL), RamStop::ErrorStop42);
}

void Tricell_Orient(std::int32_t n, std::int32_t ib) {
  TricellStore& t = tricell_store;
  const std::int32_t a = t.id_TRICELL(n, ib), c = t.id2_TRICELL(n, ib);
  std::int32_t code = 0;
  switch (t.type_TRICELL(n, ib)) {
    case 1:
    case 7: code = 4 * (a - 1) + c; break;
    case 2: code = 12 + c; break;
    case 3: code = 20 + 8 * (a - 1) + c; break;
    case 4: code = 44 + c; break;
    default: code = 0; break;  // cylinder; a baffle has no shape of its own
  }
  t.orient_TRICELL(n, ib) = code;
}

void AllocateSurfaces() {
  surface_store = SurfaceStore{};
  const long count = grid().NSurfaces;
  try {
    if (count > 0) {
      const auto bytes = Checked_ByteCount(std::array<long, 1>{count}, sizeof(SurfaceRecord));
      if (!bytes) throw StoreAllocationFailure();
      Reserve_StoreMemory(*bytes);
      surface_store.records.resize(static_cast<std::size_t>(count));
    }
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::Plain);
  } catch (const std::bad_alloc&) {
    Stop_StoreAllocation(RamStop::Plain);
  }
  surface_store.counter = 0;
}

void Surface_CreateArrays(SurfaceRecord& record) {
  const long triangles = record.NTriangles_SURFACE > 0 ? record.NTriangles_SURFACE : 0;
  const long edges = record.NEdges_SURFACE > 0 ? record.NEdges_SURFACE : 0;
  try {
    const auto triBytes = Checked_ByteCount(std::array<long, 1>{triangles}, sizeof(SurfaceTriangle));
    const auto edgeBytes = Checked_ByteCount(std::array<long, 1>{edges}, sizeof(SurfaceEdge));
    if (!triBytes || !edgeBytes) throw StoreAllocationFailure();
    Reserve_StoreMemory(*triBytes);
    record.Triangles_SURFACE.assign(static_cast<std::size_t>(triangles), SurfaceTriangle{});
    Reserve_StoreMemory(*edgeBytes);
    record.Edges_SURFACE.assign(static_cast<std::size_t>(edges), SurfaceEdge{});
    if (triangles > std::numeric_limits<long>::max() / 3) throw StoreAllocationFailure();
    record.Values_SURFACE.create({14L, 3 * triangles}, 0.0);
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  } catch (const std::bad_alloc&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  }
}

double Tri_Area(const SurfaceTriangle& tri) {
  const auto v = vertices(tri);
  return area_of(v[0], v[1], v[2]);
}

bool Tri_HasPoint(const SurfaceTriangle& tri, const double p[3]) {
  const auto v = vertices(tri);
  const Point q{p[0], p[1], p[2]};
  const double c = area_of(v[0], v[1], v[2]);
  const double A = area_of(q, v[1], v[2]);
  const double K = area_of(v[0], q, v[2]);
  const double X = area_of(v[0], v[1], q);
  const double Y = std::fabs(A - c + K + X);
  const double W = 1e-4 * c;
  const double eps = kSmallTolerance;
  if (W < 100 * eps) return Y < 100 * eps;
  const int Z = (std::fabs(A) < W) + (std::fabs(K) < W) + (std::fabs(X) < W);
  return Y < W && Z <= 1;
}

bool Tri_SameFace(const SurfaceTriangle& a, const SurfaceTriangle& b) {
  const double tol = 1.9999999999999998e-05;
  if (std::fabs(a.NormalX + b.NormalX) > tol || std::fabs(a.NormalY + b.NormalY) > tol ||
      std::fabs(a.NormalZ + b.NormalZ) > tol)
    return false;
  const auto va = vertices(a), vb = vertices(b);
  for (const Point& p : va) {
    bool matched = false;
    for (const Point& q : vb)
      if (std::fabs(p[0] - q[0]) <= tol && std::fabs(p[1] - q[1]) <= tol && std::fabs(p[2] - q[2]) <= tol) {
        matched = true;
        break;
      }
    if (!matched) return false;
  }
  return true;
}

}  // namespace solver
