#include "linear/amg_hypre.hpp"

#include "core/run_module.hpp"
#include "linear/amg_library_calls.hpp"
#include <HYPRE.h>
#include <HYPRE_krylov.h>
#include <HYPRE_parcsr_ls.h>
#include <_hypre_parcsr_ls.h>  // the hierarchy's levels, which the public interface does not give
#include <mpi.h>
#include <stdlib.h>  // mkdtemp, setenv

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef SUITE_SANITIZE_ADDRESS
#include <sanitizer/lsan_interface.h>
#endif

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"

namespace solver::amg {
namespace {

constexpr int kErrLibrary = 75;
constexpr int kErrRowInsert = 76;
bool g_we_started_mpi = false;
bool g_hypre_started = false;
RunModule<AmgStats> g_stats;

// Fails the run with the library's description when a call reports an error. `allowed`
// flags (the non-convergence flag of a solve) are not failures.
int check(int code, const char* what, int allowed = 0) {
  if ((code & ~allowed) == 0) return code;
  char description[256] = {};
  HYPRE_DescribeError(code, description);
  Set_Label("Sbr Amg_Solve");
  console_line(std::string(" hypre call failed: ") + what + ": " + description);
  HYPRE_ClearAllErrors();
  Error_Stop(kErrLibrary);
  return code;
}

// The error flag is sticky: clear it before every call whose code is looked at.
template <class F>
int fresh_call(F&& f) {
  const linear::AmgLibraryCall in_library;
  HYPRE_ClearAllErrors();
  return f();
}

template <class F>
int call(const char* what, F&& f, int allowed = 0) {
  return check(fresh_call(f), what, allowed);
}

// A call whose failure is reported and lets the stage go on.
template <class F>
int reported(const char* step, F&& f) {
  const int code = fresh_call(f);
  Amg_CheckError(code, step);
  return code;
}

// The one set-up of the multigrid solver and of the flexible GMRES around it: every status
// goes through checked(name, call), which decides whether a failure stops the run.
template <class Checked>
void configure_amg(HYPRE_Solver amg, const AmgParamSet& p, Checked&& checked) {
  checked("BoomerAMGSetMaxLevels", [&] { return HYPRE_BoomerAMGSetMaxLevels(amg, p.max_levels); });
  checked("BoomerAMGSetMaxCoarseSize", [&] { return HYPRE_BoomerAMGSetMaxCoarseSize(amg, p.max_coarse); });
  checked("BoomerAMGSetStrongThreshold", [&] { return HYPRE_BoomerAMGSetStrongThreshold(amg, p.strong); });
  checked("BoomerAMGSetMaxRowSum", [&] { return HYPRE_BoomerAMGSetMaxRowSum(amg, p.max_row_sum); });
  checked("BoomerAMGSetCoarsenType", [&] { return HYPRE_BoomerAMGSetCoarsenType(amg, p.coarsen); });
  checked("BoomerAMGSetCycleType", [&] { return HYPRE_BoomerAMGSetCycleType(amg, p.cycle); });
  checked("BoomerAMGSetNumSweeps", [&] { return HYPRE_BoomerAMGSetNumSweeps(amg, p.sweeps); });
  checked("BoomerAMGSetRelaxType", [&] { return HYPRE_BoomerAMGSetRelaxType(amg, p.relax); });
  checked("BoomerAMGSetCycleRelaxType", [&] { return HYPRE_BoomerAMGSetCycleRelaxType(amg, p.coarse_relax, 3); });
  checked("BoomerAMGSetInterpType", [&] { return HYPRE_BoomerAMGSetInterpType(amg, p.interp); });
  checked("BoomerAMGSetAggNumLevels", [&] { return HYPRE_BoomerAMGSetAggNumLevels(amg, p.agg_levels); });
  checked("BoomerAMGSetAggInterpType", [&] { return HYPRE_BoomerAMGSetAggInterpType(amg, p.agg_interp); });
  checked("BoomerAMGSetNumPaths", [&] { return HYPRE_BoomerAMGSetNumPaths(amg, p.agg_paths); });
  checked("BoomerAMGSetSmoothType", [&] { return HYPRE_BoomerAMGSetSmoothType(amg, p.smooth_type); });
  checked("BoomerAMGSetSmoothNumLevels", [&] { return HYPRE_BoomerAMGSetSmoothNumLevels(amg, p.smooth_levels); });
  checked("BoomerAMGSetPrintLevel", [&] { return HYPRE_BoomerAMGSetPrintLevel(amg, p.amg_print); });
  if (p.as_precond) {
    // One cycle per application of the preconditioner.
    checked("BoomerAMGSetTol", [&] { return HYPRE_BoomerAMGSetTol(amg, 0.0); });
    checked("BoomerAMGSetMaxIter", [&] { return HYPRE_BoomerAMGSetMaxIter(amg, 1); });
  } else {
    checked("BoomerAMGSetTol", [&] { return HYPRE_BoomerAMGSetTol(amg, p.tol); });
    checked("BoomerAMGSetMinIter", [&] { return HYPRE_BoomerAMGSetMinIter(amg, 1); });
    checked("BoomerAMGSetMaxIter", [&] { return HYPRE_BoomerAMGSetMaxIter(amg, p.max_iters); });
  }
}

template <class Checked>
void configure_flex_gmres(HYPRE_Solver gmres, HYPRE_Solver amg, const AmgParamSet& p, Checked&& checked) {
  checked("FlexGMRESSetMinIter", [&] { return HYPRE_FlexGMRESSetMinIter(gmres, 1); });
  checked("FlexGMRESSetMaxIter", [&] { return HYPRE_FlexGMRESSetMaxIter(gmres, p.max_iters); });
  checked("FlexGMRESSetTol", [&] { return HYPRE_FlexGMRESSetTol(gmres, p.tol); });
  checked("FlexGMRESSetPrintLevel", [&] { return HYPRE_FlexGMRESSetPrintLevel(gmres, p.krylov_print); });
  checked("FlexGMRESSetLogging", [&] { return HYPRE_FlexGMRESSetLogging(gmres, p.krylov_log); });
  checked("ParCSRFlexGMRESSetPrecond",
          [&] { return HYPRE_ParCSRFlexGMRESSetPrecond(gmres, HYPRE_BoomerAMGSolve, HYPRE_BoomerAMGSetup, amg); });
}

// The two ways a status is treated: a failure stops the run, or it is reported and the stage
// goes on.
const auto kFatal = [](const char* what, auto&& f) { return call(what, f); };
const auto kReported = [](const char* what, auto&& f) { return reported(what, f); };

// Free-format numbers of the failure record.
std::string free_format(double v) {
  const std::string text = textio::E(v, 16, 8);
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

AmgStats& amg_stats() { return g_stats; }

namespace {

// Open MPI keeps a session folder for the user under the temporary folder that every process
// creates and the last one to finish removes; two runs starting and ending at the same moment
// race on it and one stops in its start-up. Each run gets a session folder of its own (unless
// the user named one), removed at its end.
std::string g_private_session_folder;

void UsePrivateSessionFolder() {
  if (std::getenv("OMPI_MCA_orte_tmpdir_base") != nullptr) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/solver-mpi-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return;  // the shared folder then, as before
  g_private_session_folder = pattern;
  ::setenv("OMPI_MCA_orte_tmpdir_base", pattern.c_str(), 1);
}

void RemovePrivateSessionFolder() {
  if (g_private_session_folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_private_session_folder, ignored);
  g_private_session_folder.clear();
}

// Started on its own (not by mpirun), the runtime would fork a support daemon, which is there
// only to start further processes, and this program starts none. The daemon writes into this
// program's output and ends after it: whatever it writes as it ends (a message, the report of a
// crash) follows the closing line, and the modeller, reading the last line once the solver has
// ended, takes such a run for one that ended otherwise. Without the daemon every run has the same
// job number, so only a run with a session folder of its own goes without; a value the user set
// stays.
void RunWithoutSupportDaemon() {
  if (!g_private_session_folder.empty()) ::setenv("OMPI_MCA_ess_singleton_isolated", "1", 0);
}

// Started on its own, the one process talks to no other, but the runtime's default point-to-point
// layer loads every network transport there is and lets each probe for its hardware: the
// Omni-Path library's start binds the process to the first processor and sleeps for about 0.2 s,
// a fifth of a second of every run. The layer over the local transports (ob1) is taken instead,
// unless mpirun started the program or the user chose a layer.
void UseLocalTransportsAlone() {
  if (std::getenv("OMPI_COMM_WORLD_SIZE") == nullptr) ::setenv("OMPI_MCA_pml", "ob1", 0);
}

}  // namespace

void Mpi_Start() {
  int initialised = 0;
  MPI_Initialized(&initialised);
  if (!initialised) {
    UsePrivateSessionFolder();
    RunWithoutSupportDaemon();
    UseLocalTransportsAlone();
    int provided = 0;
#ifdef SUITE_SANITIZE_ADDRESS
    // The runtime keeps what its start allocates until the process ends; the leak check leaves
    // those blocks out here, so it needs no whole stack of every allocation to know them.
    const __lsan::ScopedDisabler runtime_start;
#endif
    MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided);
    g_we_started_mpi = true;
  }
  if (!g_hypre_started) {
    HYPRE_Init();
    g_hypre_started = true;
    // Once per process, at its normal end: MPI cannot be started again after it finished.
    static const bool registered = [] { return std::atexit(Mpi_Stop) == 0; }();
    (void)registered;
  }
}

void Mpi_Stop() {
  if (g_hypre_started) {
    HYPRE_Finalize();
    g_hypre_started = false;
  }
  int finalised = 0;
  MPI_Finalized(&finalised);
  if (g_we_started_mpi && !finalised) {
    MPI_Finalize();
    RemovePrivateSessionFolder();
  }
  g_we_started_mpi = false;
}

namespace {

template <class Real>
std::vector<std::int64_t> offsets_of(std::span<const AmgBlockRows<Real>> blocks) {
  std::vector<std::int64_t> offsets;
  std::int64_t total = 0;
  for (const AmgBlockRows<Real>& b : blocks) {
    offsets.push_back(total);
    total += static_cast<std::int64_t>(b.ap.ni()) * b.ap.nj() * b.ap.nk();
  }
  offsets.push_back(total);
  return offsets;
}

template <class Real>
void offsets_into(std::span<const AmgBlockRows<Real>> blocks, std::vector<std::int64_t>& offsets) {
  offsets.clear();
  std::int64_t total = 0;
  for (const AmgBlockRows<Real>& b : blocks) {
    offsets.push_back(total);
    total += static_cast<std::int64_t>(b.ap.ni()) * b.ap.nj() * b.ap.nk();
  }
  offsets.push_back(total);
}

// Work lists of the assembly, kept so that refilling a matrix of the same shape allocates
// nothing: the block offsets and, per cell of one block, its zonal links (start per cell).
struct AssemblyWork {
  std::vector<std::int64_t> offsets;
  std::vector<std::size_t> first;
  std::vector<const linear::ZonalLink*> links;
};

template <class Real>
void assemble(std::span<const AmgBlockRows<Real>> blocks, const ExtraRows* extra, CsrMatrix& a) {
  thread_local AssemblyWork work;
  std::vector<std::int64_t>& offsets = work.offsets;
  offsets_into(blocks, offsets);
  const bool nodes = extra && !extra->slot.empty() && !blocks.empty();
  a.n = static_cast<int>(offsets.back()) + (extra ? extra->rows() : 0);
  a.first = 0;
  a.row_start.clear();
  a.cols.clear();
  a.vals.clear();
  a.row_start.reserve(static_cast<std::size_t>(a.n) + 1);
  a.row_start.push_back(0);
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    const AmgBlockRows<Real>& b = blocks[n];
    const int ni = b.ap.ni(), nj = b.ap.nj(), nk = b.ap.nk();
    auto number = [&](std::size_t block, int i, int j, int k) {
      const AmgBlockRows<Real>& o = blocks[block];
      return static_cast<int>(offsets[block] + (i - 1) + static_cast<std::int64_t>(o.ap.ni()) * ((j - 1) + static_cast<std::int64_t>(o.ap.nj()) * (k - 1)));
    };
    // Zonal connections per cell of this block, in entry order: counted, then placed.
    const bool zonal = b.active && b.zonal;
    if (zonal) {
      const std::size_t cells = static_cast<std::size_t>(ni) * nj * nk;
      work.first.assign(cells + 1, 0);
      for (const linear::ZonalFace& f : *b.zonal) {
        if (f.skip) continue;
        work.first[static_cast<std::size_t>(number(n, f.i, f.j, f.k) - offsets[n]) + 1] += f.links.size();
      }
      for (std::size_t c = 0; c < cells; ++c) work.first[c + 1] += work.first[c];
      work.links.assign(work.first[cells], nullptr);
      for (const linear::ZonalFace& f : *b.zonal) {
        if (f.skip) continue;
        std::size_t& next = work.first[static_cast<std::size_t>(number(n, f.i, f.j, f.k) - offsets[n])];
        for (const linear::ZonalLink& l : f.links) work.links[next++] = &l;
      }
      // Placing moved every start to the next cell's: shift them back.
      for (std::size_t c = cells; c > 0; --c) work.first[c] = work.first[c - 1];
      work.first[0] = 0;
    }
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const int u = number(n, i, j, k);
          a.cols.push_back(u);
          // A cut cell's equations are its nodes' rows: the cell keeps an identity row.
          const bool cut = nodes && n == 0 && extra->slot[static_cast<std::size_t>(u)] >= 0;
          if (!b.active || cut) {
            a.vals.push_back(1.0);
            a.row_start.push_back(static_cast<int>(a.cols.size()));
            continue;
          }
          a.vals.push_back(b.ap(i, j, k));
          // face: the face of the neighbour that looks back at this cell.
          auto add = [&](bool inside, int ii, int jj, int kk, int face, double value) {
            if (!inside) return;
            const int v = number(n, ii, jj, kk);
            const int s = nodes && n == 0 ? extra->slot[static_cast<std::size_t>(v)] : -1;
            if (s < 0) {
              a.cols.push_back(v);
              a.vals.push_back(value);
              return;
            }
            const std::size_t f = static_cast<std::size_t>(6 * s + face);
            for (int e = extra->face_start[f]; e < extra->face_start[f + 1]; ++e) {
              a.cols.push_back(extra->face_cols[static_cast<std::size_t>(e)]);
              a.vals.push_back(extra->face_vals[static_cast<std::size_t>(e)]);
            }
          };
          add(i > 1, i - 1, j, k, 1, b.aw(i, j, k));
          add(i < ni, i + 1, j, k, 0, b.symmetric ? b.aw(i + 1, j, k) : b.ae(i, j, k));
          add(j > 1, i, j - 1, k, 3, b.as(i, j, k));
          add(j < nj, i, j + 1, k, 2, b.symmetric ? b.as(i, j + 1, k) : b.an(i, j, k));
          add(k > 1, i, j, k - 1, 5, b.ab(i, j, k));
          add(k < nk, i, j, k + 1, 4, b.symmetric ? b.ab(i, j, k + 1) : b.at(i, j, k));
          // Wrap-around partner v: merged into the row's entry for v when it has one (the
          // diagonal when N = 1, the in-block neighbour when N = 2), so every column stays
          // single and the row length is the same in every pass.
          auto wrap = [&](int ii, int jj, int kk, double value) {
            const int v = number(n, ii, jj, kk);
            // A cut cell's nodes keep no link across the model's boundary (the heat step
            // refuses cut cells on a periodic side).
            if (nodes && n == 0 && (extra->slot[static_cast<std::size_t>(v)] >= 0)) return;
            for (std::size_t e = static_cast<std::size_t>(a.row_start.back()); e < a.cols.size(); ++e)
              if (a.cols[e] == v) {
                a.vals[e] += value;
                return;
              }
            a.cols.push_back(v);
            a.vals.push_back(value);
          };
          if (b.wrap[0]) {
            if (i == 1) wrap(ni, j, k, b.aw(1, j, k));
            if (i == ni) wrap(1, j, k, b.symmetric ? b.aw(ni + 1, j, k) : b.ae(ni, j, k));
          }
          if (b.wrap[1]) {
            if (j == 1) wrap(i, nj, k, b.as(i, 1, k));
            if (j == nj) wrap(i, 1, k, b.symmetric ? b.as(i, nj + 1, k) : b.an(i, nj, k));
          }
          if (b.wrap[2]) {
            if (k == 1) wrap(i, j, nk, b.ab(i, j, 1));
            if (k == nk) wrap(i, j, 1, b.symmetric ? b.ab(i, j, nk + 1) : b.at(i, j, nk));
          }
          if (zonal) {
            const std::size_t c = static_cast<std::size_t>(u - offsets[n]);
            for (std::size_t e = work.first[c]; e < work.first[c + 1]; ++e) {
              const linear::ZonalLink* l = work.links[e];
              const std::size_t other = static_cast<std::size_t>(l->block - 1);
              a.cols.push_back(blocks[other].active ? number(other, l->i, l->j, l->k) : u);
              a.vals.push_back(blocks[other].active ? l->coef : 0.0);
            }
          }
          a.row_start.push_back(static_cast<int>(a.cols.size()));
        }
  }
  if (!extra) return;
  for (int r = 0; r < extra->rows(); ++r) {
    for (int e = extra->row_start[static_cast<std::size_t>(r)]; e < extra->row_start[static_cast<std::size_t>(r) + 1]; ++e) {
      a.cols.push_back(extra->cols[static_cast<std::size_t>(e)]);
      a.vals.push_back(extra->vals[static_cast<std::size_t>(e)]);
    }
    a.row_start.push_back(static_cast<int>(a.cols.size()));
  }
}

template <class Real>
CsrMatrix assemble(std::span<const AmgBlockRows<Real>> blocks) {
  CsrMatrix a;
  assemble(blocks, nullptr, a);
  return a;
}

}  // namespace

