#include "modeller/imports/stl/mesh.hpp"

#include <cmath>

namespace modeller {

bool CMeshVertex::IsNear(const CMeshVertex* other, double tolerance) const {
  return other && std::fabs(x - other->x) <= tolerance && std::fabs(y - other->y) <= tolerance &&
         std::fabs(z - other->z) <= tolerance;
}

double CMeshVertex::DistanceTo(const CMeshVertex& o) const {
  return std::sqrt((x - o.x) * (x - o.x) + (y - o.y) * (y - o.y) + (z - o.z) * (z - o.z));
}

CMeshEdge* CMeshVertex::FindEdgeTo(const CMeshVertex* other) const {
  if (other == this) return nullptr;
  for (CMeshEdge* e : edges)
    if (e && e->Other(this) == other) return e;
  return nullptr;
}

CMeshEdge::CMeshEdge(CMeshVertex* end0_, CMeshVertex* end1_) : end0(end0_), end1(end1_) {}

CMeshFace::CMeshFace(CMeshEdge* e0, CMeshEdge* e1, CMeshEdge* e2) : edge0(e0), edge1(e1), edge2(e2) {
  corner0 = edge0->end0;
  corner1 = edge0->end1;
  auto other = [&](CMeshVertex* v) { return v != corner0 && v != corner1; };
  if (other(edge1->end0))
    corner2 = edge1->end0;
  else if (other(edge1->end1))
    corner2 = edge1->end1;
  else if (other(edge2->end0))
    corner2 = edge2->end0;
  else
    corner2 = edge2->end1;
}

CMeshVertex* CMeshFaceSet::NewVertex(double x, double y, double z) {
  return &vertices_.emplace_back(x, y, z, static_cast<std::uint64_t>(vertices_.size()));
}

CMeshEdge* CMeshFaceSet::NewEdge(CMeshVertex* end0, CMeshVertex* end1) {
  CMeshEdge* e = &edges_.emplace_back(end0, end1);
  end0->edges.push_back(e);
  end1->edges.push_back(e);
  return e;
}

CMeshFace* CMeshFaceSet::NewFace(CMeshEdge* e0, CMeshEdge* e1, CMeshEdge* e2) {
  CMeshFace* f = &faceStore_.emplace_back(e0, e1, e2);
  e0->faces.push_back(f);
  e1->faces.push_back(f);
  e2->faces.push_back(f);
  return f;
}

void CMeshFaceSet::Add(CMeshFace* face) {
  if (registered_.insert(face).second) order_.push_back(face);
  face->sets.insert(face->sets.begin(), this);
}

CMeshFace* CMeshFaceSet::AddTriangle(CMeshVertex* p, CMeshVertex* q, CMeshVertex* r) {
  if (p == q || q == r || r == p) return nullptr;
  auto edge = [&](CMeshVertex* a, CMeshVertex* b) {
    CMeshEdge* e = a->FindEdgeTo(b);
    return e ? e : NewEdge(a, b);
  };
  CMeshEdge* pq = edge(p, q);
  CMeshEdge* qr = edge(q, r);
  CMeshEdge* rp = edge(r, p);
  CMeshFace* f = NewFace(pq, qr, rp);
  Add(f);
  return f;
}

void CMeshFaceSet::AddTriangles(const std::vector<CMeshVertex*>& corners) {
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) AddTriangle(corners[i], corners[i + 1], corners[i + 2]);
}

}  // namespace modeller
