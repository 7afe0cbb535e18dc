#include "modeller/model/geometry/comp_geom.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
template <class T>
common::Persistent* Make() {
  return new T;
}

constexpr double kPi = std::numbers::pi;

// The 16-gon inscribed in the x-by-y rectangle at a height.
void AddRing16(CConvexPolyhedron& s, double x, double y, double z, const TPoint3D& shift) {
  for (int i = 0; i < 16; ++i) {
    const double a = i * kPi / 8;
    s.AddPoint({shift.x + x / 2 * (std::cos(a) + 1), shift.y + y / 2 * (std::sin(a) + 1), shift.z + z});
  }
}

void AddCylinderSolid(CConvexPolyhedron& s, double x, double y, double z, const TPoint3D& shift) {
  AddRing16(s, x, y, 0, shift);
  AddRing16(s, x, y, z, shift);
  std::vector<std::int32_t> bottom, top;
  for (int i = 15; i >= 0; --i) bottom.push_back(i);
  for (int i = 16; i < 32; ++i) top.push_back(i);
  s.AddFace(bottom.data(), 16);
  s.AddFace(top.data(), 16);
  for (int i = 0; i < 16; ++i) {
    const int prev = i == 0 ? 15 : i - 1;
    s.AddFace({prev, i, i + 16, prev + 16});
  }
}

double MidpointIntegral(double phi, double k2, bool second_kind) {
  constexpr int kSteps = 1000;
  const double h = phi / kSteps;
  double sum = 0;
  for (int i = 0; i < kSteps; ++i) {
    const double s = std::sin((i + 0.5) * h);
    const double root = std::sqrt(1 - k2 * s * s);
    sum += second_kind ? root : 1 / root;
  }
  return sum * h;
}
}  // namespace

const ClassInfo CCompGeom::kClass{"CCompGeom", &common::CObjBase::kClass, CCompGeom::kSchema, true, &Make<CCompGeom>};
const ClassInfo CGeom_Rect::kClass{"CGeom_Rect", &CCompGeom::kClass, CGeom_Rect::kSchema, true, &Make<CGeom_Rect>};
const ClassInfo CGeom_Box::kClass{"CGeom_Box", &CCompGeom::kClass, CGeom_Box::kSchema, true, &Make<CGeom_Box>};
const ClassInfo CGeom_Baffle::kClass{"CGeom_Baffle", &CCompGeom::kClass, CGeom_Baffle::kSchema, true, &Make<CGeom_Baffle>};
const ClassInfo CGeom_Cylinder::kClass{"CGeom_Cylinder", &CCompGeom::kClass, CGeom_Cylinder::kSchema, true,
                                       &Make<CGeom_Cylinder>};
const ClassInfo CGeom_Prism::kClass{"CGeom_Prism", &CCompGeom::kClass, CGeom_Prism::kSchema, true, &Make<CGeom_Prism>};
const ClassInfo CGeom_Tetrahedron::kClass{"CGeom_Tetrahedron", &CCompGeom::kClass, CGeom_Tetrahedron::kSchema, true,
                                          &Make<CGeom_Tetrahedron>};
const ClassInfo CGeom_Pyramid::kClass{"CGeom_Pyramid", &CCompGeom::kClass, CGeom_Pyramid::kSchema, true,
                                      &Make<CGeom_Pyramid>};
const ClassInfo CGeom_Cap::kClass{"CGeom_Cap", &CCompGeom::kClass, CGeom_Cap::kSchema, true, &Make<CGeom_Cap>};
const ClassInfo CGeom_Point::kClass{"CGeom_Point", &CCompGeom::kClass, CGeom_Point::kSchema, true, &Make<CGeom_Point>};
const ClassInfo CGeom_Disk::kClass{"CGeom_Disk", &CCompGeom::kClass, CGeom_Disk::kSchema, true, &Make<CGeom_Disk>};
const ClassInfo CGeom_IBlock::kClass{"CGeom_IBlock", &CCompGeom::kClass, CGeom_IBlock::kSchema, true, &Make<CGeom_IBlock>};
const ClassInfo CGeom_Arbitrary::kClass{"CGeom_Arbitrary", &CCompGeom::kClass, CGeom_Arbitrary::kSchema, true,
                                        &Make<CGeom_Arbitrary>};