std::vector<std::int64_t> block_offsets(std::span<const AmgBlockRows<float>> blocks) { return offsets_of(blocks); }
std::vector<std::int64_t> block_offsets(std::span<const AmgBlockRows<double>> blocks) { return offsets_of(blocks); }
CsrMatrix assemble_block_rows(std::span<const AmgBlockRows<float>> blocks) { return assemble(blocks); }
CsrMatrix assemble_block_rows(std::span<const AmgBlockRows<double>> blocks) { return assemble(blocks); }
void assemble_block_rows(std::span<const AmgBlockRows<float>> blocks, CsrMatrix& into) { assemble(blocks, nullptr, into); }
void assemble_block_rows(std::span<const AmgBlockRows<double>> blocks, CsrMatrix& into) { assemble(blocks, nullptr, into); }
void assemble_block_rows(std::span<const AmgBlockRows<float>> blocks, const ExtraRows* extra, CsrMatrix& into) {
  assemble(blocks, extra, into);
}
void assemble_block_rows(std::span<const AmgBlockRows<double>> blocks, const ExtraRows* extra, CsrMatrix& into) {
  assemble(blocks, extra, into);
}

struct AmgSystem::Impl {
  int set = 0;
  int n = 0;
  HYPRE_IJMatrix A = nullptr;
  HYPRE_IJVector b = nullptr, x = nullptr;
  HYPRE_Solver amg = nullptr, krylov = nullptr;
  AmgParamSet params;
  std::vector<int> rows;
  std::vector<double> zeros;  // the set-up's vectors
  // Rows whose diagonal is negative (the pressure rows) go to the library negated, with their
  // right-hand side: PCG and the multigrid cycle expect a positive definite matrix, and the
  // pressure matrix is the negative of one. The solution is the same; negation is exact.
  std::vector<double> row_sign;  // +1 or -1 per row
  bool any_negated = false;
  std::vector<double> signed_b;
  // The matrix as the library holds it (signs applied), to see whether a refill changes it.
  std::vector<int> held_start, held_cols;
  std::vector<double> held_vals;
  bool changed_since_setup = true;
  bool have_setup = false;
  AmgParamSet setup_params;
  long setups = 0;

