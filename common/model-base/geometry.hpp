// Geometry records of the modeller (points, axis-aligned boxes and rectangles, planes, 3 x 3
// matrices, frames from a direction) with their tests. Every tolerance is the caller's.
// Tolerance conventions on one axis: overlap is b.min + tol <= a.max and a.min <= b.max - tol;
// touch is a.max > b.min - tol and a.min < b.max + tol.
#pragma once

#include <array>
#include <cfloat>

namespace common {

class Archive;
class CTransform;

struct TPoint3D {
  double x = 0, y = 0, z = 0;
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};
struct TPoint2D {
  double x = 0, y = 0;
};

void CrossProduct(TPoint3D& out, const TPoint3D& a, const TPoint3D& b);
double NormalizeVector(TPoint3D& v);            // v must not be zero
double Normalize3(double& x, double& y, double& z);  // a zero vector stays as it is
int DominantAxis(const TPoint3D& v);
int MinorAxis(const TPoint3D& v);
bool PointsEqual(const TPoint3D& a, const TPoint3D& b);
bool VectorIsZero(const TPoint3D& v);
bool PointsNear(const TPoint3D& a, const TPoint3D& b, double tol);
bool VectorIsSmall(const TPoint3D& v, double tol);
int ComparePoints3(const TPoint3D& a, const TPoint3D& b);  // -1, 0, +1 with 1e-6 per component
bool Point2Equal(const TPoint2D& a, const TPoint2D& b);
TPoint2D Point2Midpoint(const TPoint2D& a, const TPoint2D& b);

struct TRect2D {
  double xmin = DBL_MAX, ymin = DBL_MAX, xmax = -DBL_MAX, ymax = -DBL_MAX;
  void SetEmpty() { *this = TRect2D{}; }
  void SetZero() { xmin = ymin = xmax = ymax = 0; }
  bool Include(const TRect2D& r);
  bool IncludePoint(const TPoint2D& p);
  void CentreAt(const TPoint2D& p);
  bool Contains(const TPoint2D& p) const;
  TPoint2D GetSize() const { return {xmax - xmin, ymax - ymin}; }
  // Each coordinate of p: below lo takes lo, else the smaller of p and hi.
  static TPoint2D ClampInto(const TPoint2D& p, const TPoint2D& lo, const TPoint2D& hi);
};

struct TBox3D {
  double xmin = DBL_MAX, ymin = DBL_MAX, zmin = DBL_MAX, xmax = -DBL_MAX, ymax = -DBL_MAX, zmax = -DBL_MAX;
  double min(int a) const { return a == 0 ? xmin : a == 1 ? ymin : zmin; }
  double max(int a) const { return a == 0 ? xmax : a == 1 ? ymax : zmax; }
  double& min(int a) { return a == 0 ? xmin : a == 1 ? ymin : zmin; }
  double& max(int a) { return a == 0 ? xmax : a == 1 ? ymax : zmax; }
  TPoint3D Min() const { return {xmin, ymin, zmin}; }
  TPoint3D Max() const { return {xmax, ymax, zmax}; }

  void SetEmpty() { *this = TBox3D{}; }
  void SetInverted();  // the whole space
  void SetZero();
  bool IsEmpty() const;
  bool IsValid() const;
  void Normalize();
  void SetCorners(const TPoint3D& p, const TPoint3D& q);
  bool Include(const TBox3D& b);
  bool IncludePoint(const TPoint3D& p);
  void InflateBy(const TPoint3D& v);
  void Inflate(double d) { InflateBy({d, d, d}); }
  bool Intersect(const TBox3D& b);  // becomes the common part, or empty (false)
  static TPoint3D IncludeClamped(const TPoint3D& p, const TPoint3D& lo, const TPoint3D& hi);
  TPoint3D GetCentre() const { return {(xmin + xmax) / 2, (ymin + ymax) / 2, (zmin + zmax) / 2}; }
  TPoint3D GetSize() const { return {xmax - xmin, ymax - ymin, zmax - zmin}; }
  bool Intersects(const TBox3D& b) const;
  bool IntersectsTol(const TBox3D& b, double tol) const;
  bool ContainsStrictly(const TBox3D& b, double tol) const;
  bool ContainsBox(const TBox3D& b, double tol) const;
  bool LiesInside(const TBox3D& b, double tol, bool either) const;
  bool IsApart(const TBox3D& b, double tol) const;
  bool IsApartOrUnaligned(const TBox3D& b, double tol) const;
};

bool IntervalsOverlapTol(double amin, double amax, double bmin, double bmax, double tol);
bool IntervalsTouchTol(double amin, double amax, double bmin, double bmax, double tol);
bool BoxesOverlapTol(const TBox3D& a, const TBox3D& b, double tol);
bool BoxesTouchFaceToFace(const TBox3D& a, const TBox3D& b, double tol);
bool BoxesContact(const TBox3D& a, const TBox3D& b, double tol);
bool BoxNodeGapsBelow(const TBox3D& a, const TBox3D& b, double tol);
bool BoxNodeGapsAbove(const TBox3D& a, const TBox3D& b, double tol);
bool PointStrictlyInside(const TBox3D& box, const TPoint3D& p, double tol);
bool PointInBox(const TBox3D& box, const TPoint3D& p, double tol);
// From outside (and not `single`) a ray must cross two faces; from inside, one.
bool RayHitsBox(const TPoint3D& origin, const TPoint3D& direction, const TBox3D& box, bool single);

struct TPlane {
  double nx = 0, ny = 0, nz = 1, d = 0;  // n . p + d = 0
  void Transform(const CTransform& t);
  TPoint3D IntersectLine(const TPoint3D& p, const TPoint3D& q) const;  // DBL_MAX when parallel
};
TPlane PlaneFromPoints(const TPoint3D& p0, const TPoint3D& p1, const TPoint3D& p2);
int PlaneSide(const TPlane& plane, const TPoint3D& p, double tol);

struct TMatrix3 {
  std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
  double Invert();  // the determinant; a singular matrix stays as it is
};

// The rotation by a about u followed by b about v, as one angle and unit axis.
void ComposeAxisAngleRotations(double a, const TPoint3D& u, double b, const TPoint3D& v, double& angle,
                               TPoint3D& axis);

struct TAxesFrame {
  std::array<std::array<double, 4>, 3> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
  TPoint3D Apply(const TPoint3D& p) const;
};
// The arbitrary-axis frame of a drawing's extrusion direction (identity without one).
void BuildFrameFromDirection(TAxesFrame& frame, const TPoint3D* direction, double elevation);

double RoundToSignificant(double x, int digits);

// Archive forms: plain doubles; a rectangle and a box are their two corners, minimum first.
void ReadPoint2(Archive& ar, TPoint2D& p);
void ReadPoint3(Archive& ar, TPoint3D& p);
void ReadRect2(Archive& ar, TRect2D& r);
void ReadBox3(Archive& ar, TBox3D& b);
void WritePoint2(Archive& ar, const TPoint2D& p);
void WritePoint3(Archive& ar, const TPoint3D& p);
void WriteRect2(Archive& ar, const TRect2D& r);
void WriteBox3(Archive& ar, const TBox3D& b);

}  // namespace common
