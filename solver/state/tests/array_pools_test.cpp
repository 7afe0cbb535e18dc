#include "state/array_pools.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

using namespace solver;

namespace {

void make_blocks(std::initializer_list<std::array<int, 3>> sizes) {
  reset_grid();
  reset_pools();
  grid().NBlocks = static_cast<std::int32_t>(sizes.size());
  AllocateNumbers();
  int ib = 1;
  for (const auto& s : sizes) {
    grid().Ni[ib] = s[0];
    grid().Nj[ib] = s[1];
    grid().Nk[ib] = s[2];
    ++ib;
  }
}

struct TaskCase {
  bool only_heat, only_dyn;
  int turb;
  int nF, nR;
  bool has_zero;
  int rho, th, buh, stressX, tu, distance, p;
};

TEST(ArrayPools, NumberingFollowsWhatTheTaskSolves) {
  const TaskCase cases[] = {
      // heat, dyn, turb   nF nR zero rho  th buh sX tu dist  p
      {false, false, 3, 77, 1, false, 1, 45, 77, 15, 18, 19, 20},
      {false, false, 6, 77, 1, false, 1, 45, 77, 15, 18, 19, 20},
      {false, false, 0, 73, 1, true, 2, 41, 73, 1, 1, 1, 16},
      {false, false, 2, 77, 1, true, 2, 45, 77, 16, 19, 1, 20},  // tu but no distance
      {true, false, 0, 48, 1, true, 2, 16, 48, 1, 1, 1, 1},
      {true, true, 0, 18, 0, true, 2, 1, 18, 1, 1, 1, 1},
      {false, true, 4, 48, 0, true, 2, 1, 48, 16, 19, 20, 21},
  };
  for (const auto& c : cases) {
    reset_task();
    task().Only_Heat = c.only_heat;
    task().Only_Dyn = c.only_dyn;
    task().TurbModel = c.turb;
    Number_FieldArrays();
    SCOPED_TRACE(::testing::Message() << "heat " << c.only_heat << " dyn " << c.only_dyn << " turb " << c.turb);
    EXPECT_EQ(pools().nF, c.nF);
    EXPECT_EQ(pools().nR, c.nR);
    EXPECT_EQ(pools().has_zero, c.has_zero);
    EXPECT_EQ(Array_Number(DoubleArray::rho), c.rho);
    EXPECT_EQ(Array_Number(DoubleArray::th), c.th);
    EXPECT_EQ(Array_Number(DoubleArray::buh), c.buh);
    EXPECT_EQ(Array_Number(DoubleArray::stressX), c.stressX);
    EXPECT_EQ(Array_Number(DoubleArray::tu), c.tu);
    EXPECT_EQ(Array_Number(DoubleArray::distance), c.distance);
    EXPECT_EQ(Array_Number(DoubleArray::p), c.p);
  }
}

TEST(ArrayPools, OffsetsFollowTheBlockLayout) {
  reset_task();
  make_blocks({{2, 3, 4}, {3, 3, 3}});
  Number_FieldArrays();
  Calc_PoolSizes();
  const std::int64_t s1 = 4 * 5 * 6, s2 = 5 * 5 * 5;
  EXPECT_EQ(pools().T, s1 + s2);
  EXPECT_EQ(pools().C, 24 + 27);
  EXPECT_EQ(grid().CurBlock, 3);  // one past the last block
  EXPECT_EQ(Get_PtrOffset(1, 7, 1), 1);
  EXPECT_EQ(Get_PtrOffset(3, 7, 1), 2 * s1 + 1);
  EXPECT_EQ(Get_PtrOffset(1, 7, 2), 7 * s1 + 1);
  EXPECT_EQ(Get_PtrOffset(2, 73, 2), 73 * s1 + s2 + 1);
  EXPECT_EQ(Pool_Index(1, 1, 1, 2, 3), 1 + 1 + 4 * (2 + 5 * 3));
}

TEST(ArrayPools, ViewsAccessorsAndReverseLookupAgree) {
  reset_task();
  make_blocks({{2, 3, 4}, {3, 2, 2}});
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  // A value stored through a view is the one the accessor reads, in the right block only.
  Field(DoubleArray::u, 2)(3, 1, 2) = 7.5;
  EXPECT_EQ(get_r8(Array_Number(DoubleArray::u), 2, 3, 1, 2), 7.5);
  EXPECT_EQ(get_r8(Array_Number(DoubleArray::u), 1, 3, 1, 2), 0.0);
  set_i4(static_cast<int>(IntArray::idFaceY), 1, 0, 4, 5, -3);
  EXPECT_EQ(IntField(IntArray::idFaceY, 1)(0, 4, 5), -3);
  set_coef(1, 2, 1, 1, 1, 4.0);
  EXPECT_EQ(ThR8Field(2)(1, 1, 1), 4.0);
  set_r8(Array_Number(DoubleArray::th), 1, 1, 1, 1, 10.0);
  set_r4w(Array_Number(DoubleArray::th), 1, 1, 1, 1, 20.0, 0.25);
  EXPECT_DOUBLE_EQ(get_r8(Array_Number(DoubleArray::th), 1, 1, 1, 1), 12.5);

  std::int32_t ib = 0;
  std::string name;
  Find_Ptr(pools().real_offset[static_cast<int>(DoubleArray::lam_lin_Y)][2], kDoublePool, ib, name);
  EXPECT_EQ(ib, 2);
  EXPECT_EQ(name, "lam_lin_Y       ");
  // stressX shares zero's storage with TurbModel 0: the lookup names it "zero".
  Find_Ptr(pools().real_offset[static_cast<int>(DoubleArray::stressX)][1], kDoublePool, ib, name);
  EXPECT_EQ(ib, 1);
  EXPECT_EQ(name, "zero            ");
  Find_Ptr(pools().int_offset[static_cast<int>(IntArray::Flags)][1], kIntPool, ib, name);
  EXPECT_EQ(name, "Flags           ");
  Find_Ptr(pools().th_r8_offset[2], kThR8Pool, ib, name);
  EXPECT_EQ(ib, 2);
  EXPECT_EQ(name, "th_r8           ");
}

TEST(ArrayPools, UnknownOffsetStopsWithCode41) {
  reset_task();
  reset_error_context();
  make_blocks({{2, 2, 2}});
  Number_FieldArrays();
  Calc_PoolSizes();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  std::int32_t ib = 0;
  std::string name;
  try {
    Find_Ptr(5, kDoublePool, ib, name);
    FAIL() << "no stop";
  } catch (const SolverExit& stop) {
    EXPECT_NE(stop.status(), 0);
  }
  EXPECT_NE(out.str().find("Name for ptr = 5 not found"), std::string::npos);
  EXPECT_NE(out.str().find(" >>>>> Internal solver error #  41"), std::string::npos);
}

TEST(ArrayPools, ZeroArrayIsCheckedAndReset) {
  reset_task();
  reset_error_context();
  make_blocks({{2, 2, 2}, {2, 3, 2}});
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  Check_ZeroArray();  // all zero: nothing happens
  // tu shares zero's storage: writing it spoils the zero array.
  Field(DoubleArray::tu, 2)(1, 3, 2) = 1.0;
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    EXPECT_THROW(Check_ZeroArray(), SolverExit);
  }
  EXPECT_NE(out.str().find("Error! Zero array is incorrect    2    1    3    2"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("error #  45"), std::string::npos);
  Zero_ModelField();
  Check_ZeroArray();
}

TEST(ArrayPools, WholeFieldOperationsCoverTheCurrentBlock) {
  reset_task();
  make_blocks({{2, 2, 2}, {3, 3, 3}});
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  grid().CurBlock = 2;
  Select_Block(2);
  auto a = Field(DoubleArray::p);
  auto b = Field(DoubleArray::u);
  a(0, 0, 0) = -9.0;
  a(4, 4, 4) = 3.0;
  EXPECT_EQ(MaxAbs_BlockField(a.data()), 9.0);
  Copy_BlockField(a.data(), b.data());
  EXPECT_EQ(b(4, 4, 4), 3.0);
  Zero_BlockField(a.data());
  EXPECT_EQ(MaxAbs_BlockField(a.data()), 0.0);
  EXPECT_EQ(Field(DoubleArray::p, 1)(3, 3, 3), 0.0);
}

}  // namespace

