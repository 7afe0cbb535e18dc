// Our reader of text drawing files for the layer import: it walks the LAYER table, the blocks and
// the entities, and hands a sink the layers, blocks, polylines with their vertices, solids and
// inserts, each with its layer name and widths. Every other table, entity and group (handles,
// owners, subclass markers) is passed over, so older and newer files read alike.
#pragma once

#include <iosfwd>
#include <map>
#include <string>

namespace modeller {

struct DxfLayerEntry {
  std::string name;
  int colour = 256;  // group 62; 256 when the entry gives none
};
struct DxfBlockEntry {
  std::string name;
  double x = 0, y = 0;  // base point
};
struct DxfPolylineEntry {
  double startWidth = 0, endWidth = 0;  // groups 40, 41, or 43 for both when they are 0
};
struct DxfVertexEntry {
  double x = 0, y = 0, startWidth = 0, endWidth = 0;
};
struct DxfSolidEntry {
  double x[4] = {}, y[4] = {};
};
struct DxfInsertEntry {
  std::string block;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, angle = 0;  // angle in degrees
};

class IDxfDrawingSink {
 public:
  virtual ~IDxfDrawingSink() = default;
  virtual void addLayer(const DxfLayerEntry& layer) = 0;
  virtual void addBlock(const DxfBlockEntry& block) = 0;
  virtual void endBlock() = 0;
  virtual void addPolyline(const DxfPolylineEntry& polyline) = 0;
  virtual void addVertex(const DxfVertexEntry& vertex, const std::string& layer) = 0;
  virtual void endEntity() = 0;
  virtual void addSolid(const DxfSolidEntry& solid, const std::string& layer) = 0;
  virtual void addInsert(const DxfInsertEntry& insert, const std::string& layer) = 0;
};

// What a drawing held, whether taken or not: so an import that finds nothing it uses can say
// what the file has instead.
struct DxfDrawingCensus {
  int layerEntries = 0;
  std::map<std::string, int> entities;  // by type, in the blocks and the entities
  // "12 LINE, 3 TEXT" (or "no entity"), the types in name order.
  std::string Describe() const;
};

// Reads the file into the sink; false when it cannot be opened or is not a text drawing. Why it
// stopped early (and bad values passed over) goes to standard error; what came before stays.
bool ReadDxfDrawing(const std::string& path, IDxfDrawingSink& sink, DxfDrawingCensus* census = nullptr);
bool ReadDxfDrawing(std::istream& in, IDxfDrawingSink& sink, DxfDrawingCensus* census = nullptr);

}  // namespace modeller
