// The shape of a component in its own frame: twelve shape classes for thirteen geometry kinds.
// Each answers its kind, flatness, area, volume, the box it occupies under a placement, a convex
// solid of itself, size checks, its size, its reference points and its archive form; its sizes
// are also numbered parameters (3, 4, 5) of parametric studies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/record_of.hpp"
#include "common/model-base/geometry.hpp"
#include "modeller/model/geometry/convex_solid.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

enum GeomKind : std::int32_t {
  kGeomRect = 0, kGeomBox = 1, kGeomBaffle = 2, kGeomCylinder = 3, kGeomFlatBox = 4, kGeomPrism = 5,
  kGeomTetrahedron = 6, kGeomPyramid = 7, kGeomCap = 8, kGeomPoint = 9, kGeomDisk = 10, kGeomIBlock = 11,
  kGeomArbitrary = 12
};

struct TRefPoint {
  TPoint3D point;
  std::int32_t index = 0;
};

class CCompGeom : public common::RecordOf<CCompGeom, 1, common::CObjBase>, public IParamProperty {
 public:
  static const ClassInfo kClass;

  void serialize(Archive& ar) override;

  virtual CCompGeom* Clone() const { return new CCompGeom(*this); }
  // The component that holds the shape; its document's tolerance bounds the sizes.
  void SetHolder(const IDocumentMember* holder) { holder_.Set(holder); }
  double Tolerance() const { return GetModelTolerance(holder_.Document()); }
  virtual std::int32_t GetGeomKind() const { return -1; }
  virtual bool IsPlanar() const { return false; }
  virtual double GetSurfaceArea() const { return 0.0; }
  virtual double GetVolume() const { return 0.0; }
  // The box the shape occupies in the placement's parent frame; the base leaves `out` alone.
  virtual TBox3D* GetBounds(TBox3D* out, const CTransform&) const { return out; }
  // A new convex solid of the placed shape; false (nothing made) for the base and the point.
  virtual bool CreateConvexSolid(std::unique_ptr<CConvexPolyhedron>& out, const CTransform& placement) const;
  virtual bool IsValidSize(const TPoint3D&) const { return true; }
  virtual void SetSize(const TPoint3D&) {}
  virtual void GetSize(TPoint3D& out) const { out = {0, 0, 0}; }
  virtual std::int32_t GetRefPointCount() const { return 0; }
  bool GetRefPoint(std::int32_t index, TRefPoint& out) const;
  // The stored members, for equality of loaded shapes.
  virtual std::vector<double> Values() const { return {}; }
  bool IsEqual(const CCompGeom& other) const {
    return &other.runtimeClass() == &runtimeClass() && other.Values() == Values();
  }

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t, CDependentPropImpl&) const override { return 0; }
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t, const CDependentPropImpl&) override { return 0; }
  std::int32_t SetParam(std::int32_t id, double value) override;

 protected:
  // The reference points; the convex solids of polyhedral shapes use them as vertices.
  virtual std::vector<TPoint3D> RefPoints() const { return {}; }
  // Faces over the reference points; empty for shapes built from rings.
  virtual std::vector<std::vector<std::int32_t>> Faces() const { return {}; }
  virtual bool BuildSolid(CConvexPolyhedron& solid) const;
  // Size parameters: which of 3, 4, 5 (bits 0, 1, 2), and whether a new value is raised to
  // the model tolerance.
  virtual unsigned ParamMask() const { return 0; }
  virtual bool ClampsParams() const { return false; }
  virtual double* ParamSlot(std::int32_t) { return nullptr; }

  // The base part: the class tag of the base, then nothing.
  static void WriteBasePart(Archive& ar);
  static void ReadBasePart(Archive& ar);

 private:
  DocumentLink holder_;
};

// Shapes with a size vector (x, y, z) from the origin.
class CGeomSized : public CCompGeom {
 public:
  void SetSize(const TPoint3D& s) override {
    x_ = s.x;
    y_ = s.y;
    z_ = s.z;
  }
  void GetSize(TPoint3D& out) const override { out = {x_, y_, z_}; }
  TBox3D* GetBounds(TBox3D* out, const CTransform& placement) const override;
  std::int32_t GetRefPointCount() const override { return static_cast<std::int32_t>(RefPoints().size()); }
  std::vector<double> Values() const override { return {x_, y_, z_}; }

 protected:
  virtual void LocalBox(TPoint3D& lo, TPoint3D& hi) const {
    lo = {0, 0, 0};
    hi = {x_, y_, z_};
  }
  double* ParamSlot(std::int32_t id) override { return id == param_ids::kSizeX ? &x_ : id == param_ids::kSizeY ? &y_ : id == param_ids::kSizeZ ? &z_ : nullptr; }
  void WriteXYZ(Archive& ar) const;
  // The sizes as stored, each within its range (signed for the shapes whose sizes set a direction).
  void ReadXYZ(Archive& ar, bool signed_sizes = false);
  double x_ = 0, y_ = 0, z_ = 0;
};

