// The nodes of cut cells in the multigrid heat system: the active scalar records of block 1
// get rows after every grid cell (Number_HybridRows), the structure of their rows and of the
// couplings their plain neighbours take is fixed once at set-up, and the values come from the
// records' coefficient lists every time the heat matrix is built.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "linear/amg_hypre.hpp"

namespace solver {

// Does a link of a record carry a matrix entry: a neighbouring record with a row, or a grid
// cell of block 1 (a link across the block's boundary has no cell to couple to).
bool Hybrid_LinkHasEntry(std::int32_t code, int i, int j, int k);

// Links of records with rows that lead across block 1's boundary: they carry no heat.
std::int32_t Hybrid_BoundaryLinks();

// Rows from `cells` + 1 for every active record in record order (written to the record);
// returns the number of rows given.
std::int32_t Number_HybridRows(std::int64_t cells);

struct CutCellRows {
  amg::ExtraRows rows;
  std::vector<std::pair<std::int32_t, std::int32_t>> face_links;  // (record, link m) of each face entry
  std::vector<std::int32_t> row_records;                          // record of each node row
  std::vector<std::pair<std::int32_t, std::int32_t>> row_links;   // (record, m) of each entry, m = 0 diagonal
  bool any() const { return !row_records.empty(); }
};

// The structure of the node rows over a model whose cells are numbered 1..cells (the records
// numbered already); empty without active records. Writes each record's column list.
CutCellRows Count_HybridRows(std::int64_t cells);

// Values of the node rows: the diagonal f1 x f2 x V / tau (tau of block 1 at the record's cell)
// plus the record's coefficient 0, its link coefficients, and the couplings its plain targets take.
void Fill_HybridRows(CutCellRows& c);

// The node rows' initial guess (the records' T) and right-hand side (q + f1 x f2 x T x V / tau)
// into the global vectors from position `first` on.
void Hybrid_Vectors(const CutCellRows& c, std::int64_t first, std::vector<double>& x, std::vector<double>& b);

// The solution back into the records' T; each cut cell's temperature becomes the volume-weighted
// mean of its records', so the grid field shows it.
void Hybrid_CopyBack(const CutCellRows& c, std::int64_t first, const std::vector<double>& x);

}  // namespace solver