namespace {
const common::ClassRegistration reg_geom(CCompGeom::kClass), reg_rect(CGeom_Rect::kClass), reg_box(CGeom_Box::kClass),
    reg_baffle(CGeom_Baffle::kClass), reg_cylinder(CGeom_Cylinder::kClass), reg_prism(CGeom_Prism::kClass),
    reg_tetra(CGeom_Tetrahedron::kClass), reg_pyramid(CGeom_Pyramid::kClass), reg_cap(CGeom_Cap::kClass),
    reg_point(CGeom_Point::kClass), reg_disk(CGeom_Disk::kClass), reg_iblock(CGeom_IBlock::kClass),
    reg_arbitrary(CGeom_Arbitrary::kClass);
}  // namespace

double EllipsoidSurfaceArea(double a, double b, double c) {
  if (std::fabs(a * b * c) < 1e-15) return 0.0;
  double v[3] = {a, b, c};
  std::sort(v, v + 3);
  const double r = v[0], q = v[1], p = v[2];
  if (p == r) return 4 * kPi * p * p;
  const double f = std::sqrt(p * p - r * r);
  const double phi = std::asin(f / p);
  const double k2 = p * p * (q * q - r * r) / (q * q * (p * p - r * r));
  const double e = MidpointIntegral(phi, k2, true);
  const double ff = MidpointIntegral(phi, k2, false);
  return 2 * kPi * (r * r + q * (e * f + ff * r * r / f));
}

// --- base -------------------------------------------------------------------------------------

void CCompGeom::WriteBasePart(Archive& ar) { common::WriteClassTag(ar, CCompGeom::kClass); }

void CCompGeom::ReadBasePart(Archive& ar) {
  const Archive::ClassTag tag = common::ReadClassTag(ar, CCompGeom::kClass);
  if (tag.info != &CCompGeom::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CCompGeom\" belongs");
}

void CCompGeom::serialize(Archive& ar) {
  if (ar.isLoading()) common::CheckObjectSchema(ar, kSchema);
}

bool CCompGeom::GetRefPoint(std::int32_t index, TRefPoint& out) const {
  const std::vector<TPoint3D> points = RefPoints();
  if (index < 0 || index >= static_cast<std::int32_t>(points.size())) return false;
  out.point = points[index];
  out.index = index;
  return true;
}

bool CCompGeom::BuildSolid(CConvexPolyhedron& solid) const {
  const auto faces = Faces();
  if (faces.empty()) return false;
  for (const auto& p : RefPoints()) solid.AddPoint(p);
  for (const auto& f : faces) solid.AddFace(f.data(), static_cast<std::int32_t>(f.size()));
  return true;
}

bool CCompGeom::CreateConvexSolid(std::unique_ptr<CConvexPolyhedron>& out, const CTransform& placement) const {
  auto solid = std::make_unique<CConvexPolyhedron>();
  if (!BuildSolid(*solid)) return false;
  solid->Transform(placement);
  out = std::move(solid);
  return true;
}

bool CCompGeom::IsParamSupported(std::int32_t id) const {
  return id >= param_ids::kSizeX && id <= param_ids::kSizeZ && (ParamMask() & (1u << (id - param_ids::kSizeX))) != 0;
}

std::int32_t CCompGeom::GetParam(std::int32_t id, double& out) const {
  if (!IsParamSupported(id)) return 0;
  out = *const_cast<CCompGeom*>(this)->ParamSlot(id);
  return 1;
}

std::int32_t CCompGeom::SetParam(std::int32_t id, double value) {
  if (!IsParamSupported(id)) return 0;
  *ParamSlot(id) = ClampsParams() ? std::max(value, Tolerance()) : value;
  return 1;
}

// --- sized shapes -----------------------------------------------------------------------------

TBox3D* CGeomSized::GetBounds(TBox3D* out, const CTransform& placement) const {
  TPoint3D lo, hi;
  LocalBox(lo, hi);
  const double a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
  double p[3], q[3];
  placement.Apply(a, p);
  placement.Apply(b, q);
  out->SetCorners({p[0], p[1], p[2]}, {q[0], q[1], q[2]});
  return out;
}

