// The drawing store of the layer import: the layers of a drawing or a Gerber image with their
// copper segments and filled areas, and the drawing's blocks. Filled by the drawing reader (as
// its sink) or from a Gerber image; per layer it gives the entities with their bounds and the
// two areas a board layer needs.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "modeller/imports/board-drawing/drawing_records.hpp"
#include "modeller/imports/board-drawing/dxf_drawing_reader.hpp"

namespace Gerber {
// The outline first, then its holes; points in units of 1e-5 mm.
using Polygon = ClipperLib::Paths;
}  // namespace Gerber

namespace modeller {

struct DrawingBounds {
  double xmin = 1, ymin = 1, xmax = 0, ymax = 0;  // empty while xmin > xmax
  void SetEmpty() { *this = DrawingBounds{}; }
  bool IsEmpty() const { return xmin > xmax || ymin > ymax; }
  void IncludePoint(double x, double y);
};

// One of a layer's entities: a segment or a filled area.
struct DXFEntityRef {
  std::int32_t type = 0;  // TDXFLine::kType or TDXFPolygon::kType
  const TDXFLine* line = nullptr;
  const TDXFPolygon* polygon = nullptr;
};

struct TDXFLayer {
  std::string name;
  std::uint32_t colour = 0;  // 0x00BBGGRR
  std::vector<TDXFLine> segments;
  std::vector<TDXFPolygon> polygons;
  // Appends the segments, then the polygons, and grows the bounds over their points (a
  // segment's centre line only). False, with the list's count 0, when there is no point.
  bool CollectEntities(std::vector<DXFEntityRef>& list, DrawingBounds& bounds) const;
};

struct TDXFBlock {
  double x = 0, y = 0;  // base point
  std::string name;
  std::vector<TDXFLine> segments;
};

// The area of the layer's bounds and its copper area (overlapping segments counted once, the
// filled areas added). False without a layer, without entities or for bounds of no area.
bool ComputeLayerAreas(const TDXFLayer* layer, double& boundsArea, double& copperArea);

class CDXFCreationClass : public IDxfDrawingSink {
 public:
  // Segments the store keeps at most (inserts of inserts multiply): past it the rest is dropped.
  static constexpr std::size_t kMaxSegments = 1'000'000;
  static constexpr std::uint32_t kGerberColour = 0x505050;

  void Clear();
  std::int32_t GetLayerCount() const { return static_cast<std::int32_t>(layers_.size()); }
  const TDXFLayer* GetLayer(std::int32_t index) const;
  const TDXFLayer* FindLayer(const std::string& name) const;
  const TDXFBlock* FindBlock(const std::string& name) const;
  // The image's polygons as the one layer "Layer 0" (millimetres); empties the vector.
  void AddGerberPolygons(std::vector<Gerber::Polygon>& polygons);

  void addLayer(const DxfLayerEntry& layer) override;
  void addBlock(const DxfBlockEntry& block) override;
  void endBlock() override;
  void addPolyline(const DxfPolylineEntry& polyline) override;
  void addVertex(const DxfVertexEntry& vertex, const std::string& layer) override;
  void endEntity() override;
  void addSolid(const DxfSolidEntry& solid, const std::string& layer) override;
  void addInsert(const DxfInsertEntry& insert, const std::string& layer) override;

 private:
  // Where an entity's segments go: the open block's record, else its layer's (null: dropped).
  std::vector<TDXFLine>* Target(const std::string& layer);
  bool Room(std::size_t count);
  std::deque<TDXFLayer> layers_;  // records stay put as layers are added mid-polyline
  std::unordered_map<std::string, std::size_t> layerIndex_;
  std::vector<TDXFBlock> blocks_;
  std::int64_t openBlock_ = -1;
  bool inPolyline_ = false, firstSegment_ = false, havePrevious_ = false;
  double polylineWidth_ = 0;
  DxfVertexEntry previous_;
  std::vector<TDXFLine>* lastSegments_ = nullptr;
  std::size_t segmentCount_ = 0;
  bool fullReported_ = false;
};

}  // namespace modeller
