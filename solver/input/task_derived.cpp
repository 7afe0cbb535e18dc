#include "input/task_derived.hpp"

#include <cmath>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "input/output_section_readers.hpp"
#include "media/moist_air.hpp"
#include "numkit/fortran_format.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/solver_version.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"

namespace solver {

std::vector<std::string> FieldFileNames(const std::string& output_fields_name, std::int32_t files_keep) {
  const std::string name(textio::trim_right(output_fields_name));
  const std::size_t split = name.size() > 5 ? name.size() - 5 : 0;
  std::vector<std::string> names{name};
  for (std::int32_t k = 2; k <= files_keep; ++k)
    names.push_back(name.substr(0, split) + "-" + textio::I(k, 6, 6) + name.substr(split));
  return names;
}

void Derive_TaskValues() {
  TaskParams& t = task();
  t.Vacuum = t.medium() == MediumType::vacuum;
  t.P_gas0 = t.P_gas = t.P_level;
  t.T_ref0 = t.T_ref = t.T_level;
  t.P_gas_rate = 0.0;
  Calc_MoistAir();
  t.Rho_mean = t.Rho_ref;
  if (t.Vacuum) {
    t.Only_Dyn = false;
    t.Only_Heat = true;
  }
  t.MinAllowT_cur = t.MinAllowT;
  t.DivLimit_P = t.medium() == MediumType::gas ? 1.0e6 : 1.0e9;
  t.DivLimit_V = 3000.0;
  if (t.Vacuum || t.Only_Heat) {
    t.TurbModel = code_of(TurbulenceModel::laminar);
    t.turbul = false;
    t.NResid = 5;
  } else {
    t.turbul = is_turbulent(t.turb_model());
    t.NResid = has_transport_turbulence(t.turb_model()) ? 6 : 5;
  }
  t.NResidBase = 5;

  GridBlock& g = grid();
  Select_Block(1);
  t.ThreeDim = true;
  const BlockMetrics& m = g.metrics[1];
  const double lx = m.x[g.Ni[1]] - m.x[0], ly = m.y[g.Nj[1]] - m.y[0], lz = m.z[g.Nk[1]] - m.z[0];
  t.BlockDiag = std::sqrt(lx * lx + ly * ly + lz * lz);
  t.BlockDiagXZ = std::sqrt(lx * lx + lz * lz);

  t.SolveHeat = !t.Only_Dyn;
  t.HeatTauFactor = -1.0;
  t.FieldsReadFailed = false;
  t.NClosedRegions = 1;
  // A table without entries was refused as an input error; the run stops before it steps.
  t.Tau = t.TauTable = t.tSteps.size() >= 2 ? t.tSteps[1] : 0.0;
  t.HeatOnlyNow = t.Only_Heat;
  t.HeatSwitch = 1;
  t.SolveFlow = !t.Only_Heat;
  t.InitTurbField = is_eddy_viscosity_model(t.turb_model()) && !t.ReadFields;
  t.WallFunctions = uses_wall_functions(t.turb_model());
  t.ConstDensity = t.medium() == MediumType::fluid && t.Nrho_FLUID == 1;
  if (t.steady) {
    t.set_sol_state(SolutionState::flow_start);
    t.TcState = 0;
  } else if (!t.Only_Dyn) {
    t.set_sol_state(SolutionState::flow_and_heat);
    t.TcState = 2;
  }
  t.TcAlgSum = 0.0;
  // An out-of-range count was reported as an input error; one name keeps the writer working.
  const std::int32_t copies = t.FilesKeep >= 1 && t.FilesKeep <= 999999 ? t.FilesKeep : 1;
  files().FieldFileNames = FieldFileNames(files().name(kOutputFieldsFile), copies);

  Adjust_PlotVars();
  Fill_BndDeriv(t.bDerv3);
  Set_Units(t.Siunit);
}

void Open_Listing() {
  const TaskParams& t = task();
  if (!t.printFields) return;
  FileTable& table = files();
  // Held until the inputs are read: the file is made only by Commit_Listing.
  table.listing.Hold();
  std::ostream& out = table.listing;
  const std::string frame_line(34, '\xCD');
  const std::string side(1, '\xBA');
  out << '\n';
  out << "     " << '\xC9' << frame_line << '\xBB' << '\n';
  out << "     " << side << "      Kelvia, Version " << textio::F(Solver_Version(), 5, 2) << "       " << side << '\n';
  out << "     " << side << textio::fixed_width("  Thermal Design Suite, 2026", 34) << side << '\n';
  out << "     " << '\xC8' << frame_line << '\xBC' << '\n';
  out << '\n' << (t.Siunit ? "       Si units" : "       British units") << '\n';
  Write_InputSummary(out);
  out.flush();
}

void Commit_Listing() {
  FileTable& table = files();
  if (!table.listing.held() || table.listing.Commit(table.name(kListingFile))) return;
  error_context().io_status = 1;
  console_line(Label_Line(1));
  console_line("  Impossible to open the listing file");
  console_line(" Listing file: " + table.name(kListingFile));
  Error_Stop(35);
}

}  // namespace solver
