// The thermal via: a box-shaped patch of a board holding a square array of plated, optionally
// filled holes, with the patch's effective conductivities, density and heat capacity derived
// from the array and the board's laminate.
#pragma once

#include "modeller/model/props/props_of_kind.hpp"

namespace modeller {

// What a via reads of the layered board it lies in (the board implements it).
class IViaBoard {
 public:
  virtual ~IViaBoard() = default;
  virtual void GetLaminate(double conductivity[3], double& density, double& heat_capacity) const = 0;
  // The initial temperature of the board's solid-block set; -1 when it has none.
  virtual double GetBoardInitialTemperature() const = 0;
};

// The nearest board above a node, or null.
const IViaBoard* FindViaBoard(const CNodeObj* node);

class CProps_THV : public CPropsOfKind<CProps_THV, kPropsTHV> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;
  static constexpr double kPlatingTable[2][3] = {{398.085, 9000.784, 385.0217}, {83.0, 8000.0, 400.0}};
  static constexpr double kFillTable[2][3] = {{0.0, 0.0, 0.0}, {57.1166, 16885.07, 167.479}};
  enum : std::int32_t { kCustomMaterial = 2 };

  static PropFields Fields();

  CProps_THV() { SetDefaults(); }
  void serialize(Archive& ar) override;
  // The rows' defaults, then the derived values of a 12 mm square footprint off any board.
  void SetDefaults() override;
  bool GetInitialTemperature(ScalarView& out) override { return ExposeScalar(out, &initialTemperature); }
  bool GetConductivity(ScalarView& out, bool smallest_non_zero) override;
  bool GetDensity(ScalarView& out) override { return ExposeScalar(out, &effectiveDensity); }
  // Hands out its view but answers false, as the resistor and cooler sets do.
  bool GetHeatCapacity(ScalarView& out) override { return ExposeScalar(out, &effectiveHeatCapacity, false); }
  bool HasPropertyDialog() const override { return true; }

  // Material rows from the tables, then the derived values for a footprint x by y on a board.
  void UpdateDerived(double x, double y, const IViaBoard* board);
  // The component takes the new size, each axis raised to the model tolerance (nothing when
  // every axis lies below it); on a board the derived values follow the new footprint.
  static bool HandlesResize() { return true; }
  void Resize(const double size[3], CNodeObj* component);

  double diameter = 0.0003048;
  double platingThickness = 2.54e-5;
  std::int32_t viaCount = 100;
  double plating[3] = {398.085, 9000.784, 385.0217};  // conductivity, density, heat capacity
  std::int32_t platingMaterial = 0;
  double fill[3] = {0.0, 0.0, 0.0};
  double percentFilled = 0.0;
  std::int32_t fillMaterial = 0;
  double effectiveConductivity[3] = {398.085, 398.085, 398.085};
  double effectiveDensity = 9000.784;
  double effectiveHeatCapacity = 385.0217;
  double initialTemperature = 293.15;
};

}  // namespace modeller
