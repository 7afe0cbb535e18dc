#include <cmath>
#include <limits>
#include <sstream>

#include "errors/console.hpp"
#include "state/array_pools.hpp"
#include "testing/store_fixture.hpp"

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace solver::testing {
namespace {

// The shared all-zero array must stay exactly zero; a NaN written into it (which compares
// unequal to everything) is caught like any other value. The thread keeps denormals here: a run
// started earlier in the same program flushes them for its whole process, and a flushed denormal
// reads as zero.
class ZeroArrayGuard : public StoreTest {
 protected:
  void SetUp() override {
#if defined(__SSE__) || defined(__x86_64__)
    control_ = _mm_getcsr();
    _mm_setcsr(control_ & ~0x8040u);  // flush-to-zero and denormals-are-zero off
#endif
    StoreTest::SetUp();
    reset_pools();
    make_blocks({{even_faces(2, 1), even_faces(2, 1), even_faces(2, 1)}});
    task().Only_Heat = true;  // heat only: the flow fields share the zero array
    Number_FieldArrays();
    Calc_PoolSizes();
    Allocate_Pools();
    Make_Ptrs();
  }
  void TearDown() override {
    reset_pools();
    StoreTest::TearDown();
#if defined(__SSE__) || defined(__x86_64__)
    _mm_setcsr(control_);
#endif
  }

 private:
  unsigned control_ = 0;
};

TEST_F(ZeroArrayGuard, CatchesNaNAndInfinityAsWellAsNumbers) {
  ASSERT_NO_THROW(Check_ZeroArray());
  // The smallest magnitude the pool's element type holds: a 4-byte pool rounds 1e-300 to zero.
  const double tiny = -static_cast<double>(std::numeric_limits<PoolReal>::denorm_min());
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), tiny}) {
    Zero_ModelField();
    Field(DoubleArray::zero, 1)(2, 1, 3) = bad;
    std::ostringstream out;
    ConsoleRedirect redirect(out);
    EXPECT_THROW(Check_ZeroArray(), SolverExit) << bad;
    EXPECT_NE(out.str().find("Error! Zero array is incorrect    1    2    1    3"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("error #  45"), std::string::npos);
  }
  Zero_ModelField();
  EXPECT_NO_THROW(Check_ZeroArray());
}

}  // namespace
}  // namespace solver::testing