void CGeomSized::WriteXYZ(Archive& ar) const {
  ar.writeF64(x_);
  ar.writeF64(y_);
  ar.writeF64(z_);
}

namespace {
// The stored numbers of the shapes, each with its range: a box, a rectangle or a disk is never
// negative; a baffle's, a cylinder's or a prism's sizes may be (their sign sets a direction);
// none reaches beyond the largest model.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange kSizes[3] = {{"Size X", 0, kL}, {"Size Y", 0, kL}, {"Size Z", 0, kL}};
constexpr common::ValueRange kSignedSizes[3] = {{"Size X", -kL, kL}, {"Size Y", -kL, kL}, {"Size Z", -kL, kL}};
constexpr common::ValueRange kOffsets[3] = {{"Offset X", -kL, kL}, {"Offset Y", -kL, kL}, {"Offset Z", -kL, kL}};
constexpr common::ValueRange kBlockHeight{"Height", 0, kL};
constexpr common::ValueRange kVolume{"Volume", 0, kL * kL * kL};
}  // namespace

void CGeomSized::ReadXYZ(Archive& ar, bool signed_sizes) {
  const common::ValueRange* ranges = signed_sizes ? kSignedSizes : kSizes;
  x_ = common::ReadInRange(ar, ranges[0]);
  y_ = common::ReadInRange(ar, ranges[1]);
  z_ = common::ReadInRange(ar, ranges[2]);
}

namespace {
bool BoxLikeSize(const TPoint3D& s, double tolerance) { return s.x > tolerance && s.y >= 0 && s.z >= 0; }
bool AnyNonZeroSize(const TPoint3D& s) { return std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) > 0; }
}  // namespace

// Rectangle
bool CGeom_Rect::IsValidSize(const TPoint3D& s) const { return std::min(s.x, s.y) >= Tolerance(); }
std::vector<TPoint3D> CGeom_Rect::RefPoints() const { return {{0, 0, 0}, {x_, 0, 0}, {0, y_, 0}, {x_, y_, 0}}; }
void CGeom_Rect::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(x_);
    ar.writeF64(y_);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s >= 2) ReadBasePart(ar);
  x_ = common::ReadInRange(ar, kSizes[0]);
  y_ = common::ReadInRange(ar, kSizes[1]);
  z_ = 0;
  if (s == 0) ar.readI32();
}

// Box
bool CGeom_Box::IsValidSize(const TPoint3D& s) const {
  return std::min({s.x, s.y, s.z}) >= (box_kind_ == kGeomFlatBox ? 0.0 : Tolerance());
}
std::vector<TPoint3D> CGeom_Box::RefPoints() const {
  std::vector<TPoint3D> p;
  for (int i = 0; i < 8; ++i) p.push_back({i & 1 ? x_ : 0, i & 2 ? y_ : 0, i & 4 ? z_ : 0});
  return p;
}
std::vector<std::vector<std::int32_t>> CGeom_Box::Faces() const {
  return {{0, 2, 3, 1}, {0, 4, 6, 2}, {0, 1, 5, 4}, {7, 6, 4, 5}, {7, 5, 1, 3}, {7, 3, 2, 6}};
}
void CGeom_Box::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteXYZ(ar);
    ar.writeI32(box_kind_);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s >= 2) ReadBasePart(ar);
  ReadXYZ(ar);
  const std::int32_t v = ar.readI32();
  if (s == 0) {
    box_kind_ = v != 0 ? kGeomBox : kGeomFlatBox;
  } else {
    if (v != kGeomBox && v != kGeomFlatBox) ar.fail(ArchiveCause::Generic, "box kind " + std::to_string(v));
    box_kind_ = v;
  }
}

