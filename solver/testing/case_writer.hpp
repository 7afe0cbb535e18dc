// Test support: writes a solver run folder (grid, task, elements, hybrid cells and the
// run-file list "batch.dat") from a compact description, laid out as the modeller writes
// these files. Tests start from minimal_case(), change the few fields they care about and
// write the folder; malformed variants override single task lines or raw grid values.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numkit_testing/temp_folder.hpp"

namespace solver::testing {

// ---- grid file -------------------------------------------------------------------------------

struct GridBlockSpec {
  int number = 1;                    // as written; may repeat or be out of range on purpose
  std::vector<double> x, y, z;       // face coordinates; the cell count written is size() - 1
  std::optional<int> ni, nj, nk;     // cell counts written instead of size() - 1 (malformed files)
};

// Evenly spaced faces from `from` to `to` with `cells` cells.
std::vector<double> uniform_faces(double from, double to, int cells);
// A block with evenly spaced faces on each axis.
GridBlockSpec uniform_block(int number, std::array<double, 3> low, std::array<double, 3> high,
                            std::array<int, 3> cells);

struct GridSpec {
  std::vector<GridBlockSpec> blocks;
  std::optional<int> block_count;  // written instead of blocks.size()
  // Whole file text written instead of the generated one (for layouts the description cannot express).
  std::optional<std::string> raw;
};

// ---- hybrid-cell file (beside the grid file, its last character replaced by 'h') ---------------

struct HybridTriangleSpec {
  std::array<double, 3> normal{}, p1{}, p2{}, p3{};
};

struct HybridCellSpec {
  int flag = 0, kind = 1, i = 1, j = 1, k = 1;
  int owner = 1;
  std::vector<HybridTriangleSpec> triangles;
  std::optional<int> triangle_count;  // written instead of triangles.size()
  double closing_value = 0.0;
};

// A record whose twelve triangles close the box [lo, hi] (two a face, normals outward, each
// normal's length the triangle's area).
HybridCellSpec closed_box_cell(int kind, int i, int j, int k, std::array<double, 3> lo, std::array<double, 3> hi);

struct HybridSpec {
  std::vector<HybridCellSpec> cells;
  std::optional<int> record_count;     // written instead of cells.size()
  std::optional<std::string> raw;      // whole file text
};

// ---- task file -------------------------------------------------------------------------------

struct TaskSpec {
  int version = 27;
  std::string project_path = "C:\\runs\\box.prj";
  std::string save_path = "C:\\runs\\box.prj";
  std::string version_text = "21.36.0001";  // 10 characters, so the save date starts in column 24
  std::string save_date = "Wed Dec 16 21:00:00 2026";
  std::array<std::string, 3> program_versions{"21.36.0001", "21.36.0001", "21.36.0001"};

  int typeGUI = 1;
  bool Siunit = true, ReadFields = false, writeFields = false, printFields = false, preGraphics = false,
       ReadSbdFile = false, FullHistory = false;
  int AdvDiag = 0;
  bool Only_Dyn = false, Only_Heat = false;
  int Rad_Model = 0;
  double Patch_Size_Ext = 0.1, Patch_Size_Int = 0.1, Demp_Rad = 1.0;
  int mediumType = 1;
  int MIter = 5, ConvMode = 1;
  bool autoHeat = true;
  double MIterHeatBlk = 1.0, Time_Mult = 1.0;
  int SaveFrqn = 100, FilesKeep = 1, CheckMethod = 1;
  double ConvergPrec = 1e-3, IntIterPrec = 1e-4, Prec_heat = 1e-3;
  int NIterADI = 1;
  double PrecADI = 1e-2;
  bool steady = true, ResetTimeHistory = false;
  int StopCriterion = 0;
  double StopCriterionValue = 1e-3, StopTime = 1.0;
  std::vector<std::pair<double, double>> tSteps{{0.0, 0.01}};
  double CurNum_0 = 1.0, CurNum_1 = 1.0;
  int CurItr_0 = 10, CurItr_1 = 20;
  bool tauLocal = true, second = false, bDerv3 = false, bExtr3 = false, AdvOpenBC = false, Project = true,
       implPredict = true;
  double Demp_Fan = 1.0, B_mult = 1.0, V_scale = 0.0;
  double MM_GAS = 28.96;
  bool Euken = true;
  double d_stolk = 3.617, param_pf = 97.0, RelHumidity = 0.0;
  std::vector<std::pair<double, double>> mu_FLUID{{0.0, 1.0e-3}}, lam_FLUID{{0.0, 0.6}};
  double Cp_GAS = 1005.0;
  std::vector<std::pair<double, double>> Rho_FLUID{{0.0, 1000.0}};
  double P_level = 101325.0, T_level = 293.15, th_inf = 293.15, MinAllowT = 213.15;
  double g_x = 0.0, g_y = -9.81, g_z = 0.0;
  int TurbModel = 0;
  double Pr_t = 0.9, Turb_AM_C = 0.1, Turb_kM_C = 1.0, Demp_Sec = 0.5, Turb_level = 0.0, Demp_HSRC = 0.9;
  bool CoarseGridTurb = false;
  double Tmp1 = 1e-3, Tmp2 = 1.0;
  std::string plot_vars = "TTTTTFFFFFFF";      // the flag columns of the plot-variable line
  std::string list_vars = "TTTTTTTFFFFFFFFF";  // the flag columns of the listing-variable line
  std::vector<std::pair<int, int>> list_planes{{3, 0}};
  std::optional<int> list_plane_count;         // written instead of list_planes.size()
  bool TimeSingleFile = true;
  std::vector<double> out_times;               // written only for a transient run, as the modeller does
  std::optional<int> out_time_count;           // written instead (and whatever the run kind)

