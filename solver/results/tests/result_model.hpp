// Test support of the result-file tests: a run started afresh with the task items the writer
// reads, block entries and element boxes marked into the code arrays, a wall table with
// entries wherever the writer may ask, and fields set directly.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "marking/wall_table.hpp"
#include "results/result_names.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver::testing {

inline constexpr double kTref = 300.0;

inline void start_run() {
  Renew_RunModules();
  TaskParams& t = task();
  t.steady = true;
  t.T_level = t.T_ref = kTref;
  t.P_level = t.P_gas = 101325.0;
  t.mediumType = 1;
  t.preGraphics = true;
}

inline void plot_flags(std::initializer_list<int> flags) {
  auto& v = output_sections().PlotVars;
  v.fill(false);
  for (int f : flags) v[static_cast<std::size_t>(f)] = true;
}

// Entry 1 of each block's volume list stands for the block itself.
inline void block_entries() {
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    VolElem& e = VolElemList(1, ib);
    e.iBeg = e.jBeg = e.kBeg = 1;
    e.iEnd = g.Ni[ib], e.jEnd = g.Nj[ib], e.kEnd = g.Nk[ib];
    e.kind = kVolBlock;
    e.elem = 1;
  }
}

inline void mark_cells(std::int32_t ib, const std::array<int, 6>& box, CodeWord word) {
  auto cell = IntField(IntArray::idCell, ib);
  for (int k = box[4]; k <= box[5]; ++k)
    for (int j = box[2]; j <= box[3]; ++j)
      for (int i = box[0]; i <= box[1]; ++i) cell(i, j, k) = word;
}

// A volume element of list kind `kind` (SOLID, POROUS) at list entry `entry`, element n.
inline void add_volume(std::int32_t ib, std::int32_t entry, std::int32_t kind, std::int32_t n,
                       const std::array<int, 6>& box, const std::string& name, const std::string& link) {
  VolElem& e = VolElemList(entry, ib);
  e.iBeg = box[0], e.iEnd = box[1], e.jBeg = box[2], e.jEnd = box[3], e.kBeg = box[4], e.kEnd = box[5];
  e.kind = kind;
  e.elem = n;
  e.name = name;
  e.jexId = link;
  mark_cells(ib, box, Make_Code(kind, n));
}

// A face element at list entry `entry`: normal axis d (1..3), face index `plane`, in-plane cell
// ranges (first and second tangential axis in cyclic order); its faces carry its code.
inline void add_face(std::int32_t ib, std::int32_t entry, std::int32_t kind, std::int32_t n, int d, int plane,
                     std::array<int, 4> range, const std::string& name, const std::string& link) {
  FaceElem& f = FaceElemList(entry, ib);
  f.orient = d, f.plane = plane, f.aMin = range[0], f.aMax = range[1], f.bMin = range[2], f.bMax = range[3];
  f.kind = kind;
  f.elem = n;
  f.name = name;
  f.jexId = link;
  const IntArray arrays[3] = {IntArray::idFaceX, IntArray::idFaceY, IntArray::idFaceZ};
  auto face = IntField(arrays[d - 1], ib);
  for (int a = range[0]; a <= range[1]; ++a)
    for (int b = range[2]; b <= range[3]; ++b) {
      int p[3];
      p[d - 1] = plane, p[d % 3] = a, p[(d + 1) % 3] = b;
      face(p[0], p[1], p[2]) = Make_Code(kind, n);
    }
}

// The wall table built for the element lists, every wall temperature T (absolute: a frame
// sees the table shifted by the reference temperature).
inline void walls(double T) {
  AllocateWallVars();
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    for (double& t : wall_table().blocks[ib].Tw) t = T;
  grid().CurBlock = 1;  // the allocation walks every block
  Select_Block(1);
}

// Absolute cell temperature T everywhere (th during a frame) and its saved relative copy.
inline void temperature(double T) {
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) {
    std::fill_n(Field(DoubleArray::th, ib).data(), Field(DoubleArray::th, ib).size(), static_cast<PoolReal>(T));
    std::fill_n(Field(DoubleArray::delta, ib).data(), Field(DoubleArray::delta, ib).size(),
                static_cast<PoolReal>(T - task().T_ref));
  }
}

template <typename F>
void fill(PoolView v, F f) {
  for (int k = 0; k <= v.nk() + 1; ++k)
    for (int j = 0; j <= v.nj() + 1; ++j)
      for (int i = 0; i <= v.ni() + 1; ++i) v(i, j, k) = static_cast<PoolReal>(f(i, j, k));
}

inline void result_file(const std::string& path) { files().names[kResultFile] = path; }

}  // namespace solver::testing
