#include "views/scene/scene_mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace viewer {

namespace {

using Corners = std::array<Point3, 8>;

Corners BoxCorners(const Point3& a, const Point3& b) {
  Corners c;
  for (int n = 0; n < 8; ++n) c[static_cast<std::size_t>(n)] = {n & 1 ? b.x : a.x, n & 2 ? b.y : a.y, n & 4 ? b.z : a.z};
  return c;
}

constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Two triangles per face, corners numbered x + 2y + 4z.
constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                               {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};

void AddLine(SceneMesh& m, const Point3& a, const Point3& b, const PaletteColour& c) {
  for (const Point3* p : {&a, &b}) {
    for (int k = 0; k < 3; ++k) m.lines.push_back(static_cast<float>((*p)[k]));
    m.line_colours.insert(m.line_colours.end(), {c.r, c.g, c.b});
  }
}

void AddOutline(SceneMesh& m, const Point3& a, const Point3& b, const PaletteColour& c) {
  const Corners k = BoxCorners(a, b);
  for (const auto& e : kEdges) AddLine(m, k[static_cast<std::size_t>(e[0])], k[static_cast<std::size_t>(e[1])], c);
}

void AddBlockOutlines(SceneMesh& m, const CGrid& g, const PaletteColour& c) {
  AddOutline(m, g.GetMinCorner(), g.GetMaxCorner(), c);
  for (const auto& child : g.GetChildren()) AddBlockOutlines(m, *child, c);
}

// The component's triangles: its facets, or its box's faces.
std::vector<std::array<Point3, 3>> ComponentTriangles(const CPlotComponent& comp) {
  std::vector<std::array<Point3, 3>> out;
  if (const FacetList* f = comp.GetFacets(); f != nullptr && !f->facets.empty()) {
    for (const auto& t : f->facets) out.push_back({Point3{t[0], t[1], t[2]}, Point3{t[3], t[4], t[5]}, Point3{t[6], t[7], t[8]}});
    return out;
  }
  const Corners k = BoxCorners(comp.min_corner(), comp.max_corner());
  for (const auto& t : kFaces)
    out.push_back({k[static_cast<std::size_t>(t[0])], k[static_cast<std::size_t>(t[1])], k[static_cast<std::size_t>(t[2])]});
  return out;
}

}  // namespace

PaletteColour KindColour(int kind) {
  switch (kind) {
    case kSolidBlock: return {176, 176, 176};
    case kWallPatch: case kSymmetryWall: return {200, 200, 160};
    case kOpen: return {120, 200, 255};
    case kFan: return {255, 200, 0};
    case kVent: case kPlanarPorous: case kPorousVolume: return {120, 220, 120};
    case kPlate: return {150, 110, 70};
    case kFlowSource: case kHeatSource: return {255, 120, 60};
    case kCooler: return {60, 120, 255};
    default: return {190, 190, 210};
  }
}

float PaletteTextureCoord(double value, double min, double max) {
  if (!(max > min)) return (CPalette::kSize / 2 + 0.5f) / CPalette::kSize;
  const double f = (value - min) / (max - min);
  if (!(f == f)) return 0.5f / CPalette::kSize;
  // Far outside the range the texture's edge texels are taken anyway.
  return static_cast<float>(std::clamp(f, -1e3, 1e3) * 255.0 / CPalette::kSize);
}

