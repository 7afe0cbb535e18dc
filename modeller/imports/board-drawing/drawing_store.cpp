#include "modeller/imports/board-drawing/drawing_store.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <numbers>

#include "modeller/imports/board-drawing/aci_colours.hpp"

namespace modeller {

void DrawingBounds::IncludePoint(double x, double y) {
  if (IsEmpty()) {
    xmin = xmax = x, ymin = ymax = y;
    return;
  }
  xmin = std::min(xmin, x), xmax = std::max(xmax, x);
  ymin = std::min(ymin, y), ymax = std::max(ymax, y);
}

bool TDXFLayer::CollectEntities(std::vector<DXFEntityRef>& list, DrawingBounds& bounds) const {
  bounds.SetEmpty();
  for (const TDXFLine& s : segments) {
    list.push_back({TDXFLine::kType, &s, nullptr});
    bounds.IncludePoint(s.x1, s.y1);
    bounds.IncludePoint(s.x2, s.y2);
  }
  for (const TDXFPolygon& p : polygons) {
    list.push_back({TDXFPolygon::kType, nullptr, &p});
    const std::size_t n = std::min(p.x.size(), p.y.size());
    for (std::size_t i = 0; i < n; ++i) bounds.IncludePoint(p.x[i], p.y[i]);
  }
  if (bounds.IsEmpty()) {
    list.clear();
    return false;
  }
  return true;
}

bool ComputeLayerAreas(const TDXFLayer* layer, double& boundsArea, double& copperArea) {
  boundsArea = copperArea = 0;
  if (!layer) return false;
  std::vector<DXFEntityRef> entities;
  DrawingBounds b;
  if (!layer->CollectEntities(entities, b)) return false;
  const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
  boundsArea = w * h;
  if (!(boundsArea >= DBL_EPSILON) || !std::isfinite(boundsArea)) return false;
  // Clipping works in integers: the points are taken relative to the bounds' corner (a layer far
  // from the origin would pass the 32-bit range otherwise) and scaled so that the larger side
  // spans 1e9 units, or less where a wide trace's outline reaches further out.
  std::vector<std::array<double, 8>> outlines;
  double reach = 0;
  for (const TDXFLine& s : layer->segments) {
    if (!(s.area >= DBL_EPSILON)) continue;
    std::array<double, 8> c{};
    s.GetCorners(c.data());
    for (int i = 0; i < 8; i += 2) {
      c[i] -= b.xmin, c[i + 1] -= b.ymin;
      reach = std::max({reach, std::fabs(c[i]), std::fabs(c[i + 1])});
    }
    outlines.push_back(c);
  }
  double scale = 1e9 / std::max(w, h);
  constexpr double kLimit = 2147483647.0;
  if (!std::isfinite(reach)) return false;
  if (reach * scale > kLimit) scale = kLimit / reach;
  ClipperLib::Paths paths;
  paths.reserve(outlines.size());
  for (const auto& c : outlines) {
    ClipperLib::Path path;
    for (int i = 0; i < 8; i += 2)
      path.emplace_back(static_cast<std::int32_t>(c[i] * scale), static_cast<std::int32_t>(c[i + 1] * scale));
    paths.push_back(std::move(path));
  }
  if (!paths.empty()) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths merged;
    clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double units = 0;
    for (const auto& p : merged) units += ClipperLib::Area(p);
    copperArea = units / (scale * scale);
  }
  for (const TDXFPolygon& p : layer->polygons) copperArea += p.area;
  return true;
}

void CDXFCreationClass::Clear() {
  *this = CDXFCreationClass{};
}

const TDXFLayer* CDXFCreationClass::GetLayer(std::int32_t index) const {
  if (index < 0 || index >= GetLayerCount()) return nullptr;
  return &layers_[static_cast<std::size_t>(index)];
}

const TDXFLayer* CDXFCreationClass::FindLayer(const std::string& name) const {
  const auto it = layerIndex_.find(name);
  return it == layerIndex_.end() ? nullptr : &layers_[it->second];
}