  void destroy_solvers() {
    if (krylov && krylov != amg) {
      if (set == 2)
        HYPRE_ParCSRFlexGMRESDestroy(krylov);
      else
        HYPRE_ParCSRPCGDestroy(krylov);
    }
    krylov = nullptr;
    if (amg) HYPRE_BoomerAMGDestroy(amg);
    amg = nullptr;
    have_setup = false;
  }
  void destroy() {
    destroy_solvers();
    if (A) HYPRE_IJMatrixDestroy(A);
    if (b) HYPRE_IJVectorDestroy(b);
    if (x) HYPRE_IJVectorDestroy(x);
    A = nullptr;
    b = x = nullptr;
  }
  void make_vector(HYPRE_IJVector& v) {
    if (v) return;
    call("IJVectorCreate", [&] { return HYPRE_IJVectorCreate(MPI_COMM_SELF, 0, n - 1, &v); });
    call("IJVectorSetObjectType", [&] { return HYPRE_IJVectorSetObjectType(v, HYPRE_PARCSR); });
  }
  void fill_vector(HYPRE_IJVector v, std::span<const double> values) {
    call("IJVectorInitialize", [&] { return HYPRE_IJVectorInitialize(v); });
    call("IJVectorSetValues", [&] { return HYPRE_IJVectorSetValues(v, n, rows.data(), values.data()); });
    call("IJVectorAssemble", [&] { return HYPRE_IJVectorAssemble(v); });
  }
  HYPRE_ParCSRMatrix parcsr_matrix() {
    void* object = nullptr;
    call("IJMatrixGetObject", [&] { return HYPRE_IJMatrixGetObject(A, &object); });
    return static_cast<HYPRE_ParCSRMatrix>(object);
  }
  HYPRE_ParVector parcsr_vector(HYPRE_IJVector v) {
    void* object = nullptr;
    call("IJVectorGetObject", [&] { return HYPRE_IJVectorGetObject(v, &object); });
    return static_cast<HYPRE_ParVector>(object);
  }
};

