#include "marking/wall_table.hpp"

#include "core/run_module.hpp"
#include <cmath>
#include <new>

#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<WallTable> table;

BlockWalls& current() { return table.blocks[grid().CurBlock]; }

// Entry of face s of the cell, or 0 when the cell has none.
std::int32_t first_entry(BlockWalls& w, int i, int j, int k) {
  if (i < 0 || j < 0 || k < 0 || i > w.ni + 1 || j > w.nj + 1 || k > w.nk + 1 || w.index.empty()) return 0;
  return w.Index()(i, j, k);
}

[[noreturn]] void missing_entry(std::string_view message, int i, int j, int k, int s) {
  console_line(std::string(message) + textio::I(grid().CurBlock, 5) + textio::I(i, 5) + textio::I(j, 5) +
               textio::I(k, 5) + textio::I(s, 5));
  Error_Stop(48);
  End_Process(Exit_Status_For(48));
}

std::int32_t existing_entry(int i, int j, int k, int s, std::string_view message) {
  const std::int32_t first = first_entry(current(), i, j, k);
  if (first == 0) missing_entry(message, i, j, k, s);
  return first + s;
}

// Cells of a box get entries in loop order: `outer` then `inner` axis (0 x, 1 y, 2 z).
class CellMarker {
 public:
  explicit CellMarker(BlockWalls& w) : w_(w) {}
  // Marks the cells with index `at` on axis `normal` and the other two indices in the ranges
  // lo..hi of the two axes that follow it in cyclic order (the first of them outermost).
  void layer(int normal, int at, int lo1, int hi1, int lo2, int hi2) {
    const int a1 = (normal + 1) % 3, a2 = (normal + 2) % 3;
    for (int u = lo1; u <= hi1; ++u)
      for (int v = lo2; v <= hi2; ++v) {
        int q[3];
        q[normal] = at;
        q[a1] = u;
        q[a2] = v;
        mark(q[0], q[1], q[2]);
      }
  }
  std::int32_t count() const { return counter_ - 1; }

 private:
  void mark(int i, int j, int k) {
    std::int32_t& slot = w_.Index()(i, j, k);
    if (slot != 0) return;
    slot = counter_;
    counter_ += 6;
  }
  BlockWalls& w_;
  std::int32_t counter_ = 1;
};

void mark_block(std::int32_t ib, BlockWalls& w) {
  const GridBlock& g = grid();
  const int n[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  CellMarker marker(w);
  for (std::int32_t e = 1; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
    for (int d = 0; d <= 1; ++d)
      for (int axis = 0; axis < 3; ++axis) {
        const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        if (lo[axis] - d >= 1) marker.layer(axis, lo[axis] - d, lo[a1], hi[a1], lo[a2], hi[a2]);
        if (hi[axis] + d <= n[axis]) marker.layer(axis, hi[axis] + d, lo[a1], hi[a1], lo[a2], hi[a2]);
      }
  }
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    const int axis = std::abs(f.orient) - 1;
    if (axis < 0 || axis > 2) continue;
    for (int c = f.plane; c <= f.plane + 1; ++c)
      if (c >= 1 && c <= n[axis]) marker.layer(axis, c, f.aMin, f.aMax, f.bMin, f.bMax);
  }
  grid().NWall[ib] = marker.count();
}

}  // namespace

WallTable& wall_table() { return table; }
void reset_wall_table() { table = WallTable{}; }

void AllocateWallVars() {
  Set_Label("Sbr AllocateWallVars");
  GridBlock& g = grid();
  try {
    table.blocks.assign(1, g.NBlocks);
    for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
      const std::int32_t ib = g.CurBlock;
      Select_Block(ib);
      BlockWalls& w = table.blocks[ib];
      w.ni = g.Ni[ib];
      w.nj = g.Nj[ib];
      w.nk = g.Nk[ib];
      w.index.assign(static_cast<std::size_t>(w.ni + 2) * (w.nj + 2) * (w.nk + 2), 0);
      mark_block(ib, w);
      g.cNWall = g.NWall[ib];
      w.Tw.assign(1, g.NWall[ib], 0.0);
      w.Sc.assign(1, g.NWall[ib], 0.0);
      w.Sp.assign(1, g.NWall[ib], 0.0);
    }
  } catch (const std::bad_alloc&) {
    Stop_NotEnoughRam();
  }
}

bool Has_WallEntries(int i, int j, int k) { return first_entry(current(), i, j, k) != 0; }

double Get_Tw(int i, int j, int k, int s) {
  return current().Tw[existing_entry(i, j, k, s, "Element of array Tw is not exist")];
}

std::int32_t Tw_Entry(int i, int j, int k, int s) { return existing_entry(i, j, k, s, "Element of array Tw is not exist"); }

double Tw_OfEntry(std::int32_t entry) { return current().Tw[entry]; }

double Get_Sc(int i, int j, int k, int s) {
  BlockWalls& w = current();
  const std::int32_t first = first_entry(w, i, j, k);
  return first == 0 ? 0.0 : w.Sc[first + s];
}

double Get_Sp(int i, int j, int k, int s) {
  BlockWalls& w = current();
  const std::int32_t first = first_entry(w, i, j, k);
  return first == 0 ? 0.0 : w.Sp[first + s];
}

void Get_ScSp(int i, int j, int k, int s, double& sc, double& sp) {
  BlockWalls& w = current();
  const std::int32_t first = first_entry(w, i, j, k);
  sc = first == 0 ? 0.0 : w.Sc[first + s];
  sp = first == 0 ? 0.0 : w.Sp[first + s];
}

