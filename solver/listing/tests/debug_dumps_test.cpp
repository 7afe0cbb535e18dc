#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/zonal_lists.hpp"
#include "listing/debug_dumps.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/run_state.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

// The layouts of the dumps, each written twice to the same file: the second dump follows the
// first (the file is appended to, never rewritten).
TEST(DebugDumps, LayoutsAppendToTheSameFile) {
  Renew_RunModules();
  testing::TestModel().box({2, 1, 1}).build();
  run_state().IterCount = 7;
  const PoolView f = Field(DoubleArray::p);
  for (int k = 0; k <= 2; ++k)
    for (int j = 0; j <= 2; ++j)
      for (int i = 0; i <= 3; ++i) f(i, j, k) = i + 10.0 * j + 100.0 * k;
  const std::vector<double> small = {1.5, -2.0, 0.0, 1e-120};  // (0..1, 0..1, 1..1)
  const DumpArray3D a{small, 0, 1, 0, 1, 1, 1};
  std::vector<double> counting(12);
  for (std::size_t n = 0; n < counting.size(); ++n) counting[n] = static_cast<double>(n);
  const DumpArray3D b{counting, 0, 2, 0, 1, 0, 1};  // value i + 3 (j + 2 k)
  Allocate_ZonalTables(1);
  ZonalIfaceList& list = zonal().ZonalIfaces[1];
  list.nFaces = 2;
  list.nConn = 2;
  // Entry 1 (inactive) with two partner records, entry 2 without any.
  list.faces = {ZonalFace{1, 1, 2, 2, 1, kAxisCodeY, -1, 1, 0, 0, 1}, ZonalFace{1, 1, 0, 0, 0, kAxisCodeX, 1, 2, 0, 0, 0}};
  list.conns = {ZonalConn{2, 3, 4, 5, 0.25, 1.0, -2.0}, ZonalConn{2, 3, 5, 5, 0.75, 0.0, 0.0}};

  struct Case {
    const char* name;
    std::function<void(const std::string&)> dump;
    std::string once;
  };
  const std::string slice_j0 =
      "p (j= 0), Iter =    7, Blk =     1\n"
      "  0.000E+00  1.000E+00  2.000E+00  3.000E+00\n"
      "  1.000E+02  1.010E+02  1.020E+02  1.030E+02\n"
      "  2.000E+02  2.010E+02  2.020E+02  2.030E+02\n";
  const Case cases[] = {
      {"scalar", [](const std::string& file) { Dump_Scalar(file, "dt =", 0.125); }, "\ndt =   1.2500E-01\n\n"},
      {"list", [&](const std::string& file) { Dump_Array3D_List(file, "a", a); },
       "\n\na\n"
       "    0    0    1  1.5000000E+00\n"
       "    0    1    1  0.0000000E+00\n"
       "    1    0    1 -2.0000000E+00\n"
       "    1    1    1  1.0000000-120\n"},
      {"k slices stop one short", [&](const std::string& file) { Dump_Array3D_K(file, "b", b); },
       "b (k= 0)\n  0.00E+00  1.00E+00\n"},
      {"j slices", [&](const std::string& file) { Dump_Array3D_J(file, "a", a); },
       "a (j= 0)\n  1.50E+00 -2.00E+00\na (j= 1)\n  0.00E+00  1.00-120\n"},
      {"field j", [&](const std::string& file) { Dump_Field_J(file, "p", f); }, slice_j0},
      {"integer field j", [](const std::string& file) {
         testing::TestModel().box({2, 1, 1}).build();
         IntField(IntArray::idCell)(1, 1, 1) = Make_Code(2, 5);
         Dump_IntField_J(file, "id", IntField(IntArray::idCell));
       },
       "id (j= 0), Iter =    7, Blk =     1\n       0       0       0       0\n       0       0       0       0\n"
       "       0       0       0       0\n"
       "id (j= 1), Iter =    7, Blk =     1\n       0       0       0       0\n       033554437       0       0\n"
       "       0       0       0       0\n"
       "id (j= 2), Iter =    7, Blk =     1\n       0       0       0       0\n       0       0       0       0\n"
       "       0       0       0       0\n"},
      {"interface list", [](const std::string& file) { Dump_IfaceList(file); },
       " Grid block interface: \n   Blk:    1\n"
       "         1    1    1    2  y   -1T" + std::string(11, ' ') + "1    2    3    4    5  2.5000E-01  1.0000E+00 -2.0000E+00\n" +
           std::string(11, ' ') + "2    2    3    5    5  7.5000E-01  0.0000E+00  0.0000E+00\n"
           "         2    1    1    0  x    1F\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    numkit::testing::TempFolder folder("dump-test");
    const std::string file = folder.file("dump.txt").string();
    c.dump(file);
    const std::string first = folder.read("dump.txt");
    if (std::string(c.name) == "field j") {
      EXPECT_EQ(first.substr(0, slice_j0.size()), slice_j0);
      EXPECT_EQ(first.size(), 3 * slice_j0.size());  // slices j = 0, 1, 2
    } else {
      EXPECT_EQ(first, c.once);
    }
    c.dump(file);
    EXPECT_EQ(folder.read("dump.txt"), first + first);
  }
}

// The box report: the area of each face pair and its area-weighted mean velocity.
TEST(DebugDumps, BoxFaceFlowReportsAreaAndMeanVelocity) {
  Renew_RunModules();
  testing::TestModel().box({2, 2, 1}, {0, 0, 0}, {2, 4, 1}).build();
  Field(DoubleArray::u)(2, 1, 1) = 3.0;  // x face 2 of the box over j 1..2: (3 * 2 + 0 * 2) / 4
  std::ostringstream out;
  Print_BoxFaceFlow(out, 1, 2, 1, 2, 1, 1);
  EXPECT_EQ(out.str(), " 1 x 0 4 0\n 1 x 2 4 1.5\n 1 y 0 2 0\n 1 y 2 2 0\n 1 z 0 8 0\n 1 z 1 8 0\n\n");
}

}  // namespace
}  // namespace solver
