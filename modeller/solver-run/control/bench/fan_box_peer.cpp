// The fan-cooled box of the peer comparison (a benchmark, not a test): the box built through the
// document as the fan-box tests build it, on one of its grids, run by the built solver program
// as a user runs it, and what the result file shows. Prints one RESULT line that
// solver/bench/peer/run_peer.py reads (cells, passes, seconds, U1 to U3, the board's mean, the
// heat leaving, the coldest gas and the fastest node) and the bodies' bands when the run ends
// unconverged. "grid" prints the grid's face coordinates, from which the script writes the
// OpenFOAM twin's mesh; "result" prints a kept run folder's MEANS line (the packages' mean
// temperatures, the board's, the outlet's mean temperature and mass flow, as its result file
// gives them).
//
//   fan_box_peer <grid> [threads]     (threads: OMP_NUM_THREADS of the run; the default choice without)
//   fan_box_peer grid <grid>
//   fan_box_peer result <kept run folder>
//
// Grids: coarse, default, fine (the generator's presets), 35, 45, 55, 70, 90 and 110 (cells per axis), 35thin
// (35 per axis with thin cells beside the packages). With
// PEER_ITERATIONS=<n> the run stops at n passes (2,000 by default, 3,000 on fine, 70, 90 and 110); with
// PEER_SOLVER=<program> that program runs instead of the built solver (an older build, for
// timings before and after a change); with PEER_KEEP=<folder> the run folder (listing, result
// and field files) is copied there afterwards, to look at the fields; with PEER_TURBULENCE=<m>
// the run takes the solver's turbulence model m (1 to 6) instead of the project's default; with
// PEER_LAMINAR=1 the flow is laminar; with PEER_FAN_FLOW=<l/s> the fan delivers that flow instead
// of its 10 l/s; with PEER_BOARD_ISOTROPIC=1 the board conducts 20 W/(m K) across its plane as
// along it; with PEER_GRAVITY=0 without gravity; with PEER_POWER_SCALE=<f> the packages' powers
// times f; with PEER_PRECISION=<p> the run converges to precision p instead of the project's; with
// PEER_SECOND=1 with the second-order upwind convection of momentum; with PEER_COURANT=<c> at
// Courant number c; with PEER_FACE_SPEEDS=1 the solver runs with "-facespeeds".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/bench_usage.hpp"
#include "modeller/solver-run/testing/fan_box_run.hpp"

namespace {

using namespace modeller;

struct GridChoice {
  const char* name;
  fan_box::Grid grid;
  int passes;
};

constexpr GridChoice kGrids[] = {
    {"coarse", {0, 0.0}, 2000}, {"default", {1, 0.0}, 2000}, {"35", {1, 35.0}, 2000},
    {"45", {1, 45.0}, 2000},    {"55", {1, 55.0}, 2000},    {"fine", {2, 0.0}, 3000},
    {"70", {1, 70.0}, 3000},    {"90", {1, 90.0}, 3000},    {"110", {1, 110.0}, 3000},
    // 35 per axis with three thin lines on either side of every package face across x and y.
    {"35thin", {1, 35.0, true}, 2000},
};

const GridChoice* find_grid(const std::string& name) {
  for (const GridChoice& g : kGrids)
    if (name == g.name) return &g;
  return nullptr;
}

constexpr const char* kUsage =
    "fan_box_peer <grid> [threads] | fan_box_peer grid <grid> | fan_box_peer result <kept run folder> "
    "(grids: coarse default 35 45 55 fine 70 90 110 35thin)";

// Where the air moving away from the fan lies across the box (its forward flow's mean y, m) at
// three stations along it: the box, its fan, opening and bodies are symmetric about y = 75 mm,
// so a jet bent to one side shows here, and a twin bent the other way is its mirror image.
std::string side_line(const walker::PlotFile& plot) {
  const walker::Grid& gr = plot.grids[0];
  const auto& vx = fan_box::NodeField(plot, "V_x");
  const std::size_t nx = gr.axes[0].size(), ny = gr.axes[1].size(), nz = gr.axes[2].size();
  std::string out = "SIDE";
  for (const double station : {0.05, 0.1, 0.15}) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < nx; ++n)
      if (std::fabs(gr.axes[0][n] - station) < std::fabs(gr.axes[0][i] - station)) i = n;
    double q = 0.0, qy = 0.0;
    for (std::size_t k = 0; k < nz; ++k)
      for (std::size_t j = 0; j < ny; ++j) {
        const double u = std::max(0.0, double(vx[i + nx * (j + ny * k)]));
        q += u, qy += u * gr.axes[1][j];
      }
    char text[64];
    std::snprintf(text, sizeof text, " x=%.2f:y=%.4f", gr.axes[0][i], q > 0.0 ? qy / q : 0.0);
    out += text;
  }
  return out + "\n";
}