// Baffle
double CGeom_Baffle::GetSurfaceArea() const { return 2 * x_ * std::sqrt(y_ * y_ + z_ * z_); }
bool CGeom_Baffle::IsValidSize(const TPoint3D& s) const { return BoxLikeSize(s, Tolerance()); }
std::vector<TPoint3D> CGeom_Baffle::RefPoints() const { return {{0, 0, 0}, {x_, 0, 0}, {0, y_, z_}, {x_, y_, z_}}; }
void CGeom_Baffle::GetCorners(TPoint3D out[4], const CTransform& placement) const {
  const auto points = RefPoints();
  for (int i = 0; i < 4; ++i) {
    const double a[3] = {points[i].x, points[i].y, points[i].z};
    double b[3];
    placement.Apply(a, b);
    out[i] = {b[0], b[1], b[2]};
  }
}
void CGeom_Baffle::GetPlane(TPlane& out, const CTransform& placement) const {
  const double n[3] = {0, z_, -y_};
  double r[3];
  common::ApplyAxisRotation(n, placement.Rot, r);
  out.nx = r[0];
  out.ny = r[1];
  out.nz = r[2];
  out.d = -(r[0] * placement.Trans[0] + r[1] * placement.Trans[1] + r[2] * placement.Trans[2]);
}


namespace {
bool HasBaseTag(std::uint32_t schema, std::uint32_t first_tagged) { return schema >= first_tagged; }
}  // namespace

#define MODELLER_XYZ_SERIALIZE(Name, first_tagged)                     \
  void Name::serialize(Archive& ar) {                                  \
    if (ar.isStoring()) {                                              \
      WriteBasePart(ar);                                               \
      WriteXYZ(ar);                                                    \
      return;                                                          \
    }                                                                  \
    const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);    \
    if (HasBaseTag(s, first_tagged)) ReadBasePart(ar);                 \
    ReadXYZ(ar, true);                                                 \
  }

MODELLER_XYZ_SERIALIZE(CGeom_Baffle, 1)
MODELLER_XYZ_SERIALIZE(CGeom_Cylinder, 1)
MODELLER_XYZ_SERIALIZE(CGeom_Prism, 0)
MODELLER_XYZ_SERIALIZE(CGeom_Tetrahedron, 0)
MODELLER_XYZ_SERIALIZE(CGeom_Pyramid, 0)
MODELLER_XYZ_SERIALIZE(CGeom_Cap, 0)
#undef MODELLER_XYZ_SERIALIZE

// Cylinder
double CGeom_Cylinder::GetSurfaceArea() const {
  return kPi * (std::sqrt((x_ * x_ + y_ * y_) / 2) * z_ + x_ * y_ / 2);
}
double CGeom_Cylinder::GetVolume() const { return kPi * x_ * y_ * z_ / 4; }
bool CGeom_Cylinder::IsValidSize(const TPoint3D& s) const { return AnyNonZeroSize(s); }
std::vector<TPoint3D> CGeom_Cylinder::RefPoints() const {
  const double cx = x_ / 2, cy = y_ / 2;
  return {{cx, cy, 0},  {cx, cy, z_}, {cx, 0, 0},  {0, cy, 0},  {x_, cy, 0},
          {cx, y_, 0},  {cx, 0, z_},  {0, cy, z_}, {x_, cy, z_}, {cx, y_, z_}};
}
bool CGeom_Cylinder::BuildSolid(CConvexPolyhedron& s) const {
  AddCylinderSolid(s, x_, y_, z_, {0, 0, 0});
  return true;
}

// Prism: both triangular ends, the two legs' faces and the slanted face all count.
double CGeom_Prism::GetSurfaceArea() const {
  return x_ * y_ + y_ * z_ + x_ * z_ + x_ * std::sqrt(y_ * y_ + z_ * z_);
}
bool CGeom_Prism::IsValidSize(const TPoint3D& s) const { return BoxLikeSize(s, Tolerance()); }
std::vector<TPoint3D> CGeom_Prism::RefPoints() const {
  return {{0, 0, 0}, {x_, 0, 0}, {0, 0, z_}, {x_, 0, z_}, {0, y_, z_}, {x_, y_, z_}};
}

// Tetrahedron
double CGeom_Tetrahedron::GetSurfaceArea() const {
  const double x = x_, y = y_, z = z_;
  return (std::sqrt(x * x * y * y + x * x * z * z + y * y * z * z) + x * y + y * z + x * z) / 2;
}
bool CGeom_Tetrahedron::IsValidSize(const TPoint3D& s) const { return BoxLikeSize(s, Tolerance()); }
std::vector<TPoint3D> CGeom_Tetrahedron::RefPoints() const { return {{0, 0, 0}, {x_, 0, 0}, {0, y_, 0}, {0, 0, z_}}; }

