#include "views/scene/scene_overlays.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fields/scalar_field.hpp"
#include "grids/grid.hpp"
#include "sampling/section_sampling.hpp"

namespace viewer {

namespace {

Point3 Add(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3 Sub(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 Mul(const Point3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 Cross(const Point3& a, const Point3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(const Point3& a) { return std::sqrt(Dot(a, a)); }
Point3 Unit(const Point3& a) {
  const double n = Length(a);
  return n > 0 ? Mul(a, 1 / n) : Point3{};
}
// A unit vector across the given unit vector.
Point3 Across(const Point3& t) {
  const Point3 ref = std::fabs(t.x) < 0.9 ? Point3{1, 0, 0} : Point3{0, 1, 0};
  return Unit(Cross(t, ref));
}

struct Painter {
  SceneMesh& mesh;
  PaletteColour colour;
  std::uint8_t alpha = 255;
  void Vertex(const Point3& p, const PaletteColour& c) {
    auto& pos = alpha == 255 ? mesh.triangles : mesh.translucent;
    for (int k = 0; k < 3; ++k) pos.push_back(static_cast<float>(p[k]));
    if (alpha == 255) {
      mesh.triangle_colours.insert(mesh.triangle_colours.end(), {c.r, c.g, c.b});
    } else {
      mesh.translucent_colours.insert(mesh.translucent_colours.end(), {c.r, c.g, c.b, alpha});
    }
  }
  void Triangle(const Point3& a, const Point3& b, const Point3& c, const PaletteColour& ca, const PaletteColour& cb,
                const PaletteColour& cc) {
    Vertex(a, ca), Vertex(b, cb), Vertex(c, cc);
  }
  void Line(const Point3& a, const Point3& b, const PaletteColour& ca, const PaletteColour& cb) {
    for (int k = 0; k < 3; ++k) mesh.lines.push_back(static_cast<float>(a[k]));
    mesh.line_colours.insert(mesh.line_colours.end(), {ca.r, ca.g, ca.b});
    for (int k = 0; k < 3; ++k) mesh.lines.push_back(static_cast<float>(b[k]));
    mesh.line_colours.insert(mesh.line_colours.end(), {cb.r, cb.g, cb.b});
  }
  // A cone from a base of the radius around `base` to the tip.
  void Cone(const Point3& base, const Point3& tip, double radius, const PaletteColour& c) {
    const Point3 t = Unit(Sub(tip, base));
    const Point3 a = Across(t), b = Cross(t, a);
    constexpr int kSides = 8;
    for (int s = 0; s < kSides; ++s) {
      const double f0 = 2 * M_PI * s / kSides, f1 = 2 * M_PI * (s + 1) / kSides;
      const Point3 p0 = Add(base, Add(Mul(a, radius * std::cos(f0)), Mul(b, radius * std::sin(f0))));
      const Point3 p1 = Add(base, Add(Mul(a, radius * std::cos(f1)), Mul(b, radius * std::sin(f1))));
      Triangle(p0, p1, tip, c, c, c);
      Triangle(p1, p0, base, c, c, c);
    }
  }
  // Six corners at `half` from the centre along the axes.
  void Octahedron(const Point3& at, double half, const PaletteColour& c) {
    const Point3 d[6] = {{half, 0, 0}, {-half, 0, 0}, {0, half, 0}, {0, -half, 0}, {0, 0, half}, {0, 0, -half}};
    for (int x = 0; x < 2; ++x)
      for (int y = 2; y < 4; ++y)
        for (int z = 4; z < 6; ++z) Triangle(Add(at, d[x]), Add(at, d[y]), Add(at, d[z]), c, c, c);
  }
};

void AddSectionPlane(const SceneSectionShow& show, SceneMesh& mesh) {
  const CPlotSection& s = *show.section;
  double u0, v0, u1, v1;
  if (!s.Extent(u0, v0, u1, v1) || !(u1 > u0) || !(v1 > v0)) return;
  const int longest = std::clamp(show.resolution, 2, 4096);
  const double scale = (longest - 1) / std::max(u1 - u0, v1 - v0);
  const int n1 = std::clamp(static_cast<int>(std::lround((u1 - u0) * scale)) + 1, 2, longest);
  const int n2 = std::clamp(static_cast<int>(std::lround((v1 - v0) * scale)) + 1, 2, longest);
  const std::size_t n = static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2);
  // A texel no block draws stays clear.
  std::vector<std::uint8_t> index(n, 0), drawn(n, 0);
  s.Rasterize(u0, u1, v0, v1, n1, n2, show.min, show.max, 0, index.data(), drawn.data());
  SceneTexturedPlane plane;
  plane.width = n1, plane.height = n2;
  plane.rgba.resize(4 * n);
  const std::uint8_t alpha = static_cast<std::uint8_t>(std::clamp(show.opacity, 0, 255));
  plane.opaque = alpha == 255;
  // Through plain pointers: in an unoptimised build each vector subscript is a call.
  const PaletteColour* colours = show.palette->colours().data();
  const std::uint8_t *from = index.data(), *mark = drawn.data();
  std::uint8_t* t = plane.rgba.data();
  for (std::size_t i = 0; i < n; ++i, t += 4) {
    const PaletteColour& c = colours[from[i]];
    t[0] = c.r, t[1] = c.g, t[2] = c.b;
    t[3] = mark[i] != 0 ? alpha : 0;
  }
  plane.corners = {s.ToModelPoint(u0, v0), s.ToModelPoint(u1, v0), s.ToModelPoint(u1, v1), s.ToModelPoint(u0, v1)};
  mesh.planes.push_back(std::move(plane));
}

// The painting variable at a plane point of a piece, NaN where none.
double PaintAt(const SectionPiece& p, double u, double v) {
  if (p.paint.size() != static_cast<std::size_t>(p.nu) * static_cast<std::size_t>(p.nv) || p.nu < 2 || p.nv < 2)
    return std::numeric_limits<double>::quiet_NaN();
  double wu0, wu, wv0, wv;
  const int cu = FindCoordinateInterval(u, p.U(), wu0, wu), cv = FindCoordinateInterval(v, p.V(), wv0, wv);
  const auto at = [&](int i, int j) { return p.paint[static_cast<std::size_t>(i + p.nu * j)]; };
  const double w[4] = {(1 - wu) * (1 - wv), wu * (1 - wv), (1 - wu) * wv, wu * wv};
  const double f[4] = {at(cu, cv), at(cu + 1, cv), at(cu, cv + 1), at(cu + 1, cv + 1)};
  double sum = 0, weight = 0;
  for (int c = 0; c < 4; ++c)
    if (!std::isnan(f[c])) sum += w[c] * f[c], weight += w[c];
  return weight > 0 ? sum / weight : std::numeric_limits<double>::quiet_NaN();
}

void AddSectionVectors(const SceneSectionShow& show, SceneMesh& mesh) {
  const CPlotSection& s = *show.section;
  double u0, v0, u1, v1;
  if (s.vector_variable() == nullptr || !s.Extent(u0, v0, u1, v1)) return;
  const int nu = std::clamp(show.count_u, 1, 1000), nv = std::clamp(show.count_v, 1, 1000);
  const double du = (u1 - u0) / nu, dv = (v1 - v0) / nv, spacing = std::min(du, dv);
  struct Arrow {
    Point3 at, vector;
    double paint;
  };
  std::vector<Arrow> arrows;
  double largest = 0;
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const double u = u0 + (i + 0.5) * du, v = v0 + (j + 0.5) * dv;
      double scalar;
      Point3 vec;
      const SectionPiece* piece = s.ProbeValue(u, v, scalar, vec);
      if (piece == nullptr || !std::isfinite(vec.x) || !std::isfinite(vec.y) || !std::isfinite(vec.z)) continue;
      const double paint = s.paint_variable() != nullptr ? PaintAt(*piece, u, v) : std::numeric_limits<double>::quiet_NaN();
      arrows.push_back({s.ToModelPoint(u, v), vec, paint});
      largest = std::max(largest, Length(vec));
    }
  if (!(largest > 0)) return;
  const Point3 plane_u = Unit(Sub(s.ToModelPoint(u1, v0), s.ToModelPoint(u0, v0)));
  const Point3 plane_v = Unit(Sub(s.ToModelPoint(u0, v1), s.ToModelPoint(u0, v0)));
  const Point3 plane_normal = Cross(plane_u, plane_v);
  Painter paint{mesh, show.vector_colour};
  for (const Arrow& a : arrows) {
    const double magnitude = Length(a.vector);
    if (!(magnitude > 0)) continue;
    const double length = spacing * show.size * (show.equal_size ? 1 : magnitude / largest);
    const Point3 dir = Mul(a.vector, 1 / magnitude);
    const Point3 tip = Add(a.at, Mul(dir, length));
    const PaletteColour c = std::isnan(a.paint) ? show.vector_colour : show.palette->ColourOf(a.paint, show.paint_min, show.paint_max);
    paint.Line(a.at, tip, c, c);
    if (show.arrowheads) {
      // Two barbs a quarter of the length back, in the plane across the vector and the normal.
      Point3 side = Cross(dir, plane_normal);
      if (Length(side) < 1e-6) side = plane_u;
      side = Unit(side);
      const Point3 back = Sub(tip, Mul(dir, 0.25 * length));
      paint.Line(tip, Add(back, Mul(side, 0.12 * length)), c, c);
      paint.Line(tip, Sub(back, Mul(side, 0.12 * length)), c, c);
    }
  }
}

void AddStreamline(const SceneStreamlineShow& show, SceneMesh& mesh) {
  if (show.points == nullptr) return;
  // Points repeated in place give no direction: dropped.
  std::vector<const StreamPoint*> pts;
  for (const StreamPoint& p : *show.points)
    if (pts.empty() || Length(Sub(p.p, pts.back()->p)) > 0) pts.push_back(&p);
  if (pts.size() < 2) return;
  const auto colour = [&](const StreamPoint& p) {
    return show.variable_colour ? show.palette->ColourOf(p.value, show.min, show.max) : show.colour;
  };
  Painter paint{mesh, show.colour, static_cast<std::uint8_t>(std::clamp(show.opacity, 0, 255))};
  const std::size_t n = pts.size();
  std::vector<Point3> tangent(n);
  for (std::size_t i = 0; i < n; ++i)
    tangent[i] = Unit(Sub(pts[std::min(i + 1, n - 1)]->p, pts[i == 0 ? 0 : i - 1]->p));
  // A frame carried along the line without twisting: each side vector is the previous one with
  // its part along the new tangent taken out.
  std::vector<Point3> side(n);
  side[0] = Across(tangent[0]);
  for (std::size_t i = 1; i < n; ++i) {
    Point3 s = Sub(side[i - 1], Mul(tangent[i], Dot(side[i - 1], tangent[i])));
    side[i] = Length(s) > 1e-9 ? Unit(s) : Across(tangent[i]);
  }
  const double half = 0.5 * show.width;
  if (show.kind == kStreamLine || !(half > 0)) {
    for (std::size_t i = 0; i + 1 < n; ++i) paint.Line(pts[i]->p, pts[i + 1]->p, colour(*pts[i]), colour(*pts[i + 1]));
  } else if (show.kind == kStreamRibbon) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Point3 a0 = Add(pts[i]->p, Mul(side[i], half)), a1 = Sub(pts[i]->p, Mul(side[i], half));
      const Point3 b0 = Add(pts[i + 1]->p, Mul(side[i + 1], half)), b1 = Sub(pts[i + 1]->p, Mul(side[i + 1], half));
      const PaletteColour ca = colour(*pts[i]), cb = colour(*pts[i + 1]);
      paint.Triangle(a0, a1, b0, ca, ca, cb);
      paint.Triangle(a1, b1, b0, ca, cb, cb);
    }
  } else {
    constexpr int kSides = 8;
    const auto ring = [&](std::size_t i, int s) {
      const double f = 2 * M_PI * s / kSides;
      const Point3 other = Cross(tangent[i], side[i]);
      return Add(pts[i]->p, Add(Mul(side[i], half * std::cos(f)), Mul(other, half * std::sin(f))));
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const PaletteColour ca = colour(*pts[i]), cb = colour(*pts[i + 1]);
      for (int s = 0; s < kSides; ++s) {
        const Point3 a0 = ring(i, s), a1 = ring(i, s + 1), b0 = ring(i + 1, s), b1 = ring(i + 1, s + 1);
        paint.Triangle(a0, a1, b0, ca, ca, cb);
        paint.Triangle(a1, b1, b0, ca, cb, cb);
      }
    }
  }
  if (show.arrow_size > 0) {
    // One arrowhead every four sizes along the line, pointing downstream.
    const double every = 4 * show.arrow_size;
    double run = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Point3 d = Sub(pts[i + 1]->p, pts[i]->p);
      const double len = Length(d);
      double at = every - run;
      while (at <= len) {
        const Point3 tip = Add(pts[i]->p, Mul(d, at / len));
        const Point3 base = Sub(tip, Mul(d, show.arrow_size / len));
        paint.Cone(base, tip, 0.4 * show.arrow_size + 0.5 * (show.kind == kStreamLine ? 0 : show.width), colour(*pts[i]));
        at += every;
      }
      run = std::fmod(run + len, every);
    }
  }
}

}  // namespace

