#include "modeller/objects/boards/classic_board_model.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {

Ref<common::CVisualProps> BoardVisuals(const common::CVisualProps* templ) {
  return Ref<common::CVisualProps>(CreateVisualProps(kGeomBox, kPropsSBL, templ));
}
}  // namespace

const ClassInfo CPcbBoardOutline_Rect::kClass{"CPcbBoardOutline_Rect", nullptr, 1, false,
                                              &common::MakeNew<CPcbBoardOutline_Rect>};
const ClassInfo CPcbBoardCutout_Rect::kClass{"CPcbBoardCutout_Rect", nullptr, 1, false,
                                             &common::MakeNew<CPcbBoardCutout_Rect>};
const ClassInfo CPcbBoardGeom::kClass{"CPcbBoardGeom", nullptr, 1, false, &common::MakeNew<CPcbBoardGeom>};
const ClassInfo CPcbBoardLayer::kClass{"CPcbBoardLayer", nullptr, 1, false, &common::MakeNew<CPcbBoardLayer>};
const ClassInfo CPcbBoardProps::kClass =
    common::ClassOf<CPcbBoardProps>("CPcbBoardProps", nullptr, CPcbBoardProps::kSchema);
const ClassInfo CPcbBoard::kClass{"CPcbBoard", nullptr, 1, false, &common::MakeNew<CPcbBoard>};

void SerializeRect(Archive& ar, BoardRect& r) {
  if (ar.isStoring()) {
    for (double v : {r.xmin, r.ymin, r.xmax, r.ymax}) ar.writeF64(v);
    return;
  }
  r.xmin = ar.readF64();
  r.ymin = ar.readF64();
  r.xmax = ar.readF64();
  r.ymax = ar.readF64();
}

void CPcbBoardCutout_Rect::serialize(Archive& ar) {
  if (ar.isStoring())
    ar.writeString(name);
  else
    name = ar.readString();
  SerializeRect(ar, rect);
}

CPcbBoardGeom::CPcbBoardGeom(const CPcbBoardGeom& o) : common::Persistent(o), thickness(o.thickness) {
  if (o.outline) outline = std::make_unique<CPcbBoardOutline_Rect>(*o.outline);
  for (const auto& c : o.cutouts) cutouts.push_back(std::make_unique<CPcbBoardCutout_Rect>(*c));
}

void CPcbBoardGeom::Clear() {
  outline.reset();
  cutouts.clear();
}

void CPcbBoardGeom::SetDefaults(double size) {
  Clear();
  outline = std::make_unique<CPcbBoardOutline_Rect>();
  outline->SetSquare(size);
  thickness = 0.002;
}

void CPcbBoardGeom::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeF64(thickness);
    ar.writeObject(outline.get());
    ar.writeI32(static_cast<std::int32_t>(cutouts.size()));
    for (const auto& c : cutouts) ar.writeObject(c.get());
    return;
  }
  Clear();
  thickness = ar.readF64();
  outline = ReadOwned<CPcbBoardOutline_Rect>(ar);
  ReadOwnedList(ar, cutouts, ar.readI32());
}

void CPcbBoardLayer::ComputeFromMetalFraction() {
  const double p = metalFraction * 100.0;
  conductivity = ((100.0 - p) * nonMetalConductivity + p * metalConductivity) / 100.0;
}

void CPcbBoardLayer::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeF64(thickness);
    ar.writeI32(mode);
    for (double v : {conductivity, metalFraction, metalConductivity, nonMetalConductivity}) ar.writeF64(v);
    return;
  }
  thickness = ar.readF64();
  mode = ar.readI32();
  conductivity = ar.readF64();
  metalFraction = ar.readF64();
  metalConductivity = ar.readF64();
  nonMetalConductivity = ar.readF64();
}

CPcbBoardProps::CPcbBoardProps(const CPcbBoardProps& o)
    : Record(o),
      mode(o.mode),
      throughConductivity(o.throughConductivity),
      inPlaneConductivity(o.inPlaneConductivity),
      power(o.power),
      visual(o.visual ? o.visual->Clone() : nullptr),
      emissivity(o.emissivity),
      emissivityOn(o.emissivityOn) {
  for (const auto& l : o.layers) layers.push_back(std::make_unique<CPcbBoardLayer>(*l));
}

void CPcbBoardProps::SetDefaults() {
  ClearLayers();
  mode = 0;
  power = 0.0;
  visual = BoardVisuals(nullptr);
  emissivityOn = 1;
  emissivity = 0.9;
  throughConductivity = inPlaneConductivity = kBoardDefaultConductivity;
}

bool CPcbBoardProps::ComputeLayerConductivity(double& through, double& in_plane) const {
  double sum_t = 0.0, sum_r = 0.0, sum_kt = 0.0;
  for (const auto& l : layers) {
    // A layer without thickness carries nothing either way.
    if (!(l->thickness > 0.0)) continue;
    sum_t += l->thickness;
    sum_r += l->thickness / l->conductivity;
    sum_kt += l->conductivity * l->thickness;
  }
  if (!(sum_t > 0.0)) return false;
  through = sum_t / sum_r;
  in_plane = sum_kt / sum_t;
  return true;
}

double CPcbBoardProps::GetLayersThickness() const {
  double sum = 0.0;
  for (const auto& l : layers) sum += l->thickness;
  return sum;
}

void CPcbBoardProps::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(mode);
    ar.writeF64(throughConductivity);
    ar.writeF64(inPlaneConductivity);
    ar.writeI32(static_cast<std::int32_t>(layers.size()));
    for (const auto& l : layers) ar.writeObject(l.get());
    ar.writeF64(power);
    ar.writeObject(visual.get());
    ar.writeF64(emissivity);
    ar.writeI32(emissivityOn);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  ClearLayers();
  mode = ar.readI32();
  throughConductivity = ar.readF64();
  inPlaneConductivity = ar.readF64();
  ReadOwnedList(ar, layers, ar.readI32());
  power = ar.readF64();
  emissivity = 0.9;
  emissivityOn = 1;
  if (schema >= 4) {
    ReadCounted(ar, visual);
    emissivity = ar.readF64();
    emissivityOn = ar.readI32();
  } else if (schema >= 2) {
    Ref<common::CVisualProps> templ;
    ReadCounted(ar, templ);
    visual = BoardVisuals(templ.get());
    if (schema == 3) {
      emissivity = ar.readF64();
      emissivityOn = ar.readI32();
    }
  } else {
    visual = BoardVisuals(nullptr);
  }
}

CPcbBoard::CPcbBoard(const CPcbBoard& o) : common::Persistent(o) {
  if (o.geometry) geometry = std::make_unique<CPcbBoardGeom>(*o.geometry);
  if (o.material) material = std::make_unique<CPcbBoardProps>(*o.material);
}

void CPcbBoard::SetDefaults(double size) {
  geometry = std::make_unique<CPcbBoardGeom>();
  geometry->SetDefaults(size);
  material = std::make_unique<CPcbBoardProps>();
  material->SetDefaults();
}

void CPcbBoard::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(geometry.get());
    ar.writeObject(material.get());
    return;
  }
  geometry.reset();
  material.reset();
  geometry = ReadOwned<CPcbBoardGeom>(ar);
  material = ReadOwned<CPcbBoardProps>(ar);
}

}  // namespace modeller
