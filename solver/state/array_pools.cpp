#include "state/array_pools.hpp"

#include "core/run_module.hpp"
#include <algorithm>
#include <cmath>
#include <new>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<ArrayPools> pool_data;

constexpr std::string_view kDoubleNames[] = {
#define SOLVER_NAME_ENTRY(name) #name,
    SOLVER_DOUBLE_ARRAYS(SOLVER_NAME_ENTRY)
#undef SOLVER_NAME_ENTRY
};
static_assert(std::size(kDoubleNames) == kDoubleArrays);

constexpr std::string_view kIntNames[] = {"idCell", "idFaceX", "idFaceY", "idFaceZ", "idTri", "idGrdBlk", "Flags"};

// Arrays that keep no entry in the name table (they are addressed by number only).
bool is_unnamed(DoubleArray a) {
  return a == DoubleArray::aux_flow1 || a == DoubleArray::u_prev || a == DoubleArray::v_prev ||
         a == DoubleArray::w_prev;
}

std::string name16(std::string_view name) { return textio::fixed_width(name, 16); }

std::int64_t block_length(std::int32_t ib) { return grid().BlockArrayLength[ib]; }

}  // namespace

ArrayPools& pools() { return pool_data; }
void reset_pools() { pool_data = ArrayPools{}; }

std::string_view Array_Name(DoubleArray a) { return kDoubleNames[static_cast<int>(a)]; }

std::int32_t Array_Number(DoubleArray a) { return pool_data.number[static_cast<int>(a)]; }

void Number_FieldArrays() {
  const TaskParams& t = task();
  ArrayPools& P = pool_data;
  const bool z = t.Only_Heat || t.Only_Dyn || !is_eddy_viscosity_model(t.turb_model());
  P.has_zero = z;
  P.number.fill(0);
  std::int32_t next = z ? 1 : 0;
  const std::int32_t zero_number = z ? 1 : 0;
  P.number[static_cast<int>(DoubleArray::zero)] = zero_number;
  auto place = [&](DoubleArray first, DoubleArray last, bool present) {
    for (int a = static_cast<int>(first); a <= static_cast<int>(last); ++a) P.number[a] = present ? ++next : zero_number;
  };
  place(DoubleArray::rho, DoubleArray::work_rb, true);
  place(DoubleArray::stressX, DoubleArray::stressZ, has_turbulent_stresses(t.turb_model()));
  place(DoubleArray::tu, DoubleArray::tu, has_transport_turbulence(t.turb_model()));
  place(DoubleArray::distance, DoubleArray::distance, is_eddy_viscosity_model(t.turb_model()));
  place(DoubleArray::p, DoubleArray::beu, !t.Only_Heat);
  place(DoubleArray::th, DoubleArray::bph, !t.Only_Dyn);
  place(DoubleArray::bwh, DoubleArray::buh, true);
  P.nF = next;
  P.nR = t.Only_Dyn ? 0 : 1;
  P.names.assign(4 * static_cast<std::size_t>(P.nF), std::string(16, ' '));
}

void Calc_PoolSizes() {
  GridBlock& g = grid();
  ArrayPools& P = pool_data;
  P.T = 0;
  P.C = 0;
  P.before.assign(1, g.NBlocks, 0);
  if (g.BlockArrayLength.size() != static_cast<std::size_t>(std::max(g.NBlocks, 0)))
    g.BlockArrayLength.assign(1, g.NBlocks, 0);
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    const std::int32_t ib = g.CurBlock;
    const std::int64_t s = static_cast<std::int64_t>(g.Ni[ib] + 2) * (g.Nj[ib] + 2) * (g.Nk[ib] + 2);
    g.BlockArrayLength[ib] = s;
    P.before[ib] = P.T;
    P.T += s;
    P.C += static_cast<std::int64_t>(g.Ni[ib]) * g.Nj[ib] * g.Nk[ib];
  }
}

namespace {
std::uint64_t pools_generation = 0;
}

std::uint64_t Pools_Generation() { return pools_generation; }

void Allocate_Pools() {
  ArrayPools& P = pool_data;
  ++pools_generation;
  try {
    P.ints.assign(static_cast<std::size_t>(kIntArrays * P.T), 0);
    P.reals.assign(static_cast<std::size_t>(P.nF * P.T), PoolReal{0});
    P.th_r8.assign(static_cast<std::size_t>(P.nR * P.T), 0.0);
  } catch (const std::bad_alloc&) {
    Stop_NotEnoughRam();
  } catch (const std::length_error&) {
    Stop_NotEnoughRam();
  }
}