  // Line overrides by the modeller's item name ("MIter", "FilesKeep", "Mm_GAS", ...; table
  // counts by their count name, e.g. "TStep.numPoints"): a text replaces the value field,
  // nullopt drops the line.
  std::map<std::string, std::optional<std::string>> overrides;
  std::optional<std::string> raw;  // whole file text
};

// The task file text, as the modeller's task writer lays it out.
std::string task_text(const TaskSpec& task);

// ---- elements file ---------------------------------------------------------------------------

// The count lines of a block head, in file order.
struct ElementCounts {
  std::int64_t plate = 0, perf = 0, open = 0, vent = 0, fan = 0, wall = 0, hole = 0, symm = 0, cyclic = 0,
               radsrf = 0, solid = 0, pcm = 0, porous = 0, tricell = 0, hsrc = 0, msrc = 0, sbdout = 0,
               region = 0, tec = 0, grdblk = 0, bndelem = 0, max_table_size = 1;
};

struct ElementBlockSpec {
  int number = 1;
  std::string begin_label = "BEGINGB";
  ElementCounts counts;
  std::vector<std::string> records;  // element record lines, written between the counts and ENDGB
  bool end_label = true;             // false leaves "ENDGB" out
};

struct ElementsSpec {
  int version = 34;
  std::vector<ElementBlockSpec> blocks;  // empty: one empty section per grid block
  std::int64_t probe_count = 0;
  std::vector<std::string> probe_records;
  std::vector<std::string> tail;  // lines after the probes (arbitrary-property section)
  bool write_tail_count = true;   // the "Number of ArbProps" line with 0 when `tail` is empty
  std::optional<std::string> raw;  // whole file text
};

std::string elements_text(const ElementsSpec& elements, const GridSpec& grid);
// The three lines the modeller writes before every element record ("#", "#-007----...", "#"),
// without the final line end.
std::string record_separator(int n);

// ---- the run folder --------------------------------------------------------------------------

// The 16 run-file roles in their fixed order.
inline constexpr std::array<const char*, 16> kRunFileNames{
    "grid.dat", "task.dat", "elements.dat", "task.fld", "task.fld", "task.lst", "task.plt", "stop.dat",
    "residuals.dat", "status.dat", "jex.dat", "sbdstub.dat", "sbdblock.dat", "rep.dat", "objfunc.dat",
    "picture.dat"};

struct CaseSpec {
  GridSpec grid;
  std::optional<HybridSpec> hybrid;   // no file when absent
  TaskSpec task;
  ElementsSpec elements;
  bool write_grid = true, write_task = true, write_elements = true;
  // Run-file list lines; a relative name is placed in the run folder. Overrides per row.
  std::array<std::string, 16> run_files{};
  std::optional<std::string> batch_raw;  // whole "batch.dat" text
};

// One block of 2 x 2 x 2 cells over the unit cube, a steady laminar gas run of 5 iterations
// without listing, restart or result files, and no elements.
CaseSpec minimal_case();

// A fresh run folder under the system's temporary folder, removed with its contents on
// destruction.
class RunFolder : public numkit::testing::TempFolder {
 public:
  RunFolder() : TempFolder("solver-case") {}

  using TempFolder::write;
  // Writes the case; returns the path of "batch.dat".
  std::filesystem::path write(const CaseSpec& desc) const;
  // The 16 run-file paths that write() put into batch.dat.
  std::array<std::string, 16> run_file_paths(const CaseSpec& desc) const;
};

std::string grid_text(const GridSpec& grid);
std::string hybrid_text(const HybridSpec& hybrid);

}  // namespace solver::testing