// Pyramid
double CGeom_Pyramid::GetSurfaceArea() const {
  const double x = x_, y = y_, z = z_;
  return x * y + (x * std::sqrt(y * y + z * z) + y * std::sqrt(x * x + z * z) + y * z + x * z) / 2;
}
bool CGeom_Pyramid::IsValidSize(const TPoint3D& s) const { return BoxLikeSize(s, Tolerance()); }
std::vector<TPoint3D> CGeom_Pyramid::RefPoints() const {
  return {{0, 0, 0}, {x_, 0, 0}, {0, y_, 0}, {x_, y_, 0}, {0, 0, z_}};
}

// Cap
double CGeom_Cap::GetSurfaceArea() const { return kPi * x_ * y_ / 4 + EllipsoidSurfaceArea(x_ / 2, y_ / 2, z_) / 2; }
double CGeom_Cap::GetVolume() const { return kPi * x_ * y_ * z_ / 6; }
bool CGeom_Cap::IsValidSize(const TPoint3D& s) const { return BoxLikeSize(s, Tolerance()); }
std::vector<TPoint3D> CGeom_Cap::RefPoints() const {
  const double cx = x_ / 2, cy = y_ / 2;
  return {{cx, cy, 0}, {cx, cy, z_}, {cx, 0, 0}, {0, cy, 0}, {x_, cy, 0}, {cx, y_, 0}};
}
bool CGeom_Cap::BuildSolid(CConvexPolyhedron& s) const {
  s.AddPoint({x_ / 2, y_ / 2, z_});
  for (int k = 0; k < 5; ++k) {
    const double beta = k * kPi / 10;
    for (int j = 0; j < 20; ++j) {
      const double alpha = j * kPi / 10;
      s.AddPoint({x_ * (std::cos(beta) * std::cos(alpha) / 2 + 0.5), y_ * (std::cos(beta) * std::sin(alpha) / 2 + 0.5),
                  z_ * std::sin(beta)});
    }
  }
  std::vector<std::int32_t> base;
  for (int i = 20; i >= 1; --i) base.push_back(i);
  s.AddFace(base.data(), 20);
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 20; ++j) {
      const int jp = j == 0 ? 19 : j - 1;
      s.AddFace({20 * k + jp + 1, 20 * k + j + 1, 20 * k + j + 21, 20 * k + jp + 21});
    }
  for (int j = 0; j < 20; ++j) {
    const int jp = j == 0 ? 19 : j - 1;
    s.AddFace({0, jp + 81, j + 81});
  }
  return true;
}

// Point: the stored point; the stored schema is not compared.
void CGeom_Point::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteXYZ(ar);
    return;
  }
  ar.objectSchema();
  ReadBasePart(ar);
  ReadXYZ(ar, true);
}

// Disk
double CGeom_Disk::GetSurfaceArea() const { return kPi * x_ * y_ / 2; }
bool CGeom_Disk::IsValidSize(const TPoint3D& s) const { return std::min(s.x, s.y) >= Tolerance(); }
std::vector<TPoint3D> CGeom_Disk::RefPoints() const {
  const double cx = x_ / 2, cy = y_ / 2;
  return {{cx, cy, 0}, {cx, 0, 0}, {0, cy, 0}, {x_, cy, 0}, {cx, y_, 0}};
}
bool CGeom_Disk::BuildSolid(CConvexPolyhedron& s) const {
  AddRing16(s, x_, y_, 0, {0, 0, 0});
  AddRing16(s, x_, y_, 0, {0, 0, 0});
  std::vector<std::int32_t> bottom, top;
  for (int i = 15; i >= 0; --i) bottom.push_back(i);
  for (int i = 16; i < 32; ++i) top.push_back(i);
  s.AddFace(bottom.data(), 16);
  s.AddFace(top.data(), 16);
  return true;
}
void CGeom_Disk::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(x_);
    ar.writeF64(y_);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  x_ = common::ReadInRange(ar, kSizes[0]);
  y_ = common::ReadInRange(ar, kSizes[1]);
  z_ = 0;
}