AmgSystem::AmgSystem(int set_number) : impl_(std::make_unique<Impl>()) { impl_->set = set_number; }
AmgSystem::~AmgSystem() { impl_->destroy(); }

namespace {

bool same_settings(const AmgParamSet& a, const AmgParamSet& b) {
  return a.as_precond == b.as_precond && a.tol == b.tol && a.max_iters == b.max_iters &&
         a.max_levels == b.max_levels && a.max_coarse == b.max_coarse && a.strong == b.strong &&
         a.max_row_sum == b.max_row_sum && a.coarsen == b.coarsen && a.cycle == b.cycle && a.sweeps == b.sweeps &&
         a.relax == b.relax && a.coarse_relax == b.coarse_relax && a.interp == b.interp &&
         a.agg_levels == b.agg_levels && a.agg_interp == b.agg_interp && a.agg_paths == b.agg_paths &&
         a.smooth_type == b.smooth_type && a.smooth_levels == b.smooth_levels && a.amg_print == b.amg_print &&
         a.krylov_print == b.krylov_print && a.krylov_log == b.krylov_log;
}

}  // namespace

void AmgSystem::set_matrix(const CsrMatrix& a) {
  Impl& m = *impl_;
  if (m.A && m.n != a.n) m.destroy();
  const std::size_t n = static_cast<std::size_t>(a.n);
  m.n = a.n;
  m.rows.resize(n);
  for (int r = 0; r < a.n; ++r) m.rows[static_cast<std::size_t>(r)] = r;
  // The sign of each row's diagonal.
  m.row_sign.resize(n);
  m.any_negated = false;
  for (int r = 0; r < a.n; ++r) {
    double sign = 1.0;
    for (int e = a.row_start[static_cast<std::size_t>(r)]; e < a.row_start[static_cast<std::size_t>(r) + 1]; ++e)
      if (a.cols[static_cast<std::size_t>(e)] == r + a.first) sign = a.vals[static_cast<std::size_t>(e)] < 0.0 ? -1.0 : 1.0;
    m.row_sign[static_cast<std::size_t>(r)] = sign;
    m.any_negated = m.any_negated || sign < 0.0;
  }
  // A refill with the matrix the library already holds changes nothing: keep it, and with it
  // the multigrid hierarchy built from it.
  const bool same_shape = m.A && m.held_start == a.row_start && m.held_cols == a.cols;
  bool same_values = same_shape && m.held_vals.size() == a.vals.size();
  for (int r = 0; same_values && r < a.n; ++r) {
    const double sign = m.row_sign[static_cast<std::size_t>(r)];
    for (int e = a.row_start[static_cast<std::size_t>(r)]; e < a.row_start[static_cast<std::size_t>(r) + 1]; ++e)
      if (m.held_vals[static_cast<std::size_t>(e)] != sign * a.vals[static_cast<std::size_t>(e)]) {
        same_values = false;
        break;
      }
  }
  if (same_values) return;
  m.held_start = a.row_start;
  m.held_cols = a.cols;
  m.held_vals.resize(a.vals.size());
  for (int r = 0; r < a.n; ++r) {
    const double sign = m.row_sign[static_cast<std::size_t>(r)];
    for (int e = a.row_start[static_cast<std::size_t>(r)]; e < a.row_start[static_cast<std::size_t>(r) + 1]; ++e)
      m.held_vals[static_cast<std::size_t>(e)] = sign * a.vals[static_cast<std::size_t>(e)];
  }
  m.changed_since_setup = true;
  if (!m.A) {
    call("IJMatrixCreate", [&] { return HYPRE_IJMatrixCreate(MPI_COMM_SELF, 0, a.n - 1, 0, a.n - 1, &m.A); });
    call("IJMatrixSetObjectType", [&] { return HYPRE_IJMatrixSetObjectType(m.A, HYPRE_PARCSR); });
    std::vector<int> diag(n), offd(n, 0);
    for (int r = 0; r < a.n; ++r) diag[static_cast<std::size_t>(r)] = a.row_length(r);
    call("IJMatrixSetDiagOffdSizes", [&] { return HYPRE_IJMatrixSetDiagOffdSizes(m.A, diag.data(), offd.data()); });
  }
  call("IJMatrixInitialize", [&] { return HYPRE_IJMatrixInitialize(m.A); });
  for (int r = 0; r < a.n; ++r) {
    int count = a.row_length(r);
    const std::size_t first = static_cast<std::size_t>(a.row_start[static_cast<std::size_t>(r)]);
    call("IJMatrixSetValues (row insert)",
         [&] { return HYPRE_IJMatrixSetValues(m.A, 1, &count, &r, a.cols.data() + first, m.held_vals.data() + first); });
  }
  call("IJMatrixAssemble", [&] { return HYPRE_IJMatrixAssemble(m.A); });
  m.make_vector(m.b);
  m.make_vector(m.x);
}

