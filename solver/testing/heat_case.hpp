// Test support: heat cases. A run folder of one block with solids, heat sources and walls is
// started up through the solver's own input, marking and initial state; then the test sets the
// few fields the flow and property steps would fill (fluid properties, velocities) and runs the
// heat passes itself: conductivities, thermal elements and the heat step per iteration.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "testing/capture.hpp"
#include "testing/case_writer.hpp"
#include "testing/element_records.hpp"

namespace solver::testing {

class HeatCase {
 public:
  // One block of cells over [0, size] on each axis.
  HeatCase(std::array<int, 3> cells, std::array<double, 3> size);

  HeatCase& solid(const Box6& box);
  // A solid of conductivities (x, y, z) in W/(m K) instead of the record's aluminium.
  HeatCase& solid(const Box6& box, const std::array<double, 3>& lam);
  HeatCase& porous(const Box6& box);
  // A compact model (2.5 W at the junction; resistances junction-top 12.5 and junction-bottom 0.05
  // K/W, the latter raised to 0.1 by the reader).
  HeatCase& compact_model(const Box6& box, int dir = 3);
  // Walls of the given type on all six sides.
  HeatCase& walls_all_round(int type = 1);  // conjugate, porosity 0.5, matrix conductivity 10
  // The wall's value: a temperature in kelvin for types 1 and 3 (written relative to the reference
  // level the description holds when it is finished), a heat flux for type 2. Tests that start the
  // case themselves may set it after start-up instead (set_wall).
  HeatCase& wall(const Box6& rect, int type = 1, double value = 293.15);
  HeatCase& film_coefficient(double h);            // of the walls added after this call
  HeatCase& heat_source(const Box6& box, double watts);
  // A source whose power follows a table of (model time, W) points.
  HeatCase& timed_heat_source(const Box6& box, const std::vector<std::pair<double, double>>& table);
  // A thermoelectric cooler over `box` at a fixed current (A), its cold face on side `cold_face`
  // (+-1 x, +-2 y, +-3 z: + the high side); the record's constant tables: 127 couples, G 0.0005 m,
  // conductivity 1.5 W/(m K), resistivity 1e-5 Ohm m, Seebeck coefficient 2e-4 V/K.
  HeatCase& cooler(const Box6& box, int cold_face, double current);
  // A radiation surface of the view-factor model over the face rectangle (signed normal: the
  // side the fluid lies on).
  HeatCase& radiation_surface(const Box6& rect, double emissivity);
  HeatCase& open(const Box6& rect);
  HeatCase& mass_source(const Box6& rect);  // delivering along +axis
  HeatCase& plate(const Box6& rect);             // a conducting plate (h 2 mm, 4 W/(m K))
  HeatCase& perforated_plate(const Box6& rect);  // open 0.5, h 2 mm, 16 W/(m K)
  HeatCase& region(const Box6& box);             // of water (Cp 4200)
  // A symmetry plane (adiabatic) over the whole low or high side normal to axis (1 x, 2 y, 3 z).
  HeatCase& symmetry(int axis, bool high);
  // A CYCLIC pair over the whole low and high sides normal to axis (1 x, 2 y, 3 z).
  HeatCase& cyclic(int axis);
  // Symmetry planes on the four sides along x (the y and z sides).
  HeatCase& adiabatic_sides() { return symmetry(2, false).symmetry(2, true).symmetry(3, false).symmetry(3, true); }
  CaseSpec& description() { return desc_; }
  // The run folder's description with the elements (for whole-program runs).
  CaseSpec finished_description();

  // Writes and starts the case (input, marking, initial state), fills the fluid properties
  // (air: rho 1.2, Cp of the medium, conductivity 0.026, viscosity 1.8e-5).
  // Returns the start-up's console output; a stopped start leaves the fields alone.
  Captured start(const RunFolder& folder);

 private:
  CaseSpec desc_;
  std::array<int, 3> cells_{};
  ElementBlockSpec block_;
  int ids_ = 0;
  double film_ = -1.0;
  struct PendingWall {
    std::size_t line;  // the value line in the block's records
    int type;
    double value;
  };
  std::vector<PendingWall> walls_;
};

// Sets the value (temperature relative to the reference level, or the flux) of wall n of block 1.
void set_wall(int n, int type, double value);
// Uniform velocity along x on every x face of block 1 (ghost layers included).
void set_velocity_x(double u);
// Runs `passes` heat passes: per block the conductivities and the thermal-element update, then
// the heat step; the run's pass and iteration counters move on as the outer loop moves them.
void run_heat(int passes);

}  // namespace solver::testing