void BuildSceneMesh(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& s, SceneMesh& mesh) {
  mesh = SceneMesh{};
  mesh.box_min = main.GetMinCorner();
  mesh.box_max = main.GetMaxCorner();
  if (s.wireframe) AddBlockOutlines(mesh, main, s.outline);
  mesh.palette_colours = s.palette->colours();
  mesh.block_line_floats = mesh.lines.size();
  const CScalarField* field = s.fields != nullptr && s.variable != nullptr ? s.fields->FindField(s.variable) : nullptr;
  const auto value_colour = [&](const Point3& p) {
    double v;
    if (field == nullptr || !field->ValueAt(main, p, v)) return s.no_value;
    return s.palette->ColourOf(v, s.min, s.max);
  };
  for (std::size_t n = 0; n < items.size(); ++n) {
    const SceneItem& item = items[n];
    if (item.hidden || item.component == nullptr) continue;
    const CPlotComponent& comp = *item.component;
    const bool current = &comp == s.current;
    const auto triangles = ComponentTriangles(comp);
    for (const auto& t : triangles) {
      for (const Point3& p : t)
        for (int k = 0; k < 3; ++k) mesh.pick_triangles.push_back(p[k]);
      mesh.pick_owner.push_back(static_cast<int>(n));
    }
    if (item.mode == kModeEdges) {
      AddOutline(mesh, comp.min_corner(), comp.max_corner(), current ? s.selection : KindColour(comp.kind()));
      continue;
    }
    if (s.edges) AddOutline(mesh, comp.min_corner(), comp.max_corner(), current ? s.selection : s.outline);
    PaletteColour flat = item.mode == kModeCustomColour ? item.custom : KindColour(comp.kind());
    if (item.mode == kModeMaximum) {
      const Extremes e = s.variable != nullptr ? comp.FindExtremes(s.variable) : Extremes{};
      if (e.max >= e.min) {
        flat = s.palette->ColourOf(e.max, s.min, s.max);
      } else {
        // No surface values: the largest of the field at the component's corners.
        double best = -std::numeric_limits<double>::infinity(), v;
        for (const Point3& p : BoxCorners(comp.min_corner(), comp.max_corner()))
          if (field != nullptr && field->ValueAt(main, p, v)) best = std::max(best, v);
        flat = std::isfinite(best) ? s.palette->ColourOf(best, s.min, s.max) : s.no_value;
      }
    }
    for (const auto& t : triangles) {
      if (!current && item.mode == kModeVariable && field != nullptr) {
        double v[3];
        if (field->ValueAt(main, t[0], v[0]) && field->ValueAt(main, t[1], v[1]) && field->ValueAt(main, t[2], v[2])) {
          for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) mesh.palette_triangles.push_back(static_cast<float>(t[static_cast<std::size_t>(c)][k]));
            mesh.palette_coords.push_back(PaletteTextureCoord(v[c], s.min, s.max));
          }
          continue;
        }
      }
      for (const Point3& p : t) {
        for (int k = 0; k < 3; ++k) mesh.triangles.push_back(static_cast<float>(p[k]));
        const PaletteColour c = current ? s.selection : item.mode == kModeVariable ? value_colour(p) : flat;
        mesh.triangle_colours.insert(mesh.triangle_colours.end(), {c.r, c.g, c.b});
      }
    }
  }
}

namespace {

// The distance along the ray to a triangle (Moller-Trumbore, both faces), or -1.
double RayTriangle(const Point3& o, const Point3& d, const double* t) {
  const double e1[3] = {t[3] - t[0], t[4] - t[1], t[5] - t[2]}, e2[3] = {t[6] - t[0], t[7] - t[1], t[8] - t[2]};
  const double p[3] = {d.y * e2[2] - d.z * e2[1], d.z * e2[0] - d.x * e2[2], d.x * e2[1] - d.y * e2[0]};
  const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
  if (std::fabs(det) < 1e-300) return -1;
  const double inv = 1 / det, s[3] = {o.x - t[0], o.y - t[1], o.z - t[2]};
  const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
  if (u < 0 || u > 1) return -1;
  const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
  const double v = (d.x * q[0] + d.y * q[1] + d.z * q[2]) * inv;
  if (v < 0 || u + v > 1) return -1;
  const double dist = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
  return dist >= 0 ? dist : -1;
}

bool Clipped(const SceneMesh& mesh, const Point3& o, const Point3& d, double dist) {
  if (!mesh.clip_on) return false;
  const auto& c = mesh.clip_plane;
  return c[0] * (o.x + dist * d.x) + c[1] * (o.y + dist * d.y) + c[2] * (o.z + dist * d.z) + c[3] < 0;
}

// The nearest shown component along the ray (what the clip removed is not there): its item
// and distance, or -1.
int NearestItem(const SceneMesh& mesh, const Point3& o, const Point3& d, double& best) {
  best = std::numeric_limits<double>::infinity();
  int owner = -1;
  const std::size_t count = mesh.pick_owner.size();
  for (std::size_t n = 0; n < count; ++n) {
    const double dist = RayTriangle(o, d, &mesh.pick_triangles[9 * n]);
    if (!(dist >= 0 && dist < best) || Clipped(mesh, o, d, dist)) continue;
    best = dist, owner = mesh.pick_owner[n];
  }
  return owner;
}

}  // namespace

int PickSceneItem(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height) {
  Point3 o, d;
  camera.PixelRay(px, py, width, height, o, d);
  double best;
  return NearestItem(mesh, o, d, best);
}

bool PickScenePoint(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height,
                    Point3& at) {
  Point3 o, d;
  camera.PixelRay(px, py, width, height, o, d);
  double best;
  NearestItem(mesh, o, d, best);
  // Sections are never clipped; the fog is no surface.
  for (const SceneTexturedPlane& p : mesh.planes) {
    if (p.fog) continue;
    for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      double t[9];
      for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) t[3 * c + k] = p.corners[static_cast<std::size_t>(tri[static_cast<std::size_t>(c)])][k];
      const double dist = RayTriangle(o, d, t);
      if (dist >= 0 && dist < best) best = dist;
    }
  }
  if (!std::isfinite(best)) return false;
  at = {o.x + best * d.x, o.y + best * d.y, o.z + best * d.z};
  return true;
}

}  // namespace viewer