void AllocatePtrs() {
  Set_Label("Prg AllocatePtrs");
  ArrayPools& P = pool_data;
  const std::int32_t nb = grid().NBlocks;
  try {
    for (auto& table : P.int_offset) table.assign(1, nb, 0);
    for (auto& table : P.real_offset) table.assign(1, nb, 0);
    P.th_r8_offset.assign(1, nb, 0);
  } catch (const std::bad_alloc&) {
    Error_Stop(42);
  }
  P.names.assign(4 * static_cast<std::size_t>(P.nF), std::string(16, ' '));
  auto entry = [&](int kind, int n) -> std::string& {
    return P.names[static_cast<std::size_t>(kind - 1) * P.nF + (n - 1)];
  };
  for (int n = 1; n <= kIntArrays && n <= P.nF; ++n) entry(kIntPool, n) = name16(kIntNames[n - 1]);
  if (P.has_zero) entry(kDoublePool, 1) = name16("zero");
  for (int a = 1; a < kDoubleArrays; ++a) {
    const auto array = static_cast<DoubleArray>(a);
    const std::int32_t n = P.number[a];
    const bool shares_zero = P.has_zero && n == 1;
    if (!shares_zero && !is_unnamed(array) && n >= 1) entry(kDoublePool, n) = name16(kDoubleNames[a]);
  }
  if (P.nR > 0) entry(kThR8Pool, 1) = name16("th_r8");
}

void Make_Ptrs() {
  AllocatePtrs();
  ArrayPools& P = pool_data;
  GridBlock& g = grid();
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    const std::int32_t ib = g.CurBlock;
    for (int n = 1; n <= kIntArrays; ++n) P.int_offset[n][ib] = Get_PtrOffset(n, kIntArrays, ib);
    for (int a = 0; a < kDoubleArrays; ++a)
      P.real_offset[a][ib] = P.number[a] >= 1 ? Get_PtrOffset(P.number[a], P.nF, ib) : 0;
    P.th_r8_offset[ib] = P.nR > 0 ? Get_PtrOffset(1, P.nR, ib) : 0;
  }
  P.ptrs_ready = true;
}

std::int64_t Get_PtrOffset(std::int32_t n, std::int32_t nArr, std::int32_t ib) {
  const ArrayPools& P = pool_data;
  std::int64_t before = 0;
  if (P.before.contains(ib)) {
    before = P.before[ib];
  } else {
    for (std::int32_t b = 1; b < ib; ++b) before += block_length(b);
  }
  return nArr * before + static_cast<std::int64_t>(n - 1) * block_length(ib) + 1;
}

std::int64_t Pool_Index(std::int32_t ib, std::int64_t offset, int i, int j, int k) {
  const GridBlock& g = grid();
  return offset + i + static_cast<std::int64_t>(g.Ni[ib] + 2) * (j + static_cast<std::int64_t>(g.Nj[ib] + 2) * k);
}

void Find_Ptr(std::int64_t offset, std::int32_t kind, std::int32_t& ib_out, std::string& name_out) {
  const ArrayPools& P = pool_data;
  if (kind == 2) Error_Stop(41);
  const std::int32_t count = kind == kIntPool ? kIntArrays : kind == kDoublePool ? P.nF : kind == kThR8Pool ? P.nR : 0;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) {
    for (std::int32_t n = 1; n <= count; ++n) {
      if (Get_PtrOffset(n, count, ib) == offset) {
        ib_out = ib;
        name_out = P.names[static_cast<std::size_t>(kind - 1) * P.nF + (n - 1)];
        return;
      }
    }
  }
  console() << " Name for ptr = " << offset << " not found\n";
  Error_Stop(41);
}

