// The height of a body's slanted or curved face over a point of its base plane: half ellipsoids
// (caps), pyramids with their apex over a base corner, and tetrahedra.
#pragma once

namespace modeller {

class SurfaceFunction {
 public:
  virtual ~SurfaceFunction() = default;
  // False when (u, v) lies outside the body's base; else true with the face's height w.
  virtual bool GetHeight(double u, double v, double& w) const = 0;
};

class EllipsoidFunction : public SurfaceFunction {
 public:
  EllipsoidFunction(double a_, double b_, double c_, double uc_, double vc_, double w0_)
      : a(a_), b(b_), c(c_), uc(uc_), vc(vc_), w0(w0_) {}
  bool GetHeight(double u, double v, double& w) const override;
  double a, b, c, uc, vc, w0;
};

class PyramidSurfaceFunction : public SurfaceFunction {
 public:
  PyramidSurfaceFunction(double k1_, double c1_, double k2_, double c2_, double wb_, double s_)
      : k1(k1_), c1(c1_), k2(k2_), c2(c2_), wb(wb_), s(s_) {}
  bool GetHeight(double u, double v, double& w) const override;
  double k1, c1, k2, c2, wb, s;
};

class TetrahedronSurfaceFunction : public SurfaceFunction {
 public:
  TetrahedronSurfaceFunction(double ku_, double kv_, double c_, double wb_, double s_)
      : ku(ku_), kv(kv_), c(c_), wb(wb_), s(s_) {}
  bool GetHeight(double u, double v, double& w) const override;
  double ku, kv, c, wb, s;
};

}  // namespace modeller
