// Exact orientation signs and the perturbed 3-D orientation that never answers zero, so that a
// ray through an edge, a vertex or a face's plane is counted one consistent way.
#pragma once

namespace modeller {

class CMeshVertex;

// Positive when pa, pb, pc run counter-clockwise: the exact sign of
// (pa.x - pc.x)(pb.y - pc.y) - (pa.y - pc.y)(pb.x - pc.x); the value is -1, 0 or +1.
double orient2d(const double* pa, const double* pb, const double* pc);
// The exact sign of the determinant whose rows are pa - pd, pb - pd, pc - pd (-1, 0 or +1).
double orient3d(const double* pa, const double* pb, const double* pc, const double* pd);

// +1 or -1 for four given vertices (coplanar ones decided by their keys), 0 when one is missing.
int Orient3dSoS(const CMeshVertex* a, const CMeshVertex* b, const CMeshVertex* c, const CMeshVertex* d);

}  // namespace modeller
