#include "modeller/objects/boards/layer_entities.hpp"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/objects/parametric/polygon_triangles.hpp"

namespace modeller {

namespace {

constexpr double kTinyShape = 2.220446049250313e-16;

float ReadF32(Archive& ar) { return std::bit_cast<float>(ar.readU32()); }
void WriteF32(Archive& ar, float v) { ar.writeU32(std::bit_cast<std::uint32_t>(v)); }
std::uint64_t ReadU64(Archive& ar) {
  const std::uint64_t low = ar.readU32();
  return low | (static_cast<std::uint64_t>(ar.readU32()) << 32);
}
void WriteU64(Archive& ar, std::uint64_t v) {
  ar.writeU32(static_cast<std::uint32_t>(v));
  ar.writeU32(static_cast<std::uint32_t>(v >> 32));
}
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
}  // namespace

const ClassInfo CNewPcbLayerEntity::kClass{"CNewPcbLayerEntity", nullptr, 0, false, nullptr};
const ClassInfo CNewPcbLayerEntity_Line::kClass = common::ClassOf<CNewPcbLayerEntity_Line>(
    "CNewPcbLayerEntity_Line", &CNewPcbLayerEntity::kClass, CNewPcbLayerEntity_Line::kSchema);
const ClassInfo CNewPcbLayerEntity_Polygon::kClass = common::ClassOf<CNewPcbLayerEntity_Polygon>(
    "CNewPcbLayerEntity_Polygon", &CNewPcbLayerEntity::kClass, CNewPcbLayerEntity_Polygon::kSchema);

void DrawingPlacement::Place(double x, double y, double& px, double& py) const {
  switch (orientation) {
    case 1: px = ymax - y, py = x - xmin; return;
    case 2: px = xmax - x, py = ymax - y; return;
    case 3: px = y - ymin, py = xmax - x; return;
    default: px = x - xmin, py = y - ymin; return;
  }
}

bool IntersectSegments(const double p1[2], const double p2[2], const double q1[2], const double q2[2], double& t) {
  const double rx = p2[0] - p1[0], ry = p2[1] - p1[1], sx = q2[0] - q1[0], sy = q2[1] - q1[1];
  const double d = Cross(rx, ry, sx, sy);
  const double wx = q1[0] - p1[0], wy = q1[1] - p1[1];
  if (d != 0.0) {
    t = Cross(wx, wy, sx, sy) / d;
    const double u = Cross(wx, wy, rx, ry) / d;
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
  }
  if (Cross(-wx, -wy, sx, sy) == 0.0) {
    t = 1.0;  // collinear: counts as a hit at the far end
    return true;
  }
  return false;
}

CNewPcbLayerEntity_Line::CNewPcbLayerEntity_Line(const TDXFLine& track, double f, const DrawingPlacement& placement)
    : area(static_cast<float>(track.area * f * f)), cap(track.cap) {
  double a = 0, b = 0;
  placement.Place(track.x1 * f, track.y1 * f, a, b);
  x1 = static_cast<float>(a), y1 = static_cast<float>(b);
  placement.Place(track.x2 * f, track.y2 * f, a, b);
  x2 = static_cast<float>(a), y2 = static_cast<float>(b);
}

double CNewPcbLayerEntity_Line::Length() const { return std::hypot(double(x2) - x1, double(y2) - y1); }

bool CNewPcbLayerEntity_Line::GetConductorShape(double& length, double& width) const {
  length = Length();
  if (!(area >= kTinyShape) || !(length >= kTinyShape)) return false;
  width = area / length;
  return width >= kTinyShape;
}

bool CNewPcbLayerEntity_Line::MayOverlap(const BoardRect& r) const {
  return std::max(x1, x2) >= r.xmin && std::min(x1, x2) <= r.xmax && std::max(y1, y2) >= r.ymin &&
         std::min(y1, y2) <= r.ymax;
}

double CNewPcbLayerEntity_Line::GetAreaInRect(const BoardRect& r) const {
  const double p1[2] = {x1, y1}, p2[2] = {x2, y2};
  auto inside = [&](const double p[2]) { return r.xmin <= p[0] && p[0] <= r.xmax && r.ymin <= p[1] && p[1] <= r.ymax; };
  const bool in1 = inside(p1), in2 = inside(p2);
  if (in1 && in2) return area;
  // Out of the rectangle's bounds altogether: nothing to intersect.
  if (std::max(p1[0], p2[0]) < r.xmin || std::min(p1[0], p2[0]) > r.xmax || std::max(p1[1], p2[1]) < r.ymin ||
      std::min(p1[1], p2[1]) > r.ymax)
    return 0.0;
  const double corners[5][2] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax}, {r.xmin, r.ymin}};
  double hits[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    double t = 0.0;
    if (IntersectSegments(p1, p2, corners[s], corners[s + 1], t)) hits[n++] = t;
  }
  if (!in1 && !in2) return n >= 2 ? std::fabs(hits[0] - hits[1]) * area : 0.0;
  if (n == 0) return 0.0;
  return in1 ? hits[0] * area : (1.0 - hits[0]) * area;
}

