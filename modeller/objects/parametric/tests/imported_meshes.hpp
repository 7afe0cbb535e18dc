// Closed meshes for the imported object's tests: a box and a sphere of triangles, outward normals.
#pragma once

#include <cmath>
#include <numbers>

#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller::parametric_testing {

inline void AddFacet(ImportedMesh& mesh, const double a[3], const double b[3], const double c[3]) {
  ImportedMesh::Facet f;
  for (int i = 0; i < 3; ++i) {
    f.v[0][i] = a[i];
    f.v[1][i] = b[i];
    f.v[2][i] = c[i];
  }
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int i = 0; i < 3; ++i) f.normal[i] = l > 0 ? n[i] / l : 0.0;
  mesh.facets.push_back(f);
}

// A six-sided body from its eight corners (corner k at the maximum along x for bit 0 of k, y for
// bit 1, z for bit 2, as a box's): two triangles a face.
template <class Corner>
ImportedMesh HexMesh(Corner corner) {
  ImportedMesh mesh;
  // Each face's corners counter-clockwise seen from outside.
  const int quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& q : quads) {
    double p[4][3];
    for (int k = 0; k < 4; ++k) corner(q[k], p[k]);
    AddFacet(mesh, p[0], p[1], p[2]);
    AddFacet(mesh, p[0], p[2], p[3]);
  }
  return mesh;
}

// A box from the origin to (x, y, z).
inline ImportedMesh BoxMesh(double x, double y, double z) {
  return HexMesh([&](int k, double out[3]) {
    out[0] = (k & 1) ? x : 0;
    out[1] = (k & 2) ? y : 0;
    out[2] = (k & 4) ? z : 0;
  });
}

// A sphere of radius r about the origin in `rings` bands of latitude and 2 x rings of longitude.
inline ImportedMesh SphereMesh(double r, int rings) {
  ImportedMesh mesh;
  const int sectors = 2 * rings;
  auto point = [&](int i, int j, double out[3]) {
    const double theta = std::numbers::pi * i / rings, phi = 2 * std::numbers::pi * j / sectors;
    out[0] = r * std::sin(theta) * std::cos(phi);
    out[1] = r * std::sin(theta) * std::sin(phi);
    out[2] = r * std::cos(theta);
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sectors; ++j) {
      double a[3], b[3], c[3], d[3];
      point(i, j, a);
      point(i + 1, j, b);
      point(i + 1, j + 1, c);
      point(i, j + 1, d);
      if (i > 0) AddFacet(mesh, a, b, d);
      if (i + 1 < rings) AddFacet(mesh, b, c, d);
    }
  return mesh;
}

// A box body of x by y by z metres taken by its bounds alone (no approximation run).
inline Ref<CImportObj> ImportedBoxBody(double x, double y, double z) {
  Ref<CImportObj> body(new CImportObj);
  body->SetName("Body");
  ImportedMesh mesh = BoxMesh(x, y, z);
  mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
  const double none[3] = {0, 0, 0};
  body->SetImportedGeometry(mesh, none, 2 /* m */, false);
  return body;
}

}  // namespace modeller::parametric_testing
