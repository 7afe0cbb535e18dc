// 4 x 4 matrices of the 3D views, 16 doubles in OpenGL's column-major order (element (row r,
// column c) at [c * 4 + r]), and projecting and un-projecting points as GLU does, without GL.
#pragma once

#include <array>

#include "common/model-base/geometry.hpp"

namespace modeller {

using Matrix4 = std::array<double, 16>;

Matrix4 MatrixIdentity();
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b);  // a x b
// m x R, R the turn by angle radians about the axis (normalised; a zero axis leaves m).
Matrix4 MatrixRotate(const Matrix4& m, double angle, const common::TPoint3D& axis);
// m with its translation column replaced by m x (t, 1): m x T(t).
Matrix4 MatrixTranslate(const Matrix4& m, const common::TPoint3D& t);
Matrix4 MatrixScale(const Matrix4& m, double sx, double sy, double sz);
Matrix4 FrustumMatrix(double left, double right, double bottom, double top, double near_z, double far_z);
// False, and m unchanged in out, when m is singular.
bool MatrixInvert(const Matrix4& m, Matrix4& out);
// The homogeneous product m x (p, w), divided by its w when that is not zero.
common::TPoint3D TransformPoint(const Matrix4& m, const common::TPoint3D& p);
common::TPoint3D TransformVector(const Matrix4& m, const common::TPoint3D& v);  // rotation part only

// A GL viewport: x, y of its lower-left corner, width and height in pixels.
struct GLViewRect {
  double x = 0, y = 0, width = 1, height = 1;
};

// Window coordinates (x, y, depth 0..1) of a model point, as gluProject; false behind the eye.
bool ProjectPoint(const common::TPoint3D& p, const Matrix4& model_view, const Matrix4& projection,
                  const GLViewRect& viewport, common::TPoint3D& window);
// The model point at window coordinates (x, y, depth), as gluUnProject; false when singular.
bool UnProjectPoint(const common::TPoint3D& window, const Matrix4& model_view, const Matrix4& projection,
                    const GLViewRect& viewport, common::TPoint3D& p);

}  // namespace modeller
