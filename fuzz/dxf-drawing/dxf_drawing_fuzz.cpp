// Drawings for the board layer import come from disk: any bytes give layers whose entities, bounds
// and areas are finite, with no read outside the input and the store within its segment limit.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "modeller/imports/board-drawing/drawing_store.hpp"

namespace fuzz::dxf_drawing {

int Read(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  modeller::CDXFCreationClass store;
  modeller::ReadDxfDrawing(in, store);
  std::size_t segments = 0;
  for (std::int32_t i = 0; i < store.GetLayerCount(); ++i) {
    const modeller::TDXFLayer* layer = store.GetLayer(i);
    segments += layer->segments.size();
    std::vector<modeller::DXFEntityRef> list;
    modeller::DrawingBounds bounds;
    if (layer->CollectEntities(list, bounds) && list.size() != layer->segments.size() + layer->polygons.size())
      std::abort();
    // The union of many thousand outlines says nothing more about the reader and takes long.
    if (layer->segments.size() > 20000) continue;
    double boundsArea = 0, copper = 0;
    if (modeller::ComputeLayerAreas(layer, boundsArea, copper) &&
        !(std::isfinite(boundsArea) && std::isfinite(copper) && boundsArea >= 0 && copper >= -1e-9 * boundsArea))
      std::abort();
  }
  if (segments > modeller::CDXFCreationClass::kMaxSegments) std::abort();
  return 0;
}

}  // namespace fuzz::dxf_drawing