long AmgSystem::setups() const { return impl_->setups; }

void AmgSystem::create_solver(const AmgParamSet& p) {
  Impl& m = *impl_;
  // The hierarchy depends on the matrix and the settings only: while neither changed, the one
  // built last serves (a heat set whose matrix stays the same from pass to pass).
  if (m.have_setup && !m.changed_since_setup && same_settings(p, m.setup_params)) return;
  m.params = p;
  m.destroy_solvers();
  m.have_setup = false;
  call("BoomerAMGCreate", [&] { return HYPRE_BoomerAMGCreate(&m.amg); });
  HYPRE_Solver amg = m.amg;
  configure_amg(amg, p, kFatal);
  if (p.as_precond) {
    if (m.set == 2) {
      call("ParCSRFlexGMRESCreate", [&] { return HYPRE_ParCSRFlexGMRESCreate(MPI_COMM_SELF, &m.krylov); });
      configure_flex_gmres(m.krylov, amg, p, kFatal);
    } else {
      call("ParCSRPCGCreate", [&] { return HYPRE_ParCSRPCGCreate(MPI_COMM_SELF, &m.krylov); });
      call("PCGSetMaxIter", [&] { return HYPRE_PCGSetMaxIter(m.krylov, p.max_iters); });
      call("PCGSetTol", [&] { return HYPRE_PCGSetTol(m.krylov, p.tol); });
      call("PCGSetTwoNorm", [&] { return HYPRE_PCGSetTwoNorm(m.krylov, 1); });
      call("PCGSetPrintLevel", [&] { return HYPRE_PCGSetPrintLevel(m.krylov, p.krylov_print); });
      call("PCGSetLogging", [&] { return HYPRE_PCGSetLogging(m.krylov, p.krylov_log); });
      call("ParCSRPCGSetPrecond",
           [&] { return HYPRE_ParCSRPCGSetPrecond(m.krylov, HYPRE_BoomerAMGSolve, HYPRE_BoomerAMGSetup, amg); });
    }
  } else {
    m.krylov = amg;
  }
  // The set-up phase sees zero vectors; the hierarchy depends on the matrix only.
  m.zeros.assign(static_cast<std::size_t>(m.n), 0.0);
  m.fill_vector(m.b, m.zeros);
  m.fill_vector(m.x, m.zeros);
  HYPRE_ParCSRMatrix A = m.parcsr_matrix();
  HYPRE_ParVector b = m.parcsr_vector(m.b), x = m.parcsr_vector(m.x);
  if (!p.as_precond)
    call("BoomerAMGSetup", [&] { return HYPRE_BoomerAMGSetup(amg, A, b, x); });
  else if (m.set == 2)
    call("ParCSRFlexGMRESSetup", [&] { return HYPRE_ParCSRFlexGMRESSetup(m.krylov, A, b, x); });
  else
    call("ParCSRPCGSetup", [&] { return HYPRE_ParCSRPCGSetup(m.krylov, A, b, x); });
  m.have_setup = true;
  m.changed_since_setup = false;
  m.setup_params = p;
  ++m.setups;
}

