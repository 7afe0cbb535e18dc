#include "modeller/forms/imports/drawing_layer_import_state.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "modeller/imports/board-drawing/gerber_parser.hpp"

namespace modeller {

std::string CaptionOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

DrawingBounds FitBounds(DrawingBounds b, double a) {
  const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
  if (!(w > 0) && !(h > 0)) return b;  // a point: nothing to scale
  if (!(w > 0) || a < h / w) {
    const double e = (h / a - w) / 2;
    b.xmin -= e, b.xmax += e;
  } else if (a > h / w) {
    const double e = (a * w - h) / 2;
    b.ymin -= e, b.ymax += e;
  }
  return b;
}

CLayerImportState::CLayerImportState(const common::CUnitsCategory& length)
    : length_(length), store_(std::make_unique<CDXFCreationClass>()), drawingUnit_(length.current) {
  for (const common::CUnitDef& u : length.units) unitNames_.push_back(u.name);
}

void CLayerImportState::Open(const std::string& path, common::IUserPrompt& prompt) {
  path_ = path;
  opened_ = true;
  status_ = kLayerImportNotSelected;
  orientation_ = 1;
  caret_ = -1;
  importEnabled_ = false;
  chosen_.clear();
  items_.clear();
  store_->Clear();
  dxf_ = IsDxfPath(path);
  if (dxf_) {
    ReadDxfDrawing(path, *store_);
  } else {
    Gerber::Parser parser;
    std::vector<Gerber::Polygon> polygons = parser.ParseFile(path);
    // A parse that ended on an error lists nothing rather than an empty layer, and says why.
    if (!parser.Failure().empty()) {
      common::ShowErrorMessage(prompt, common::FormatMessage("The Gerber file could not be read: %s", parser.Failure()));
      return;
    }
    store_->AddGerberPolygons(polygons);
  }
  for (std::int32_t i = 0; i < store_->GetLayerCount(); ++i)
    items_.push_back({i, store_->GetLayer(i)->name, store_->GetLayer(i)->colour});
  if (!items_.empty()) SetCaret(0);
}

std::string CLayerImportState::Caption() const {
  return opened_ ? std::string(kLayerImportCaption) + " [" + CaptionOf(path_) + "]" : kLayerImportCaption;
}

void CLayerImportState::SetCaret(std::int32_t index) {
  caret_ = index;
  const TDXFLayer* layer = store_->GetLayer(index);
  if (!layer) {
    importEnabled_ = false;
    return;
  }
  orientation_ = 1;
  std::vector<DXFEntityRef> entities;
  DrawingBounds b;
  if (layer->CollectEntities(entities, b)) {
    char text[256];
    std::snprintf(text, sizeof text, "Entities: %d, Bounds: {%g, %g} - {%g, %g} ",
                  static_cast<int>(layer->segments.size() + layer->polygons.size()), b.xmin, b.ymin, b.xmax, b.ymax);
    status_ = text;
  }
  importEnabled_ = true;  // even for a layer with nothing to show
}

bool CLayerImportState::Preview(double areaAspect, std::vector<DXFEntityRef>& entities, DrawingBounds& bounds,
                                std::uint32_t& colour) const {
  entities.clear();
  const TDXFLayer* layer = store_->GetLayer(caret_);
  if (!layer || !layer->CollectEntities(entities, bounds)) return false;
  bounds = FitBounds(bounds, areaAspect);
  colour = layer->colour;
  return true;
}

std::string CLayerImportState::ThicknessLabel() const {
  return common::FormatMessage("Layer &Thickness (%s)", length_.units.empty() ? "" : length_.CurrentUnit().name);
}

void CLayerImportState::SetDrawingUnit(std::int32_t index) {
  if (index >= 0 && index < static_cast<std::int32_t>(unitNames_.size())) drawingUnit_ = index;
}

CLayerImportState::Refusal CLayerImportState::ImportAndExit(double thickness, std::vector<std::int32_t> selected,
                                                            std::int32_t material, bool inverted) {
  if (!(thickness > 0)) return Refusal::kThickness;
  if (!store_->GetLayer(caret_)) return Refusal::kNoLayer;
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  chosen_.clear();
  for (std::int32_t i : selected)
    if (store_->GetLayer(i)) chosen_.push_back(i);
  thickness_ = thickness;
  material_ = material;
  inverted_ = inverted;
  return Refusal::kNone;
}

const char* CLayerImportState::RefusalText(Refusal r) {
  switch (r) {
    case Refusal::kThickness: return "Please enter a number greater than 0";
    case Refusal::kNoLayer: return "Please select Layer first";
    default: return "";
  }
}

const TDXFLayer* CLayerImportState::GetSelectedLayer(std::int32_t i) const {
  if (i < 0 || i >= GetSelectedLayerCount()) return nullptr;
  return store_->GetLayer(chosen_[static_cast<std::size_t>(i)]);
}

}  // namespace modeller
