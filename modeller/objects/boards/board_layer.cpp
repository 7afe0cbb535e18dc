#include "modeller/objects/boards/board_layer.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"

namespace modeller {

namespace {
constexpr double kTinyLayer = 2.220446049250313e-16;

// Tracks of the packed form of older files: a count, a byte length, then 21-byte records.
void ReadPackedTracks(Archive& ar, std::vector<std::unique_ptr<CNewPcbLayerEntity>>& out) {
  const std::int32_t count = ar.readI32();
  const std::int32_t bytes = ar.readI32();
  if (count < 0 || bytes < 0) ar.fail(common::ArchiveCause::Generic, "a packed track block with a negative size");
  ar.checkCount(static_cast<std::uint64_t>(bytes), 1);
  std::vector<std::uint8_t> block(static_cast<std::size_t>(bytes));
  ar.readBytes(block.data(), block.size());
  std::size_t at = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (at >= block.size() || block[at] != CNewPcbLayerEntity::kLine) break;  // other records end the list
    if (at + CNewPcbLayerEntity_Line::kPackedSize > block.size())
      ar.fail(common::ArchiveCause::Generic, "a packed track past its block");
    auto line = std::make_unique<CNewPcbLayerEntity_Line>();
    line->ReadPacked(block.data() + at);
    out.push_back(std::move(line));
    at += CNewPcbLayerEntity_Line::kPackedSize;
  }
}
}  // namespace

const ClassInfo CNewPcbLayer::kClass = common::ClassOf<CNewPcbLayer>("CNewPcbLayer", nullptr, CNewPcbLayer::kSchema);

CNewPcbLayer::CNewPcbLayer(std::string layer_name, std::int32_t metal_row, double layer_thickness, double coverage_percent)
    : name(std::move(layer_name)), thickness(layer_thickness), coverage(coverage_percent) {
  const LayerMetal& m = kLayerMetals[std::clamp(metal_row, 0, 2)];
  metalConductivity = m.conductivity;
  metalDensity = m.density;
  metalHeatCapacity = m.heatCapacity;
}

CNewPcbLayer::CNewPcbLayer(const CNewPcbLayer& o)
    : Record(o),
      drawn(o.drawn),
      name(o.name),
      thickness(o.thickness),
      metalConductivity(o.metalConductivity),
      metalDensity(o.metalDensity),
      metalHeatCapacity(o.metalHeatCapacity),
      coverage(o.coverage),
      shown(o.shown),
      inverted(o.inverted),
      position(o.position),
      current(o.current),
      jouleHeat(o.jouleHeat),
      metalArea(o.metalArea) {
  for (const auto& e : o.entities) entities.emplace_back(e->Clone());
}

void CNewPcbLayer::AddEntity(CNewPcbLayerEntity* entity) {
  if (entity == nullptr) return;
  metalArea += entity->GetArea();
  entities.emplace_back(entity);
}

const char* CNewPcbLayer::MetalName() const {
  for (int row = 0; row < 2; ++row)
    if (metalConductivity == kLayerMetals[row].conductivity) return kLayerMetals[row].name;
  return kLayerMetals[2].name;
}

double CNewPcbLayer::GetCoverage(const BoardRect& r) const {
  const double rect_area = (r.xmax - r.xmin) * (r.ymax - r.ymin);
  if (drawn == 0 || entities.empty() || !(rect_area > 0.0)) return coverage;
  // Most entities lie elsewhere on the board: those whose bounds touch the rectangle are found
  // first, and only when there are many are their shares clipped in parallel (a parallel pass
  // per cell stalled on a busy machine, each waiting for the slowest worker). The shares are
  // added in index order, so the sum is the same for any thread count.
  std::vector<std::size_t> touching;
  for (std::size_t i = 0; i < entities.size(); ++i)
    if (entities[i]->MayOverlap(r)) touching.push_back(i);
  const auto n = static_cast<std::int64_t>(touching.size());
  std::vector<double> shares(touching.size());
#pragma omp parallel for schedule(dynamic, 8) if (n > 64)
  for (std::int64_t k = 0; k < n; ++k)
    shares[static_cast<std::size_t>(k)] = entities[touching[static_cast<std::size_t>(k)]]->GetAreaInRect(r);
  double metal = 0.0;
  for (double s : shares) metal += s;
  const double percent = std::min(1.0, metal / rect_area) * 100.0;
  return inverted != 0 ? 100.0 - percent : percent;
}

