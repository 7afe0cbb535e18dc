// The imported body's archive form: every schema read, the current one written. Counts are
// checked against the bytes left, and every point, line, step and volume against its range.
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller {

namespace {
constexpr std::uint64_t kFaceBytes = 4 + 15 * 8, kEdgeBytes = 1 + 6 * 8, kBoxBytes = 4 + 6 * 8;
// The stored body's ranges: its points, lines and boxes within the largest model either way.
constexpr double kBodyLength = common::kMaxModelLength;
constexpr common::ValueRange kCoordinate{"Coordinate", -kBodyLength, kBodyLength},
    kGridLine{"Grid line", -kBodyLength, kBodyLength}, kResolution{"Resolution", 0, kBodyLength},
    kVolume{"Body volume", 0, kBodyLength * kBodyLength * kBodyLength};

double StoredExtent(const TBox3D& box, int axis) { return box.IsEmpty() ? 0.0 : box.max(axis) - box.min(axis); }
}  // namespace

void CImportObjLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    for (int a = 0; a < 3; ++a) ar.writeF64(bounds.IsEmpty() ? 0.0 : bounds.min(a));
    for (int a = 0; a < 3; ++a) ar.writeF64(bounds.IsEmpty() ? 0.0 : bounds.max(a));
    ar.writeI32(color);
    ar.writeObject(props.get());
    ar.writeI32(importMode);
    ar.writeI32(sourceUnit);
    ar.writeI32(static_cast<std::int32_t>(faces.size()));
    for (const RenderTriangle& f : faces) {
      ar.writeI32(f.last);
      for (int a = 0; a < 3; ++a) {
        ar.writeF64(f.normal[a]);
        for (int k = 0; k < 4; ++k) ar.writeF64(f.v[k][a]);
      }
    }
    ar.writeI32(static_cast<std::int32_t>(edges.size()));
    for (const RenderEdge& e : edges) {
      ar.writeU8(e.flag);
      for (int k = 0; k < 2; ++k)
        for (int a = 0; a < 3; ++a) ar.writeF64(e.p[k][a]);
    }
    for (int a = 0; a < 3; ++a) {
      ar.writeF64(resolution[a]);
      ar.writeI32(autoResolution[a]);
    }
    ar.writeF64(bodyVolume);
    ar.writeU8(thinAxisToZ);
    for (const std::vector<double>& lines : gridLines) {
      ar.writeI32(static_cast<std::int32_t>(lines.size()));
      for (double x : lines) ar.writeF64(x);
    }
    ar.writeI32(static_cast<std::int32_t>(boxes.size()));
    for (const ApproxBox& b : boxes) {
      ar.writeI32(b.flag);
      for (double v : b.lo) ar.writeF64(v);
      for (double v : b.hi) ar.writeF64(v);
    }
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  common::TPoint3D lo{0, 0, 0}, hi{};
  if (s >= 7) lo = {ar.readF64(), ar.readF64(), ar.readF64()};
  hi = {ar.readF64(), ar.readF64(), ar.readF64()};
  for (const common::TPoint3D* corner : {&lo, &hi})
    for (int a = 0; a < 3; ++a) common::RequireInRange(ar, kCoordinate, (*corner)[a]);
  bounds.SetCorners(lo, hi);
  color = ar.readI32();
  ReadCounted(ar, props);
  // The body's component needs a set: a file without one gets the new object's.
  if (!props) props.reset(CreateModelProps(kPropsSBL));
  importMode = ar.readI32();
  sourceUnit = ar.readI32();
  if (s < 6) {
    ar.readI32();
    ar.readF64();
  }
  // Counts are checked against the bytes left before anything is allocated for them.
  const std::uint32_t face_count = ar.readU32();
  ar.checkCount(face_count, kFaceBytes);
  faces.assign(face_count, RenderTriangle{});
  for (RenderTriangle& f : faces) {
    f.last = ar.readI32() == 3 ? 3 : 2;
    for (int a = 0; a < 3; ++a) {
      f.normal[a] = ar.readF64OrNone();  // a NaN normal drops the face below
      for (int k = 0; k < 4; ++k) f.v[k][a] = common::ReadInRange(ar, kCoordinate);
    }
  }
  const std::uint32_t edge_count = ar.readU32();
  ar.checkCount(edge_count, kEdgeBytes);
  edges.assign(edge_count, RenderEdge{});
  for (RenderEdge& e : edges) {
    e.flag = ar.readU8();
    for (int k = 0; k < 2; ++k)
      for (int a = 0; a < 3; ++a) e.p[k][a] = common::ReadInRange(ar, kCoordinate);
  }
  if (s >= 6) {
    for (int a = 0; a < 3; ++a) {
      resolution[a] = ar.readF64();
      autoResolution[a] = ar.readI32();
    }
  } else {
    const double d = ar.readF64();
    const std::int32_t automatic = ar.readI32();
    for (int a = 0; a < 3; ++a) {
      autoResolution[a] = automatic;
      if (automatic == 0) resolution[a] = StoredExtent(bounds, a) * d;
    }
    if (s <= 2) ar.readI32();
  }
  for (const double r : resolution) common::RequireInRange(ar, kResolution, r);
  std::erase_if(faces, [](const RenderTriangle& f) {
    return std::isnan(f.normal[0]) || std::isnan(f.normal[1]) || std::isnan(f.normal[2]);
  });
  for (RenderTriangle& f : faces)
    for (double& n : f.normal)
      if (!std::isfinite(n)) n = 0.0;  // an infinite component says no direction either
  if (s >= 1) bodyVolume = common::ReadInRange(ar, kVolume);
  if (s >= 2) thinAxisToZ = ar.readU8() != 0 ? 1 : 0;
  if (s >= 3 && s <= 5) ar.readF64();
  boxes.clear();
  for (std::vector<double>& lines : gridLines) lines.clear();
  if (s >= 4) {
    for (std::vector<double>& lines : gridLines) {
      const std::uint32_t n = ar.readU32();
      ar.checkCount(n, 8);
      for (std::uint32_t i = 0; i < n; ++i) lines.push_back(common::ReadInRange(ar, kGridLine));
    }
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, kBoxBytes);
    boxes.resize(n);
    for (ApproxBox& b : boxes) {
      b.flag = ar.readI32();
      for (double& v : b.lo) v = common::ReadInRange(ar, kCoordinate);
      for (double& v : b.hi) v = common::ReadInRange(ar, kCoordinate);
    }
    if (s == 5) ar.readI32();
  }
  if (s <= 6) {
    // Older files' volume is made anew from their faces (display edges and bounds as stored).
    const TBox3D stored = bounds;
    const std::vector<RenderEdge> stored_edges = edges;
    RebuildFromFaces();
    bounds = stored;
    edges = stored_edges;
  }
}

}  // namespace modeller