SceneClip ClipOfSection(const CPlotSection& section, bool keep_above) {
  return SceneClip{true, NormalAxis(section.normal()), section.position(), keep_above};
}

void AddSceneOverlays(const SceneOverlays& o, SceneMesh& mesh) {
  for (const SceneSectionShow& s : o.sections) {
    if (s.section == nullptr) continue;
    if (s.plane) AddSectionPlane(s, mesh);
    if (s.vectors) AddSectionVectors(s, mesh);
  }
  for (const SceneStreamlineShow& s : o.streamlines) AddStreamline(s, mesh);
  const double diagonal = Length(Sub(mesh.box_max, mesh.box_min));
  const double half = 0.5 * (o.marker_size > 0 ? o.marker_size : (diagonal > 0 ? diagonal : 1) / 60);
  Painter paint{mesh, o.probe_colour};
  for (std::size_t i = 0; i < o.probes.size(); ++i) {
    paint.Octahedron(o.probes[i], half, o.probe_colour);
    mesh.markers.push_back({o.probes[i], kMarkerProbe, static_cast<int>(i)});
  }
  if (o.extremes) {
    paint.Octahedron(o.min_at, half, (*o.palette)[0]);
    mesh.markers.push_back({o.min_at, kMarkerMinimum, 0});
    paint.Octahedron(o.max_at, half, (*o.palette)[CPalette::kSize - 1]);
    mesh.markers.push_back({o.max_at, kMarkerMaximum, 0});
  }
  mesh.clip_on = o.clip.on;
  if (o.clip.on) {
    mesh.clip_plane = {0, 0, 0, 0};
    const int axis = std::clamp(o.clip.axis, 0, 2);
    mesh.clip_plane[static_cast<std::size_t>(axis)] = o.clip.keep_above ? 1 : -1;
    mesh.clip_plane[3] = o.clip.keep_above ? -o.clip.position : o.clip.position;
  }
}

