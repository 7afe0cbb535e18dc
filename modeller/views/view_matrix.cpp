#include "modeller/views/view_matrix.hpp"

#include <cmath>

namespace modeller {

Matrix4 MatrixIdentity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
  return r;
}

Matrix4 MatrixRotate(const Matrix4& m, double angle, const common::TPoint3D& axis) {
  const double len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (!(len > 0)) return m;
  const double x = axis.x / len, y = axis.y / len, z = axis.z / len;
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  const Matrix4 r{t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                  t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                  t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                  0,                 0,                 0,                 1};
  return MatrixMultiply(m, r);
}

Matrix4 MatrixTranslate(const Matrix4& m, const common::TPoint3D& t) {
  Matrix4 r = m;
  for (int row = 0; row < 4; ++row) r[12 + row] = m[row] * t.x + m[4 + row] * t.y + m[8 + row] * t.z + m[12 + row];
  return r;
}

Matrix4 MatrixScale(const Matrix4& m, double sx, double sy, double sz) {
  Matrix4 r = m;
  for (int row = 0; row < 4; ++row) {
    r[row] *= sx;
    r[4 + row] *= sy;
    r[8 + row] *= sz;
  }
  return r;
}

Matrix4 FrustumMatrix(double l, double r, double b, double t, double n, double f) {
  Matrix4 m{};
  m[0] = 2 * n / (r - l);
  m[5] = 2 * n / (t - b);
  m[8] = (r + l) / (r - l);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  m[11] = -1;
  m[14] = -2 * f * n / (f - n);
  return m;
}

bool MatrixInvert(const Matrix4& m, Matrix4& out) {
  // Gauss-Jordan with partial pivoting on [m | I], rows of the mathematical matrix.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c * 4 + r];
      a[r][c + 4] = r == c ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    if (!(std::fabs(a[p][c]) > 1e-300)) {
      out = m;
      return false;
    }
    if (p != c)
      for (int k = 0; k < 8; ++k) std::swap(a[p][k], a[c][k]);
    const double d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[c * 4 + r] = a[r][c + 4];
  return true;
}

namespace {
void Apply4(const Matrix4& m, const double in[4], double out[4]) {
  for (int r = 0; r < 4; ++r) out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}
}  // namespace

common::TPoint3D TransformPoint(const Matrix4& m, const common::TPoint3D& p) {
  const double in[4] = {p.x, p.y, p.z, 1};
  double o[4];
  Apply4(m, in, o);
  if (o[3] != 0 && o[3] != 1) return {o[0] / o[3], o[1] / o[3], o[2] / o[3]};
  return {o[0], o[1], o[2]};
}

common::TPoint3D TransformVector(const Matrix4& m, const common::TPoint3D& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

bool ProjectPoint(const common::TPoint3D& p, const Matrix4& model_view, const Matrix4& projection,
                  const GLViewRect& viewport, common::TPoint3D& window) {
  const double in[4] = {p.x, p.y, p.z, 1};
  double eye[4], clip[4];
  Apply4(model_view, in, eye);
  Apply4(projection, eye, clip);
  if (!(clip[3] > 0)) return false;
  const double nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
  window = {viewport.x + (nx + 1) / 2 * viewport.width, viewport.y + (ny + 1) / 2 * viewport.height, (nz + 1) / 2};
  return true;
}

bool UnProjectPoint(const common::TPoint3D& window, const Matrix4& model_view, const Matrix4& projection,
                    const GLViewRect& viewport, common::TPoint3D& p) {
  Matrix4 inverse;
  if (!MatrixInvert(MatrixMultiply(projection, model_view), inverse)) return false;
  if (!(viewport.width > 0) || !(viewport.height > 0)) return false;
  const double ndc[4] = {(window.x - viewport.x) / viewport.width * 2 - 1,
                         (window.y - viewport.y) / viewport.height * 2 - 1, window.z * 2 - 1, 1};
  double o[4];
  Apply4(inverse, ndc, o);
  if (o[3] == 0) return false;
  p = {o[0] / o[3], o[1] / o[3], o[2] / o[3]};
  return true;
}

}  // namespace modeller
