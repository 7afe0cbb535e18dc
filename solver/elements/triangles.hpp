// TRICELL records per element and block (slanted bodies, cylinders, composite prisms) with
// their orientation codes, the model-wide SURFACE records of imported triangulated objects,
// and the triangle routines (area, point-on-triangle, same face).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "state/kind_allocator.hpp"

namespace solver {

struct TricellStore {
  KindSizes sizes;

  ElemField<std::int32_t> type_TRICELL, id_TRICELL, id2_TRICELL, orient_TRICELL, linkId;
  ElemField<Logical> inComposite, noLam_TRICELL;
  ElemField<double> lam_TRICELL_X, lam_TRICELL_Y, lam_TRICELL_Z;
  ElemField<double> TMin_TRICELL, TMax_TRICELL, TAvg_TRICELL, TsMin_TRICELL, TsMax_TRICELL, TsAvg_TRICELL,
      TnMin_TRICELL, TnMax_TRICELL;

  template <typename V>
  void fields(V&& v) {
    for (auto* f : {&type_TRICELL, &id_TRICELL, &id2_TRICELL, &orient_TRICELL}) v(*f, 0, kPerElement);
    v(linkId, -1, kPerElement);
    v(inComposite, false, kPerElement);
    v(noLam_TRICELL, false, kPerElement);
    for (auto* f : {&lam_TRICELL_X, &lam_TRICELL_Y, &lam_TRICELL_Z, &TMin_TRICELL, &TMax_TRICELL, &TAvg_TRICELL,
                    &TsMin_TRICELL, &TsMax_TRICELL, &TsAvg_TRICELL, &TnMin_TRICELL, &TnMax_TRICELL})
      v(*f, 0.0, kPerElement);
  }
};

TricellStore& tricells();

// Listing names of triangular-cell types 1..5 (50 characters each in the listing).
std::string_view Tricell_TypeName(std::int32_t type);

void AllocateTricells();
// Orientation code of slot (n, ib) from its type and ids: prisms 1..12, tetrahedra 13..20,
// pyramids 21..44, heptahedra 45..52, cylinders 0. A baffle (type 6) takes no shape code (0).
void Tricell_Orient(std::int32_t n, std::int32_t ib);

struct SurfaceTriangle {
  double NormalX = 0, NormalY = 0, NormalZ = 0;
  double CoordX1 = 0, CoordY1 = 0, CoordZ1 = 0, CoordX2 = 0, CoordY2 = 0, CoordZ2 = 0, CoordX3 = 0, CoordY3 = 0,
         CoordZ3 = 0;
};

struct SurfaceEdge {
  double CoordX1 = 0, CoordY1 = 0, CoordZ1 = 0, CoordX2 = 0, CoordY2 = 0, CoordZ2 = 0;
};

struct SurfaceRecord {
  std::int32_t NTriangles_SURFACE = 0, NEdges_SURFACE = 0, ID_SURFACE = 0, linkId = -1;
  std::int32_t iMin = 0, iMax = 0, jMin = 0, jMax = 0, kMin = 0, kMax = 0;
  std::int32_t block_SURFACE = 0, PID_SURFACE = 0;
  Text<255> Name_SURFACE, Name2_SURFACE;
  std::vector<SurfaceTriangle> Triangles_SURFACE;  // index 0 = triangle 1
  std::vector<SurfaceEdge> Edges_SURFACE;          // index 0 = edge 1
  StoreArray<double, 2> Values_SURFACE;            // (14, 3 x NTriangles)
  Logical CutFieldCP;
};

struct SurfaceStore {
  std::vector<SurfaceRecord> records;  // records[p - 1] is SURFACE p, p = 1..N_SURFACE
  std::int32_t counter = 0;            // the SURFACE reader's record counter
  SurfaceRecord& operator()(std::int32_t p) { return records[static_cast<std::size_t>(p - 1)]; }
};

SurfaceStore& surfaces();

void AllocateSurfaces();
// For the reader: creates the triangle, edge and value arrays of a record from its counts
// (values zeroed); ends the run with the not-enough-RAM stop on failure.
void Surface_CreateArrays(SurfaceRecord& record);

double Tri_Area(const SurfaceTriangle& tri);
bool Tri_HasPoint(const SurfaceTriangle& tri, const double p[3]);
bool Tri_SameFace(const SurfaceTriangle& a, const SurfaceTriangle& b);

}  // namespace solver