void CNewPcbLayerEntity_Line::GetCorners(double c[8]) const {
  const double length = Length();
  if (!(length > 0.0)) {
    for (int i = 0; i < 4; ++i) c[2 * i] = x1, c[2 * i + 1] = y1;
    return;
  }
  const double h = area / length / 2.0, dx = double(x2) - x1, dy = double(y2) - y1;
  const double a = h * dy / length, b = h * dx / length;
  const double g = cap == 0 || cap == 2 ? 1.0 : 0.0, e = cap == 0 || cap == 1 ? 1.0 : 0.0;
  const double out[8] = {x1 - a - g * b, y1 + b - g * a, x1 + a - g * b, y1 - b - g * a,
                         x2 + a + e * b, y2 - b + e * a, x2 - a + e * b, y2 + b + e * a};
  std::copy_n(out, 8, c);
}

void CNewPcbLayerEntity_Line::ReadPacked(const std::uint8_t* record) {
  float v[5];
  std::memcpy(v, record + 1, sizeof v);
  x1 = v[0], x2 = v[1], y1 = v[2], y2 = v[3], area = v[4];
  cap = 0;
}

void CNewPcbLayerEntity_Line::serialize(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CNewPcbLayerEntity::kClass);
    for (float v : {x1, y1, x2, y2, area}) WriteF32(ar, v);
    ar.writeI32(cap);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  common::ReadClassTag(ar, CNewPcbLayerEntity::kClass);
  for (float* v : {&x1, &y1, &x2, &y2, &area}) *v = ReadF32(ar);
  cap = schema >= 1 ? ar.readI32() : 0;
}

struct CNewPcbLayerEntity_Polygon::Paths {
  ClipperLib::Paths contours;
};

CNewPcbLayerEntity_Polygon::CNewPcbLayerEntity_Polygon(const TDXFPolygon& p, double f, const DrawingPlacement& placement)
    : area(p.area * f * f) {
  const std::size_t n = std::min(p.x.size(), p.y.size());
  std::size_t used = 0;
  // Only whole contours of at least three points that the points hold.
  for (std::int32_t size : p.contours) {
    if (size < 3 || used + static_cast<std::size_t>(size) > n) break;
    contours.push_back(size);
    used += static_cast<std::size_t>(size);
  }
  for (std::size_t i = 0; i < used; ++i) {
    double x = 0, y = 0;
    placement.Place(p.x[i] * f, p.y[i] * f, x, y);
    points.push_back(x);
    points.push_back(y);
    bounds.xmin = std::min(bounds.xmin, x), bounds.xmax = std::max(bounds.xmax, x);
    bounds.ymin = std::min(bounds.ymin, y), bounds.ymax = std::max(bounds.ymax, y);
  }
  // For the 3D views only: an area whose contours cross or touch keeps its metal and draws nothing.
  triangles = TriangulatePolygon(points, contours).corners;
}

CNewPcbLayerEntity_Polygon::CNewPcbLayerEntity_Polygon(const CNewPcbLayerEntity_Polygon& o)
    : Record(o), points(o.points), contours(o.contours), area(o.area), bounds(o.bounds), triangles(o.triangles) {}

CNewPcbLayerEntity_Polygon::~CNewPcbLayerEntity_Polygon() = default;

