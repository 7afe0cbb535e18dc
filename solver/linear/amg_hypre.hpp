// The one adapter between the solver and hypre: MPI start and stop for the run, the global
// compressed-row system of all blocks, and BoomerAMG alone or as the preconditioner of PCG
// (symmetric sets) or FlexGMRES (the heat set). Every library call is checked: hypre's error
// flag is cleared before the call and its return code examined; a solve that stops at its
// iteration limit is reported and counted as not converged.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "linear/amg_params.hpp"
#include "linear/block_krylov.hpp"

namespace solver::amg {

// Starts MPI (when nobody has) and hypre once per process; Mpi_Stop ends both, and runs by
// itself at the normal end of the process. A single process needs no launcher; the solver
// works on MPI_COMM_SELF.
void Mpi_Start();
void Mpi_Stop();

// One system in compressed rows; rows and columns are numbered from `first` (0 for the cell
// systems, 1 for the velocity system), row r at position r - first.
struct CsrMatrix {
  int n = 0;
  int first = 0;
  std::vector<int> row_start;  // n + 1 entries
  std::vector<int> cols;
  std::vector<double> vals;
  int row_length(int r) const { return row_start[static_cast<std::size_t>(r) + 1] - row_start[static_cast<std::size_t>(r)]; }
};

// One block's rows: its matrix (seven arrays, or the symmetric four with the upper couplings
// read at the upper neighbour), zonal connections and whether it takes part. Real is the stored
// type of the arrays (the pool's element type in a run); the rows hold doubles.
template <class Real>
struct AmgBlockRows {
  bool active = true;
  bool symmetric = true;
  linear::Field3<const Real> ap, aw, as, ab;  // diagonal and the couplings with i-1, j-1, k-1
  linear::Field3<const Real> ae, an, at;      // couplings with i+1, j+1, k+1 (when not symmetric)
  const std::vector<linear::ZonalFace>* zonal = nullptr;
  // Periodic axes (x, y, z): the first cell along the axis couples with the last through its
  // low coefficient (aw(1, j, k)), the last with the first through its high one (ae(N, j, k),
  // or aw(N + 1, j, k) when symmetric). With N = 1 both land on the diagonal, with N = 2 on
  // the in-block neighbour's entry.
  std::array<bool, 3> wrap{};
};

// Rows of nodes that carry the equations of some cells of the first block (cut cells): each
// such cell keeps its number with an identity row, a plain neighbour couples to the nodes
// instead of the cell, and the nodes' own rows follow all cells. The structure is fixed once;
// only the values change between fills.
struct ExtraRows {
  // Per cell of the first block (i fastest): -1 for a plain cell, else the cell's slot s. The
  // plain neighbour across face f of the cell (0 low x, 1 high x, ..., 5 high z, seen from the
  // cell) takes the entries face_start[6 s + f] .. face_start[6 s + f + 1] - 1.
  std::vector<int> slot;
  std::vector<int> face_start;
  std::vector<int> face_cols;
  std::vector<double> face_vals;
  // The nodes' rows, numbered after every cell, each with its diagonal first.
  std::vector<int> row_start{0};
  std::vector<int> cols;
  std::vector<double> vals;
  int rows() const { return static_cast<int>(row_start.size()) - 1; }
};

// Numbers the cells of all blocks in block order, i fastest, and builds the rows: diagonal,
// the in-block neighbours i-1, i+1, j-1, j+1, k-1, k+1, the wrap-around partners of periodic
// axes (x, y, z; merged into an entry the row has already), then the zonal connections. A passive
// block keeps its numbers with identity rows, so the system is never singular because of it.
CsrMatrix assemble_block_rows(std::span<const AmgBlockRows<float>> blocks);
CsrMatrix assemble_block_rows(std::span<const AmgBlockRows<double>> blocks);
// The same into `into`, reusing its storage (a pass refills a matrix of the same shape).
void assemble_block_rows(std::span<const AmgBlockRows<float>> blocks, CsrMatrix& into);
void assemble_block_rows(std::span<const AmgBlockRows<double>> blocks, CsrMatrix& into);
// The same with the node rows of `extra` (null: none).
void assemble_block_rows(std::span<const AmgBlockRows<float>> blocks, const ExtraRows* extra, CsrMatrix& into);
void assemble_block_rows(std::span<const AmgBlockRows<double>> blocks, const ExtraRows* extra, CsrMatrix& into);
// First row number of each block (the cells of the blocks before it).
std::vector<std::int64_t> block_offsets(std::span<const AmgBlockRows<float>> blocks);
std::vector<std::int64_t> block_offsets(std::span<const AmgBlockRows<double>> blocks);

struct AmgSolveResult {
  int iterations = 0;
  double residual = 0.0;  // final relative residual norm
  bool converged = false;
};

struct AmgStats {
  int solves = 0;
  int not_converged = 0;
};
AmgStats& amg_stats();

// The library objects of one parameter set.
class AmgSystem {
 public:
  // set_number: 2 is the heat set (FlexGMRES when preconditioning), others use PCG.
  explicit AmgSystem(int set_number);
  ~AmgSystem();
  AmgSystem(const AmgSystem&) = delete;
  AmgSystem& operator=(const AmgSystem&) = delete;