// The packages' and the board's mean temperatures and the outlet's (deg C) and mass flow (kg/s)
// of a result file: the figures set beside a twin's, which are not its hottest cells.
std::string means_line(const walker::PlotFile& plot) {
  if (plot.frames.empty()) throw walker::WalkError("no frame of results");
  char text[256];
  std::snprintf(text, sizeof text, "MEANS U1=%.2f U2=%.2f U3=%.2f board=%.2f outlet=%.2f outlet_mass=%.6e\n",
                fan_box::PairValue(plot, fan_box::kPackages[0], 3) - 273.15,
                fan_box::PairValue(plot, fan_box::kPackages[1], 3) - 273.15,
                fan_box::PairValue(plot, fan_box::kPackages[2], 3) - 273.15, fan_box::PairValue(plot, "Board", 3) - 273.15,
                fan_box::PairValue(plot, "Outlet", 3) - 273.15, std::fabs(fan_box::PairValue(plot, "Outlet", 13)));
  return text;
}

int usage() {
  std::fprintf(stderr, "usage: %s\n", kUsage);
  return 2;
}

// " SOLID #   2 block  1  lowest ... band +-    0.123" lines of an unconverged run's console.
std::string band_lines(const std::string& out) {
  std::istringstream in(out);
  std::string line, bands;
  while (std::getline(in, line))
    if (line.find(" band +-") != std::string::npos) bands += line + "\n";
  return bands;
}

}  // namespace