namespace {

// Where a coordinate lies on an axis of a block: its cell and the axis's two weights.
struct AxisPlace {
  bool inside = false;
  int cell = 0;
  double offset = 0;
  std::array<double, 2> weights{};
};

}  // namespace

void AddFog(const CGrid& main, const CScalarField& field, const CPalette& palette, double min, double max, int axis,
            int count, int resolution, std::uint8_t alpha, SceneMesh& mesh) {
  axis = std::clamp(axis, 0, 2);
  count = std::clamp(count, 1, 256);
  resolution = std::clamp(resolution, 2, 1024);
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  const Point3 lo = main.GetMinCorner(), hi = main.GetMaxCorner();
  const double la = hi[a] - lo[a], lb = hi[b] - lo[b];
  if (!(la > 0) || !(lb > 0)) return;
  const double scale = (resolution - 1) / std::max(la, lb);
  const int na = std::clamp(static_cast<int>(std::lround(la * scale)) + 1, 2, resolution);
  const int nb = std::clamp(static_cast<int>(std::lround(lb * scale)) + 1, 2, resolution);
  // The texels lie on the same lines of the main block: each coordinate is located on its axis
  // once, not once a texel (about 130,000 values a fog). A texel whose cell holds a child block
  // takes the field's own look-up, which descends into it.
  const auto place = [&](int on, double x) {
    AxisPlace q;
    q.inside = LocateOnAxis(main, on, x, false, q.cell, q.offset);
    if (q.inside) q.weights = AxisWeights(main, on, q.cell, q.offset);
    return q;
  };
  std::vector<AxisPlace> along_a(static_cast<std::size_t>(na)), along_b(static_cast<std::size_t>(nb));
  for (int i = 0; i < na; ++i) along_a[static_cast<std::size_t>(i)] = place(a, lo[a] + la * i / (na - 1));
  for (int j = 0; j < nb; ++j) along_b[static_cast<std::size_t>(j)] = place(b, lo[b] + lb * j / (nb - 1));
  const CScalarFieldBlock* own = nullptr;
  bool own_looked_up = false;
  for (int s = 0; s < count; ++s) {
    // Slices at the middles of equal layers.
    const double at = lo[axis] + (hi[axis] - lo[axis]) * (s + 0.5) / count;
    SceneTexturedPlane plane;
    plane.width = na, plane.height = nb;
    plane.opaque = false, plane.fog = true;
    plane.rgba.assign(4 * static_cast<std::size_t>(na) * static_cast<std::size_t>(nb), 0);
    const AxisPlace across = place(axis, at);
    // Plain pointers in the texel loop: in an unoptimised build each subscript is a call.
    std::uint8_t* texels = plane.rgba.data();
    for (int j = 0; j < nb; ++j)
      for (int i = 0; i < na; ++i) {
        const AxisPlace& pa = along_a.data()[i];
        const AxisPlace& pb = along_b.data()[j];
        if (!across.inside || !pa.inside || !pb.inside) continue;
        std::array<int, 3> cell{};
        std::array<double, 6> w{};
        int* ci = cell.data();
        double* wp = w.data();
        ci[axis] = across.cell, ci[a] = pa.cell, ci[b] = pb.cell;
        const double* wa = across.weights.data();
        wp[2 * axis] = wa[0], wp[2 * axis + 1] = wa[1];
        wa = pa.weights.data();
        wp[2 * a] = wa[0], wp[2 * a + 1] = wa[1];
        wa = pb.weights.data();
        wp[2 * b] = wa[0], wp[2 * b + 1] = wa[1];
        double v;
        if (main.FindChildAt(ci[0], ci[1], ci[2]) != nullptr) {
          Point3 p;
          p[axis] = at, p[a] = lo[a] + la * i / (na - 1), p[b] = lo[b] + lb * j / (nb - 1);
          if (!field.ValueAt(main, p, v)) continue;
        } else {
          if (!own_looked_up) own = field.FindBlock(&main), own_looked_up = true;
          if (own == nullptr || !InterpolateInCell(*own, cell, w, v)) continue;
        }
        const PaletteColour& c = palette.ColourOf(v, min, max);
        std::uint8_t* t = texels + 4 * (static_cast<std::size_t>(j) * na + i);
        t[0] = c.r, t[1] = c.g, t[2] = c.b, t[3] = alpha;
      }
    const auto corner = [&](double ua, double ub) {
      Point3 p;
      p[axis] = at, p[a] = ua, p[b] = ub;
      return p;
    };
    plane.corners = {corner(lo[a], lo[b]), corner(hi[a], lo[b]), corner(hi[a], hi[b]), corner(lo[a], hi[b])};
    mesh.planes.push_back(std::move(plane));
  }
}

