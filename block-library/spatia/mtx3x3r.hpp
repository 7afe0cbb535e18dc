// Spatia::Mtx3x3r: a 3 x 3 real matrix stored row by row (72 bytes, nothing else), the form in
// which rotations cross the block library's boundary. Every comparison takes a tolerance eps >= 0
// and means |difference| <= eps.
#pragma once

#include <array>
#include <cmath>

namespace Spatia {

using Vec3r = std::array<double, 3>;

struct Mtx3x3r {
  double m[3][3];

  static constexpr Mtx3x3r Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
  static constexpr Mtx3x3r Zero() { return {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}; }

  Mtx3x3r& Scale(double x) { return Each([x](double& e, int, int) { e *= x; }); }
  Mtx3x3r& Add(const Mtx3x3r& o) { return Each([&o](double& e, int i, int j) { e += o.m[i][j]; }); }
  Mtx3x3r& Add(double x) { return Each([x](double& e, int, int) { e += x; }); }
  Mtx3x3r& Subtract(const Mtx3x3r& o) { return Each([&o](double& e, int i, int j) { e -= o.m[i][j]; }); }
  Mtx3x3r& Subtract(double x) { return Each([x](double& e, int, int) { e -= x; }); }
  Mtx3x3r& Negate() { return Each([](double& e, int, int) { e = -e; }); }
  // M := I - M.
  Mtx3x3r& IdentityMinus() { return Each([](double& e, int i, int j) { e = (i == j ? 1.0 : 0.0) - e; }); }

  // Expansion along the first row.
  double Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  }
  // Returns the determinant; a singular matrix (determinant exactly 0) is left as it was,
  // otherwise M := adjugate / determinant.
  double Invert() {
    const double det = Determinant();
    if (det == 0.0) return det;
    Mtx3x3r inv;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // Cofactor of (j, i): the transposed position gives the adjugate directly.
        const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
        inv.m[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
      }
    *this = inv;
    return det;
  }
  Mtx3x3r& Transpose() {
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) std::swap(m[i][j], m[j][i]);
    return *this;
  }

  bool IsDiagonal(double eps) const {
    return All([eps](double e, int i, int j) { return i == j || std::fabs(e) <= eps; });
  }
  bool Equals(const Mtx3x3r& o, double eps) const {
    return All([&o, eps](double e, int i, int j) { return std::fabs(e - o.m[i][j]) <= eps; });
  }
  bool IsIdentity(double eps) const { return Equals(Identity(), eps); }
  bool IsZero(double eps) const { return Equals(Zero(), eps); }
  // Every pair of rows: dot product within eps of 1 for a row with itself, of 0 otherwise.
  bool IsOrthonormal(double eps) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double dot = m[i][0] * m[j][0] + m[i][1] * m[j][1] + m[i][2] * m[j][2];
        if (std::fabs(dot - (i == j ? 1.0 : 0.0)) > eps) return false;
      }
    return true;
  }

  // M := A * B (A or B may be this matrix).
  Mtx3x3r& Product(const Mtx3x3r& a, const Mtx3x3r& b) {
    Mtx3x3r r = Zero();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    *this = r;
    return *this;
  }
  // M[i][j] = u[i] * v[j].
  Mtx3x3r& OuterProduct(const Vec3r& u, const Vec3r& v) {
    return Each([&](double& e, int i, int j) { e = u[i] * v[j]; });
  }
  Mtx3x3r& OuterSquare(const Vec3r& v) { return OuterProduct(v, v); }

  // M * v.
  Vec3r Times(const Vec3r& v) const {
    Vec3r r{};
    for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
  }
  // v^T * M, the transpose applied to v.
  Vec3r TimesFromLeft(const Vec3r& v) const {
    Vec3r r{};
    for (int j = 0; j < 3; ++j) r[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j];
    return r;
  }

 private:
  template <class F>
  Mtx3x3r& Each(F f) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) f(m[i][j], i, j);
    return *this;
  }
  template <class F>
  bool All(F f) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (!f(m[i][j], i, j)) return false;
    return true;
  }
};
static_assert(sizeof(Mtx3x3r) == 72);

}  // namespace Spatia