int main(int argc, char** argv) {
  // A folder names no grid or number: "result" is read before the words are checked.
  const auto help = [](const char* word) { return std::string(word) == "-h" || std::string(word) == "--help"; };
  if (argc >= 2 && std::string(argv[1]) == "result" && !(argc == 3 && help(argv[2]))) {
    const std::filesystem::path plot = std::filesystem::path(argc == 3 ? argv[2] : "") / "task.plt";
    if (argc != 3 || !std::filesystem::is_regular_file(plot)) {
      std::fprintf(stderr, "fan_box_peer result: no result file %s\n", plot.c_str());
      return usage();
    }
    // A kept folder may hold another model's or a broken result file: a message, not an abort.
    try {
      std::printf("%s", means_line(walker::Walk_File(plot.string())).c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fan_box_peer result: %s: %s\n", plot.c_str(), e.what());
      return 1;
    }
    return 0;
  }
  solver::bench::Check_BenchArgs(argc, argv, kUsage, {"grid", "result", "coarse", "default", "fine", "35thin"});
  if (argc < 2 || argc > 3) return usage();
  const bool grid_only = std::string(argv[1]) == "grid";
  const GridChoice* g = find_grid(grid_only ? (argc == 3 ? argv[2] : "") : argv[1]);
  if (g == nullptr) return usage();
  int passes = g->passes;
  if (const char* limit = std::getenv("PEER_ITERATIONS")) {
    char* end = nullptr;
    const long n = std::strtol(limit, &end, 10);
    if (end == limit || *end != '\0' || n < 1 || n > 100000) {
      std::fprintf(stderr, "PEER_ITERATIONS must be a whole number from 1 to 100000, not \"%s\"\n", limit);
      return 2;
    }
    passes = static_cast<int>(n);
  }
  std::string threads = "default";
  if (!grid_only && argc == 3) {
    const int t = std::atoi(argv[2]);
    if (t < 1 || t > 1024) return usage();
    threads = std::to_string(t);
  }
  std::function<void(CKelviaDoc&)> adjust;
  if (const char* model = std::getenv("PEER_TURBULENCE")) {
    const int m = std::atoi(model);
    if (m < 1 || m > 6) {
      std::fprintf(stderr, "PEER_TURBULENCE must be a turbulence model of the solver, 1 to 6, not \"%s\"\n", model);
      return 2;
    }
    // The project stores the model one below the solver's number (the task file adds one).
    adjust = [m](CKelviaDoc& doc) { doc.GetGlobalSettings()->nTurbModel = m - 1; };
  }
  fan_box::Grid grid = g->grid;
  if (const char* flow = std::getenv("PEER_FAN_FLOW")) {
    char* end = nullptr;
    const double litres = std::strtod(flow, &end);
    if (end == flow || *end != '\0' || !(litres > 0.0 && litres <= 100.0)) {
      std::fprintf(stderr, "PEER_FAN_FLOW must be the fan's flow in l/s, above 0 and at most 100, not \"%s\"\n", flow);
      return 2;
    }
    grid.fan_flow = litres / 1000.0;
  }
  // PEER_BOARD_ISOTROPIC=1: the board conducts 20 W/(m K) across its plane too (the twin's
  // anisotropic board does not keep its heat on its coupled faces).
  if (const char* iso = std::getenv("PEER_BOARD_ISOTROPIC"); iso != nullptr && std::string(iso) == "1")
    grid.board_across = 20.0;
  if (const char* laminar = std::getenv("PEER_LAMINAR"); laminar != nullptr && std::string(laminar) == "1") {
    if (adjust) {
      std::fprintf(stderr, "PEER_LAMINAR=1 and PEER_TURBULENCE exclude each other\n");
      return 2;
    }
    adjust = [](CKelviaDoc& doc) { doc.GetGlobalSettings()->nFlowMode = 0; };
  }
  // PEER_POWER_SCALE=<f>: the packages' powers times f (a look at the flow with the air's
  // properties nearly uniform).
  if (const char* scale = std::getenv("PEER_POWER_SCALE")) {
    char* end = nullptr;
    const double f = std::strtod(scale, &end);
    if (end == scale || *end != '\0' || !(f > 0.0 && f <= 10.0)) {
      std::fprintf(stderr, "PEER_POWER_SCALE must be a factor above 0 and at most 10, not \"%s\"\n", scale);
      return 2;
    }
    grid.power_scale = f;
  }
  // PEER_GRAVITY=0: no gravity (the twin reads the same setting).
  if (const char* g0 = std::getenv("PEER_GRAVITY"); g0 != nullptr && std::string(g0) == "0") {
    adjust = [then = adjust](CKelviaDoc& doc) {
      if (then) then(doc);
      double* g = doc.GetGlobalSettings()->fGVector;
      g[0] = g[1] = g[2] = 0.0;
    };
  }
  // PEER_PRECISION=<p>: the run's convergence precision instead of the project's (two steady
  // answers compared closer than the default precision leaves them).
  if (const char* prec = std::getenv("PEER_PRECISION")) {
    char* end = nullptr;
    const double p = std::strtod(prec, &end);
    if (end == prec || *end != '\0' || !(p >= 1e-8 && p <= 1e-1)) {
      std::fprintf(stderr, "PEER_PRECISION must be a precision from 1e-8 to 0.1, not \"%s\"\n", prec);
      return 2;
    }
    adjust = [then = adjust, p](CKelviaDoc& doc) {
      if (then) then(doc);
      doc.GetSolverSettings()->convergencePrecision = p;
    };
  }
  // PEER_SECOND=1: the second-order upwind convection of momentum (the solver settings' "Second").
  if (const char* second = std::getenv("PEER_SECOND"); second != nullptr && std::string(second) == "1") {
    adjust = [then = adjust](CKelviaDoc& doc) {
      if (then) then(doc);
      doc.GetSolverSettings()->secondOrder = 1;
    };
  }
  // PEER_COURANT=<c>: the run's Courant number instead of the one the modeller suggests (the
  // second-order form settles only below about 0.7).
  if (const char* cn = std::getenv("PEER_COURANT")) {
    char* end = nullptr;
    const double c = std::strtod(cn, &end);
    if (end == cn || *end != '\0' || !(c > 0.0 && c <= 10.0)) {
      std::fprintf(stderr, "PEER_COURANT must be a Courant number above 0 and at most 10, not \"%s\"\n", cn);
      return 2;
    }
    adjust = [then = adjust, c](CKelviaDoc& doc) {
      if (then) then(doc);
      doc.GetSolverSettings()->courantNumber = c;
    };
  }
  solver::testing::RunFolder folder;
  fan_box::Faces faces;
  if (!fan_box::WriteCase(grid, fan_box::Outlet::kOpening, passes, folder, &faces, adjust)) return 1;
  if (grid_only) {
    std::printf("{");
    for (int a = 0; a < 3; ++a) {
      std::printf("%s\"%c\": [", a ? ", " : "", "xyz"[a]);
      for (std::size_t i = 0; i < faces[static_cast<std::size_t>(a)].size(); ++i)
        std::printf("%s%.17g", i ? ", " : "", faces[static_cast<std::size_t>(a)][i]);
      std::printf("]");
    }
    std::printf("}\n");
    return 0;
  }
  const char* program = std::getenv("PEER_SOLVER");
  numkit::testing::ProgramCall call{program ? program : SOLVER_EXE, {}, folder.path(), "batch.dat", {}};
  if (threads != "default") call.env["OMP_NUM_THREADS"] = threads;
  // PEER_FACE_SPEEDS=1: the solver's "-facespeeds" (momentum carried at the faces' own speeds).
  if (const char* f = std::getenv("PEER_FACE_SPEEDS"); f != nullptr && std::string(f) == "1")
    call.args.push_back("-facespeeds");
  // Timed as the user waits for it: input, every pass and the result files.
  const auto t0 = std::chrono::steady_clock::now();
  const numkit::testing::ProgramRun run = numkit::testing::run_program(call);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (run.status != 0) {
    std::fprintf(stderr, "%s\n", run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0).c_str());
    return 1;
  }
  if (const char* keep = std::getenv("PEER_KEEP")) {
    std::error_code failed;
    std::filesystem::copy(folder.path(), keep,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          failed);
    if (failed) std::fprintf(stderr, "the run folder was not kept in %s: %s\n", keep, failed.message().c_str());
  }
  // A fine grid's result file is large: read once for every line below.
  const walker::PlotFile plot = walker::Walk_File(folder.file("task.plt").string());
  const fan_box::RunResult r = fan_box::ReadRun(run, plot);
  double cells = 1.0;
  for (const auto& f : faces) cells *= static_cast<double>(f.size() - 1);
  const bool converged = r.last_line == " >>>>>  Case converged";
  std::printf("RESULT case=fan_box_%s program=solver threads=%s cells=%.0f iterations=%d limit=%d seconds=%.3f "
              "converged=%d U1=%.2f U2=%.2f U3=%.2f board=%.2f heat=%.3f coldest=%.3f fastest=%.3f\n",
              g->name, threads.c_str(), cells, r.passes, passes, seconds, converged ? 1 : 0, r.package_c[0],
              r.package_c[1], r.package_c[2], r.board_mean_c, r.outlet_heat, r.min_gas_c, r.max_speed);
  std::printf("%s", means_line(plot).c_str());
  std::printf("%s", band_lines(r.out).c_str());
  std::printf("%s", side_line(plot).c_str());
  return 0;
}