std::int32_t get_i4(std::int32_t n, std::int32_t ib, int i, int j, int k) {
  return pool_data.ints[Pool_Index(ib, Get_PtrOffset(n, kIntArrays, ib), i, j, k) - 1];
}
void set_i4(std::int32_t n, std::int32_t ib, int i, int j, int k, std::int32_t value) {
  pool_data.ints[Pool_Index(ib, Get_PtrOffset(n, kIntArrays, ib), i, j, k) - 1] = value;
}
double get_r8(std::int32_t n, std::int32_t ib, int i, int j, int k) {
  return pool_data.reals[Pool_Index(ib, Get_PtrOffset(n, pool_data.nF, ib), i, j, k) - 1];
}
void set_r8(std::int32_t n, std::int32_t ib, int i, int j, int k, double value) {
  pool_data.reals[Pool_Index(ib, Get_PtrOffset(n, pool_data.nF, ib), i, j, k) - 1] = static_cast<PoolReal>(value);
}
double get_coef(std::int32_t n, std::int32_t ib, int i, int j, int k) {
  return pool_data.th_r8[Pool_Index(ib, Get_PtrOffset(n, pool_data.nR, ib), i, j, k) - 1];
}
void set_coef(std::int32_t n, std::int32_t ib, int i, int j, int k, double value) {
  pool_data.th_r8[Pool_Index(ib, Get_PtrOffset(n, pool_data.nR, ib), i, j, k) - 1] = value;
}
void set_r4w(std::int32_t n, std::int32_t ib, int i, int j, int k, double value, double w) {
  if (w < 0.0 || w > 1.0) console() << " Error: must be 0 <= w <= 1 (srb set_r4w), " << w << '\n';
  PoolReal& slot = pool_data.reals[Pool_Index(ib, Get_PtrOffset(n, pool_data.nF, ib), i, j, k) - 1];
  const double old = slot;
  slot = static_cast<PoolReal>(old + w * (value - old));
}

namespace {
template <typename T>
FieldView<T> view_at(std::vector<T>& pool, std::int64_t offset, std::int32_t ib) {
  const GridBlock& g = grid();
  assert(offset >= 1 && offset - 1 + g.BlockArrayLength[ib] <= static_cast<std::int64_t>(pool.size()));
  return {pool.data() + (offset - 1), g.Ni[ib], g.Nj[ib], g.Nk[ib]};
}
}  // namespace

PoolView Field_AtOffset(std::int64_t offset, std::int32_t ib) { return view_at(pool_data.reals, offset, ib); }
FieldView<double> ThR8Field_AtOffset(std::int64_t offset, std::int32_t ib) {
  return view_at(pool_data.th_r8, offset, ib);
}

PoolView Field(DoubleArray a, std::int32_t ib) {
  return Field_AtOffset(pool_data.real_offset[static_cast<int>(a)][ib], ib);
}
PoolView Field(DoubleArray a) { return Field(a, grid().CurBlock); }

FieldView<std::int32_t> IntField(IntArray a, std::int32_t ib) {
  const GridBlock& g = grid();
  const std::int64_t offset = pool_data.int_offset[static_cast<int>(a)][ib];
  return {pool_data.ints.data() + (offset - 1), g.Ni[ib], g.Nj[ib], g.Nk[ib]};
}
FieldView<std::int32_t> IntField(IntArray a) { return IntField(a, grid().CurBlock); }

FieldView<double> ThR8Field(std::int32_t ib) {
  if (pool_data.nR == 0) return {};
  return ThR8Field_AtOffset(pool_data.th_r8_offset[ib], ib);
}
FieldView<double> ThR8Field() { return ThR8Field(grid().CurBlock); }

void Zero_ModelField() {
  if (!pool_data.has_zero) return;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) {
    auto view = Field(DoubleArray::zero, ib).span();
    std::fill(view.begin(), view.end(), PoolReal{0});
  }
}

void Check_ZeroArray() {
  if (!pool_data.has_zero) return;
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    const ConstPoolView zero = Field(DoubleArray::zero, ib);
    for (int k = 0; k <= g.Nk[ib] + 1; ++k)
      for (int j = 0; j <= g.Nj[ib] + 1; ++j)
        for (int i = 0; i <= g.Ni[ib] + 1; ++i)
          if (zero(i, j, k) != PoolReal{0}) {
            console() << " Error! Zero array is incorrect" << textio::I(ib, 5) << textio::I(i, 5) << textio::I(j, 5)
                      << textio::I(k, 5) << '\n';
            console_line(Error_Line(45));
            End_Process(Exit_Status_For(45));
          }
  }
}

void Copy_BlockField(const PoolReal* a, PoolReal* b) { std::copy_n(a, grid().NCells, b); }
void Zero_BlockField(PoolReal* a) { std::fill_n(a, grid().NCells, PoolReal{0}); }
double MaxAbs_BlockField(const PoolReal* a) {
  double largest = 0.0;
  for (std::int32_t n = 0; n < grid().NCells; ++n) largest = std::max(largest, std::abs(static_cast<double>(a[n])));
  return largest;
}
double MaxAbs_BlockField_2(const PoolReal* a) { return MaxAbs_BlockField(a); }

}  // namespace solver