// Inclined block
double CGeom_IBlock::GetSurfaceArea() const { return 2 * x_ * std::sqrt(y_ * y_ + z_ * z_); }
bool CGeom_IBlock::IsValidSize(const TPoint3D& s) const {
  return s.x > Tolerance() && s.y >= 0 && s.z >= h_;
}
std::vector<TPoint3D> CGeom_IBlock::RefPoints() const {
  return {{0, 0, 0}, {x_, 0, 0}, {0, y_, z_ - h_}, {x_, y_, z_ - h_}, {0, 0, h_}, {x_, 0, h_}, {0, y_, z_}, {x_, y_, z_}};
}
void CGeom_IBlock::GetBaseCorners(TPoint3D out[4], const CTransform& placement) const {
  const auto points = RefPoints();
  for (int i = 0; i < 4; ++i) {
    const double a[3] = {points[i].x, points[i].y, points[i].z};
    double b[3];
    placement.Apply(a, b);
    out[i] = {b[0], b[1], b[2]};
  }
}
void CGeom_IBlock::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteXYZ(ar);
    ar.writeF64(h_);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  ReadXYZ(ar);
  h_ = common::ReadInRange(ar, kBlockHeight);
}

// Arbitrary
bool CGeom_Arbitrary::IsValidSize(const TPoint3D& s) const { return AnyNonZeroSize(s); }
std::vector<TPoint3D> CGeom_Arbitrary::RefPoints() const {
  std::vector<TPoint3D> p;
  for (int i = 0; i < 8; ++i)
    p.push_back({offset_.x + (i & 1 ? x_ : 0), offset_.y + (i & 2 ? y_ : 0), offset_.z + (i & 4 ? z_ : 0)});
  return p;
}
bool CGeom_Arbitrary::BuildSolid(CConvexPolyhedron& s) const {
  AddCylinderSolid(s, x_, y_, z_, offset_);
  return true;
}
void CGeom_Arbitrary::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteXYZ(ar);
    ar.writeF64(volume_);
    common::WritePoint3(ar, offset_);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  ReadXYZ(ar, true);
  volume_ = s >= 1 ? common::ReadInRange(ar, kVolume) : 0.0;
  offset_ = {0, 0, 0};
  if (s >= 2) {
    offset_.x = common::ReadInRange(ar, kOffsets[0]);
    offset_.y = common::ReadInRange(ar, kOffsets[1]);
    offset_.z = common::ReadInRange(ar, kOffsets[2]);
  }
}

// --- factory ----------------------------------------------------------------------------------

CCompGeom* CreateCompGeom(std::int32_t kind) {
  switch (kind) {
    case kGeomRect: return new CGeom_Rect;
    case kGeomBox: return new CGeom_Box(kGeomBox);
    case kGeomBaffle: return new CGeom_Baffle;
    case kGeomCylinder: return new CGeom_Cylinder;
    case kGeomFlatBox: return new CGeom_Box(kGeomFlatBox);
    case kGeomPrism: return new CGeom_Prism;
    case kGeomTetrahedron: return new CGeom_Tetrahedron;
    case kGeomPyramid: return new CGeom_Pyramid;
    case kGeomCap: return new CGeom_Cap;
    case kGeomPoint: return new CGeom_Point;
    case kGeomDisk: return new CGeom_Disk;
    case kGeomIBlock: return new CGeom_IBlock;
    case kGeomArbitrary: return new CGeom_Arbitrary;
    default: return nullptr;
  }
}

std::string GetGeomKindName(std::int32_t kind) {
  static const char* const kNames[13] = {"Rectangle", "Box",   "Baffle",      "Cylinder",       "Box",
                                         "Prism",     "Tetrahedron", "Pyramid", "Cap",           "Point",
                                         "Planar Disk", "Inclined Block", "Arbitray Geometry"};
  return kind >= 0 && kind < 13 ? kNames[kind] : std::string();
}

void ReadCompGeom(Archive& ar, Ref<CCompGeom>& out) { ReadCounted(ar, out); }

}  // namespace modeller