const TDXFBlock* CDXFCreationClass::FindBlock(const std::string& name) const {
  for (const TDXFBlock& b : blocks_)
    if (b.name == name) return &b;
  return nullptr;
}

void CDXFCreationClass::AddGerberPolygons(std::vector<Gerber::Polygon>& polygons) {
  TDXFLayer layer;
  layer.name = "Layer 0";
  layer.colour = kGerberColour;
  for (const Gerber::Polygon& g : polygons) {
    TDXFPolygon p;
    double units = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
      p.contours.push_back(static_cast<std::int32_t>(g[i].size()));
      for (const ClipperLib::IntPoint& q : g[i]) {
        p.x.push_back(static_cast<double>(q.X) * 1e-5);
        p.y.push_back(static_cast<double>(q.Y) * 1e-5);
      }
      const double a = std::fabs(ClipperLib::Area(g[i]));
      units += i == 0 ? a : -a;
    }
    p.area = units * 1e-10;
    layer.polygons.push_back(std::move(p));
  }
  layerIndex_.emplace(layer.name, layers_.size());
  layers_.push_back(std::move(layer));
  polygons.clear();
}

void CDXFCreationClass::addLayer(const DxfLayerEntry& entry) {
  if (inPolyline_) endEntity();
  if (layerIndex_.count(entry.name)) return;  // the first definition of a name stays
  // No colour given counts as white; a negative number is a layer switched off, of that colour.
  int number = entry.colour == 256 ? 7 : std::abs(entry.colour);
  std::uint32_t colour = AciColourRef(number > 256 ? 7 : number);
  if (colour == 0xFFFFFF) colour = 0;  // white would vanish on the preview's white
  layerIndex_.emplace(entry.name, layers_.size());
  layers_.push_back({entry.name, colour, {}, {}});
}

void CDXFCreationClass::addBlock(const DxfBlockEntry& entry) {
  if (inPolyline_) endEntity();
  blocks_.push_back({entry.x, entry.y, entry.name, {}});
  openBlock_ = static_cast<std::int64_t>(blocks_.size()) - 1;
}

void CDXFCreationClass::endBlock() {
  if (inPolyline_) endEntity();
  openBlock_ = -1;
}

std::vector<TDXFLine>* CDXFCreationClass::Target(const std::string& layer) {
  // What a block holds is its own, whatever layer it names: each insert places it.
  if (openBlock_ >= 0) return &blocks_[static_cast<std::size_t>(openBlock_)].segments;
  auto it = layerIndex_.find(layer);
  if (it == layerIndex_.end()) {
    // A layer the table does not declare (or a drawing without one) is a layer all the same, as
    // every drawing program takes it; it is drawn black.
    it = layerIndex_.emplace(layer, layers_.size()).first;
    layers_.push_back({layer, 0, {}, {}});
  }
  return &layers_[it->second].segments;
}

bool CDXFCreationClass::Room(std::size_t count) {
  if (segmentCount_ + count <= kMaxSegments) {
    segmentCount_ += count;
    return true;
  }
  if (!fullReported_) std::cerr << "DXF: more than " << kMaxSegments << " segments; the rest is dropped\n";
  fullReported_ = true;
  return false;
}

void CDXFCreationClass::addPolyline(const DxfPolylineEntry& p) {
  if (inPolyline_) endEntity();
  inPolyline_ = true;
  firstSegment_ = true;
  havePrevious_ = false;
  polylineWidth_ = (p.startWidth + p.endWidth) / 2;
}

void CDXFCreationClass::addVertex(const DxfVertexEntry& v, const std::string& layer) {
  std::vector<TDXFLine>* target = Target(layer);
  if (!target || !inPolyline_) return;
  if (havePrevious_) {
    TDXFLine s;
    s.x1 = previous_.x, s.y1 = previous_.y, s.x2 = v.x, s.y2 = v.y;
    s.width = polylineWidth_ != 0 ? polylineWidth_ : (v.startWidth + v.endWidth) / 2;
    s.area = std::hypot(s.x2 - s.x1, s.y2 - s.y1) * s.width;
    s.cap = firstSegment_ ? 1 : 0;
    firstSegment_ = false;
    if (Room(1)) {
      target->push_back(s);
      lastSegments_ = target;
    }
  }
  previous_ = v;
  havePrevious_ = true;
}

