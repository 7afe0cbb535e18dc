// The import mesh: vertices, edges that know their faces, and a face set that owns every record
// in arenas of its own (all freed together with the set). A face's corners follow its first
// edge, so the mesh answers orientation-free questions only (boundary edges, crossing counts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_set>
#include <vector>

namespace modeller {

class CMeshEdge;
class CMeshFace;
class CMeshFaceSet;

class CMeshVertex {
 public:
  // `key` orders vertices for the orientation's perturbation: distinct for distinct vertices and
  // the same from run to run (a sequence number, never an address).
  CMeshVertex(double x_ = 0, double y_ = 0, double z_ = 0, std::uint64_t key_ = 0) : x(x_), y(y_), z(z_), key(key_) {}

  // Within the tolerance on every axis (equal counts); false for none.
  bool IsNear(const CMeshVertex* other, double tolerance) const;
  double DistanceTo(const CMeshVertex& other) const;
  // The first edge of this vertex that ends at `other`; none for this vertex itself.
  CMeshEdge* FindEdgeTo(const CMeshVertex* other) const;

  double x, y, z;
  std::uint64_t key;
  std::vector<CMeshEdge*> edges;  // in creation order
};

// Keys of the two temporary vertices of an inside test: above every mesh vertex's.
inline constexpr std::uint64_t kQueryPointKey = std::numeric_limits<std::uint64_t>::max() - 1;
inline constexpr std::uint64_t kFarEndKey = std::numeric_limits<std::uint64_t>::max();

class CMeshEdge {
 public:
  CMeshEdge(CMeshVertex* end0_, CMeshVertex* end1_);
  CMeshVertex* Other(const CMeshVertex* v) const { return v == end0 ? end1 : end0; }

  CMeshVertex* end0;
  CMeshVertex* end1;
  std::vector<CMeshFace*> faces;  // in creation order; its length is the face count
};

class CMeshFace {
 public:
  CMeshFace(CMeshEdge* e0, CMeshEdge* e1, CMeshEdge* e2);
  // Whether the segment P-Q crosses the face (perturbed orientations, never undecided).
  bool CrossesSegment(const CMeshVertex& p, const CMeshVertex& q) const;

  CMeshEdge* edge0;
  CMeshEdge* edge1;
  CMeshEdge* edge2;
  std::vector<CMeshFaceSet*> sets;  // most recent first
  CMeshVertex* corner0;
  CMeshVertex* corner1;
  CMeshVertex* corner2;
};

class CMeshFaceSet {
 public:
  CMeshFaceSet() = default;
  CMeshFaceSet(const CMeshFaceSet&) = delete;
  CMeshFaceSet& operator=(const CMeshFaceSet&) = delete;

  // Records made in the set's arenas; vertices take the next sequence number as their key.
  CMeshVertex* NewVertex(double x, double y, double z);
  CMeshEdge* NewEdge(CMeshVertex* end0, CMeshVertex* end1);
  CMeshFace* NewFace(CMeshEdge* e0, CMeshEdge* e1, CMeshEdge* e2);
  // Registers a face (once; the set is listed in the face each time).
  void Add(CMeshFace* face);
  // A face for the three vertices, its edges found or made; nothing for a triple that is not
  // three different vertices. The face is added to the set.
  CMeshFace* AddTriangle(CMeshVertex* p, CMeshVertex* q, CMeshVertex* r);
  // One face per consecutive triple.
  void AddTriangles(const std::vector<CMeshVertex*>& corners);

  const std::vector<CMeshFace*>& faces() const { return order_; }  // in the order first added
  std::size_t VertexCount() const { return vertices_.size(); }
  std::size_t EdgeCount() const { return edges_.size(); }

 private:
  std::deque<CMeshVertex> vertices_;
  std::deque<CMeshEdge> edges_;
  std::deque<CMeshFace> faceStore_;
  std::unordered_set<const CMeshFace*> registered_;
  std::vector<CMeshFace*> order_;
};

}  // namespace modeller
