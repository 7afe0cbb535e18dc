// A tree of axis-aligned boxes over the faces of an import mesh: a leaf per face, inner nodes
// with two children each. A +x ray query walks down only through boxes the ray can meet. The
// tree owns its nodes and boxes in arenas; queries only read it and may run on many threads.
#pragma once

#include <cstdio>
#include <deque>
#include <limits>
#include <vector>

namespace modeller {

class CMeshFace;
class CMeshFaceSet;
class CMeshVertex;

struct CFacetBox {
  CFacetBox() = default;
  explicit CFacetBox(const CMeshVertex& v);
  void Extend(const CMeshVertex* v);
  void Extend(const CFacetBox* other);
  // The ray from the point towards +x can meet the box (min x is not tested).
  bool IsHitByRay(const CMeshVertex& p) const;

  const CMeshFace* face = nullptr;
  double min[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max()};
  double max[3] = {-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   -std::numeric_limits<double>::max()};
};

struct CFacetTreeNode {
  CFacetBox* box = nullptr;
  CFacetTreeNode* next = nullptr;
  CFacetTreeNode* previous = nullptr;
  CFacetTreeNode* parent = nullptr;
  CFacetTreeNode* firstChild = nullptr;

  bool IsDetached() const { return !parent && !next && !previous; }
  // Makes the child the new first child; none (nothing changed) for a missing or linked child.
  CFacetTreeNode* AddChild(CFacetTreeNode* child);
  // Appends the boxes of every leaf the +x ray from the point can reach, in child order.
  void FindRayCandidates(const CMeshVertex& p, std::vector<const CFacetBox*>& out) const;
};

class CFacetTree {
 public:
  // One leaf per face of the set, in the set's order; an empty set gives no root.
  explicit CFacetTree(const CMeshFaceSet& faces);
  CFacetTree(const CFacetTree&) = delete;
  CFacetTree& operator=(const CFacetTree&) = delete;
  const CFacetTreeNode* root() const { return root_; }

 private:
  CFacetTreeNode* Build(std::deque<CFacetBox*>& boxes);
  std::deque<CFacetBox> boxes_;
  std::deque<CFacetTreeNode> nodes_;
  CFacetTreeNode* root_ = nullptr;
};

// The candidates of a missing tree are none.
void FindRayCandidates(const CFacetTreeNode* node, const CMeshVertex* p, std::vector<const CFacetBox*>& out);
// One line per node, "depth - minx maxx miny maxy minz maxz", two spaces per level below the top.
void DumpFacetTree(std::FILE* out, const CFacetTreeNode* node);

// Whether the point lies inside the closed surface (odd crossings of a +x segment to beyond
// the mesh); `candidates` is the caller's scratch vector (one per thread). False for a missing
// tree or point, whatever `invert` says.
bool IsPointInMesh(const CFacetTreeNode* root, const CMeshVertex* p, bool invert,
                   std::vector<const CFacetBox*>& candidates);

}  // namespace modeller
