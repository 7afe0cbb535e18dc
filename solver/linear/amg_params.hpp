// The four algebraic-multigrid parameter sets (1 pressure, 2 heat, 3 flow block system, 4 fixed)
// and their reader of the optional set-up file "amg.in". Every value is checked against the
// range that hypre accepts before it reaches the library.
#pragma once

#include <array>
#include <string>

namespace solver::amg {

struct AmgParamSet {
  bool use = false;             // "Use AMG"
  bool as_precond = false;      // "Use As Preconditioner"
  double tol = 1e-3;            // "Tolerance"
  int max_iters = 10;           // "Max Iters"
  int max_levels = 25;          // "Max Levels"
  int max_coarse = 9;           // "Max Coarse Size"
  double strong = 0.25;         // "Strong Threshold"
  double max_row_sum = 0.9;     // "Max Row Sum"
  int coarsen = 6;              // "Coarsen Type"
  int cycle = 1;                // "Cycle Type"
  int sweeps = 1;               // "Num Sweeps"
  int relax = 3;                // "Relax Type"
  int coarse_relax = 9;         // "Coarse Relax Type"
  int interp = 0;               // "Interp Type"
  int agg_levels = 0;           // "Agg Num Levels"
  int agg_interp = 4;           // "Agg Interp Type"
  int agg_paths = 1;            // "Agg Num Paths"
  // Not in the file.
  int smooth_type = 6;
  int smooth_levels = 0;
  int amg_print = 0;
  int krylov_print = 0;
  int krylov_log = 0;
};

struct AmgParams {
  std::array<AmgParamSet, 5> set{};  // sets 1..4 (index 0 unused)
  bool file_read = false;
};

AmgParams& amg_params();
void reset_amg_params();

// Items 2..17 of set p back to their defaults ("Use AMG" stays).
void Set_AmgDefaults(int p);

// Reads the set-up file (three sets of a separator line and 17 item lines). A missing file
// prints the warning and leaves every set unused, unless the model has cut-cell heat rows,
// which only the multigrid path carries: then the run stops (code 73). An unreadable value or
// one outside hypre's range is an input error on that item (code 38).
// adv_diag > 1 switches the library's own print levels on.
void Read_AmgIn(const std::string& path, int adv_diag, bool has_hybrid_rows);

}  // namespace solver::amg
