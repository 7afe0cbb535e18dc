// Pass 2 of the build: every slanted or curved body gets one surface element with its true
// outline as triangles (and, for some bodies, edges), which the solver uses to place its cut
// cells; parametric and imported bodies take theirs from their render interface, and imported
// objects get their solid blocks from their box layout, snapped to the grid.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {

ArbitraryBodyLookup& Lookup() {
  static ArbitraryBodyLookup lookup;
  return lookup;
}

struct P3 {
  double x[3];
};

P3 Mix(const P3& a, int axis, double value) {
  P3 out = a;
  out.x[axis] = value;
  return out;
}

}  // namespace

void SetArbitraryBodyLookup(ArbitraryBodyLookup lookup) { Lookup() = std::move(lookup); }

ArbitraryBodyRoles FindArbitraryBodyRoles(const CGroupObj* parent) {
  return Lookup() && parent != nullptr ? Lookup()(parent) : ArbitraryBodyRoles{};
}

void AddTriangle(const double reference[3], const double p1[3], const double p2[3], const double p3[3],
                 CSolvElemSurface& surface) {
  SurfacePolygon poly;
  poly.last = 2;
  for (int k = 0; k < 3; ++k) {
    poly.v[0][k] = static_cast<float>(p1[k]);
    poly.v[1][k] = static_cast<float>(p2[k]);
    poly.v[2][k] = static_cast<float>(p3[k]);
  }
  double a[3], b[3], n[3];
  for (int k = 0; k < 3; ++k) a[k] = poly.v[1][k] - poly.v[0][k], b[k] = poly.v[2][k] - poly.v[0][k];
  n[0] = a[1] * b[2] - a[2] * b[1];
  n[1] = a[2] * b[0] - a[0] * b[2];
  n[2] = a[0] * b[1] - a[1] * b[0];
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int k = 0; k < 3; ++k) poly.normal[k] = static_cast<float>(len > 0.0 ? n[k] / len : 0.0);
  double side = 0.0;
  for (int k = 0; k < 3; ++k) side += (poly.v[0][k] - reference[k]) * poly.normal[k];
  if (side < -1e-5) {
    for (double& c : poly.normal) c = -c;
    for (int k = 0; k < 3; ++k) std::swap(poly.v[1][k], poly.v[2][k]);
  }
  surface.polygons.push_back(poly);
}