void CDXFCreationClass::endEntity() {
  if (inPolyline_ && lastSegments_ && !lastSegments_->empty()) {
    TDXFLine& last = lastSegments_->back();
    last.cap = last.cap == 1 ? 3 : 2;
  }
  lastSegments_ = nullptr;
  inPolyline_ = false;
  havePrevious_ = false;
  polylineWidth_ = 0;
}

void CDXFCreationClass::addSolid(const DxfSolidEntry& q, const std::string& layer) {
  std::vector<TDXFLine>* target = Target(layer);
  if (!target) return;
  // Corners 0-1 and 2-3 are one pair of opposite sides, 0-2 and 1-3 the other: the segment runs
  // along the longer pair, as wide as the other pair on average.
  auto dist = [&](int i, int j) { return std::hypot(q.x[j] - q.x[i], q.y[j] - q.y[i]); };
  const double a = dist(0, 1), b = dist(1, 3), c = dist(2, 3), d = dist(0, 2);
  TDXFLine s;
  if (std::max(d, b) > std::max(a, c)) {
    s.x1 = (q.x[0] + q.x[1]) / 2, s.y1 = (q.y[0] + q.y[1]) / 2;
    s.x2 = (q.x[2] + q.x[3]) / 2, s.y2 = (q.y[2] + q.y[3]) / 2;
    s.width = (a + c) / 2;
  } else {
    s.x1 = (q.x[0] + q.x[2]) / 2, s.y1 = (q.y[0] + q.y[2]) / 2;
    s.x2 = (q.x[1] + q.x[3]) / 2, s.y2 = (q.y[1] + q.y[3]) / 2;
    s.width = (b + d) / 2;
  }
  s.area = std::hypot(s.x2 - s.x1, s.y2 - s.y1) * s.width;
  // The corners are the whole outline: extending the ends would count a square's copper twice.
  s.cap = 3;
  if (Room(1)) target->push_back(s);
}

void CDXFCreationClass::addInsert(const DxfInsertEntry& in, const std::string& layer) {
  std::vector<TDXFLine>* target = Target(layer);
  const TDXFBlock* block = FindBlock(in.block);
  if (!target || !block || target == &block->segments) return;  // a block never holds itself
  if (!Room(block->segments.size())) return;
  const double turn = in.angle * (std::numbers::pi / 180.0);
  const double cs = std::cos(turn), sn = std::sin(turn);
  auto place = [&](double x, double y, double& px, double& py) {
    px = x * cs - y * sn + in.x, py = x * sn + y * cs + in.y;
  };
  std::size_t kept = 0;
  for (const TDXFLine& s : block->segments) {
    const double m = in.scaleX * (s.x1 - block->x), o = in.scaleX * (s.x2 - block->x);
    const double q = in.scaleY * (s.y1 - block->y), t = in.scaleY * (s.y2 - block->y);
    const double a = o != m ? std::atan((t - q) / (o - m)) : std::numbers::pi / 2;
    TDXFLine n = s;
    n.width = s.width * std::hypot(in.scaleX * std::sin(a), in.scaleY * std::cos(a));
    place(m, q, n.x1, n.y1);
    place(o, t, n.x2, n.y2);
    n.area = std::hypot(n.x2 - n.x1, n.y2 - n.y1) * n.width;
    // Scales past the double range make nothing a board could use.
    if (!std::isfinite(n.x1) || !std::isfinite(n.y1) || !std::isfinite(n.x2) || !std::isfinite(n.y2) ||
        !std::isfinite(n.area))
      continue;
    target->push_back(n);
    ++kept;
  }
  segmentCount_ -= block->segments.size() - kept;
}

}  // namespace modeller
