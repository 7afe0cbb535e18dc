#include "input/grid_reader.hpp"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <string>
#include <limits>
#include <vector>

#include "errors/error_stop.hpp"
#include "input/content_check.hpp"
#include "input/hybrid_cell_reader.hpp"
#include "numkit/fortran_format.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

using textio::FreeFormReader;

void grid_status(int status) { Check_Status(status, 1); }

// A read of the grid file that failed: the status lines, then where and what was expected.
void grid_read(const FreeFormReader& in, int status, const std::string& expected) {
  if (status == 0) return;
  const std::string where = " Grid file " + files().name(kGridFile) + ", line " + std::to_string(in.line_number());
  Report_FileError(1, status,
                   status == textio::kIoEndOfFile ? where + ": the file ends; expected " + expected
                                                  : where + ": expected " + expected + "; it reads \"" +
                                                        in.last_line() + "\"");
}

std::string axis_count(int axis) { return std::string("the cell count along ") + "xyz"[axis]; }
std::string axis_lines(std::int32_t ib, int axis, std::int32_t n) {
  return std::to_string(n + 1) + " grid-line coordinates along " + "xyz"[axis] + " of block " + std::to_string(ib);
}

// A grid file that does not open: the status lines, then its name and the system's reason.
void open_check(const FreeFormReader& in) {
  if (!in.is_open())
    Report_FileError(1, in.open_status(), Open_Failure_Line("Grid file", files().name(kGridFile), in.open_errno()));
}

// A content check that names what is wrong: the label with code 2, the message with the
// block number, then the stop with code 102.
[[noreturn]] void refuse_grid(const std::string& text, int block) { Refuse_Content(text, block, 5, false); }

// A value of the grid file out of its range: the label with code 2 and " Error I/O:" with the
// read's status (0), then a line saying where and what, then the stop with code 102.
// Coordinates may stand several to a line or one a line, so theirs is named by block, axis and index.
[[noreturn]] void grid_fault(const FreeFormReader* in, const std::string& what) {
  const std::string where = in ? ", line " + std::to_string(in->line_number()) : std::string();
  Report_FileError(2, 0, " Grid file " + files().name(kGridFile) + where + ": " + what);
  End_Process(Exit_Status_For(102));  // the stop switch is on while the grid is read
}

std::string shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

constexpr const char* kAxisNames[3] = {"x", "y", "z"};

std::string block_axis(std::int32_t ib, int axis) {
  return "block " + std::to_string(ib) + ", axis " + kAxisNames[axis];
}

struct BlockSizes {
  std::int32_t ib = 0;
  std::int32_t n[3] = {0, 0, 0};
};

}  // namespace

void Skip_Comments(FreeFormReader& in) {
  error_context().stop_on_io_error = true;
  grid_status(in.skip_comment_lines());
}

