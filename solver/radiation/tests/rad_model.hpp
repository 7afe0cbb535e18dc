// Test support of the radiation tests: small in-memory blocks with their element lists, cell and
// face codes (outer layer included), element store, wall table and radiation tables, built the
// way the start-up leaves them. Wall temperatures are set by hand (absolute, K).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"

namespace solver::testing {

struct RadFace {
  std::int32_t kind;
  int orient, plane, a1, a2, b1, b2;  // ranges in cyclic order: x faces j then k, y: k then i, z: i then j
  double emiss = 1.0, emiss2 = 1.0;   // RADSRF, WALL, VENT, PERF; PLATE sides 1 and 2
  std::string name = "face";
};

struct RadBody {
  std::int32_t kind;  // kCellSolid, kCellPorous, kCellCovered
  int i1, i2, j1, j2, k1, k2;
  std::int32_t type = 2;  // SOLID type
  double emiss = 1.0;
};

struct RadBlock {
  std::array<int, 3> cells;
  std::array<double, 3> low, high;
  std::vector<RadFace> faces;
  std::vector<RadBody> bodies;
  bool passive = false;
};

// Builds the model: task (T_ref = T_level = t_ref, patch sizes), grid, element store, lists,
// codes, wall table (HeatOnlyNow, so Set_Tw takes any value), radiation tables and the smallest
// cell width; block 1 current, iteration 1 of a fresh run.
void Build_RadModel(const std::vector<RadBlock>& blocks, double patch = 1.0, double t_ref = 300.0);

// Wall temperature (absolute) of face s of cell (i, j, k) of the current block.
void Set_WallT(int i, int j, int k, int s, double kelvin);
// Every wall entry of a face element's cells on the side it faces (RADSRF) or on both sides.
void Set_FaceT(const RadFace& f, double kelvin);
// Gain Sc + Sp T at face s of cell (i, j, k) with T its wall temperature.
double Wall_Gain(int i, int j, int k, int s);

// Closed-form view factors of the textbook configurations, for comparison.
double Analytic_Parallel(double a, double b, double c);            // aligned a x b rectangles c apart
double Analytic_Perpendicular(double w, double l, double h);       // common edge w; from l-deep to h-high

}  // namespace solver::testing