#define MODELLER_GEOM_CLASS(Name, Kind)                                      \
 public:                                                                     \
  static const ClassInfo kClass;                                             \
  const ClassInfo& runtimeClass() const override { return kClass; }          \
  CCompGeom* Clone() const override { return new Name(*this); }              \
  std::int32_t GetGeomKind() const override { return Kind; }                 \
  void serialize(Archive& ar) override;

class CGeom_Rect : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Rect, kGeomRect)
  static constexpr std::uint32_t kSchema = 2;
  bool IsPlanar() const override { return true; }
  double GetSurfaceArea() const override { return 2 * x_ * y_; }
  bool IsValidSize(const TPoint3D& s) const override;
  void SetSize(const TPoint3D& s) override {
    x_ = s.x;
    y_ = s.y;
    z_ = 0;
  }
  std::vector<double> Values() const override { return {x_, y_}; }

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  std::vector<std::vector<std::int32_t>> Faces() const override { return {{0, 1, 3, 2}, {0, 2, 3, 1}}; }
  unsigned ParamMask() const override { return 3; }
  bool ClampsParams() const override { return true; }
};

class CGeom_Box : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Box, box_kind_)
  static constexpr std::uint32_t kSchema = 2;
  CGeom_Box() = default;
  explicit CGeom_Box(std::int32_t box_kind) : box_kind_(box_kind) {}
  double GetSurfaceArea() const override { return 2 * (x_ * y_ + y_ * z_ + x_ * z_); }
  double GetVolume() const override { return x_ * y_ * z_; }
  bool IsValidSize(const TPoint3D& s) const override;
  std::vector<double> Values() const override { return {x_, y_, z_, static_cast<double>(box_kind_)}; }
  std::int32_t GetBoxKind() const { return box_kind_; }

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  std::vector<std::vector<std::int32_t>> Faces() const override;
  unsigned ParamMask() const override { return 7; }
  bool ClampsParams() const override { return true; }

 private:
  std::int32_t box_kind_ = kGeomBox;
};

class CGeom_Baffle : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Baffle, kGeomBaffle)
  static constexpr std::uint32_t kSchema = 1;
  bool IsPlanar() const override { return z_ < 2.220446049250313e-16; }
  double GetSurfaceArea() const override;
  bool IsValidSize(const TPoint3D& s) const override;
  void GetCorners(TPoint3D out[4], const CTransform& placement) const;
  void GetPlane(TPlane& out, const CTransform& placement) const;

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  std::vector<std::vector<std::int32_t>> Faces() const override { return {{0, 2, 3, 1}, {0, 1, 3, 2}}; }
  unsigned ParamMask() const override { return 7; }
  bool ClampsParams() const override { return true; }
};

class CGeom_Cylinder : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Cylinder, kGeomCylinder)
  static constexpr std::uint32_t kSchema = 1;
  double GetSurfaceArea() const override;
  double GetVolume() const override;
  bool IsValidSize(const TPoint3D& s) const override;

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  bool BuildSolid(CConvexPolyhedron& solid) const override;
  unsigned ParamMask() const override { return 7; }
};

// Length x; legs y and z of the right-angled section.
class CGeom_Prism : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Prism, kGeomPrism)
  static constexpr std::uint32_t kSchema = 0;
  double GetSurfaceArea() const override;
  double GetVolume() const override { return x_ * y_ * z_ / 2; }
  bool IsValidSize(const TPoint3D& s) const override;

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  std::vector<std::vector<std::int32_t>> Faces() const override {
    return {{0, 4, 5, 1}, {0, 2, 4}, {1, 5, 3}, {0, 1, 3, 2}, {2, 3, 5, 4}};
  }
  unsigned ParamMask() const override { return 7; }
  bool ClampsParams() const override { return true; }
};

class CGeom_Tetrahedron : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Tetrahedron, kGeomTetrahedron)
  static constexpr std::uint32_t kSchema = 0;
  double GetSurfaceArea() const override;
  double GetVolume() const override { return x_ * y_ * z_ / 6; }
  bool IsValidSize(const TPoint3D& s) const override;

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  std::vector<std::vector<std::int32_t>> Faces() const override { return {{0, 2, 1}, {0, 3, 2}, {0, 1, 3}, {1, 2, 3}}; }
  unsigned ParamMask() const override { return 7; }
  bool ClampsParams() const override { return true; }
};

class CGeom_Pyramid : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Pyramid, kGeomPyramid)
  static constexpr std::uint32_t kSchema = 0;
  double GetSurfaceArea() const override;
  double GetVolume() const override { return x_ * y_ * z_ / 3; }
  bool IsValidSize(const TPoint3D& s) const override;

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  std::vector<std::vector<std::int32_t>> Faces() const override {
    return {{0, 2, 3, 1}, {4, 2, 0}, {4, 0, 1}, {4, 3, 2}, {4, 1, 3}};
  }
  unsigned ParamMask() const override { return 7; }
  bool ClampsParams() const override { return true; }
};