  // Creates (or refills) the IJ matrix with the exact row sizes, one row per call. Rows with a
  // negative diagonal are handed over negated (with their right-hand side in solve), so that
  // the negative definite pressure matrix reaches PCG and the multigrid cycle positive
  // definite; the solution is unchanged. A refill with unchanged values does nothing.
  void set_matrix(const CsrMatrix& a);
  // Creates the solver objects from the parameters and runs the set-up phase, unless the
  // matrix and the parameters are those of the last set-up: then its hierarchy is kept.
  void create_solver(const AmgParamSet& p);
  // Set-up phases run so far (the multigrid hierarchy built).
  long setups() const;
  // Solves A x = b from the given x; prints the "AMG" line; copies x back.
  AmgSolveResult solve(std::span<const double> b, std::span<double> x);
  // Stored entries of all levels of the multigrid hierarchy over those of the matrix (0
  // before create_solver): the memory and work of a cycle relative to one product.
  double operator_complexity() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The velocity system of one component (rows numbered from 1): BoomerAMG alone or as the
// preconditioner of FlexGMRES, x the initial guess in and the solution out. A failed library
// call prints the "Hypre Error: " line and the solve goes on; a row the library refuses prints
// its failure record and stops the run (code 76). A solve that ends above its tolerance is
// counted as not converged. The matrix and vector objects are kept between solves of the same
// shape (the run solves every component every pass); the solver objects live within a solve.
class VelocitySystem {
 public:
  VelocitySystem();
  ~VelocitySystem();
  VelocitySystem(const VelocitySystem&) = delete;
  VelocitySystem& operator=(const VelocitySystem&) = delete;
  AmgSolveResult solve(const CsrMatrix& a, std::span<const double> b, std::span<double> x, const AmgParamSet& p);
  // Gives the library's objects back (before the library is finalised).
  void release();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One solve with objects made and destroyed within the call.
AmgSolveResult Solve_VelocitySystem(const CsrMatrix& a, std::span<const double> b, std::span<double> x,
                                    const AmgParamSet& p);

// The report of a failed library call: one line "Hypre Error: ", the code, "  in ", the step,
// unless the code is 0 or the library's not-converged code 256. Never stops the run.
void Amg_CheckError(int ierr, std::string_view step);

// The two lines that tell which row the library refused: the code, then the row count, the
// row number, its entry count, its columns and its values.
std::array<std::string, 2> Row_InsertFailure(int ierr, int n, int row, std::span<const int> cols,
                                             std::span<const double> vals);

}  // namespace solver::amg
