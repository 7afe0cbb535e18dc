#include "run/timers.hpp"

#include <omp.h>

#include <bit>
#include <fstream>
#include <sstream>

#include "core/thread_count.hpp"
#include "errors/console.hpp"
#include "systems/pool_systems.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr std::array<const char*, 14> kReportNames = {
    "", "Main", "cg13", "Solv_Dynamics", "bicgstab", "Solv_Heat_ICG", "DynExpl", "DynImpl",
    "DynProj", "CoefTrans", "Rad", "PrepStep", "PostStep", "Turb"};
constexpr int kReportOrder[] = {1, 11, 3, 6, 7, 8, 2, 13, 9, 10, 5, 4, 12};

constexpr double kWordsPerMB = 262144.0;  // four-byte words

// A value in kB from a "Name:   123 kB" line of a /proc file; -1 when absent.
double proc_kilobytes(const char* path, std::string_view key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0) {
      std::istringstream fields(line.substr(key.size()));
      double value = -1;
      if (fields >> value) return value;
    }
  }
  return -1;
}

}  // namespace

double Get_WallClock() { return omp_get_wtime(); }

void Report_Timers() {
  if (!task().cmd.prof || !timers().created) return;
  std::ofstream out("prof.txt", std::ios::trunc);
  const double main_total = timers().total[kTimerMain];
  for (const int id : kReportOrder) {
    const double percent = main_total != 0.0 ? 100.0 * timers().total[id] / main_total : 0.0;
    out << textio::A(kReportNames[id], 25) << ':' << textio::E(timers().total[id], 11, 3)
        << textio::F(percent, 8, 2) << "%\n";
  }
  out.flush();
  if (!out) console_line(" Warning: the timer report prof.txt could not be written");
}

void Get_AvailMemory(double& megabytes) {
  const double kb = proc_kilobytes("/proc/meminfo", "MemAvailable:");
  megabytes = kb >= 0 ? static_cast<double>(static_cast<std::int64_t>(kb / 1024.0)) : 131072.0;
}

double Used_MemoryMB() {
  const double kb = proc_kilobytes("/proc/self/status", "VmRSS:");
  return kb >= 0 ? static_cast<double>(static_cast<std::int64_t>(kb / 1024.0)) : 0.0;
}

double Required_MemoryMB(bool multigrid_on, std::int64_t multigrid_cells) {
  if (multigrid_on) return static_cast<double>(multigrid_cells) * 0.001925;
  const GridBlock& g = grid();
  const ArrayPools& P = pools();
  const RadiationTables& r = radiation_tables();
  // In 4-byte words: the double pool by the width this program stores it in (one word per
  // element in a 4-byte build, two in an 8-byte one), the th_r8 pool always two.
  constexpr double kPoolWords = sizeof(PoolReal) / 4.0;
  double W = static_cast<double>(kIntArrays * P.T) + kPoolWords * static_cast<double>(P.nF * P.T) +
             2.0 * static_cast<double>(P.nR * P.T);
  W += static_cast<double>(r.nRadH) * r.nRadH + static_cast<double>(r.nRad) * r.nRad + 2.0 * r.nRad;
  const double T = g.MaxTableSize;
  double B = 3.0 * (g.MaxN_TRICELL + g.NProbes);
  B += (g.MaxN_SOLID + g.MaxN_MSRC) * (23 + 2 * T);
  B += 12.0 * (3 + g.MaxNi1 + g.MaxNj1 + g.MaxNk1);
  B += 24.0 * g.MaxN_PERF + 9.0 * g.MaxN_SBDOUT + 13.0 * g.MaxN_HOLE;
  B += 8.0 * (g.MaxN_VOLEL + g.MaxN_FACEEL + g.MaxN_TRIEL);
  B += g.MaxN_POROUS * (28 + 2 * T) + g.MaxN_PLATE * (22 + 2 * T);
  B += g.MaxN_FAN * (29 + 6 * T) + g.MaxN_OPEN * (22 + 4 * T) + g.MaxN_VENT * (27 + 4 * T);
  B += g.MaxN_WALL * (12 + 2 * T) + g.MaxN_HSRC * (7 + 2 * T);
  B += 2.0 * g.MaxN_RADSRF;
  W += g.NBlocks * B;
  return W / kWordsPerMB;
}

void Report_Memory() {
  const double required = Required_MemoryMB(Amg_AnyOptionOn(), Amg_CellCount());
  console_line("  Available memory:" + textio::F(run_state().AvailMemoryMB, 9, 1) + " MBs");
  console_line("  Required  memory:" + textio::F(required, 9, 1) + " MBs");
  // The team the kernels run on: a run on fewer processors than the machine has says so here.
  console_line("  Threads:" + textio::I(threads().NThreads, 18));
  console_line("");
}

void Report_UsedMemory() {
  if (run_state().RunPass != 1) return;
  console_line("  Used memory:" + textio::F(Used_MemoryMB(), 9, 1) + " MBs");
}

bool Is_NaN(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (bits & 0x000FFFFFFFFFFFFFull) != 0;
}

}  // namespace solver
