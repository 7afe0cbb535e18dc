// The per-block array pools: an int32 pool (seven code and flag arrays per block), the double
// pool (fields and linear-system coefficients; arrays the task does not need share one all-zero
// array "zero") and the th_r8 pool (one more temperature array). Arrays of all blocks lie one
// after another; each array is known by its number in its pool and by a 16-character name.
// Start-up calls Number_FieldArrays, Calc_PoolSizes, Allocate_Pools and Make_Ptrs; kernels
// then reach a block's array through Field / IntField / ThR8Field views.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/offset_vector.hpp"
#include "numkit/field_view.hpp"

namespace solver {

// Element type of the double pool (fields and coefficients): SOLVER_POOL_BYTES in `solver`,
// 8 bytes in `vadizu8`, chosen by the build (SOLVER_POOL_REAL_BYTES). Kernels read pool values
// into double, compute in double and round only when they store; they take pool arrays as
// PoolView / ConstPoolView. The th_r8 pool and everything outside the pool stay double.
#ifdef SOLVER_ANY_WIDTH
#error "this file is compiled once for both pool widths (ANY_WIDTH): it may not include the pools"
#endif
#ifndef SOLVER_POOL_REAL_BYTES
#define SOLVER_POOL_REAL_BYTES 8
#endif
#if SOLVER_POOL_REAL_BYTES == 4
using PoolReal = float;
#elif SOLVER_POOL_REAL_BYTES == 8
using PoolReal = double;
#else
#error "SOLVER_POOL_REAL_BYTES must be 4 or 8"
#endif
static_assert(sizeof(PoolReal) == SOLVER_POOL_REAL_BYTES);
using PoolView = FieldView<PoolReal>;
using ConstPoolView = FieldView<const PoolReal>;

// The integer-pool arrays, numbered 1..7.
enum class IntArray : int { idCell = 1, idFaceX, idFaceY, idFaceZ, idTri, idGrdBlk, Flags };
inline constexpr int kIntArrays = 7;

// The double-pool arrays in their numbering order (zero first; numbers depend on the task).
#define SOLVER_DOUBLE_ARRAYS(X)                                                                                \
  X(zero) X(rho) X(mu_GAS) X(mu) X(lam) X(tau) X(delta) X(delta_u) X(delta_v) X(delta_w) X(RHS_bb) X(work_r)    \
  X(work_g) X(work_z) X(work_rb) X(stressX) X(stressY) X(stressZ) X(tu) X(distance) X(p) X(delta_p) X(delta_r) \
  X(rho_pl) X(u) X(v) X(w) X(dd_u) X(dd_v) X(dd_w) X(aux_flow1) X(u_prev) X(v_prev) X(w_prev) X(ap) X(aw)     \
  X(as) X(au) X(bp) X(bw) X(bs) X(bu) X(bes) X(bnu) X(beu) X(th) X(lam_GAS) X(heat_src) X(q_x) X(q_y) X(q_z)  \
  X(conv_X) X(conv_Y) X(conv_Z) X(cond_X) X(cond_Y) X(cond_Z) X(thScale) X(lam_lin_X) X(lam_lin_Y)             \
  X(lam_lin_Z) X(lam_l_X_p) X(lam_l_Y_p) X(lam_l_Z_p) X(heatPL_X) X(heatPL_Y) X(heatPL_Z) X(adh) X(anh) X(aeh) \
  X(aph) X(awh) X(ash) X(auh) X(bph) X(bwh) X(bsh) X(buh)

enum class DoubleArray : int {
#define SOLVER_ENUM_ENTRY(name) name,
  SOLVER_DOUBLE_ARRAYS(SOLVER_ENUM_ENTRY)
#undef SOLVER_ENUM_ENTRY
      kCount
};
inline constexpr int kDoubleArrays = static_cast<int>(DoubleArray::kCount);  // 78, zero included

// Pool kinds as the reverse lookup names them.
enum PoolKind : int { kIntPool = 1, kDoublePool = 3, kThR8Pool = 4 };

struct ArrayPools {
  // Numbering (Number_FieldArrays).
  bool has_zero = false;
  std::int32_t nF = 0, nR = 0;
  std::array<std::int32_t, kDoubleArrays> number{};  // array number of every double-pool array
  std::vector<std::string> names;                    // 4 x nF names, 16 characters, blank-padded

