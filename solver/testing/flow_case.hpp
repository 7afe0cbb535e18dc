// Test support: the physics case builder. A box or channel in metres on one block of evenly
// spaced cells, each of its six sides a wall, an opening at a pressure, a fan (a velocity or a
// curve), a symmetry plane or a periodic side; solid and porous bodies and perforated plates by
// coordinates; a fluid of constant properties. run() writes the run folder, runs the solver in
// this process and returns the final fields of the block, the element results and the console
// text, so a physics test is a few lines:
//
//   FlowCase c({0.2, 0.02, 0.002}, {40, 20, 1});
//   c.side(kXLow, fan_velocity(0.05)).side(kXHigh, opening(0.0)).side(kZLow, symmetry())...;
//   const FlowResult r = c.run();
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testing/case_writer.hpp"
#include "testing/element_records.hpp"

namespace solver::testing {

enum FlowSide : int { kSideXLow = 0, kSideXHigh, kSideYLow, kSideYHigh, kSideZLow, kSideZHigh };

struct SideSpec {
  enum Kind { kWall, kOpening, kFan, kSymmetry, kCyclic, kVent } kind = kWall;
  double pressure = 0.0;                            // opening: outside (total for inflow) pressure, Pa gauge
  double velocity = 0.0;                            // fan type 1: velocity into the box, m/s
  std::vector<std::pair<double, double>> curve;     // fan type 3: (pressure rise Pa, flow rate m3/s)
  double turbulence = 0.0;                          // fan, opening: turbulence variable of the inflow
  std::vector<std::string> gauges;                  // fan: names of HOLE elements that measure its pressure
  int wall_type = 1;                                // wall: 1 fixed temperature, 2 fixed flux
  double wall_value = 0.0;                          // wall: K above the reference level (type 1), W/m2 (type 2)
  double loss = 0.0;                                // vent: pressure drop (Pa) at 1 m/s through its open area
  bool outward = false;                             // fan on a side: blows out of the box instead of in
};
SideSpec wall();
SideSpec opening(double pressure);
SideSpec fan_velocity(double velocity);
SideSpec fan_curve(std::vector<std::pair<double, double>> points);
SideSpec symmetry();
SideSpec cyclic();
// A wall held `kelvin` above the reference temperature.
SideSpec heated_wall(double kelvin);
// A vent (grille) to the outside: the outside pressure, and the pressure drop at 1 m/s.
SideSpec vent(double pressure, double loss);

// Faces from 0 to `length` with `cells` cells whose widths grow geometrically from `first` at
// both ends toward the middle (a wall-refined channel section).
std::vector<double> wall_graded_faces(double length, int cells, double first);

struct FlowResult {
  int status = 0;
  std::string out;
  std::array<int, 3> n{};
  std::array<std::vector<double>, 3> faces;  // face coordinates 0..N per axis
  std::vector<double> u, v, w, p, delta;    // block arrays with ghosts, i fastest
  std::vector<double> rho, mu, mu_GAS, tu, distance;
  std::vector<double> th;  // temperature relative to the task's reference level
  std::array<std::vector<double>, 3> stress;  // wall shear stress at walls normal to x, y, z
  std::vector<std::int32_t> flags;
  std::vector<double> fan_mass_flow, fan_velocity, fan_dp, open_mass_flow;  // per element, 1-based order
  std::map<std::string, std::string> files;  // the kept files of the working folder ("" when not written)
  template <typename T>
  T at(const std::vector<T>& f, int i, int j, int k) const {
    return f[static_cast<std::size_t>(i + (n[0] + 2) * (j + (n[1] + 2) * k))];
  }
  // Cell index (1..N) whose centre is nearest to coordinate x along axis a.
  int cell(int a, double x) const;
  double centre(int a, int i) const { return 0.5 * (faces[a][i - 1] + faces[a][i]); }
};

class FlowCase {
 public:
  FlowCase(std::array<double, 3> size, std::array<int, 3> cells);