AmgSolveResult AmgSystem::solve(std::span<const double> bvals, std::span<double> xvals) {
  Impl& m = *impl_;
  m.fill_vector(m.x, xvals);
  if (m.any_negated) {
    m.signed_b.resize(bvals.size());
    for (std::size_t r = 0; r < bvals.size(); ++r) m.signed_b[r] = m.row_sign[r] * bvals[r];
    m.fill_vector(m.b, m.signed_b);
  } else {
    m.fill_vector(m.b, bvals);
  }
  HYPRE_ParCSRMatrix A = m.parcsr_matrix();
  HYPRE_ParVector b = m.parcsr_vector(m.b), x = m.parcsr_vector(m.x);
  AmgSolveResult result;
  int iterations = 0;
  double residual = 0.0;
  int code = 0;
  if (!m.params.as_precond) {
    code = call("BoomerAMGSolve", [&] { return HYPRE_BoomerAMGSolve(m.amg, A, b, x); }, HYPRE_ERROR_CONV);
    call("BoomerAMGGetNumIterations", [&] { return HYPRE_BoomerAMGGetNumIterations(m.amg, &iterations); });
    call("BoomerAMGGetFinalRelativeResidualNorm",
         [&] { return HYPRE_BoomerAMGGetFinalRelativeResidualNorm(m.amg, &residual); });
  } else if (m.set == 2) {
    code = call("ParCSRFlexGMRESSolve", [&] { return HYPRE_ParCSRFlexGMRESSolve(m.krylov, A, b, x); }, HYPRE_ERROR_CONV);
    call("FlexGMRESGetNumIterations", [&] { return HYPRE_ParCSRFlexGMRESGetNumIterations(m.krylov, &iterations); });
    call("FlexGMRESGetFinalRelativeResidualNorm",
         [&] { return HYPRE_ParCSRFlexGMRESGetFinalRelativeResidualNorm(m.krylov, &residual); });
  } else {
    code = call("ParCSRPCGSolve", [&] { return HYPRE_ParCSRPCGSolve(m.krylov, A, b, x); }, HYPRE_ERROR_CONV);
    call("PCGGetNumIterations", [&] { return HYPRE_ParCSRPCGGetNumIterations(m.krylov, &iterations); });
    call("PCGGetFinalRelativeResidualNorm",
         [&] { return HYPRE_ParCSRPCGGetFinalRelativeResidualNorm(m.krylov, &residual); });
  }
  result.iterations = iterations;
  result.residual = residual;
  // A solve that used up its iterations above the tolerance did not converge, whatever the
  // library's flag says.
  result.converged = (code & HYPRE_ERROR_CONV) == 0 && !(iterations >= m.params.max_iters && residual > m.params.tol);
  ++g_stats.solves;
  if (!result.converged) ++g_stats.not_converged;
  console() << "   AMG" << (m.params.interp == 0 ? '1' : '2') << ":  L2 =" << textio::E(residual, 9, 2)
            << ", Niter = " << textio::I(iterations, 5) << '\n';
  call("IJVectorGetValues", [&] { return HYPRE_IJVectorGetValues(m.x, m.n, m.rows.data(), xvals.data()); });
  HYPRE_ClearAllErrors();
  return result;
}

