#include "turbulence/turb_block.hpp"

#include "elements/earlier_starts.hpp"
#include "elements/element_lists.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"

namespace solver::turb {

BlockGeometry Current_Geometry() {
  GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockMetrics& m = g.metrics[ib];
  BlockGeometry geo;
  geo.ib = ib;
  geo.cell = IntField(IntArray::idCell);
  geo.face = {IntField(IntArray::idFaceX), IntField(IntArray::idFaceY), IntField(IntArray::idFaceZ)};
  geo.axis[0] = {&m.dx, &m.rdx, &m.rdxc, g.Ni[ib]};
  geo.axis[1] = {&m.dy, &m.rdy, &m.rdyc, g.Nj[ib]};
  geo.axis[2] = {&m.dz, &m.rdz, &m.rdzc, g.Nk[ib]};
  for (int a = 0; a < 3; ++a) {
    // Left empty where the coefficients were never made for this block: Side_Weights answers.
    const BndDerivArrays w = BndDeriv_Arrays(a);
    const bool made = w.A->exists() && w.B->exists() && w.C->exists() && w.A->upper(2) >= ib && w.B->upper(2) >= ib &&
                      w.C->upper(2) >= ib && w.A->lower(2) <= ib;
    if (made)
      for (int side = 0; side < 2; ++side) geo.axis[a].sides[side] = w.line(side + 1, ib);
  }
  return geo;
}

SideWeights Side_Weights(int a, int p, bool high) {
  const std::int32_t ib = grid().CurBlock;
  const int s = high ? 2 : 1;
  const BndDerivs bd = BndDerivABC(a, p, s, ib);
  return {bd.A, bd.B, bd.C};
}

Extrapolation Extrapolation_Weights() { return {task().Extr_C1, task().Extr_C2}; }

std::int32_t Entry_Count() { return grid().N_VOLEL[grid().CurBlock]; }

namespace {

void box_of(const VolElem& v, std::array<int, 3>& lo, std::array<int, 3>& hi) {
  lo = {v.iBeg, v.jBeg, v.kBeg};
  hi = {v.iEnd, v.jEnd, v.kEnd};
}

int start_of(const VolElem& v, int axis) {
  std::array<int, 3> lo, hi;
  box_of(v, lo, hi);
  return v.kind == kVolBlock ? lo[static_cast<std::size_t>(axis)] : hi[static_cast<std::size_t>(axis)] + 1;
}

}  // namespace

EntryLines Entry_Lines(std::int32_t entry, int axis) {
  const std::int32_t ib = grid().CurBlock;
  const VolElem& v = VolElemList(entry, ib);
  EntryLines lines;
  lines.entry = entry;
  box_of(v, lines.lo, lines.hi);
  lines.start = start_of(v, axis);
  lines.earlier = Earlier_Starts(ib, entry, axis, StartRule::all_but_block);
  lines.has_twin = lines.earlier.n_same > 0;
  return lines;
}

RunEntries& Run_Entries() {
  thread_local RunEntries entries;
  return entries;
}

void RunEntries::form(int axis, int split) {
  const std::int32_t count = Entry_Count();
  if (lines_.size() < static_cast<std::size_t>(count) + 1) lines_.resize(static_cast<std::size_t>(count) + 1);
  for (std::int32_t e = 1; e <= count; ++e) lines_[static_cast<std::size_t>(e)] = Entry_Lines(e, axis);
  planes_.form(grid().CurBlock, count, split, 1, [](std::int32_t) { return true; });
}

bool Reached_Earlier(const EntryLines& lines, int axis, const std::array<int, 3>& c) {
  if (!lines.has_twin) return false;
  const std::int32_t ib = grid().CurBlock;
  // Near the entry's box only the earlier elements that reach it can cover the line; elsewhere
  // every earlier element of the start is looked at.
  const EarlierStarts& earlier = lines.earlier;
  bool near_box = true;
  for (int d = 0; d < 3; ++d)
    if (d != axis && (c[static_cast<std::size_t>(d)] < earlier.near_lo[d] || c[static_cast<std::size_t>(d)] > earlier.near_hi[d]))
      near_box = false;
  const std::int32_t* list = near_box ? earlier.near : earlier.same;
  const std::int32_t n = near_box ? earlier.n_near : earlier.n_same;
  if (!near_box) Add_EarlierStartsScanned(n);
  for (std::int32_t k = 0; k < n; ++k) {
    std::array<int, 3> lo, hi;
    box_of(VolElemList(list[k], ib), lo, hi);
    bool covers = true;
    for (int d = 0; d < 3; ++d)
      if (d != axis && (c[static_cast<std::size_t>(d)] < lo[static_cast<std::size_t>(d)] ||
                        c[static_cast<std::size_t>(d)] > hi[static_cast<std::size_t>(d)]))
        covers = false;
    if (covers) return true;
  }
  return false;
}

bool Find_Run(const BlockGeometry& g, const EntryLines& lines, int axis, const std::array<int, 3>& c, Run& run) {
  run.line = Line_Through(g.cell, axis, c);
  const int n = g.n(axis);
  const int s = lines.start;
  if (s < 1 || s > n || run.line.at(g.cell, s) != 0) return false;
  if (Reached_Earlier(lines, axis, c)) return false;
  int e = s;
  // The outer layer (never plain fluid) ends every line.
  while (e < n && run.line.at(g.cell, e + 1) == 0) ++e;
  run.first = s;
  run.last = e;
  return true;
}

}  // namespace solver::turb

#include "state/work_arrays.hpp"

namespace solver::turb {

double* Work_Row(int n, int thread) {
  WorkArray3& w = work_arrays().LineWork[static_cast<std::size_t>(n)];
  return &w(0, thread + 1, grid().CurBlock);
}

}  // namespace solver::turb
