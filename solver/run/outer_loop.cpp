// The outer loop (one pass per iteration of a steady run or per time step of a transient run)
// and the end of the run: final fields and results, objective functions, reports and the
// closing line, then the end line of the listing.
#include <sstream>

#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "run/component_summary.hpp"
#include "errors/error_stop.hpp"
#include "fields/field_file_state.hpp"
#include "fields/field_gather.hpp"
#include "fields/field_reader.hpp"
#include "fields/sbd_enclosure.hpp"
#include "fields/sbd_output.hpp"
#include "flow/cyclic_copy.hpp"
#include "flow/element_flows.hpp"
#include "flow/flow_step.hpp"
#include "heat/body_bands.hpp"
#include "heat/heat_step.hpp"
#include "marking/marking.hpp"
#include "marking/saved_fields.hpp"
#include "marking/zonal_cells.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/density.hpp"
#include "properties/element_coefficients.hpp"
#include "properties/fluid_properties.hpp"
#include "properties/gauge_report.hpp"
#include "properties/thermal_elements.hpp"
#include "properties/time_step.hpp"
#include "radiation/radiation.hpp"
#include "run/block_loop.hpp"
#include "run/monitor.hpp"
#include "run/objective_functions.hpp"
#include "run/properties_step.hpp"
#include "run/results_output.hpp"
#include "run/solver_run.hpp"
#include "run/slow_mode_acceleration.hpp"
#include "run/step_statistics.hpp"
#include "run/termination.hpp"
#include "run/timers.hpp"
#include "run/user_break.hpp"
#include "run/velocity_scale.hpp"
#include "state/array_pools.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/fixed_codes.hpp"
#include "state/grid_block.hpp"
#include "state/line_lock_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "systems/pool_systems.hpp"
#include "turbulence/eddy_viscosity_model.hpp"
#include "turbulence/effective_transport.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/subgrid_model.hpp"

namespace solver {
namespace {

void prepare_blocks() {
  const TaskParams& t = task();
  For_Blocks(true, [&] {
    Toggle_Timer(kTimerPrepStep);
    if (grid().MainBlock > 1) {
      Zonal_Exchange();
      Zonal_ExchangeFaces();
    }
    if (!t.Only_Heat) Calc_ElemFlows();
    Calc_VelScale();
    Calc_TimeStep();
    Calc_TEC();
    Calc_ElemCoef();
    if (t.SolveHeat && t.heat_state()) Update_ThermElems();
    if (!t.steady) Update_BndElems();
    Toggle_Timer(kTimerPrepStep);
  });
}

void flow_and_turbulence() {
  const TaskParams& t = task();
  if (!t.SolveFlow) return;
  For_Blocks(true, [&] {
    Toggle_Timer(kTimerDynamics);
    Solv_Dynamics(work_arrays());
    Toggle_Timer(kTimerDynamics);
    Toggle_Timer(kTimerTurb);
    const TurbulenceModel model = t.turb_model();
    if (model == TurbulenceModel::differential_subgrid) Solv_Turb_SGS(work_arrays());
    else if (is_sec_model(model)) SOLV_TURB_SEC(work_arrays());
    else if (is_spalart_allmaras(model)) Solv_Turb_SA();
    Toggle_Timer(kTimerTurb);
  });
}

void properties() {
  Toggle_Timer(kTimerCoefTrans);
  Update_Properties();
  Toggle_Timer(kTimerCoefTrans);
}

void heat_step() {
  const TaskParams& t = task();
  if (!t.heat_state()) return;
  Toggle_Timer(kTimerRad);
  For_Blocks(true, [&] {
    if (t.rad_model() == RadiationModel::exchange_lines) Rad_Exch_Lines();
    if (t.rad_model() == RadiationModel::radiosity) Rad_Radiosity();
  });
  Toggle_Timer(kTimerRad);
  Toggle_Timer(kTimerHeat);
  Solv_Heat();
  Toggle_Timer(kTimerHeat);
  For_Blocks(true, [] { Calc_TimeStepAfterHeat(); });
}

void post_step(double pass_start) {
  TaskParams& t = task();
  RunState& run = run_state();
  Toggle_Timer(kTimerPostStep);
  if (!t.steady) {
    run.ModelTime += t.Tau;
    Print_CFL();
  }
  For_Blocks(true, [] {
    Calc_Density(DoubleArray::delta_r);
    Copy_Cyclic();
  });
  For_Blocks(true, [] { Calc_GasPressure(); });
  Print_StepStat();
  Toggle_Timer(kTimerPostStep);
  run.LoopTime += Get_WallClock() - pass_start;
  Toggle_Timer(kTimerMain);
}

void write_fields_of_all_blocks() {
  For_Blocks(false, [] { Write_Fields(); });
}

void output_between_passes() {
  const TaskParams& t = task();
  const RunState& run = run_state();
  if (!t.steady) Print_Results(work_arrays());
  if (run.SaveNowRequest == 1) Print_ResultsNow(work_arrays());
  if (t.writeFields && t.SaveFrqn > 0 && run.IterCount % t.SaveFrqn == 0) {
    Rotate_FieldFiles();
    write_fields_of_all_blocks();
  }
}

}  // namespace

void End_Listing() {
  if (!task().printFields) return;
  listing() << " === End of the Listing File " << std::string(48, '=') << '\n';
  listing().flush();
}

void Run_Loop() {
  RunState& run = run_state();
  run.RunPass = 0;
  if (Check_StopTime() > 0) {
    End_Listing();
    error_context().plain_stop_status = 0;  // the closing line is written
    Error_Stop(0);
  }
  // Start-up has set every code: what the passes form from the codes alone is formed once.
  const FixedCodes fixed;
  while (true) {
    if (!Check_Launcher()) Error_Stop(65);
    const double pass_start = Get_WallClock();
    Toggle_Timer(kTimerMain);
    Check_ZeroArray();
    ++run.RunPass;
    ++run.IterCount;
    if (!task().steady) Interp_TimeTable();
    Solv_TC_Alg();
    prepare_blocks();
    flow_and_turbulence();
    properties();
    heat_step();
    post_step(pass_start);
    Accelerate_SlowModes();
    const std::int32_t stop = Check_StopCrit();
    Write_Monitor();
    if (stop != kGoOn) break;
    output_between_passes();
  }
}

void Run_End() {
  const TaskParams& t = task();
  RunState& run = run_state();
  if (t.cmd.cputime && t.printFields) listing() << "\n  CPU time: " << textio::E(run.LoopTime, 13, 5) << " s\n";
  console_line("");
  console_line("  CPU time: " + textio::F(run.LoopTime, 12, 1) + " s");
  if (t.writeFields) {
    files().output_fields_name = files().name(kOutputFieldsFile);
    write_fields_of_all_blocks();
  }
  For_Blocks(false, [] {
    if (grid().N_SBDOUT[grid().CurBlock] > 0) outputSBD();
  });
  Print_ResultsNow(work_arrays());
  // A steady run that ends unconverged says how far its answer still swings.
  if (t.steady && run.ClosingText != kCaseConverged) {
    std::ostringstream bands;
    heat::Write_BodyBands(bands, t.T_level);
    if (t.printFields) listing() << bands.str();
    console() << bands.str();
  }
  WriteObjFnc();
  Free_TricellPlotArrays();
  Free_Locks();
  Amg_Destroy();
  if (t.cmd.outgauge) Write_HoleReport();
  Report_Timers();
  console_line("");
  Write_ComponentSummary(console());
  console_line(textio::trim_right(run.ClosingText));
  error_context().plain_stop_status = 0;
  End_Listing();
}

}  // namespace solver