void get_Bnd_Grid() {
  Set_Label("Sbr get_Bnd_Grid");
  error_context().stop_on_io_error = true;
  FreeFormReader in(files().name(kGridFile));
  open_check(in);

  Skip_Comments(in);
  std::int32_t nblocks = 0;
  grid_read(in, in.read(nblocks), "the number of blocks");
  if (nblocks < 1) grid_fault(&in, "the number of blocks is " + std::to_string(nblocks) + ", at least 1 expected");

  // The sections are collected first and the per-block tables allocated after, so a block
  // count larger than the file can hold ends at the file's end instead of in a huge allocation.
  std::vector<BlockSizes> sections;
  std::vector<bool> seen;
  std::int64_t total_cells = 0;
  for (std::int32_t s = 1; s <= nblocks; ++s) {
    BlockSizes block;
    Skip_Comments(in);
    grid_read(in, in.read(block.ib), "a block number");
    grid().CurBlock = block.ib;
    if (block.ib < 1 || block.ib > nblocks)
      grid_fault(&in, "block number " + std::to_string(block.ib) + " is outside 1.." + std::to_string(nblocks));
    if (static_cast<std::size_t>(block.ib) >= seen.size()) seen.resize(static_cast<std::size_t>(block.ib) + 1, false);
    if (seen[static_cast<std::size_t>(block.ib)]) refuse_grid(" Repeated number of the block", block.ib);
    seen[static_cast<std::size_t>(block.ib)] = true;
    for (int axis = 0; axis < 3; ++axis) {
      Skip_Comments(in);
      grid_read(in, in.read(block.n[axis]), axis_count(axis));
      // One cell across z is a two-dimensional model (the flow step's own form when both z
      // sides are symmetry planes); x and y, and every axis of a model of nested blocks (their
      // interpolation reads two cells along each), need two.
      const int fewest = axis == 2 && nblocks == 1 ? 1 : 2;
      if (block.n[axis] < fewest)
        grid_fault(&in, block_axis(block.ib, axis) + ": " + std::to_string(block.n[axis]) + " cells, at least " +
                           std::to_string(fewest) + " expected");
      grid_read(in, in.read_each(static_cast<std::size_t>(block.n[axis]) + 1, [](std::size_t, double) {}),
                axis_lines(block.ib, axis, block.n[axis]));
    }
    // Every cell of every block (ghost layer included) has a 32-bit number in the pools.
    const std::int64_t cells = std::int64_t{block.n[0] + 2} * (block.n[1] + 2) * (block.n[2] + 2);
    total_cells += cells;
    if (total_cells > std::numeric_limits<std::int32_t>::max()) refuse_grid(" Too many grid cells in block", block.ib);
    sections.push_back(block);
  }
  error_context().io_status = 0;

  GridBlock& g = grid();
  g.NBlocks = nblocks;
  g.MainBlock = 1;
  AllocateNumbers();
  g.MaxNi1 = g.MaxNj1 = g.MaxNk1 = 0;
  for (const BlockSizes& block : sections) {
    g.Ni[block.ib] = block.n[0];
    g.Nj[block.ib] = block.n[1];
    g.Nk[block.ib] = block.n[2];
    g.MaxNi1 = std::max(g.MaxNi1, block.n[0] + 1);
    g.MaxNj1 = std::max(g.MaxNj1, block.n[1] + 1);
    g.MaxNk1 = std::max(g.MaxNk1, block.n[2] + 1);
  }
  g.MaxN1 = std::max({g.MaxNi1, g.MaxNj1, g.MaxNk1});
}

