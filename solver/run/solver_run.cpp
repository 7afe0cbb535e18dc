#include "run/solver_run.hpp"

#include <iostream>

#include "core/placeholder_notice.hpp"
#include "element-input/arb_props.hpp"
#include "element-input/input_state.hpp"
#include "elements/element_store.hpp"
#include "elements/medium_reference.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "fields/field_file_state.hpp"
#include "input/hybrid_cells.hpp"
#include "input/output_sections.hpp"
#include "linear/amg_params.hpp"
#include "linear/pool_systems.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "run/initial_state.hpp"
#include "run/monitor.hpp"
#include "run/objective_functions.hpp"
#include "run/step_statistics.hpp"
#include "run/timers.hpp"
#include "run/user_break.hpp"
#include "run/velocity_scale.hpp"
#include "run/work_arrays.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/line_lock_table.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {

int Run_Solver(int argc, const char* const* argv, std::istream* run_files) {
  run_file_source() = run_files;
  int status = 0;
  try {
    Run_StartUp(argc, argv);
    Run_Loop();
    Run_End();
  } catch (const SolverExit& stop) {
    status = stop.status();
  }
  // Whatever ended the run, what was written reaches the files.
  console().flush();
  if (files().listing.is_open()) files().listing.flush();
  run_file_source() = nullptr;
  return status;
}

void Reset_SolverState() {
  reset_error_context();
  reset_task();
  reset_grid();
  reset_pools();
  Free_Locks();
  reset_trackers();
  reset_wall_table();
  reset_radiation_tables();
  reset_saved_fields();
  reset_run_state();
  reset_timers();
  reset_monitor();
  reset_step_statistics();
  reset_velocity_scale();
  reset_reference_choice();
  reset_objective_functions();
  reset_work_arrays();
  reset_launcher_watch();
  reset_placeholder_notices();
  reset_file_table();
  reset_hybrid_cells();
  reset_output_sections();
  reset_element_store();
  moist_air() = MoistAirState{};
  reset_medium_reference();
  reset_marking();
  reset_zonal();
  reset_field_files();
  element_input::reset_input_state();
  element_input::arb_props().clear();
  reset_heat_solve();
  amg::reset_amg_params();
}

}  // namespace solver
