// One copper layer of a layered board: a sheet of given thickness whose metal covers a share of
// the board, entered by hand or taken from the layer's drawing, with the Joule heat a current
// through its copper gives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/objects/boards/layer_entities.hpp"

namespace modeller {

// The layer metals: name, conductivity, density, heat capacity.
struct LayerMetal {
  const char* name;
  double conductivity, density, heatCapacity;
};
inline constexpr LayerMetal kLayerMetals[3] = {{"Copper (Pure)", 398.085, 9000.784, 385.0217},
                                               {"Copper (Aluminized)", 83.0, 8000.0, 400.0},
                                               {"Custom", 398.085, 9000.784, 385.0217}};
inline constexpr double kCopperResistivity = 1.68e-8;  // ohm m

class CNewPcbLayer : public common::RecordOf<CNewPcbLayer, 7> {
 public:
  static const ClassInfo kClass;

  CNewPcbLayer() = default;
  CNewPcbLayer(std::string layer_name, std::int32_t metal_row, double layer_thickness, double coverage_percent);
  CNewPcbLayer(const CNewPcbLayer& other);
  void serialize(Archive& ar) override;

  void AddEntity(CNewPcbLayerEntity* entity);
  // Percent of a rectangle (board frame) the metal covers.
  double GetCoverage(const BoardRect& r) const;
  void UpdateJouleHeat();
  bool IsSameAs(const CNewPcbLayer& other) const;
  const char* MetalName() const;

  std::int32_t drawn = 0;
  std::string name;
  double thickness = 0.0;
  double metalConductivity = kLayerMetals[0].conductivity;
  double metalDensity = kLayerMetals[0].density;
  double metalHeatCapacity = kLayerMetals[0].heatCapacity;
  double coverage = 0.0;  // percent
  std::int32_t shown = 1;
  std::int32_t inverted = 0;
  double position = 0.0;  // of the lower face above the bottom of the stack
  double current = 0.0;   // A
  double jouleHeat = 0.0; // W, not stored
  double metalArea = 0.0; // m2
  std::vector<std::unique_ptr<CNewPcbLayerEntity>> entities;

 private:
  // Fails the load when a stored value is out of its range.
  void RequireStoredRanges(const Archive& ar) const;
};

}  // namespace modeller