namespace {

// The double pool keeps its values at the build's width (4 bytes in `solver`, 8 in `vadizu8`),
// rounding once on store; the th_r8 pool keeps full doubles in every build.
TEST(ArrayPools, PoolStoresAtTheBuildsWidthAndThR8AtFullWidth) {
  EXPECT_EQ(sizeof(decltype(pools().reals)::value_type), std::size_t{SOLVER_POOL_REAL_BYTES});
  EXPECT_EQ(sizeof(decltype(pools().th_r8)::value_type), std::size_t{8});
  reset_task();
  make_blocks({{2, 2, 2}});
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  const std::int32_t th = Array_Number(DoubleArray::th);
  for (const double value : {0.1, 293.15 + 1e-9, -1.0 / 3.0, 1e-30}) {
    set_r8(th, 1, 1, 2, 1, value);
    EXPECT_EQ(get_r8(th, 1, 1, 2, 1), static_cast<double>(static_cast<PoolReal>(value))) << value;
    EXPECT_EQ(Field(DoubleArray::th, 1)(1, 2, 1), static_cast<PoolReal>(value)) << value;
    set_coef(1, 1, 1, 2, 1, value);
    EXPECT_EQ(get_coef(1, 1, 1, 2, 1), value) << value;
  }
  // The relaxed store reads the stored value, blends in double and rounds once.
  set_r8(th, 1, 2, 2, 2, 0.1);
  set_r4w(th, 1, 2, 2, 2, 0.7, 0.5);
  const double old = static_cast<PoolReal>(0.1);
  EXPECT_EQ(get_r8(th, 1, 2, 2, 2), static_cast<double>(static_cast<PoolReal>(old + 0.5 * (0.7 - old))));
}

}  // namespace
