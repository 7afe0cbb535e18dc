// A new project's input set, written by the modeller, run by the built solver program: the run
// ends cleanly and the air leaving through the opening carries the heat the block gives off.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "modeller/solver-input/input-set/tests/input_paths.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "results/tests/plot_walker.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"
#include "testing/case_writer.hpp"
#include "testing/program_run.hpp"

namespace modeller {
namespace {

// In one block: through stream iterators the unoptimised test code read the files byte by byte.
std::string WholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// The field of the named scalar variable on the file's only grid (fields are keyed from 1).
const std::vector<float>& FieldOf(const walker::PlotFile& f, const std::string& name) {
  const auto v = std::find_if(f.variables.begin(), f.variables.end(),
                              [&](const walker::Variable& var) { return var.name == name && !var.vector; });
  const auto s = std::find(f.scalars.begin(), f.scalars.end(), static_cast<std::int32_t>(v - f.variables.begin()));
  return f.frames.back().fields.at(static_cast<std::int32_t>(s - f.scalars.begin()) + 1).at(f.grids[0].id);
}

float ParameterOf(const walker::PlotFile& f, const std::string& name) {
  const walker::Parameter& p = f.parameter(f.frames.size() - 1, name);
  return p.reals.empty() ? 0.0f : p.reals[0];
}

// The node's share of its axis: half the span to its neighbours.
double NodeWidth(const std::vector<double>& a, std::size_t i) {
  return 0.5 * ((i + 1 < a.size() ? a[i + 1] : a[i]) - (i > 0 ? a[i - 1] : a[i]));
}

struct PlaneFlux {
  double mass = 0;      // kg/s along +z
  double enthalpy = 0;  // W above the ambient temperature
};

// Mass and enthalpy carried through the z plane of nodes k, the gas taken as ideal.
PlaneFlux FluxThrough(const walker::PlotFile& f, std::size_t k, double pressure, double gas_constant, double cp,
                      double ambient) {
  const walker::Grid& g = f.grids[0];
  const auto& t = FieldOf(f, "T");
  const auto& w = FieldOf(f, "V_z");
  const std::size_t nx = g.axes[0].size(), ny = g.axes[1].size();
  PlaneFlux flux;
  for (std::size_t j = 0; j < ny; ++j)
    for (std::size_t i = 0; i < nx; ++i) {
      const std::size_t n = i + nx * (j + ny * k);
      const double dm = pressure / (gas_constant * t[n]) * w[n] * NodeWidth(g.axes[0], i) * NodeWidth(g.axes[1], j);
      flux.mass += dm;
      flux.enthalpy += dm * cp * (t[n] - ambient);
    }
  return flux;
}

// The new project (fan blowing 2 m/s in at z min, opening at z max, walls at x, cyclic at y) with a
// 200 W block in the air stream. A short run does not converge the block's own temperature, so
// the check is on the air: the heat the block gives off, as the solver reports it, leaves
// through the opening, Q = m_dot cp (T_out - T_in).
TEST(NewProjectRun, TheOpeningCarriesOutTheBlocksHeat) {
  doc_testing::DocFixture fixture;
  fixture.doc.InitNewDocument();
  constexpr double kPower = 200.0;
  CCompObj* block = grid_testing::AddBlock(fixture.doc.GetRoot()->GetInterior(),
                                           grid_testing::Box(0.1, 0.1, 0.03, 0.2, 0.2, 0.07), "Hot");
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(block->GetProps()->GetPower(power));
  power->SetValue(kPower);

  numkit::testing::TempFolder written{"new-project"};
  CDocGrid grid(fixture.doc);
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  const SolverInputPaths paths = input_testing::InputPathsIn(written.path().string());
  SolverRunStamp stamp;
  std::string message;
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  ASSERT_EQ(WriteSolverInput(grid, paths, parts, SolverInputOptions{"/nonexistent-programs", false}, stamp, message), 1)
      << message;

  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = WholeFile(paths.grid);
  desc.elements.raw = WholeFile(paths.elements);
  desc.task.printFields = true;
  desc.task.preGraphics = true;
  desc.task.plot_vars = "TTTTTTTTTTTT";
  desc.task.MIter = 30;
  folder.write(desc);
  const solver::testing::ProgramRun run = solver::testing::run_solver_program(folder, {}, "batch.dat");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Not converged: Max iterations reached") << run.out;
  EXPECT_EQ(run.out.find("ERR"), std::string::npos) << run.out;
  EXPECT_TRUE(folder.read("task.lst").ends_with(" === End of the Listing File " + std::string(48, '=') + "\n"));

  const walker::PlotFile f = walker::Walk_File(folder.file("task.plt").string());
  ASSERT_EQ(f.grids.size(), 1u);
  ASSERT_FALSE(f.frames.empty());
  const std::size_t nz = f.grids[0].axes[2].size();
  const double gas_constant = 8314.46 / desc.task.MM_GAS;
  const double ambient = desc.task.T_level;
  const PlaneFlux in = FluxThrough(f, 0, desc.task.P_level, gas_constant, desc.task.Cp_GAS, ambient);
  const PlaneFlux out = FluxThrough(f, nz - 1, desc.task.P_level, gas_constant, desc.task.Cp_GAS, ambient);

  // The fan sets 2 m/s over the 0.3 m x 0.3 m side; what enters leaves.
  const double m_dot = desc.task.P_level / (gas_constant * ambient) * 2.0 * 0.3 * 0.3;
  EXPECT_NEAR(in.mass, m_dot, 0.01 * m_dot);
  // Node values on the outlet plane: no-slip nodes on the x walls count a half cell at rest,
  // so the outlet sum falls a few per cent short.
  EXPECT_NEAR(out.mass, in.mass, 0.08 * m_dot);
  EXPECT_NEAR(in.enthalpy, 0.0, 0.01 * kPower);  // ambient air comes in

  // In 30 iterations the block gives off about its power (a pseudo-time step may overshoot a
  // little); the walls are at ambient, so that heat leaves with the air, and the air leaves
  // warmer by about P / (m_dot cp).
  const double given_off = ParameterOf(f, "Convection Heat Transfer Rate");
  EXPECT_NEAR(given_off, kPower, 0.05 * kPower);
  EXPECT_NEAR(out.enthalpy, given_off, 0.1 * given_off);
  const double rise = out.enthalpy / (m_dot * desc.task.Cp_GAS);  // the outlet's mean rise by enthalpy
  EXPECT_NEAR(rise, kPower / (m_dot * desc.task.Cp_GAS), 0.1 * kPower / (m_dot * desc.task.Cp_GAS));
  EXPECT_GT(ParameterOf(f, "Max Gas Temperature"), ambient);
  EXPECT_GE(ParameterOf(f, "Min Gas Temperature"), ambient - 0.01);
}

}  // namespace
}  // namespace modeller