bool CNewPcbLayerEntity_Polygon::GetConductorShape(double& length, double& width) const {
  length = std::max(bounds.xmax - bounds.xmin, bounds.ymax - bounds.ymin);
  if (!(area >= kTinyShape) || !(length >= kTinyShape)) return false;
  width = area / length;
  return width >= kTinyShape;
}

double CNewPcbLayerEntity_Polygon::GetAreaInRect(const BoardRect& r) const {
  if (contours.empty() || bounds.xmax < r.xmin || bounds.xmin > r.xmax || bounds.ymax < r.ymin || bounds.ymin > r.ymax)
    return 0.0;
  // Truncated to whole micrometres; values from a file past the 32-bit range (or not numbers)
  // are held at its ends rather than converted undefined.
  auto scaled = [](double v) {
    const double units = v * kScale;
    if (!(units == units)) return ClipperLib::cInt{0};
    return static_cast<ClipperLib::cInt>(static_cast<std::int32_t>(std::clamp(units, -2147483647.0, 2147483647.0)));
  };
  if (!paths_) {
    auto built = std::make_unique<Paths>();
    std::size_t at = 0;
    for (std::int32_t size : contours) {
      ClipperLib::Path path;
      for (std::int32_t i = 0; i < size; ++i, ++at) path.emplace_back(scaled(points[2 * at]), scaled(points[2 * at + 1]));
      built->contours.push_back(std::move(path));
    }
    paths_ = std::move(built);
  }
  const ClipperLib::Path rect = {{scaled(r.xmin), scaled(r.ymin)},
                                 {scaled(r.xmax), scaled(r.ymin)},
                                 {scaled(r.xmax), scaled(r.ymax)},
                                 {scaled(r.xmin), scaled(r.ymax)}};
  ClipperLib::Clipper clipper;
  clipper.AddPaths(paths_->contours, ClipperLib::ptSubject, true);
  clipper.AddPath(rect, ClipperLib::ptClip, true);
  ClipperLib::Paths result;
  clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  double sum = 0.0;
  for (const ClipperLib::Path& path : result) sum += ClipperLib::Area(path);
  return sum / (kScale * kScale);
}

void CNewPcbLayerEntity_Polygon::serialize(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CNewPcbLayerEntity::kClass);
    ar.writeI32(static_cast<std::int32_t>(points.size() / 2));
    for (double v : points) ar.writeF64(v);
    WriteU64(ar, contours.size());
    for (std::int32_t s : contours) ar.writeI32(s);
    WriteU64(ar, triangles.size());
    for (std::uint32_t i : triangles) ar.writeU32(i);
    ar.writeF64(area);
    for (double v : {bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax}) ar.writeF64(v);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  common::ReadClassTag(ar, CNewPcbLayerEntity::kClass);
  paths_.reset();
  const std::int32_t n = ar.readI32();
  if (n < 0) ar.fail(common::ArchiveCause::Generic, "a copper area with a negative point count");
  ar.checkCount(static_cast<std::uint64_t>(n), 16);
  points.resize(2 * static_cast<std::size_t>(n));
  for (double& v : points) v = ar.readF64();
  const std::uint64_t nc = ReadU64(ar);
  ar.checkCount(nc, 4);
  contours.resize(static_cast<std::size_t>(nc));
  std::uint64_t total = 0;
  for (std::int32_t& s : contours) {
    s = ar.readI32();
    if (s < 3) ar.fail(common::ArchiveCause::Generic, "a copper area contour of fewer than three points");
    total += static_cast<std::uint64_t>(s);
  }
  if (total != static_cast<std::uint64_t>(n))
    ar.fail(common::ArchiveCause::Generic, "copper area contours that do not add up to its points");
  const std::uint64_t nt = ReadU64(ar);
  ar.checkCount(nt, 4);
  if (nt % 3 != 0) ar.fail(common::ArchiveCause::Generic, "copper area triangles of other than three corners");
  triangles.resize(static_cast<std::size_t>(nt));
  for (std::uint32_t& i : triangles) {
    i = ar.readU32();
    if (i >= static_cast<std::uint32_t>(n)) ar.fail(common::ArchiveCause::Generic, "a copper area triangle past its points");
  }
  area = ar.readF64();
  bounds.xmin = ar.readF64();
  bounds.ymin = ar.readF64();
  bounds.xmax = ar.readF64();
  bounds.ymax = ar.readF64();
}

}  // namespace modeller