void CSolvElemsContainer::BuildBodySurface(CApproxFragmentObj& fragment) {
  CPreprocObj* object = fragment.GetObject();
  CCompObj* comp = object->GetNode();
  const CTransform& t = object->GetTransform();
  int axis[3], sign[3];
  for (int k = 0; k < 3; ++k) {
    axis[k] = t.InverseAxisIndex(k);
    if (axis[k] < 0) return;
    sign[k] = t.Rot.sign[static_cast<std::size_t>(axis[k])] < 0 ? -1 : 1;
  }
  const int u = axis[0], v = axis[1], w = axis[2];
  std::int32_t r[6];
  fragment.GetNodeIndices(r);
  double lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    const CGridNode* l = Node(a, r[2 * a]);
    const CGridNode* h = Node(a, r[2 * a + 1]);
    if (l == nullptr || h == nullptr) return;
    lo[a] = l->coord, hi[a] = h->coord;
  }
  // A vertex from its local corner bits, inverted along axes that map with a negative sign.
  auto corner = [&](int bx, int by, int bz) {
    const int bits[3] = {bx, by, bz};
    P3 p{};
    for (int k = 0; k < 3; ++k) {
      const int b = sign[k] < 0 ? 1 - bits[k] : bits[k];
      p.x[axis[k]] = b != 0 ? hi[axis[k]] : lo[axis[k]];
    }
    return p;
  };

  const std::int32_t geom = object->GetGeomKind();
  if (geom == kGeomBaffle && dynamic_cast<const CGeom_Baffle*>(comp->GetGeometry()) == nullptr) return;
  auto* s = Append<CSolvElemSurface>(&fragment, comp->GetProps(), FragmentNodes(fragment));
  auto tri = [&](const P3& ref, const P3& a, const P3& b, const P3& c) { AddTriangle(ref.x, a.x, b.x, c.x, *s); };
  auto quad = [&](const P3& ref, const P3& a, const P3& b, const P3& c, const P3& d) {
    tri(ref, a, b, c);
    tri(ref, a, c, d);
  };
  auto edge = [&](const P3& a, const P3& b) {
    SurfaceEdge e;
    for (int k = 0; k < 3; ++k) e.p[0][k] = a.x[k], e.p[1][k] = b.x[k];
    s->edges.push_back(e);
  };

  switch (geom) {
    case kGeomTetrahedron: {
      const P3 p[4] = {corner(0, 0, 0), corner(1, 0, 0), corner(0, 1, 0), corner(0, 0, 1)};
      tri(p[3], p[0], p[1], p[2]);
      tri(p[2], p[0], p[1], p[3]);
      tri(p[1], p[0], p[2], p[3]);
      tri(p[0], p[1], p[2], p[3]);
      break;
    }
    case kGeomPyramid: {
      const P3 b0 = corner(0, 0, 0), b1 = corner(1, 0, 0), b2 = corner(0, 1, 0), b3 = corner(1, 1, 0);
      const P3 apex = corner(0, 0, 1);
      tri(apex, b0, b1, b3);
      tri(apex, b0, b3, b2);
      tri(b3, apex, b0, b1);
      tri(b0, apex, b1, b3);
      tri(b0, apex, b3, b2);
      tri(b3, apex, b2, b0);
      break;
    }
    case kGeomPrism: {
      const P3 p[6] = {corner(0, 0, 0), corner(1, 0, 0), corner(0, 0, 1), corner(1, 0, 1), corner(0, 1, 1), corner(1, 1, 1)};
      tri(p[1], p[0], p[2], p[4]);
      tri(p[0], p[1], p[3], p[5]);
      quad(p[4], p[0], p[1], p[3], p[2]);
      quad(p[0], p[2], p[3], p[5], p[4]);
      quad(p[2], p[0], p[1], p[5], p[4]);
      break;
    }
    case kGeomIBlock: {
      const auto* block = dynamic_cast<const CGeom_IBlock*>(comp->GetGeometry());
      const double height = (block != nullptr ? block->GetSecondHeight() : 0.0) * sign[2];
      const P3 c[4] = {corner(0, 0, 0), corner(1, 0, 0), corner(0, 1, 1), corner(1, 1, 1)};
      const CGridNodesArray& wn = grid_->Nodes(w);
      P3 m[4];
      for (int k = 0; k < 4; ++k) {
        const double moved = c[k].x[w] + (k < 2 ? height : -height);
        const std::int32_t near = wn.FindNearestNode(moved, node_kinds::kAll);
        m[k] = Mix(c[k], w, near >= 0 ? wn.Coord(near) : moved);
      }
      P3 centre{};
      for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a) centre.x[a] += (c[k].x[a] + m[k].x[a]) / 8;
      quad(centre, c[0], c[1], c[3], c[2]);
      quad(centre, m[0], m[1], m[3], m[2]);
      quad(centre, c[0], c[2], m[2], m[0]);
      quad(centre, c[1], c[3], m[3], m[1]);
      quad(centre, c[0], c[1], m[1], m[0]);
      quad(centre, c[2], c[3], m[3], m[2]);
      break;
    }
    case kGeomBaffle: {
      const P3 q[4] = {corner(0, 0, 0), corner(1, 0, 0), corner(1, 1, 1), corner(0, 1, 1)};
      const P3 side1 = corner(0, 1, 0), side2 = corner(0, 0, 1);
      quad(side1, q[0], q[1], q[2], q[3]);
      quad(side2, q[0], q[1], q[2], q[3]);
      for (int k = 0; k < 4; ++k) edge(q[k], q[(k + 1) % 4]);
      break;
    }
    case kGeomCylinder:
    case kGeomDisk: {
      const double a = (hi[u] - lo[u]) / 2, b = (hi[v] - lo[v]) / 2, uc = lo[u] + a, vc = lo[v] + b;
      auto ring = [&](int i, double height) {
        P3 p{};
        const double angle = i * std::numbers::pi / 8;
        p.x[u] = uc + a * std::cos(angle);
        p.x[v] = vc + b * std::sin(angle);
        p.x[w] = height;
        return p;
      };
      auto centre_at = [&](double height) {
        P3 p{};
        p.x[u] = uc, p.x[v] = vc, p.x[w] = height;
        return p;
      };
      if (geom == kGeomDisk) {
        const double e = 0.01 * std::min(a, b), z0 = lo[w] - e, z1 = hi[w] + e;
        for (int i = 0; i < 16; ++i) {
          const int j = (i + 1) % 16;
          tri(centre_at(z1), centre_at(z0), ring(i, z0), ring(j, z0));
          tri(centre_at(z0), centre_at(z1), ring(i, z1), ring(j, z1));
          quad(ring(i + 8, z0), ring(i, z0), ring(j, z0), ring(j, z1), ring(i, z1));
        }
        for (int i = 0; i < 16; ++i) {
          edge(ring(i, z0), ring((i + 1) % 16, z0));
          edge(ring(i, z1), ring((i + 1) % 16, z1));
        }
        break;
      }
      const std::int32_t layers = std::max<std::int32_t>(1, r[2 * w + 1] - r[2 * w]);
      const double dz = (hi[w] - lo[w]) / layers;
      for (std::int32_t l = 0; l < layers; ++l) {
        const double z0 = lo[w] + l * dz, z1 = l + 1 == layers ? hi[w] : lo[w] + (l + 1) * dz;
        for (int i = 0; i < 16; ++i) {
          const int j = (i + 1) % 16;
          quad(ring(i + 8, z0), ring(i, z0), ring(j, z0), ring(j, z1), ring(i, z1));
        }
        if (l == 0)
          for (int i = 0; i < 16; ++i) tri(centre_at(hi[w]), centre_at(z0), ring(i, z0), ring((i + 1) % 16, z0));
        if (l + 1 == layers)
          for (int i = 0; i < 16; ++i) tri(centre_at(lo[w]), centre_at(z1), ring(i, z1), ring((i + 1) % 16, z1));
      }
      break;
    }
    case kGeomCap: {
      const double a = (hi[u] - lo[u]) / 2, b = (hi[v] - lo[v]) / 2, uc = lo[u] + a, vc = lo[v] + b;
      const double base = sign[2] > 0 ? lo[w] : hi[w], h = (hi[w] - lo[w]) * sign[2];
      auto point = [&](int i, int j) {
        P3 p{};
        const double az = i * std::numbers::pi / 8, el = j * std::numbers::pi / 16;
        p.x[u] = uc + a * std::cos(el) * std::cos(az);
        p.x[v] = vc + b * std::cos(el) * std::sin(az);
        p.x[w] = base + h * std::sin(el);
        return p;
      };
      P3 base_centre{}, top{};
      base_centre.x[u] = top.x[u] = uc;
      base_centre.x[v] = top.x[v] = vc;
      base_centre.x[w] = base;
      top.x[w] = base + h;
      for (int i = 0; i < 16; ++i) {
        const int n = i + 1, opposite = i + 8;
        tri(top, base_centre, point(i, 0), point(n, 0));
        for (int j = 0; j < 7; ++j) {
          tri(point(opposite, 0), point(i, j + 1), point(i, j), point(n, j));
          tri(point(opposite, 0), point(i, j + 1), point(n, j + 1), point(n, j));
        }
        tri(point(opposite, 0), point(i, 7), point(n, 7), top);
      }
      break;
    }
    case kGeomArbitrary: {
      const ArbitraryBodyRoles roles = FindArbitraryBodyRoles(comp->GetParent());
      s->blower = roles.blower;
      if (roles.render != nullptr) {
        for (std::int32_t i = 0; i < roles.render->GetTriangleCount(); ++i) {
          RenderTriangle in;
          in.last = 2;
          roles.render->GetTriangle(i, in);
          SurfacePolygon poly;
          poly.last = std::clamp<std::int32_t>(in.last, 2, 3);
          for (int k = 0; k < 4; ++k) t.Apply(in.v[k], poly.v[k]);
          common::ApplyAxisRotation(in.normal, t.Rot, poly.normal);
          s->polygons.push_back(poly);
        }
        for (std::int32_t i = 0; i < roles.render->GetEdgeCount(); ++i) {
          RenderEdge in;
          roles.render->GetEdge(i, in);
          if (in.flag != 0) continue;
          SurfaceEdge out;
          t.Apply(in.p[0], out.p[0]);
          t.Apply(in.p[1], out.p[1]);
          s->edges.push_back(out);
        }
      }
      if (roles.layout != nullptr) BuildImportedBlocks(fragment, *roles.layout);
      break;
    }
    default:
      break;
  }
}