void Prefetch_WallValues(int i, int j, int k, int s) {
  BlockWalls& w = current();
  const std::int32_t first = first_entry(w, i, j, k);
  if (first == 0) return;
  __builtin_prefetch(&w.Tw[first + s]);
  __builtin_prefetch(&w.Sc[first + s]);
  __builtin_prefetch(&w.Sp[first + s]);
}

double Get_WallFlux(int i, int j, int k, int s, std::int32_t ib) {
  BlockWalls& w = table.blocks[ib];
  const std::int32_t first = first_entry(w, i, j, k);
  if (first == 0) return 0.0;
  return w.Sp[first + s] * (w.Tw[first + s] + task().T_ref) + w.Sc[first + s];
}

double Get_WallFlux(int i, int j, int k, int s) { return Get_WallFlux(i, j, k, s, grid().CurBlock); }

void Get_WallIface(int i, int j, int k, std::int32_t ib, int i2, int j2, int k2, std::int32_t ib2, int s, double& sp,
                   double& sc) {
  BlockWalls& w1 = table.blocks[ib];
  BlockWalls& w2 = table.blocks[ib2];
  // A side without wall entries has no wall source (as for Get_Sp and Get_Sc): reading its
  // entry would index another cell's slots or run past the table.
  const std::int32_t f1 = first_entry(w1, i, j, k), f2 = first_entry(w2, i2, j2, k2);
  const double sp1 = f1 == 0 ? 0.0 : w1.Sp[f1 + s], sc1 = f1 == 0 ? 0.0 : w1.Sc[f1 + s];
  const double sp2 = f2 == 0 ? 0.0 : w2.Sp[f2 + s], sc2 = f2 == 0 ? 0.0 : w2.Sc[f2 + s];
  if (std::abs(sp2) < TinyReal) {
    sp = sp1;
    sc = sc1;
  } else if (std::abs(sp1) < TinyReal) {
    sp = sp2;
    sc = sc2;
  } else {
    console_line(" Both Sp and Sc are <> 0 on blk interface");
    Error_Stop(48);
  }
}

namespace {

void store_tw(double& slot, double t, bool heat_only) {
  if (heat_only || std::abs(t - slot) <= 1000.0) {
    slot = t;
  } else {
    slot = t > slot ? slot + 1000.0 : slot - 1000.0;
  }
}

}  // namespace

void Set_Tw(int i, int j, int k, int s, double t) {
  store_tw(current().Tw[existing_entry(i, j, k, s, "Set non-existent element of array Tw")], t, task().HeatOnlyNow);
}

bool Set_TwWhereEntries(int i, int j, int k, int s, double t) {
  BlockWalls& w = current();
  const std::int32_t first = first_entry(w, i, j, k);
  if (first == 0) return false;
  store_tw(w.Tw[first + s], t, task().HeatOnlyNow);
  return true;
}

TwWriter::TwWriter() : walls_(&current()), heat_only_(task().HeatOnlyNow) {}

bool TwWriter::set(int i, int j, int k, int s, double t) const {
  const std::int32_t first = first_entry(*walls_, i, j, k);
  if (first == 0) return false;
  store_tw(walls_->Tw[first + s], t, heat_only_);
  return true;
}

bool TwWriter::set_both(int i, int j, int k, int s1, int s2, double t) const {
  const std::int32_t first = first_entry(*walls_, i, j, k);
  if (first == 0) return false;
  store_tw(walls_->Tw[first + s1], t, heat_only_);
  store_tw(walls_->Tw[first + s2], t, heat_only_);
  return true;
}

void Set_Sc(int i, int j, int k, int s, double value) {
  current().Sc[existing_entry(i, j, k, s, "Set non-existent element of array Sc")] = value;
}

void Set_Sp(int i, int j, int k, int s, double value) {
  current().Sp[existing_entry(i, j, k, s, "Set non-existent element of array Sp")] = value;
}

void Shift_Tw(double sign) {
  const double shift = sign * task().T_ref;
  for (double& t : current().Tw) t += shift;
}

void Convert_Tw(int direction) {
  if (task().Siunit) return;
  for (double& t : current().Tw) t = direction == 1 ? Temp_Out(false, t) : Temp_In(false, t);
}

void Init_TwFromField(FieldView<const std::int32_t> cell, FieldView<const std::int32_t> face_x,
                      FieldView<const std::int32_t> face_y, FieldView<const std::int32_t> face_z,
                      ConstPoolView T) {
  BlockWalls& w = current();
  if (w.nk == 0) return;
  for (int k = 1; k <= w.nk; ++k)
    for (int j = 1; j <= w.nj; ++j)
      for (int i = 1; i <= w.ni; ++i) {
        const std::int32_t first = first_entry(w, i, j, k);
        if (first == 0) continue;
        const std::int32_t u = cell(i, j, k);
        const double t = T(i, j, k);
        const bool differs[6] = {cell(i - 1, j, k) != u || face_x(i - 1, j, k) != 0,
                                 cell(i + 1, j, k) != u || face_x(i, j, k) != 0,
                                 cell(i, j - 1, k) != u || face_y(i, j - 1, k) != 0,
                                 cell(i, j + 1, k) != u || face_y(i, j, k) != 0,
                                 cell(i, j, k - 1) != u || face_z(i, j, k - 1) != 0,
                                 cell(i, j, k + 1) != u || face_z(i, j, k) != 0};
        for (int s = 0; s < 6; ++s)
          if (differs[s]) w.Tw[first + s] = t;
      }
}

}  // namespace solver
