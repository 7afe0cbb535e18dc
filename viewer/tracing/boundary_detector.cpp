#include "tracing/boundary_detector.hpp"

#include <array>
#include <cmath>

#include "components/cut_solid_tables.hpp"
#include "components/plot_component.hpp"

namespace viewer {

namespace {

using Local = std::array<int, 3>;
struct Polygon {
  int count;
  std::array<Local, 4> corners;
};

// The sloped polygons of each cut kind in the cell's local frame.
const std::vector<Polygon>& SlopedPolygons(std::uint32_t kind) {
  static const std::vector<Polygon> prism{{4, {{{0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}}}}};
  static const std::vector<Polygon> tetra{{3, {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}}};
  static const std::vector<Polygon> pyramid{{3, {{{0, 0, 1}, {1, 0, 1}, {0, 1, 0}}}},
                                            {3, {{{1, 0, 1}, {0, 1, 0}, {1, 0, 0}}}}};
  static const std::vector<Polygon> hepta{{3, {{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}}}};
  static const std::vector<Polygon> none;
  switch (kind) {
    case kCellPrism: return prism;
    case kCellTetrahedron: return tetra;
    case kCellPyramid: return pyramid;
    case kCellHeptahedron: return hepta;
    default: return none;
  }
}

std::uint32_t KindOf(std::uint32_t f) { return (f >> 21) & 7u; }
bool IsCut(std::uint32_t kind) { return kind == kCellPrism || kind == kCellTetrahedron || kind == kCellPyramid || kind == kCellHeptahedron; }

Point3 Sub(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 Cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct CellBox {
  Point3 lo, hi;
};

// The global corner of a local corner through the frame in bits 12 to 20.
Point3 GlobalCorner(std::uint32_t f, const Local& l, const CellBox& box) {
  Point3 p;
  for (int k = 0; k < 3; ++k) {
    const int axis = static_cast<int>((f >> (12 + 3 * k)) & 3u);
    const int flip = static_cast<int>((f >> (14 + 3 * k)) & 1u);
    p[axis] = (l[static_cast<std::size_t>(k)] ^ flip) ? box.hi[axis] : box.lo[axis];
  }
  return p;
}

// Whether the segment from s along d meets a sloped polygon of the cell; t at the crossing.
bool CrossesSlope(std::uint32_t f, const CellBox& box, const Point3& s, const Point3& d, double& t) {
  for (const Polygon& poly : SlopedPolygons(KindOf(f))) {
    std::array<Point3, 4> v;
    for (int k = 0; k < poly.count; ++k) v[static_cast<std::size_t>(k)] = Sub(GlobalCorner(f, poly.corners[static_cast<std::size_t>(k)], box), s);
    const Point3 n = Cross(Sub(v[1], v[0]), Sub(v[2], v[0]));
    const double e = Dot(n, v[0]), l = Dot(n, d);
    if (e * l < 0 || std::fabs(e) >= std::fabs(l)) continue;
    // Inside when every triple product around the polygon has one sign; a product of 0 (the
    // segment on an edge's plane, as along the border of two cells of a prism) takes part in no
    // comparison, so such a segment is stopped rather than slipping through.
    bool hit = true;
    int sign = 0;
    for (int k = 0; k < poly.count && hit; ++k) {
      const Point3& a = v[static_cast<std::size_t>(k == 0 ? poly.count - 1 : k - 1)];
      const double p = Dot(Cross(a, v[static_cast<std::size_t>(k)]), d);
      if (p == 0) continue;
      const int here = p > 0 ? 1 : -1;
      if (sign != 0 && here != sign) hit = false;
      sign = here;
    }
    if (hit) {
      t = e / l;
      return true;
    }
  }
  return false;
}

// The interval of a coordinate, a value on a node going to the side the walk moves to; false
// when the coordinate is outside the axis or on its end face moving out.
bool DirectedInterval(const GridAxis& axis, double x, int dir, int& cell) {
  const int n = axis.count;
  if (x < axis[0] || x > axis[n - 1]) return false;
  if ((dir > 0 && x == axis[n - 1]) || (dir < 0 && x == axis[0])) return false;
  int lo = 0, hi = n;  // the first node above x (moving up) or not below it (moving down)
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (dir > 0 ? axis[mid] <= x : axis[mid] < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  cell = std::min(std::max(lo - 1, 0), n - 2);
  return true;
}

bool LocateDirected(const CGrid& main, const Point3& p, const std::array<int, 3>& dir, const CGrid*& block,
                    std::array<int, 3>& cell) {
  const CGrid* b = &main;
  for (;;) {
    for (int a = 0; a < 3; ++a)
      if (!DirectedInterval(b->GetAxis(a), p[a], dir[static_cast<std::size_t>(a)], cell[static_cast<std::size_t>(a)]))
        return false;
    if (const CGrid* child = b->FindChildAt(cell[0], cell[1], cell[2])) {
      b = child;
      continue;
    }
    block = b;
    return true;
  }
}

std::unique_ptr<CBoundaryDetector::BlockFlags> MakeFlags(const CGrid& g,
                                                          std::unordered_map<const CGrid*, CBoundaryDetector::BlockFlags*>& map) {
  auto f = std::make_unique<CBoundaryDetector::BlockFlags>();
  f->block = &g;
  f->nx = g.GetNodeCount(0);
  f->ny = g.GetNodeCount(1);
  f->nz = g.GetNodeCount(2);
  f->flags.assign(g.NodeTotal(), 0u);
  map[&g] = f.get();
  for (const auto& c : g.GetChildren()) f->children.push_back(MakeFlags(*c, map));
  return f;
}

// Every cell of a face of the node range (the other two axes over their cells) gets the bits.
void MarkFace(CBoundaryDetector::BlockFlags& bf, const std::array<int, 3>& lo, const std::array<int, 3>& hi, int axis,
              int node, std::uint32_t bits) {
  const int b = (axis + 1) % 3, c = (axis + 2) % 3;
  std::array<int, 3> at{};
  at[static_cast<std::size_t>(axis)] = node;
  for (int u = lo[static_cast<std::size_t>(b)]; u < std::max(hi[static_cast<std::size_t>(b)], lo[static_cast<std::size_t>(b)] + 1); ++u)
    for (int v = lo[static_cast<std::size_t>(c)]; v < std::max(hi[static_cast<std::size_t>(c)], lo[static_cast<std::size_t>(c)] + 1); ++v) {
      at[static_cast<std::size_t>(b)] = u;
      at[static_cast<std::size_t>(c)] = v;
      bf.At(at[0], at[1], at[2]) |= bits << (4 * axis);
    }
}

void MarkBoxFaces(CBoundaryDetector::BlockFlags& bf, const std::array<int, 3>& lo, const std::array<int, 3>& hi) {
  for (int a = 0; a < 3; ++a) {
    MarkFace(bf, lo, hi, a, lo[static_cast<std::size_t>(a)], 15u);
    MarkFace(bf, lo, hi, a, hi[static_cast<std::size_t>(a)], 15u);
  }
}

// Bits 12 to 23 of a cut solid's cells: its local frame and kind.
std::uint32_t CutFrame(const CPlotComponent& c, std::uint32_t& kind) {
  const int a = c.axis(), o = c.orientation();
  const int o0 = o & 1, o1 = (o >> 1) & 1, o2 = (o >> 2) & 1;
  std::array<std::array<int, 2>, 3> frame{};
  switch (c.kind()) {
    case kPrism:
      kind = kCellPrism;
      frame = {{{a, 0}, {(a + 1) % 3, o0}, {(a + 2) % 3, o1}}};
      break;
    case kTetrahedron:
      kind = kCellTetrahedron;
      frame = {{{0, o0}, {1, o1}, {2, o2}}};
      break;
    case kHeptahedron:
      kind = kCellHeptahedron;
      frame = {{{0, 1 - o0}, {1, 1 - o1}, {2, 1 - o2}}};
      break;
    default:
      kind = kCellPyramid;
      frame = {{{(a + 2) % 3, o1}, {a, o2}, {(a + 1) % 3, o0}}};
      break;
  }
  std::uint32_t bits = kind << 21;
  for (int k = 0; k < 3; ++k)
    bits |= (static_cast<std::uint32_t>(frame[static_cast<std::size_t>(k)][0]) |
             static_cast<std::uint32_t>(frame[static_cast<std::size_t>(k)][1]) << 2)
            << (12 + 3 * k);
  return bits;
}

const cut::FaceCodes* CutFaceCodes(const CPlotComponent& c) {
  const auto a = static_cast<std::size_t>(c.axis()), o = static_cast<std::size_t>(c.orientation());
  switch (c.kind()) {
    case kPrism: return a < 3 && o < 4 ? &cut::kPrism[a][o] : nullptr;
    case kPyramid: return a < 3 && o < 8 ? &cut::kPyramid[a][o] : nullptr;
    case kTetrahedron: return o < 8 ? &cut::kTetrahedron[o] : nullptr;
    case kHeptahedron: return o < 8 ? &cut::kHeptahedron[o] : nullptr;
    default: return nullptr;
  }
}

}  // namespace

bool CBoundaryDetector::StopsStreamlines(int kind) {
  switch (kind) {
    case kSolidBlock: case kPlate: case kPrism: case kTetrahedron: case kPyramid: case kHeptahedron:
    case kFlowSource: case kCooler: case kCylinder:
      return true;
    default:
      return false;
  }
}

void CBoundaryDetector::Build(const CGrid& main) {
  by_block_.clear();
  main_ = &main;
  main_flags_ = MakeFlags(main, by_block_);
  const std::array<int, 3> lo{0, 0, 0}, hi{main.GetNodeCount(0) - 1, main.GetNodeCount(1) - 1, main.GetNodeCount(2) - 1};
  MarkBoxFaces(*main_flags_, lo, hi);
}

const CBoundaryDetector::BlockFlags* CBoundaryDetector::FindFlags(const CGrid* block) const {
  const auto it = by_block_.find(block);
  return it == by_block_.end() ? nullptr : it->second;
}

void CBoundaryDetector::MarkComponent(const CPlotComponent& c) {
  const auto it = by_block_.find(c.block());
  if (it == by_block_.end()) return;
  BlockFlags& bf = *it->second;
  const auto& r = c.range();
  const std::array<int, 3> lo{r[0], r[2], r[4]}, hi{r[1], r[3], r[5]};
  for (int a = 0; a < 3; ++a)
    if (lo[static_cast<std::size_t>(a)] < 0 || hi[static_cast<std::size_t>(a)] < lo[static_cast<std::size_t>(a)] ||
        hi[static_cast<std::size_t>(a)] >= bf.block->GetNodeCount(a))
      return;
  switch (c.kind()) {
    case kSolidBlock: case kCooler: case kCylinder:
      for (int i = lo[0]; i < hi[0]; ++i)
        for (int j = lo[1]; j < hi[1]; ++j)
          for (int k = lo[2]; k < hi[2]; ++k) {
            std::uint32_t& f = bf.At(i, j, k);
            f = (f & 0xFFFu) | (kCellSolid << 21);
          }
      MarkBoxFaces(bf, lo, hi);
      return;
    case kPlate: case kFlowSource:
      if (c.planar()) MarkFace(bf, lo, hi, c.axis(), lo[static_cast<std::size_t>(c.axis())], 15u);
      return;
    case kPrism: case kTetrahedron: case kPyramid: case kHeptahedron: {
      const cut::FaceCodes* codes = CutFaceCodes(c);
      if (!codes) return;
      std::uint32_t kind = 0;
      const std::uint32_t frame = CutFrame(c, kind);
      for (int i = lo[0]; i < std::max(hi[0], lo[0] + 1); ++i)
        for (int j = lo[1]; j < std::max(hi[1], lo[1] + 1); ++j)
          for (int k = lo[2]; k < std::max(hi[2], lo[2] + 1); ++k) {
            std::uint32_t& f = bf.At(i, j, k);
            f = (f & 0xFFFu) | frame;
          }
      for (int face = 0; face < 6; ++face) {
        const int a = face / 2, code = (*codes)[static_cast<std::size_t>(face)];
        const int node = face % 2 ? hi[static_cast<std::size_t>(a)] : lo[static_cast<std::size_t>(a)];
        if (code == -2) MarkFace(bf, lo, hi, a, node, 15u);
        else if (code >= 0 && code <= 3) MarkFace(bf, lo, hi, a, node, 1u << (3 - code));
      }
      return;
    }
    default:
      return;
  }
}

bool CBoundaryDetector::FindWallCrossing(const Point3& s, const Point3& e, double& t) const {
  if (!main_) return false;
  const Point3 d = Sub(e, s);
  std::array<int, 3> dir{};
  for (int a = 0; a < 3; ++a) dir[static_cast<std::size_t>(a)] = d[a] >= 0 ? 1 : -1;
  const CGrid* block = nullptr;
  std::array<int, 3> cell{};
  if (!LocateDirected(*main_, s, dir, block, cell)) {
    t = 0;  // on the domain's face moving out, or outside it
    return true;
  }
  const BlockFlags* bf = FindFlags(block);
  // Each pass moves at least one cell on; the cap only guards against a corrupt grid.
  for (long pass = 0; pass < (1L << 26); ++pass) {
    CellBox box;
    for (int a = 0; a < 3; ++a) {
      box.lo[a] = block->Node(a, cell[static_cast<std::size_t>(a)]);
      box.hi[a] = block->Node(a, cell[static_cast<std::size_t>(a)] + 1);
    }
    const std::uint32_t f = bf->At(cell[0], cell[1], cell[2]);
    if (IsCut(KindOf(f)) && CrossesSlope(f, box, s, d, t)) return true;
    Point3 far, dist;
    bool ends_here = true;
    for (int a = 0; a < 3; ++a) {
      far[a] = d[a] >= 0 ? box.hi[a] : box.lo[a];
      dist[a] = far[a] - s[a];
      if ((e[a] - far[a]) * d[a] > 0) ends_here = false;
    }
    if (ends_here) return false;
    // The face crossed first, compared without division; ties cross an edge or a corner.
    std::array<bool, 3> crossed{};
    int best = -1;
    for (int a = 0; a < 3; ++a) {
      if (d[a] == 0) continue;
      if (best < 0) {
        best = a;
        crossed[static_cast<std::size_t>(a)] = true;
        continue;
      }
      const double mine = std::fabs(dist[a] * d[best]), theirs = std::fabs(dist[best] * d[a]);
      if (mine < theirs) {
        crossed = {};
        best = a;
        crossed[static_cast<std::size_t>(a)] = true;
      } else if (mine == theirs) {
        crossed[static_cast<std::size_t>(a)] = true;
      }
    }
    // The wall bits of the crossed faces of a cell that the walk leaves or enters; a face's bits
    // live in the cell above it.
    const auto face_stops = [&](const BlockFlags& flags, const CGrid& g, const std::array<int, 3>& at, bool entering) {
      for (int a = 0; a < 3; ++a) {
        if (!crossed[static_cast<std::size_t>(a)]) continue;
        std::array<int, 3> entry = at;
        if ((dir[static_cast<std::size_t>(a)] > 0) != entering) ++entry[static_cast<std::size_t>(a)];
        const std::uint32_t bits = (flags.At(entry[0], entry[1], entry[2]) >> (4 * a)) & 15u;
        if (bits == 0) return false;
        t = dist[a] / d[a];
        if ((bits & 10u) == 10u || (bits & 5u) == 5u) return true;
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        const auto corner = [&](int side_b, int side_c) {
          Point3 p;
          p[a] = far[a];
          p[b] = g.Node(b, at[static_cast<std::size_t>(b)] + side_b);
          p[c] = g.Node(c, at[static_cast<std::size_t>(c)] + side_c);
          return Sub(p, s);
        };
        for (int q = 0; q < 4; ++q) {
          if (!(bits & (1u << q))) continue;
          const Point3 P = corner(1 - q / 2, q % 2), Q = corner(q / 2, 1 - q % 2);
          if (Dot(Cross(P, Q), d) * d[a] > 0) return true;
        }
      }
      return false;
    };
    if (face_stops(*bf, *block, cell, false)) return true;
    // Step on: within the block by index, else by locating the crossing point from the top.
    const double tf = dist[best] / d[best];
    std::array<int, 3> next = cell;
    bool stays = true;
    for (int a = 0; a < 3; ++a) {
      if (!crossed[static_cast<std::size_t>(a)]) continue;
      next[static_cast<std::size_t>(a)] += dir[static_cast<std::size_t>(a)];
      if (next[static_cast<std::size_t>(a)] < 0 || next[static_cast<std::size_t>(a)] > block->GetNodeCount(a) - 2) stays = false;
    }
    if (stays && !block->FindChildAt(next[0], next[1], next[2])) {
      cell = next;
      continue;
    }
    Point3 p;
    for (int a = 0; a < 3; ++a) p[a] = crossed[static_cast<std::size_t>(a)] ? far[a] : s[a] + tf * d[a];
    if (!LocateDirected(*main_, p, dir, block, cell)) {
      t = tf;  // left the domain through a face that is not a wall
      return true;
    }
    bf = FindFlags(block);
    // A border between blocks is one face with the marks of both: a wall of the block entered
    // there stops the segment as well.
    if (face_stops(*bf, *block, cell, true)) return true;
  }
  return false;
}

bool CBoundaryDetector::IsInsideSolid(const Point3& p) const {
  if (!main_) return false;
  GridLocation loc;
  if (!LocatePointInGrid(*main_, p, loc, false)) return false;
  const BlockFlags* bf = FindFlags(loc.block);
  if (!bf) return false;
  const std::uint32_t f = bf->At(loc.cell[0], loc.cell[1], loc.cell[2]);
  const std::uint32_t kind = KindOf(f);
  if (kind == kCellSolid) return true;
  if (!IsCut(kind)) return false;
  CellBox box;
  for (int a = 0; a < 3; ++a) {
    box.lo[a] = loc.block->Node(a, loc.cell[static_cast<std::size_t>(a)]);
    box.hi[a] = loc.block->Node(a, loc.cell[static_cast<std::size_t>(a)] + 1);
  }
  // The local origin always lies in the solid part: the point is inside unless the segment
  // from there crosses the sloped face.
  const Point3 c = GlobalCorner(f, {0, 0, 0}, box);
  double t = 0;
  return !CrossesSlope(f, box, c, Sub(p, c), t);
}

}  // namespace viewer