  // Sizes (Calc_PoolSizes): T = sum of s(ib), C = sum of the cell counts.
  std::int64_t T = 0, C = 0;
  BlockTable<std::int64_t> before;  // sum of s(b) over b < ib

  // Storage (Allocate_Pools); pool positions are 1-based, element p at [p - 1].
  std::vector<std::int32_t> ints;
  std::vector<PoolReal> reals;
  std::vector<double> th_r8;

  // Offset tables (Make_Ptrs): the pool position of every named array's first element per block.
  std::array<BlockTable<std::int64_t>, kIntArrays + 1> int_offset;  // index 1..7
  std::array<BlockTable<std::int64_t>, kDoubleArrays> real_offset;
  BlockTable<std::int64_t> th_r8_offset;
  bool ptrs_ready = false;
};

ArrayPools& pools();
void reset_pools();

// The design's name of a double-pool array ("rho", "lam_lin_X", ...).
std::string_view Array_Name(DoubleArray a);
// Number of `a` in the double pool for this task (zero's number when the task does not need it).
std::int32_t Array_Number(DoubleArray a);

void Number_FieldArrays();
void Calc_PoolSizes();
void Allocate_Pools();
// Counts the pools' allocations: what is formed from their codes holds while it is unchanged.
std::uint64_t Pools_Generation();
void AllocatePtrs();
void Make_Ptrs();

// Pool position of the first element of array n (1..nArr) of block ib.
std::int64_t Get_PtrOffset(std::int32_t n, std::int32_t nArr, std::int32_t ib);
// Position of element (i, j, k) of block ib's array that starts at `offset`.
std::int64_t Pool_Index(std::int32_t ib, std::int64_t offset, int i, int j, int k);
// Reverse lookup: block and 16-character name of the array that starts at `offset` in pool
// `kind`; stops the run with code 41 when nothing starts there (or kind 2).
void Find_Ptr(std::int64_t offset, std::int32_t kind, std::int32_t& ib_out, std::string& name_out);

// Element accessors by array number.
std::int32_t get_i4(std::int32_t n, std::int32_t ib, int i, int j, int k);
void set_i4(std::int32_t n, std::int32_t ib, int i, int j, int k, std::int32_t value);
double get_r8(std::int32_t n, std::int32_t ib, int i, int j, int k);
void set_r8(std::int32_t n, std::int32_t ib, int i, int j, int k, double value);
double get_coef(std::int32_t n, std::int32_t ib, int i, int j, int k);
void set_coef(std::int32_t n, std::int32_t ib, int i, int j, int k, double value);
// Relaxed store old + w (value - old); w outside 0..1 is reported and still used.
void set_r4w(std::int32_t n, std::int32_t ib, int i, int j, int k, double value, double w);

// Views of one block's arrays (block ib, or the current block).
PoolView Field(DoubleArray a, std::int32_t ib);
PoolView Field(DoubleArray a);
FieldView<std::int32_t> IntField(IntArray a, std::int32_t ib);
FieldView<std::int32_t> IntField(IntArray a);
FieldView<double> ThR8Field(std::int32_t ib);
FieldView<double> ThR8Field();
// View of whatever array starts at `offset` of block ib in the double pool, or in the th_r8 pool.
PoolView Field_AtOffset(std::int64_t offset, std::int32_t ib);
FieldView<double> ThR8Field_AtOffset(std::int64_t offset, std::int32_t ib);

// Sets the zero array of every block to 0 (nothing when the task has none).
void Zero_ModelField();
// Stops the run (code 45 line, no error code) when the zero array is no longer all zeros.
void Check_ZeroArray();

// Whole-field operations on the current block (pool arrays).
void Copy_BlockField(const PoolReal* a, PoolReal* b);
void Zero_BlockField(PoolReal* a);
double MaxAbs_BlockField(const PoolReal* a);
double MaxAbs_BlockField_2(const PoolReal* a);

}  // namespace solver