void CNewPcbLayer::UpdateJouleHeat() {
  jouleHeat = 0.0;
  if (!(thickness >= kTinyLayer)) return;
  for (const auto& e : entities) {
    double length = 0.0, width = 0.0;
    if (e->GetConductorShape(length, width)) jouleHeat += current * current * kCopperResistivity * length / (width * thickness);
  }
}

bool CNewPcbLayer::IsSameAs(const CNewPcbLayer& o) const {
  return drawn == o.drawn && name == o.name && thickness == o.thickness && metalConductivity == o.metalConductivity &&
         metalDensity == o.metalDensity && metalHeatCapacity == o.metalHeatCapacity && coverage == o.coverage &&
         shown == o.shown && inverted == o.inverted && position == o.position && current == o.current;
}

void CNewPcbLayer::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeString(name);
    ar.writeF64(thickness);
    ar.writeF64(metalConductivity);
    ar.writeF64(coverage);
    ar.writeI32(drawn);
    ar.writeI32(shown);
    ar.writeI32(inverted);
    ar.writeI32(static_cast<std::int32_t>(entities.size()));
    for (const auto& e : entities) ar.writeObject(e.get());
    for (double v : {metalDensity, metalHeatCapacity, position, current, metalArea}) ar.writeF64(v);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  entities.clear();
  name = ar.readString();
  thickness = ar.readF64();
  metalConductivity = ar.readF64();
  coverage = ar.readF64();
  drawn = schema >= 1 ? ar.readI32() : 0;
  shown = 1;
  inverted = 0;
  if (schema >= 2) {
    shown = ar.readI32();
    inverted = ar.readI32();
    if (schema <= 5)
      ReadPackedTracks(ar, entities);
    else
      ReadOwnedList(ar, entities, ar.readI32());
  }
  metalDensity = kLayerMetals[0].density;
  metalHeatCapacity = kLayerMetals[0].heatCapacity;
  position = current = 0.0;
  if (schema >= 3) {
    metalDensity = ar.readF64();
    metalHeatCapacity = ar.readF64();
  }
  if (schema >= 4) position = ar.readF64();
  if (schema >= 5) current = ar.readF64();
  if (schema >= 7) {
    metalArea = ar.readF64();
  } else {
    metalArea = 0.0;
    for (const auto& e : entities) metalArea += e->GetArea();
  }
  jouleHeat = 0.0;
  RequireStoredRanges(ar);
}

// A layer's physical values, each within its range (SI); the board that holds the layer names
// the failure, the item names the layer.
void CNewPcbLayer::RequireStoredRanges(const Archive& ar) const {
  constexpr double kL = common::kMaxModelLength;
  const std::string layer = "Layer \"" + name + "\" ";
  const std::string items[] = {layer + "thickness", layer + "metal conductivity", layer + "metal coverage",
                               layer + "metal density", layer + "metal heat capacity", layer + "position",
                               layer + "current", layer + "metal area"};
  common::RequireEachInRange(ar, "",
                             {{{items[0].c_str(), 0, kL}, thickness},
                              {{items[1].c_str(), 0, 1e7}, metalConductivity},
                              {{items[2].c_str(), 0, 100}, coverage},
                              {{items[3].c_str(), 0, 1e5}, metalDensity},
                              {{items[4].c_str(), 0, 1e6}, metalHeatCapacity},
                              {{items[5].c_str(), -kL, kL}, position},
                              {{items[6].c_str(), -1e6, 1e6}, current},
                              {{items[7].c_str(), 0, 1e8}, metalArea}});
}

}  // namespace modeller