double AmgSystem::operator_complexity() const {
  const Impl& m = *impl_;
  if (!m.amg) return 0.0;
  auto* data = reinterpret_cast<hypre_ParAMGData*>(m.amg);
  hypre_ParCSRMatrix** levels = hypre_ParAMGDataAArray(data);
  if (!levels) return 0.0;
  const auto entries = [](hypre_ParCSRMatrix* a) {
    return static_cast<double>(hypre_CSRMatrixNumNonzeros(hypre_ParCSRMatrixDiag(a))) +
           static_cast<double>(hypre_CSRMatrixNumNonzeros(hypre_ParCSRMatrixOffd(a)));
  };
  double all = 0.0;
  for (int l = 0; l < hypre_ParAMGDataNumLevels(data); ++l)
    if (levels[l]) all += entries(levels[l]);
  const double fine = levels[0] ? entries(levels[0]) : 0.0;
  return fine > 0.0 ? all / fine : 0.0;
}

}  // namespace solver::amg

namespace solver::amg {

void Amg_CheckError(int ierr, std::string_view step) {
  if (ierr == 0 || ierr == HYPRE_ERROR_CONV) return;
  console_line(" Hypre Error:  " + std::to_string(ierr) + "   in  " + std::string(step));
}

std::array<std::string, 2> Row_InsertFailure(int ierr, int n, int row, std::span<const int> cols,
                                             std::span<const double> vals) {
  std::string second = " " + std::to_string(n) + " " + std::to_string(row) + " " + std::to_string(cols.size());
  for (int c : cols) second += " " + std::to_string(c);
  for (double v : vals) second += " " + free_format(v);
  return {" Error in hypre " + std::to_string(ierr), second};
}

// The library's objects of one velocity system. The matrix, the vectors and the row numbers
// keep their shape over the run and are only refilled; the multigrid set-up depends on the
// values and is made again every solve (inside the library).
struct VelocitySystem::Impl {
  int n = -1, lo = 0;
  HYPRE_IJMatrix A = nullptr;
  HYPRE_IJVector b = nullptr, x = nullptr;
  std::vector<int> rows;

