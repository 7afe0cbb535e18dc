// The import mesh from the facets, and the hole closing that makes the inside test's surface
// closed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"

namespace modeller {

std::unique_ptr<CMeshFaceSet> BuildMeshFromFacets(const StlFacetArray& facets) {
  auto mesh = std::make_unique<CMeshFaceSet>();
  // Corners in facet order, ordered by (x, y, z); exactly equal ones share one vertex.
  std::vector<StlPoint> corners;
  corners.reserve(facets.size() * 3);
  for (const StlFacet& f : facets)
    for (int c = 0; c < 3; ++c) corners.push_back(f.Corner(c));
  std::vector<std::size_t> order(corners.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  auto less = [&](std::size_t p, std::size_t q) {
    const StlPoint &a = corners[p], &b = corners[q];
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.z != b.z) return a.z < b.z;
    return p < q;
  };
  std::sort(order.begin(), order.end(), less);
  std::vector<CMeshVertex*> list(corners.size(), nullptr);
  // Vertices are made in corner order, so their keys do not depend on the sort.
  std::vector<std::size_t> first(corners.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const bool startsRun = i == 0 || corners[order[i]].x != corners[order[i - 1]].x ||
                           corners[order[i]].y != corners[order[i - 1]].y ||
                           corners[order[i]].z != corners[order[i - 1]].z;
    first[order[i]] = startsRun ? order[i] : first[order[i - 1]];
  }
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (first[i] == i)
      list[i] = mesh->NewVertex(corners[i].x, corners[i].y, corners[i].z);
    else
      list[i] = list[first[i]];
  }
  mesh->AddTriangles(list);
  return mesh;
}

namespace {

// The candidates' ends by cell of the tolerance's size.
class NearEnds {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  NearEnds(const std::vector<const CMeshEdge*>& edges, double tolerance) : edges_(edges), tolerance_(tolerance) {
    for (std::size_t i = 0; i < edges.size(); ++i)
      for (const CMeshVertex* v : {edges[i]->end0, edges[i]->end1}) cells_[Key(Cell(v->x), Cell(v->y), Cell(v->z))].push_back(i);
  }
  // The lowest free candidate with an end within the tolerance of the vertex.
  std::size_t FirstFreeNear(const CMeshVertex& v, const std::vector<char>& used) const {
    std::size_t best = kNone;
    const std::int64_t cx = Cell(v.x), cy = Cell(v.y), cz = Cell(v.z);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto it = cells_.find(Key(cx + dx, cy + dy, cz + dz));
          if (it == cells_.end()) continue;
          for (std::size_t i : it->second)
            if (i < best && !used[i] && (edges_[i]->end0->IsNear(&v, tolerance_) || edges_[i]->end1->IsNear(&v, tolerance_)))
              best = i;
        }
    return best;
  }

 private:
  std::int64_t Cell(double x) const {
    const double c = std::floor(x / tolerance_);
    constexpr double kLimit = 4e18;  // far coordinates share the edge cells: slower, still right
    return static_cast<std::int64_t>(std::clamp(c, -kLimit, kLimit));
  }
  static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
  }
  const std::vector<const CMeshEdge*>& edges_;
  double tolerance_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

}  // namespace

std::size_t CloseMeshHoles(CMeshFaceSet& mesh) {
  constexpr double kNear = 2e-5;
  std::vector<const CMeshEdge*> candidates;
  for (const CMeshFace* f : mesh.faces())
    for (const CMeshEdge* e : {f->edge0, f->edge1, f->edge2})
      if (e->faces.size() != 2) candidates.push_back(e);
  if (candidates.empty()) return 0;

  // The search for the next edge of a chain takes the first free candidate with an end near the
  // chain's end; the ends are hashed on cells of the tolerance's size so that the search looks
  // at the neighbouring cells only instead of every candidate.
  NearEnds ends(candidates, kNear);
  std::vector<std::vector<CMeshVertex*>> loops;
  std::vector<char> used(candidates.size(), 0);
  for (std::size_t next = 0; next < candidates.size(); ++next) {
    if (used[next]) continue;
    used[next] = 1;
    std::vector<CMeshVertex*> chain{candidates[next]->end0, candidates[next]->end1};
    for (;;) {
      const std::size_t c = ends.FirstFreeNear(*chain.back(), used);
      // A chain that cannot close is dropped; the walk goes on with the next free candidate.
      if (c == NearEnds::kNone) break;
      used[c] = 1;
      CMeshVertex* other =
          candidates[c]->end0->IsNear(chain.back(), kNear) ? candidates[c]->end1 : candidates[c]->end0;
      chain.push_back(other);
      if (other->IsNear(chain.front(), kNear)) {
        loops.push_back(std::move(chain));
        break;
      }
    }
  }

  std::size_t added = 0;
  for (const auto& v : loops) {
    const std::size_t last = v.size() - 2;  // the vertex before the one that closed the loop
    if (last < 2) continue;
    std::size_t lo = 0, hi = last;
    bool low = true;
    while (hi - lo + 1 >= 3) {
      CMeshVertex *p, *q, *r;
      if (low) {
        p = v[lo], q = v[lo + 1], r = v[hi];
        ++lo;
      } else {
        p = v[lo], q = v[hi - 1], r = v[hi];
        --hi;
      }
      low = !low;
      if (p->DistanceTo(*q) > 1e-10 && q->DistanceTo(*r) > 1e-10 && r->DistanceTo(*p) > 1e-10 &&
          mesh.AddTriangle(p, q, r))
        ++added;
    }
  }
  return added;
}

}  // namespace modeller