// Base diameters x, y; height z of the dome (half an ellipsoid).
class CGeom_Cap : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Cap, kGeomCap)
  static constexpr std::uint32_t kSchema = 0;
  double GetSurfaceArea() const override;
  double GetVolume() const override;
  bool IsValidSize(const TPoint3D& s) const override;

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  bool BuildSolid(CConvexPolyhedron& solid) const override;
  unsigned ParamMask() const override { return 7; }
  bool ClampsParams() const override { return true; }
};

class CGeom_Point : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Point, kGeomPoint)
  static constexpr std::uint32_t kSchema = 0;
  void SetSize(const TPoint3D&) override {}
  void GetSize(TPoint3D& out) const override { out = {0, 0, 0}; }
  bool CreateConvexSolid(std::unique_ptr<CConvexPolyhedron>&, const CTransform&) const override { return false; }

 protected:
  void LocalBox(TPoint3D& lo, TPoint3D& hi) const override { lo = hi = {x_, y_, z_}; }
  std::vector<TPoint3D> RefPoints() const override { return {{0, 0, 0}}; }
  double* ParamSlot(std::int32_t) override { return nullptr; }
};

class CGeom_Disk : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Disk, kGeomDisk)
  static constexpr std::uint32_t kSchema = 0;
  bool IsPlanar() const override { return true; }
  double GetSurfaceArea() const override;
  bool IsValidSize(const TPoint3D& s) const override;
  void SetSize(const TPoint3D& s) override {
    x_ = s.x;
    y_ = s.y;
    z_ = 0;
  }
  std::vector<double> Values() const override { return {x_, y_}; }

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  bool BuildSolid(CConvexPolyhedron& solid) const override;
  unsigned ParamMask() const override { return 3; }
};

class CGeom_IBlock : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_IBlock, kGeomIBlock)
  static constexpr std::uint32_t kSchema = 0;
  static constexpr double kDefaultSecondHeight = 0.04;
  double GetSurfaceArea() const override;
  double GetVolume() const override { return x_ * y_ * h_; }
  bool IsValidSize(const TPoint3D& s) const override;
  std::vector<double> Values() const override { return {x_, y_, z_, h_}; }
  double GetSecondHeight() const { return h_; }
  void SetSecondHeight(double h) { h_ = std::min(z_, h); }
  void GetBaseCorners(TPoint3D out[4], const CTransform& placement) const;

 protected:
  std::vector<TPoint3D> RefPoints() const override;
  std::vector<std::vector<std::int32_t>> Faces() const override {
    return {{0, 2, 3, 1}, {4, 5, 7, 6}, {4, 0, 1, 5}, {7, 3, 2, 6}, {4, 6, 2, 0}, {7, 5, 1, 3}};
  }
  unsigned ParamMask() const override { return 7; }
  bool ClampsParams() const override { return true; }

 private:
  double h_ = kDefaultSecondHeight;
};

// An imported shape's envelope: offset, size, and the shape's true volume.
class CGeom_Arbitrary : public CGeomSized {
  MODELLER_GEOM_CLASS(CGeom_Arbitrary, kGeomArbitrary)
  static constexpr std::uint32_t kSchema = 2;
  bool IsPlanar() const override { return z_ == 0.0; }
  double GetSurfaceArea() const override { return 2 * (x_ * y_ + y_ * z_ + x_ * z_); }
  double GetVolume() const override { return volume_; }
  bool IsValidSize(const TPoint3D& s) const override;
  std::vector<double> Values() const override { return {x_, y_, z_, volume_, offset_.x, offset_.y, offset_.z}; }
  void SetVolume(double v) { volume_ = v; }
  void SetOffset(const TPoint3D& o) { offset_ = o; }
  const TPoint3D& GetOffset() const { return offset_; }

 protected:
  void LocalBox(TPoint3D& lo, TPoint3D& hi) const override {
    lo = offset_;
    hi = {offset_.x + x_, offset_.y + y_, offset_.z + z_};
  }
  std::vector<TPoint3D> RefPoints() const override;
  bool BuildSolid(CConvexPolyhedron& solid) const override;
  double* ParamSlot(std::int32_t) override { return nullptr; }

 private:
  double volume_ = 0.0;
  TPoint3D offset_{0, 0, 0};
};

#undef MODELLER_GEOM_CLASS

// A new geometry of a kind (count 0), or null for a kind outside 0..12.
CCompGeom* CreateCompGeom(std::int32_t kind);
std::string GetGeomKindName(std::int32_t kind);
// Reads one geometry of any shape class; refuses other classes with a bad-class error.
void ReadCompGeom(Archive& ar, Ref<CCompGeom>& out);
// Half the surface of an ellipsoid's semi-axes by Legendre's formula, integrals by the midpoint
// rule with 1000 steps.
double EllipsoidSurfaceArea(double a, double b, double c);

}  // namespace modeller