  void destroy() {
    // After the library's end (a kept system destroyed at process exit) the objects are gone
    // with it.
    if (g_hypre_started) {
      if (A) HYPRE_IJMatrixDestroy(A);
      if (b) HYPRE_IJVectorDestroy(b);
      if (x) HYPRE_IJVectorDestroy(x);
      HYPRE_ClearAllErrors();
    }
    A = nullptr;
    b = x = nullptr;
    n = -1;
  }
  // The objects for rows lo..lo+n-1 with the row lengths of a; made only when the shape changes.
  void shape(const CsrMatrix& a) {
    if (A && n == a.n && lo == a.first) return;
    destroy();
    n = a.n;
    lo = a.first;
    const int hi = lo + n - 1;
    rows.resize(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) rows[static_cast<std::size_t>(r)] = lo + r;
    reported("IJMatrixCreate", [&] { return HYPRE_IJMatrixCreate(MPI_COMM_SELF, lo, hi, lo, hi, &A); });
    reported("IJMatrixSetObjectType", [&] { return HYPRE_IJMatrixSetObjectType(A, HYPRE_PARCSR); });
    {
      std::vector<int> diag(static_cast<std::size_t>(n)), offd(static_cast<std::size_t>(n), 0);
      for (int r = 0; r < n; ++r) diag[static_cast<std::size_t>(r)] = a.row_length(r);
      reported("IJMatrixSetDiagOffdSizes", [&] { return HYPRE_IJMatrixSetDiagOffdSizes(A, diag.data(), offd.data()); });
    }
    for (HYPRE_IJVector* v : {&b, &x}) {
      reported("IJVectorCreate", [&] { return HYPRE_IJVectorCreate(MPI_COMM_SELF, lo, hi, v); });
      reported("IJVectorSetObjectType", [&] { return HYPRE_IJVectorSetObjectType(*v, HYPRE_PARCSR); });
    }
  }
};

VelocitySystem::VelocitySystem() : impl_(std::make_unique<Impl>()) {}
VelocitySystem::~VelocitySystem() { impl_->destroy(); }
void VelocitySystem::release() { impl_->destroy(); }

AmgSolveResult VelocitySystem::solve(const CsrMatrix& a, std::span<const double> bvals, std::span<double> xvals,
                                     const AmgParamSet& p) {
  Mpi_Start();
  Impl& m = *impl_;
  m.shape(a);
  const int n = m.n, lo = m.lo;
  HYPRE_IJMatrix A = m.A;
  HYPRE_IJVector b = m.b, x = m.x;
  HYPRE_Solver amg = nullptr, gmres = nullptr;

  reported("IJMatrixInitialize", [&] { return HYPRE_IJMatrixInitialize(A); });
  for (int r = 0; r < n; ++r) {
    int count = a.row_length(r);
    int row = lo + r;
    const std::size_t start = static_cast<std::size_t>(a.row_start[static_cast<std::size_t>(r)]);
    const int ierr = fresh_call(
        [&] { return HYPRE_IJMatrixSetValues(A, 1, &count, &row, a.cols.data() + start, a.vals.data() + start); });
    if (ierr != 0 && ierr != HYPRE_ERROR_CONV) {
      const auto lines = Row_InsertFailure(ierr, n, row, {a.cols.data() + start, static_cast<std::size_t>(count)},
                                           {a.vals.data() + start, static_cast<std::size_t>(count)});
      for (const std::string& line : lines) console_line(line);
      m.destroy();
      Set_Label("Sbr Amg_SolveFlow");
      console_line(" The multigrid library refused a row of the velocity system.");
      Error_Stop(kErrRowInsert);
    }
  }
  reported("IJMatrixAssemble", [&] { return HYPRE_IJMatrixAssemble(A); });

  auto fill = [&](HYPRE_IJVector v, std::span<const double> values) {
    reported("IJVectorInitialize", [&] { return HYPRE_IJVectorInitialize(v); });
    reported("IJVectorSetValues", [&] { return HYPRE_IJVectorSetValues(v, n, m.rows.data(), values.data()); });
    reported("IJVectorAssemble", [&] { return HYPRE_IJVectorAssemble(v); });
  };
  fill(x, xvals);
  fill(b, bvals);

  reported("BoomerAMGCreate", [&] { return HYPRE_BoomerAMGCreate(&amg); });
  configure_amg(amg, p, kReported);
  if (p.as_precond) {
    reported("ParCSRFlexGMRESCreate", [&] { return HYPRE_ParCSRFlexGMRESCreate(MPI_COMM_SELF, &gmres); });
    configure_flex_gmres(gmres, amg, p, kReported);
  }
  void* object = nullptr;
  reported("IJMatrixGetObject", [&] { return HYPRE_IJMatrixGetObject(A, &object); });
  auto parA = static_cast<HYPRE_ParCSRMatrix>(object);
  reported("IJVectorGetObject", [&] { return HYPRE_IJVectorGetObject(b, &object); });
  auto parb = static_cast<HYPRE_ParVector>(object);
  reported("IJVectorGetObject", [&] { return HYPRE_IJVectorGetObject(x, &object); });
  auto parx = static_cast<HYPRE_ParVector>(object);

  AmgSolveResult result;
  int code = 0;
  if (p.as_precond) {
    reported("BoomerAMGSetup", [&] { return HYPRE_ParCSRFlexGMRESSetup(gmres, parA, parb, parx); });
    code = fresh_call([&] { return HYPRE_ParCSRFlexGMRESSolve(gmres, parA, parb, parx); });
    reported("FlexGMRESGetNumIterations", [&] { return HYPRE_ParCSRFlexGMRESGetNumIterations(gmres, &result.iterations); });
    reported("FlexGMRESGetFinalRelativeResidualNorm",
             [&] { return HYPRE_ParCSRFlexGMRESGetFinalRelativeResidualNorm(gmres, &result.residual); });
  } else {
    reported("BoomerAMGSetup", [&] { return HYPRE_BoomerAMGSetup(amg, parA, parb, parx); });
    code = fresh_call([&] { return HYPRE_BoomerAMGSolve(amg, parA, parb, parx); });
    reported("BoomerAMGGetNumIterations", [&] { return HYPRE_BoomerAMGGetNumIterations(amg, &result.iterations); });
    reported("BoomerAMGGetFinalRelativeResidualNorm",
             [&] { return HYPRE_BoomerAMGGetFinalRelativeResidualNorm(amg, &result.residual); });
  }
  Amg_CheckError(code, "BoomerAMGSolve");
  // The library's flag, or a norm still above the tolerance (or not a number) at the end.
  result.converged = (code & HYPRE_ERROR_CONV) == 0 && result.residual <= p.tol;
  ++g_stats.solves;
  if (!result.converged) ++g_stats.not_converged;
  reported("IJVectorGetValues", [&] { return HYPRE_IJVectorGetValues(x, n, m.rows.data(), xvals.data()); });

  HYPRE_ClearAllErrors();
  int destroyed = HYPRE_BoomerAMGDestroy(amg);
  if (gmres) destroyed = HYPRE_ParCSRFlexGMRESDestroy(gmres);
  Amg_CheckError(destroyed, "BoomerAMGDestroy");
  HYPRE_ClearAllErrors();
  return result;
}

AmgSolveResult Solve_VelocitySystem(const CsrMatrix& a, std::span<const double> bvals, std::span<double> xvals,
                                    const AmgParamSet& p) {
  VelocitySystem system;
  return system.solve(a, bvals, xvals, p);
}

}  // namespace solver::amg
