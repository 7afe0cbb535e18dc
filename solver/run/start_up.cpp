// The start-up of the run, in its fixed order: options, run files, grid, task, element counts,
// element store, pools, cell marking and initial state of every block, wall table, restart or
// initial fields, first pass of properties, view factors and the last progress record.
#include <iostream>

#include "element-input/element_input.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "fields/field_file_state.hpp"
#include "fields/field_gather.hpp"
#include "fields/field_reader.hpp"
#include "fields/sbd_enclosure.hpp"
#include "fields/sbd_output.hpp"
#include "flow/cyclic_copy.hpp"
#include "flow/run_lengths.hpp"
#include "input/element_counts.hpp"
#include "input/grid_reader.hpp"
#include "input/task_derived.hpp"
#include "input/output_check.hpp"
#include "marking/marking.hpp"
#include "marking/wall_table.hpp"
#include "marking/zonal_cells.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/density.hpp"
#include "properties/element_coefficients.hpp"
#include "properties/fluid_properties.hpp"
#include "properties/time_step.hpp"
#include "radiation/radiation.hpp"
#include "results/result_names.hpp"
#include "run/block_loop.hpp"
#include "run/command_line.hpp"
#include "run/floating_point.hpp"
#include "run/initial_state.hpp"
#include "run/monitor.hpp"
#include "run/objective_functions.hpp"
#include "run/solver_run.hpp"
#include "run/termination.hpp"
#include "run/timers.hpp"
#include "run/user_break.hpp"
#include "run/velocity_scale.hpp"
#include "state/work_arrays.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/line_lock_table.hpp"
#include "state/progress_record.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "systems/pool_systems.hpp"
#include "systems/pressure_matrix.hpp"
#include "turbulence/effective_transport.hpp"
#include "turbulence/sa_cell_faces.hpp"
#include "turbulence/wall_distance.hpp"

namespace solver {
namespace {

// A stop request during the long set-up computations ends the run before its first pass.
[[noreturn]] void stopped_during_set_up() {
  if (task().printFields) listing() << "\n Termination because of User Stop\n";
  End_Listing();
  console_line("");
  console_line(kTerminatedByUser);
  error_context().plain_stop_status = 0;
  Error_Stop(0);
  End_Process(0);
}

}  // namespace

std::istream*& run_file_source() {
  static std::istream* source = nullptr;
  return source;
}

void Read_RunInput(std::istream* run_files) {
  if (run_files != nullptr) {
    Files_n_Grid(*run_files);
  } else {
    Files_n_Grid();
  }
  ReadObjFnc();
  AllocateMetrics();
  get_Grid();
  Calc_CellStats();
  get_TASK();
  Check_OutputFiles();
  get_Elms_Num();

  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_ElementStore([] {
    AllocateGrdblks();
    AllocateRadsrfs();
  });
  Init_Locks();
  get_Elms();
}

void Run_StartUp(int argc, const char* const* argv) {
  TaskParams& t = task();
  RunState& run = run_state();
  GridBlock& g = grid();

  if (Wants_Help(argc, argv)) {
    console() << Usage_Text();
    End_Process(0);
  }
  Set_FlushToZero();
  Set_Label("Prg main");
  Get_AvailMemory(run.AvailMemoryMB);
  GET_NUMBER_THREADS();
  Parse_CmdLine(argc, argv);
  Start_LauncherWatch();
  Init_Timers();

  Read_RunInput(run_file_source());
  Allocate_Pools();
  Make_Ptrs();
  Set_Label("Prg main");
  Allocate_MainWorkArrays();

  if (t.ReadSbdFile) {
    g.CurBlock = 1;
    Select_Block(1);
    Build_SBD_Enclos();
  }
  For_Blocks(false, [] {
    Build_Area();
    Init_BlockState();
    Setup_Regions(IntField(IntArray::idCell).span());
  });
  for (g.CurBlock = 2; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    Select_Block(g.CurBlock);
    Mark_BlockBounds();
  }
  if (g.MainBlock > 1) {
    Zonal_Interfaces(1);
    Zonal_Interfaces(2);
    Build_ZonalCells();
  }
  AllocateWallVars();
  For_Blocks(true, [] {
    Calc_VentGeom();
    Calc_VelScale();
    Calc_ElemCoef();
    Init_UnitOrCopy();
  });
  For_Blocks(false, [] { Set_FaceCodes(); });
  Read_AmgIn();
  Report_Memory();

  if (t.ReadFields) {
    for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
      Select_Block(g.CurBlock);
      Read_Fields();
      if (t.FieldsReadFailed) break;
    }
    Take_RestartVelScale();
  }
  // Only now is every input found and read: the listing is made.
  Commit_Listing();
  if (!t.ReadFields || t.FieldsReadFailed) For_Blocks(false, [] { Init_WallTemps(); });
  if (t.FieldsReadFailed) {
    // Nothing of the file is used: wall distances and view factors as for a fresh start.
    if (is_eddy_viscosity_model(t.turb_model())) t.InitTurbField = true;
    if (uses_view_factors(t.rad_model())) t.NewViewFactors = true;
  }
  Check_ClosedRegions();
  if (t.Project && !t.Only_Heat) {
    For_Blocks(true, [] { Setup_FaceCoefs(); });
    if (Amg_PathOn()) {
      Amg_CreateMatrix(1);
      Amg_CreateVectors(1);
      Amg_CreateSolver(1);
    }
  }
  if (t.InitTurbField) {
    For_Blocks(false, [] { CALCDISTANCE(UserBreak); });
    if (run.WallDistStopped != 0) stopped_during_set_up();
  }
  For_Blocks(false, [] {
    Calc_Density(DoubleArray::delta);
    Calc_GasPressure();
    Calc_FluidProps();
    Calc_ResistCoef();
    if (!task().Only_Dyn) Calc_Conductivity();
    CALC_EFFTRANS();
    Copy_Cyclic();
  });
  if (uses_view_factors(t.rad_model()) && radiation_tables().nRad > 0) {
    run.ViewFactorStopped = 0;
    Rad_ViewFactors(UserBreak);
    if (run.ViewFactorStopped != 0) stopped_during_set_up();
  }
  // Every code is now set (marking, closed regions, a restart's fields): the kernels' runs of
  // common nodes are formed from them on the first pass.
  flow::Forget_RunLengths();
  turb::Forget_CellFaces();
  Init_ObjFncNames();
  Out_Stat(100, 0);
}

}  // namespace solver
