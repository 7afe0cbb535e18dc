#include "modeller/forms/boards/new_pcb_layer_import.hpp"

#include <algorithm>
#include <cctype>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/board-drawing/dxf_drawing_reader.hpp"
#include "modeller/imports/board-drawing/gerber_parser.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/record_reopens.hpp"
#include "modeller/objects/boards/layer_entities.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

namespace new_pcb_layer_import {
constexpr int kLengthCategory = unit_categories::kLength;
constexpr double kSmallestArea = 2.2e-16;
// Why a drawing layer gives no traced layer, in the drawing's words.
std::string WhyNoArea(const TDXFLayer& layer) {
  const std::string name = "layer \"" + layer.name + "\"";
  if (layer.segments.empty() && layer.polygons.empty()) return name + " holds no polyline, solid or insert";
  return name + ": its bounds have no area (its centre lines lie on one line)";
}
}  // namespace new_pcb_layer_import

bool IsDxfPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".dxf";
}

const LayerImportDialogMaker& LayerImportDialog(const FormHost& host) {
  static const LayerImportDialogMaker kNone;
  return host.doc != nullptr ? host.doc->App().Services().layerImportDialog : kNone;
}

std::int32_t ApplyLayerImport(CNewPcbObj& board, const ILayerImportSource& source, const common::CUnitsTable& units,
                              std::string* refused) {
  namespace li = new_pcb_layer_import;
  const std::int32_t material = source.GetMaterialIndex();
  if (material < 0 || material >= 3) return 0;
  const double c =
      units.ToSI(li::kLengthCategory, static_cast<std::size_t>(std::max(0, source.DrawingUnitIndex())), 1.0, true);
  double size[3] = {0, 0, 0};
  board.GetSize(size);
  std::int32_t made = 0;
  std::string skipped;
  for (std::int32_t i = 0; i < source.GetSelectedLayerCount(); ++i) {
    const TDXFLayer* drawing = source.GetSelectedLayer(i);
    double boundsArea = 0, copper = 0;
    if (drawing == nullptr) continue;
    if (!ComputeLayerAreas(drawing, boundsArea, copper) || boundsArea < li::kSmallestArea) {
      skipped += (skipped.empty() ? "" : "; ") + li::WhyNoArea(*drawing);
      continue;
    }
    boundsArea *= c * c;
    copper *= c * c;
    board.AddLayer(nullptr);
    CNewPcbLayer& layer = *board.GetLayer(board.GetLayerCount() - 1);
    layer.name = drawing->name;
    layer.thickness = source.Thickness();
    layer.metalConductivity = kLayerMetals[material].conductivity;
    layer.metalDensity = kLayerMetals[material].density;
    layer.metalHeatCapacity = kLayerMetals[material].heatCapacity;
    const double boardArea = size[0] * size[1];
    const double g = (boardArea > 0 ? std::min(1.0, copper / boardArea) : 1.0) * 100;
    layer.coverage = source.Inverted() ? 100 - g : g;
    layer.inverted = source.Inverted() ? 1 : 0;
    layer.drawn = 1;
    std::vector<DXFEntityRef> entities;
    DrawingBounds b;
    drawing->CollectEntities(entities, b);
    DrawingPlacement placement{b.xmin * c, b.ymin * c, b.xmax * c, b.ymax * c, source.Orientation()};
    for (const DXFEntityRef& e : entities) {
      if (e.line != nullptr) layer.AddEntity(new CNewPcbLayerEntity_Line(*e.line, c, placement));
      else if (e.polygon != nullptr) layer.AddEntity(new CNewPcbLayerEntity_Polygon(*e.polygon, c, placement));
    }
    // The entities' own areas add up where traces cross and meet pads: the union's stands.
    layer.metalArea = copper;
    ++made;
  }
  board.RecomputeBoard();
  if (made == 0) {
    if (refused != nullptr && !skipped.empty()) *refused = "no layer with an area (" + skipped + ")";
    return 0;
  }
  if (const std::string why = RecordRefusal(board); !why.empty()) {
    for (std::int32_t i = 0; i < made; ++i) board.DeleteLayer(board.GetLayerCount() - 1);
    board.RecomputeBoard();
    if (refused != nullptr) *refused = why;
    return 0;
  }
  return made;
}

std::string CLayerImportFile::Open(const std::string& path) {
  store_.Clear();
  chosen_.clear();
  dxf_ = IsDxfPath(path);
  if (dxf_) {
    DxfDrawingCensus census;
    if (!ReadDxfDrawing(path, store_, &census)) return "not a text drawing, or it cannot be opened: " + path;
    bool drawn = false;
    for (std::int32_t i = 0; i < store_.GetLayerCount(); ++i)
      drawn = drawn || !store_.GetLayer(i)->segments.empty() || !store_.GetLayer(i)->polygons.empty();
    if (!drawn)
      return "no copper in " + path + ": it holds " + census.Describe() +
             ", and copper is read from POLYLINE, LWPOLYLINE, SOLID and INSERT entities";
  } else {
    Gerber::Parser parser;
    std::vector<Gerber::Polygon> polygons = parser.ParseFile(path);
    if (!parser.Failure().empty()) return common::FormatMessage("The Gerber file could not be read: %s", parser.Failure());
    if (polygons.empty())
      return "no copper in " + path + ": its image is empty (nothing flashed, drawn or filled dark)";
    store_.AddGerberPolygons(polygons);
  }
  if (store_.GetLayerCount() == 0) return "no layer in " + path;
  return "";
}

bool CLayerImportFile::Choose(const std::vector<std::string>& names, std::string& unknown) {
  chosen_.clear();
  if (names.empty())
    for (std::int32_t i = 0; i < store_.GetLayerCount(); ++i) chosen_.push_back(i);
  for (const std::string& name : names) {
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < store_.GetLayerCount() && found < 0; ++i)
      if (store_.GetLayer(i)->name == name) found = i;
    if (found < 0) {
      unknown = name;
      chosen_.clear();
      return false;
    }
    chosen_.push_back(found);
  }
  return true;
}

const TDXFLayer* CLayerImportFile::GetSelectedLayer(std::int32_t i) const {
  if (i < 0 || i >= GetSelectedLayerCount()) return nullptr;
  return store_.GetLayer(chosen_[static_cast<std::size_t>(i)]);
}

}  // namespace modeller