namespace {

// Face coordinates of one axis with the arrays derived from them.
struct AxisView {
  OffsetVector<double>*x, *xc, *dx, *rdx, *dxc, *rdxc;
};

AxisView axis_view(BlockMetrics& m, int axis) {
  switch (axis) {
    case 0:
      return {&m.x, &m.xc, &m.dx, &m.rdx, &m.dxc, &m.rdxc};
    case 1:
      return {&m.y, &m.yc, &m.dy, &m.rdy, &m.dyc, &m.rdyc};
    default:
      return {&m.z, &m.zc, &m.dz, &m.rdz, &m.dzc, &m.rdzc};
  }
}

std::int32_t cells_along(std::int32_t ib, int axis) {
  const GridBlock& g = grid();
  return axis == 0 ? g.Ni[ib] : axis == 1 ? g.Nj[ib] : g.Nk[ib];
}

// Sizes the arrays of one axis for n cells unless they are large enough already.
void ensure_axis(const AxisView& a, std::int32_t n) {
  auto fits = [](const OffsetVector<double>& v, long lo, long hi) { return v.lower() <= lo && v.upper() >= hi; };
  if (!fits(*a.x, -1, n + 1)) a.x->assign(-1, n + 1);
  for (auto* v : {a.xc, a.dx, a.rdx})
    if (!fits(*v, 0, n + 1)) v->assign(0, n + 1);
  for (auto* v : {a.dxc, a.rdxc})
    if (!fits(*v, 0, n)) v->assign(0, n);
}

void derive_axis(std::int32_t ib, int axis) {
  GridBlock& g = grid();
  const std::int32_t n = cells_along(ib, axis);
  AxisView a = axis_view(g.metrics[ib], axis);
  auto& x = *a.x;
  x[-1] = 2 * x[0] - x[1];
  x[n + 1] = 2 * x[n] - x[n - 1];
  if (ib > 1) {
    const auto& outer = *axis_view(g.metrics[1], axis).x;
    const std::int32_t n1 = cells_along(1, axis);
    x[-1] = std::max(x[-1], outer[0]);
    x[n + 1] = std::min(x[n + 1], outer[n1]);
  }
  for (long i = 0; i <= n + 1; ++i) {
    (*a.xc)[i] = (x[i - 1] + x[i]) / 2;
    (*a.dx)[i] = x[i] - x[i - 1];
    (*a.rdx)[i] = (*a.dx)[i] > DBL_MIN ? 1.0 / (*a.dx)[i] : 0.0;
  }
  for (long i = 0; i <= n; ++i) {
    (*a.dxc)[i] = (*a.xc)[i + 1] - (*a.xc)[i];
    (*a.rdxc)[i] = 1.0 / (*a.dxc)[i];
  }
}

// Every other block must lie inside block 1: its ghost faces and the zonal exchange assume it.
void check_inside_block1(std::int32_t ib) {
  GridBlock& g = grid();
  for (int axis = 0; axis < 3; ++axis) {
    const auto& x = *axis_view(g.metrics[ib], axis).x;
    const auto& outer = *axis_view(g.metrics[1], axis).x;
    const std::int32_t n = cells_along(ib, axis), n1 = cells_along(1, axis);
    const double tolerance = 1e-9 * (outer[n1] - outer[0]);
    if (x[0] < outer[0] - tolerance || x[n] > outer[n1] + tolerance) refuse_grid(" Block is not inside block 1:", ib);
  }
}

}  // namespace

void get_Grid() {
  Set_Label("Sbr get_Grid");
  error_context().stop_on_io_error = true;
  GridBlock& g = grid();
  {
    FreeFormReader in(files().name(kGridFile));
    open_check(in);
    Skip_Comments(in);
    std::int32_t count_line = 0;  // the counts were taken by the first pass
    grid_status(in.read(count_line));
    for (std::int32_t s = 1; s <= g.NBlocks; ++s) {
      Skip_Comments(in);
      std::int32_t ib = 0;
      grid_status(in.read(ib));
      g.CurBlock = ib;
      if (ib < 1 || ib > g.NBlocks)
        grid_fault(&in, "block number " + std::to_string(ib) + " is outside 1.." + std::to_string(g.NBlocks));
      for (int axis = 0; axis < 3; ++axis) {
        const std::int32_t n = cells_along(ib, axis);
        AxisView a = axis_view(g.metrics[ib], axis);
        ensure_axis(a, n);
        Skip_Comments(in);
        grid_status(in.read(count_line));
        auto& x = *a.x;
        grid_status(in.read_each(static_cast<std::size_t>(n) + 1,
                                 [&x](std::size_t i, double v) { x[static_cast<long>(i)] = v; }));
        for (long i = 1; i <= n; ++i)
          if (!(x[i] > x[i - 1]))
            grid_fault(nullptr, block_axis(ib, axis) + ": coordinate " + std::to_string(i) + " (" +
                               shown(x[i]) + ") is not above coordinate " + std::to_string(i - 1) + " (" +
                               shown(x[i - 1]) + "); the coordinates must increase");
      }
    }
  }
  error_context().io_status = 0;

  for (std::int32_t ib = 2; ib <= g.NBlocks; ++ib) check_inside_block1(ib);
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    Select_Block(ib);
    for (int axis = 0; axis < 3; ++axis) derive_axis(ib, axis);
  }
  Read_HybridCells();
}

}  // namespace solver