  FlowCase& side(int side, SideSpec what);
  // A fluid of constant density and viscosity (a tabulated fluid of one point).
  FlowCase& fluid(double density, double viscosity);
  // The ideal moist gas of the task (air).
  FlowCase& gas();
  // Bodies by coordinates (low and high corners): the cells whose centres lie inside.
  FlowCase& solid(std::array<double, 3> low, std::array<double, 3> high);
  // The same of an isotropic conductivity, W/(m K), in place of the record's 200.
  FlowCase& solid(std::array<double, 3> low, std::array<double, 3> high, double conductivity);
  FlowCase& porous(std::array<double, 3> low, std::array<double, 3> high, double permeability, double quadratic,
                   int direction);
  // A HOLE face element across axis a at the grid face nearest to x, over the cells of the
  // section whose centres lie inside low..high (a fan's pressure gauge).
  FlowCase& hole(int a, double x, std::array<double, 3> low, std::array<double, 3> high, const std::string& name);
  // A perforated plate across axis a at the grid face nearest to x, over the whole section.
  FlowCase& perforated_plate(int a, double x, double thickness, double quadratic, double permeability);
  FlowCase& gravity(std::array<double, 3> g);
  // A face element on part of a side, over the side's cells whose centres lie inside low..high
  // (the side's own axis ignored); the rest of the side keeps its own element. One patch a side.
  FlowCase& patch(int side, std::array<double, 3> low, std::array<double, 3> high, SideSpec what);
  // A fan inside the box across axis a at the grid face nearest to x, over the cells whose
  // centres lie inside low..high, blowing along +a (direction 1) or -a (direction -1).
  FlowCase& inner_fan(int a, double x, std::array<double, 3> low, std::array<double, 3> high, SideSpec what,
                      int direction);
  // The solids and heat sources added after this call go into nested block n (1 the first
  // nested block, in its own cells; 0 the box again).
  FlowCase& into_nested(int n);
  // A mass source (flow source) across axis a at the grid face nearest to x, over the cells whose
  // centres lie inside low..high: `rate` kg/s into the box (negative: drawn out of it) on the
  // side `side` of the face (+1 the cell above it, -1 the cell below), the fluid entering with
  // the turbulence value `turbulence` at `kelvin`; `inlets` names other mass sources (the fluid
  // still enters at `kelvin`: the return law has no slope).
  FlowCase& mass_source(int a, double x, std::array<double, 3> low, std::array<double, 3> high, const std::string& name,
                        double rate, int side, double turbulence, double kelvin,
                        const std::vector<std::string>& inlets = {});
  // A heat source of `watts` spread over the cells whose centres lie inside the box.
  FlowCase& heat_source(std::array<double, 3> low, std::array<double, 3> high, double watts);
  // A plane heat source of `watts` across axis a at the grid face nearest to x, over the faces of
  // the cells whose centres lie inside low..high (the axis a ignored).
  FlowCase& plane_heat_source(int a, double x, std::array<double, 3> low, std::array<double, 3> high, double watts);
  // A thin conducting plate across axis a at the grid face nearest to x over low..high.
  FlowCase& plate(int a, double x, std::array<double, 3> low, std::array<double, 3> high);
  // Radiation surfaces of the view-factor model on the six sides of the box.
  FlowCase& radiation_sides(double emissivity);
  // A nested block over the cells whose centres lie inside the box, `refine` cells to each of
  // them, with the layer of parent-size cells around it that a nested grid carries on every
  // side inside the box (a side on the box's boundary carries none).
  FlowCase& nested(std::array<double, 3> low, std::array<double, 3> high, int refine);
  // The nested blocks carry the box's side elements on their own faces where they lie on a side
  // (as the modeller writes an element that covers a refined region); without this call such
  // faces are left to the parent's element.
  FlowCase& nested_side_elements();
  // A file in the run's working folder before the run ("amg.in"), a command-line option, and a
  // file of the working folder to return after it ("prof.txt").
  FlowCase& working_file(std::string name, std::string text);
  FlowCase& option(std::string arg);
  FlowCase& keep_file(std::string name);
  // After the run, copies every file of the run folder and the working folder into `folder`
  // (created), for comparing two builds' outputs file by file.
  FlowCase& copy_files_to(std::filesystem::path folder);
  // The turbulence model (task item TurbModel) and the initial turbulence variable.
  FlowCase& turbulence(int model, double level);
  // Face coordinates 0..size along axis a instead of even spacing (same cell count or a new one).
  FlowCase& faces(int a, std::vector<double> coordinates);
  // The task as the run will read it (iterations, scheme switches, precisions).
  TaskSpec& task() { return desc_.task; }

  FlowResult run();
  // The run folder's description as run() writes it.
  CaseSpec description();

 private:
  std::array<double, 3> size_;
  std::array<int, 3> cells_;
  std::array<SideSpec, 6> sides_{};
  CaseSpec desc_;
  ElementBlockSpec block_;
  int next_id_ = 1;
  std::vector<GridBlockSpec> nested_;
  std::map<std::string, std::string> working_files_;
  std::vector<std::string> options_, kept_;
  std::filesystem::path copy_to_;
  std::array<int, 2> cell_range(int a, double low, double high) const;
  std::array<int, 2> body_range(int a, double low, double high) const;
  Box6 body_box(std::array<double, 3> low, std::array<double, 3> high) const;
  // A heat source's box over the cells of body_box, as the grid faces the solver reads it by.
  Box6 source_faces(std::array<double, 3> low, std::array<double, 3> high) const;
  ElementBlockSpec& body_block();
  int body_target_ = 0;
  std::vector<ElementBlockSpec> nested_bodies_;
  const std::vector<double>& axis_faces(int a) const;
  std::vector<std::string> face_lines(int side, const SideSpec& s, ElementCounts& counts);
  std::vector<std::string> face_lines(int side, const SideSpec& s, ElementCounts& counts, std::array<int, 3> cells);
  std::vector<std::string> face_lines(int side, const SideSpec& s, ElementCounts& counts, const std::array<int, 6>& rect,
                                      double direction);
  std::array<int, 4> patch_range(int side, std::array<double, 3> low, std::array<double, 3> high) const;
  int nearest_face(int a, double x) const;
  struct Patch {
    int side;
    std::array<int, 4> range;  // first and last cell along the side's two tangents
    SideSpec what;
  };
  std::vector<Patch> patches_;
  std::vector<std::array<bool, 6>> nested_flush_;
  bool nested_side_elements_ = false;
};

}  // namespace solver::testing