void CSolvElemsContainer::BuildImportedBlocks(CApproxFragmentObj& fragment, IImportLayout& layout) {
  CPreprocObj* object = fragment.GetObject();
  const CTransform& t = object->GetTransform();
  struct IndexBox {
    std::int32_t lo[3], hi[3];
    bool live = true;
  };
  std::vector<IndexBox> boxes;
  for (std::int32_t i = 0; i < layout.GetBoxCount(); ++i) {
    double a[3], b[3], wa[3], wb[3];
    std::int32_t flag = 0;
    layout.GetBox(i, a, b, flag);
    t.Apply(a, wa);
    t.Apply(b, wb);
    IndexBox box{};
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const CGridNodesArray& nodes = grid_->Nodes(k);
      const double x0 = std::min(wa[k], wb[k]), x1 = std::max(wa[k], wb[k]);
      std::int32_t n0 = nodes.FindNearestNode(x0, node_kinds::kAll), n1 = nodes.FindNearestNode(x1, node_kinds::kAll);
      if (n0 < 0 || n1 < 0) {
        ok = false;
        break;
      }
      // A box thinner than a cell keeps one cell, on the side of its farther face.
      if (n0 == n1) {
        if (std::fabs(x0 - nodes.Coord(n0)) > std::fabs(x1 - nodes.Coord(n1))) {
          if (n0 > 0) --n0;
          else ++n1;
        } else {
          if (n1 + 1 < nodes.Count()) ++n1;
          else --n0;
        }
      }
      box.lo[k] = n0, box.hi[k] = n1;
    }
    if (ok && box.lo[0] < box.hi[0] && box.lo[1] < box.hi[1] && box.lo[2] < box.hi[2]) boxes.push_back(box);
  }
  // Disjoint boxes: each live box cuts the parts it shares out of every later one.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i].live) continue;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const IndexBox a = boxes[i], b = boxes[j];
      if (!b.live) continue;
      std::int32_t lo[3], hi[3];
      bool overlap = true;
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::max(a.lo[k], b.lo[k]), hi[k] = std::min(a.hi[k], b.hi[k]);
        overlap = overlap && lo[k] < hi[k];
      }
      if (!overlap) continue;
      boxes[j].live = false;
      IndexBox range = b;
      for (int k = 0; k < 3; ++k) {
        if (range.lo[k] < lo[k]) {
          IndexBox p = range;
          p.hi[k] = lo[k];
          boxes.push_back(p);
        }
        if (hi[k] < range.hi[k]) {
          IndexBox p = range;
          p.lo[k] = hi[k];
          boxes.push_back(p);
        }
        range.lo[k] = lo[k], range.hi[k] = hi[k];
      }
    }
  }
  auto volume = [&](const IndexBox& b) {
    double v = 1.0;
    for (int k = 0; k < 3; ++k) v *= grid_->Nodes(k).Coord(b.hi[k]) - grid_->Nodes(k).Coord(b.lo[k]);
    return v;
  };
  double total = 0.0;
  for (const IndexBox& b : boxes)
    if (b.live) total += volume(b);
  layout.SetGriddedVolume(total);
  if (!(total > 0.0)) return;
  const bool powered = HasPowerProp(object->GetNode()->GetProps());
  for (const IndexBox& b : boxes) {
    if (!b.live) continue;
    const double share = volume(b) / total;
    Ref<CModelProps> set = ElementProps(fragment, share);
    ElementNodes n{};
    for (int k = 0; k < 3; ++k) {
      n[static_cast<std::size_t>(2 * k)] = Node(k, b.lo[k]);
      n[static_cast<std::size_t>(2 * k + 1)] = Node(k, b.hi[k]);
    }
    CSolvElem* e = Append<CSolvElemBox>(&fragment, set.get(), n);
    object->Elements().push_back({e, share});
    Ref<CModelProps> inner;
    if (powered && set && set->GetInnerProps(inner) && inner) Append<CSolvElemBox>(&fragment, inner.get(), n);
  }
}

}  // namespace modeller
