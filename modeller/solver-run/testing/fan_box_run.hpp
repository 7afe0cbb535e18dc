// Runs the fan-cooled box (fan_box_model.hpp) as a user does: the document's input set, run by
// the built solver program, and what the result file shows read back by the result reader.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/solver-input/input-set/tests/input_paths.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "modeller/solver-run/control/doc_input_writer.hpp"
#include "modeller/solver-run/control/doc_run.hpp"
#include "modeller/solver-run/testing/fan_box_model.hpp"
#include "modeller/solver-run/testing/written_case.hpp"
#include "results/tests/plot_walker.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"
#include "testing/case_writer.hpp"
#include "testing/program_run.hpp"

namespace modeller::fan_box {

struct Grid {
  int preset = 1;
  double cells = 0.0;  // along every axis when above 0
  // Three more lines on either side of every package face across x and y, 0.56, 0.67 and 0.81 mm
  // apart: the air beside a package starts as thin as above it (the generator's step there is
  // 3 to 4 mm at 35 cells per axis).
  bool thin_side_cells = false;
  // Seven more lines inside every package across x and y (2.5 mm apart): its inside resolved
  // as the twin's is.
  bool lines_inside_packages = false;
  // Four more lines through the board (six cells across its 1.6 mm instead of two).
  bool lines_through_board = false;
  double fan_flow = kFanFlow;  // m3/s
  double board_across = kBoardAcross;  // the board's conductivity across its plane, W/(m K)
  double power_scale = 1.0;            // of the packages' powers
};

// The lines of Grid::thin_side_cells, added to the generated grid.
inline void AddThinSideCells(CSolverGrid& grid) {
  const double steps[3] = {0.00056, 0.00056 + 0.000672, 0.00056 + 0.000672 + 0.000806};
  for (int p = 0; p < 3; ++p)
    for (double face : {kCentresX[p] - 0.01, kCentresX[p] + 0.01})
      for (double d : steps) grid.AddEditableLine(0, face - d), grid.AddEditableLine(0, face + d);
  for (double face : {kPackageY[0], kPackageY[1]})
    for (double d : steps) grid.AddEditableLine(1, face - d), grid.AddEditableLine(1, face + d);
}

// The lines of Grid::lines_inside_packages.
inline void AddLinesInsidePackages(CSolverGrid& grid) {
  for (int n = 1; n <= 7; ++n) {
    for (int p = 0; p < 3; ++p) grid.AddEditableLine(0, kCentresX[p] - 0.01 + 0.0025 * n);
    grid.AddEditableLine(1, kPackageY[0] + 0.0025 * n);
  }
}

struct RunResult {
  std::string last_line, out;
  int passes = 0;
  double min_gas_c = 0.0;       // the result file's lowest gas temperature, deg C
  double max_speed = 0.0;       // the largest node speed, m/s
  double package_c[3] = {};     // the packages' highest temperatures as the result file gives them, deg C
  double package_mean_c[3] = {};  // and their mean temperatures
  double board_mean_c = 0.0;      // the board's mean temperature
  double outlet_c = 0.0;        // the outlet's mean temperature as the result file gives it
  double outlet_heat = 0.0;     // W leaving through the outlet
  double outlet_mass = 0.0;     // kg/s through the outlet
  double inner_gas_min_c = 1e9;  // the lowest gas node inside the box (no boundary node)
};

inline double PairValue(const walker::PlotFile& f, const std::string& name, std::int32_t code) {
  for (std::size_t c = 0; c < f.components.size(); ++c)
    if (f.components[c].name.ends_with(name))
      for (const auto& [k, v] : f.frames.back().pairs.at(c))
        if (k == code) return v;
  ADD_FAILURE() << "no value " << code << " of " << name;
  return 0.0;
}

inline const std::vector<float>& NodeField(const walker::PlotFile& f, const std::string& name) {
  for (std::size_t s = 0; s < f.scalars.size(); ++s)
    if (f.variables[static_cast<std::size_t>(f.scalars[s])].name == name)
      return f.frames.back().fields.at(static_cast<std::int32_t>(s) + 1).at(f.grids[0].id);
  throw std::runtime_error("no field " + name);
}

// The grid lines (face coordinates) along x, y and z of a written case.
using Faces = std::array<std::vector<double>, 3>;

// Writes the run folder of a gridded document as the document writes it; false (and a failure)
// when it cannot.
inline bool WriteGridded(CDocGrid& grid, const solver::testing::RunFolder& folder) {
  RunResourceEstimate estimate;
  EXPECT_TRUE(EstimateRunResources(grid, ElementPreparation{}, estimate));
  numkit::testing::TempFolder written{"fan-box"};
  const SolverInputPaths paths = input_testing::InputPathsIn(written.path().string());
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  DocSolverInputWriter writer(grid, parts, SolverInputOptions{"/nonexistent-programs", false});
  if (!writer.WriteSolverInput(paths)) {
    ADD_FAILURE() << writer.Message();
    return false;
  }
  folder.write(run_testing::WrittenCase(paths));
  return true;
}

// Writes the box's run folder on grid g as the document writes it; false (and a failure) when
// it cannot. `faces`, when given, receives the grid's lines; `adjust`, when given, changes the
// built document before its grid is made (another turbulence model, say).
inline bool WriteCase(const Grid& g, Outlet outlet, int max_passes, const solver::testing::RunFolder& folder,
                      Faces* faces = nullptr, const std::function<void(CKelviaDoc&)>& adjust = {}) {
  doc_testing::DocFixture f;
  Build(f.doc, g.preset, g.cells, outlet, g.fan_flow, g.board_across, g.power_scale);
  if (adjust) adjust(f.doc);
  CSolverSettings* settings = f.doc.GetSolverSettings();
  settings->maxIterations = max_passes;
  settings->savePlot = 1;
  CDocGrid grid(f.doc);
  grid.UpdateEmissivities();
  CSolverGrid* generated = grid.Pipeline().GetGrid(true);
  if (generated == nullptr) {
    ADD_FAILURE() << "no grid";
    return false;
  }
  if (g.thin_side_cells) AddThinSideCells(*generated);
  if (g.lines_inside_packages) AddLinesInsidePackages(*generated);
  if (g.lines_through_board)
    for (int q = 1; q <= 4; ++q) generated->AddEditableLine(2, 0.005 + 0.0016 * q / 5);
  if (faces)
    for (int a = 0; a < 3; ++a) {
      const CGridNodesArray& nodes = generated->Nodes(a);
      (*faces)[static_cast<std::size_t>(a)].clear();
      for (std::int32_t i = 0; i < nodes.Count(); ++i) (*faces)[static_cast<std::size_t>(a)].push_back(nodes.Coord(i));
    }
  return WriteGridded(grid, folder);
}

// What the run's console and its result file, read once by the caller, show.
inline RunResult ReadRun(const solver::testing::ProgramRun& run, const walker::PlotFile& plot) {
  RunResult r;
  r.out = run.out;
  r.last_line = run.last_line();
  EXPECT_EQ(run.status, 0) << run.out;
  // The pass lines of the run's console: "   <pass>:  1  <residuals>".
  for (std::size_t at = 0; (at = run.out.find(":  1  ", at)) != std::string::npos; at += 6) {
    std::size_t start = run.out.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    try {
      r.passes = std::max(r.passes, std::stoi(run.out.substr(start, at - start)));
    } catch (const std::exception&) {
    }
  }
  r.min_gas_c = plot.parameter(plot.frames.size() - 1, "Min Gas Temperature").reals.at(0) - 273.15;
  const char* outlet_name = "Outlet";
  r.outlet_c = PairValue(plot, outlet_name, 3) - 273.15;
  r.outlet_heat = PairValue(plot, outlet_name, 4);
  r.outlet_mass = PairValue(plot, outlet_name, 13);
  const walker::Grid& gr = plot.grids[0];
  const auto& T = NodeField(plot, "T");
  const auto& vx = NodeField(plot, "V_x");
  const auto& vy = NodeField(plot, "V_y");
  const auto& vz = NodeField(plot, "V_z");
  const std::size_t nx = gr.axes[0].size(), ny = gr.axes[1].size(), nz = gr.axes[2].size();
  for (int p = 0; p < 3; ++p) r.package_c[p] = PairValue(plot, kPackages[p], 2) - 273.15;
  for (int p = 0; p < 3; ++p) r.package_mean_c[p] = PairValue(plot, kPackages[p], 3) - 273.15;
  r.board_mean_c = PairValue(plot, "Board", 3) - 273.15;
  for (std::size_t k = 0; k < nz; ++k)
    for (std::size_t j = 0; j < ny; ++j)
      for (std::size_t i = 0; i < nx; ++i) {
        const std::size_t n = i + nx * (j + ny * k);
        const double x = gr.axes[0][i], y = gr.axes[1][j], z = gr.axes[2][k];
        r.max_speed = std::max(r.max_speed, std::sqrt(double(vx[n]) * vx[n] + double(vy[n]) * vy[n] + double(vz[n]) * vz[n]));
        // Nodes on a body's surface show its surface; inside the air only air.
        const bool in_body = x >= 0.02 && x <= 0.18 && y >= 0.025 && y <= 0.125 && z <= 0.0116;
        const bool inner = i > 0 && j > 0 && k > 0 && i + 1 < nx && j + 1 < ny && k + 1 < nz;
        if (inner && !in_body) r.inner_gas_min_c = std::min(r.inner_gas_min_c, T[n] - 273.15);
      }
  return r;
}

// What the run's console and its result file show.
inline RunResult ReadRun(const solver::testing::ProgramRun& run, const solver::testing::RunFolder& folder) {
  return ReadRun(run, walker::Walk_File(folder.file("task.plt").string()));
}

// Writes the box on grid g, runs the built solver on it and reads back what it shows.
inline RunResult Run(const Grid& g, Outlet outlet = Outlet::kOpening, int max_passes = 2000) {
  solver::testing::RunFolder folder;
  if (!WriteCase(g, outlet, max_passes, folder)) return {};
  return ReadRun(solver::testing::run_solver_program(folder, {}, "batch.dat"), folder);
}

inline constexpr double kAirCp = 1006.0;  // J/kg K, air near 20 deg C
inline constexpr double kTotalPower = kPowers[0] + kPowers[1] + kPowers[2];

}  // namespace modeller::fan_box
