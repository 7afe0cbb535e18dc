#include "modeller/objects/parametric/polygon_triangles.hpp"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>
#include <deque>
#include <exception>

namespace modeller {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
// A face's nesting: 0 outside everything, one more across each contour; odd is inside the area.
using FaceInfo = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfo>;
using Structure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Crossing contours would need new points: the triangulation throws instead.
using Triangulation = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure, CGAL::No_constraint_intersection_tag>;

double SignedArea(std::span<const double> xy, std::size_t first, std::size_t count) {
  double twice = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t a = first + i, b = first + (i + 1) % count;
    twice += xy[2 * a] * xy[2 * b + 1] - xy[2 * b] * xy[2 * a + 1];
  }
  return twice / 2.0;
}

// Floods the faces from the unbounded one outwards in, one nesting level at each contour crossed.
void MarkNesting(Triangulation& t) {
  for (auto f = t.all_faces_begin(); f != t.all_faces_end(); ++f) f->info() = -1;
  std::deque<Triangulation::Edge> borders;
  auto flood = [&](Triangulation::Face_handle start, int level) {
    std::deque<Triangulation::Face_handle> queue{start};
    while (!queue.empty()) {
      Triangulation::Face_handle f = queue.front();
      queue.pop_front();
      if (f->info() != -1) continue;
      f->info() = level;
      for (int i = 0; i < 3; ++i) {
        Triangulation::Face_handle next = f->neighbor(i);
        if (next->info() != -1) continue;
        if (t.is_constrained(Triangulation::Edge(f, i))) {
          borders.emplace_back(f, i);
        } else {
          queue.push_back(next);
        }
      }
    }
  };
  flood(t.infinite_face(), 0);
  while (!borders.empty()) {
    const Triangulation::Edge e = borders.front();
    borders.pop_front();
    Triangulation::Face_handle across = e.first->neighbor(e.second);
    if (across->info() == -1) flood(across, e.first->info() + 1);
  }
}

PolygonTriangles Refused(const char* why) {
  PolygonTriangles out;
  out.refusal = why;
  return out;
}

}  // namespace

PolygonTriangles TriangulatePolygon(std::span<const double> xy, std::span<const std::int32_t> contour_sizes) {
  // Sizes first: the input may come from a file.
  if (xy.size() % 2 != 0) return Refused("an odd count of coordinates");
  const std::size_t n = xy.size() / 2;
  if (n > kMaxPolygonPoints) return Refused("more points than a polygon may have");
  if (contour_sizes.empty() || contour_sizes.size() > n / 3) return Refused("contours that do not fit the points");
  std::size_t total = 0;
  for (std::int32_t size : contour_sizes) {
    if (size < 3) return Refused("a contour of fewer than three points");
    total += static_cast<std::size_t>(size);
    if (total > n) break;
  }
  if (total != n) return Refused("contours that do not add up to the points");
  for (double v : xy)
    if (!std::isfinite(v)) return Refused("a point that is not a number");

  double expected = 0.0, scale = 0.0;
  std::size_t first = 0;
  for (std::size_t c = 0; c < contour_sizes.size(); ++c) {
    const auto count = static_cast<std::size_t>(contour_sizes[c]);
    const double area = std::fabs(SignedArea(xy, first, count));
    expected += c == 0 ? area : -area;
    scale += area;
    first += count;
  }
  if (!(expected > 0.0)) return Refused("a polygon without area");

  try {
    Triangulation t;
    std::vector<Triangulation::Vertex_handle> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t before = t.number_of_vertices();
      vertices[i] = t.insert(Triangulation::Point(xy[2 * i], xy[2 * i + 1]));
      if (t.number_of_vertices() == before) return Refused("a point given twice");
      vertices[i]->info() = static_cast<std::uint32_t>(i);
    }
    first = 0;
    for (std::int32_t size : contour_sizes) {
      const auto count = static_cast<std::size_t>(size);
      for (std::size_t i = 0; i < count; ++i)
        t.insert_constraint(vertices[first + i], vertices[first + (i + 1) % count]);
      first += count;
    }
    if (t.dimension() < 2) return Refused("a polygon without area");
    // Each contour side must be one edge: a point on another side splits it (contours touch).
    std::size_t constrained = 0;
    for (auto e = t.finite_edges_begin(); e != t.finite_edges_end(); ++e)
      if (t.is_constrained(*e)) ++constrained;
    if (constrained != n) return Refused("contours that touch or overlap");

    MarkNesting(t);
    PolygonTriangles out;
    double covered = 0.0;
    for (auto f = t.finite_faces_begin(); f != t.finite_faces_end(); ++f) {
      if (f->info() % 2 != 1) continue;
      for (int k = 0; k < 3; ++k) out.corners.push_back(f->vertex(k)->info());
      covered += CGAL::area(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    }
    // A hole outside the outline or inside another hole is covered, not left out.
    if (std::fabs(covered - expected) > 1e-9 * scale) return Refused("a hole that is not inside the outline alone");
    return out;
  } catch (const std::exception&) {
    return Refused("contours that cross");
  }
}

}  // namespace modeller