void RemoveFog(SceneMesh& mesh) {
  std::erase_if(mesh.planes, [](const SceneTexturedPlane& p) { return p.fog; });
}

int PickSceneMarker(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height,
                    double radius) {
  int best = -1;
  double nearest = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < mesh.markers.size(); ++i) {
    const Point3 p = camera.ToPixel(mesh.markers[i].at, width, height);
    if (std::hypot(p.x - (px + 0.5), p.y - (py + 0.5)) > radius) continue;
    // View z grows towards the eye.
    if (p.z > nearest) nearest = p.z, best = static_cast<int>(i);
  }
  return best;
}

bool PickSceneVertex(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height,
                     Point3& vertex, double radius) {
  bool found = false;
  double nearest = -std::numeric_limits<double>::infinity();
  const auto& c = mesh.clip_plane;
  for (std::size_t n = 0; n + 2 < mesh.pick_triangles.size(); n += 3) {
    const Point3 p{mesh.pick_triangles[n], mesh.pick_triangles[n + 1], mesh.pick_triangles[n + 2]};
    if (mesh.clip_on && c[0] * p.x + c[1] * p.y + c[2] * p.z + c[3] < 0) continue;
    const Point3 q = camera.ToPixel(p, width, height);
    if (std::hypot(q.x - (px + 0.5), q.y - (py + 0.5)) > radius || !(q.z > nearest)) continue;
    nearest = q.z, vertex = p, found = true;
  }
  return found;
}

}  // namespace viewer
