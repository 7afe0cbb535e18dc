#include "fields/field_interpolation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/run_module.hpp"
#include "marking/diagnostic_file.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

using namespace solver;
namespace fs = std::filesystem;

namespace {

class Interpolation : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh run names no grid file, so the diagnostics go to the working folder.
    Renew_RunModules();
    reset_task();
    // A stretched grid, so face and centre coordinates differ clearly.
    solver::testing::TestModel({{{0, 0.1, 0.3, 0.7, 1.0}, {0, 0.5, 1.0, 2.0}, {0, 1, 3}}}).build();
    folder_.emplace("interpolation");
    Diag_Close();
  }
  void TearDown() override {
    Diag_Close();
    folder_.reset();
  }
  std::string diagnostics() {
    Diag_Close();
    std::ifstream in(folder_->path() / "fort.555");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::int64_t offset(DoubleArray a) { return pools().real_offset[static_cast<int>(a)][1]; }
  std::optional<numkit::testing::WorkingFolder> folder_;
};

// A linear field is reproduced exactly by trilinear interpolation, at whatever place its
// values sit: the test fills each field with the linear function of its own value positions.
TEST_F(Interpolation, LinearFieldsAreExactForEveryStaggering) {
  const BlockMetrics& m = grid().metrics[1];
  auto linear = [](double x, double y, double z) { return 1.0 + 2.0 * x - 3.0 * y + 0.5 * z; };
  struct Case {
    DoubleArray array;
    bool face_x, face_y, face_z;
  };
  const Case cases[] = {{DoubleArray::th, false, false, false},
                        {DoubleArray::u, true, false, false},
                        {DoubleArray::cond_Y, false, true, false},
                        {DoubleArray::w, false, false, true}};
  for (const auto& c : cases) {
    auto f = Field(c.array, 1);
    for (int k = 0; k <= 3; ++k)
      for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 5; ++i)
          f(i, j, k) = linear(c.face_x ? m.x[i] : m.xc[i], c.face_y ? m.y[j] : m.yc[j], c.face_z ? m.z[k] : m.zc[k]);
    const double x = 0.25, y = 0.8, z = 1.7;
    const int i1 = c.face_x ? 1 : 2, j1 = c.face_y ? 1 : 2, k1 = 1;
    double out = 0;
    Interp_FieldIJK(1, offset(c.array), i1, i1 + 1, j1, j1 + 1, k1, k1 + 1, x, y, z, out);
    // The eight values read are rounded to the pool's width when stored (they reach about 7).
    EXPECT_NEAR(out, linear(x, y, z), solver::testing::pool_tolerance(8.0, 1e-12)) << Array_Name(c.array);
  }
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(Interpolation, EqualIndexesGiveTheCellValue) {
  auto f = Field(DoubleArray::p, 1);
  f(2, 3, 1) = 42.0;
  double out = 0;
  Interp_Field(1, offset(DoubleArray::p), {2, 2, 3, 3, 1, 1}, {55.0, -3.0, 9.0}, out);
  EXPECT_EQ(out, 42.0);
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(Interpolation, PointsOutsideTheirBracketAreExtrapolatedAndReported) {
  auto f = Field(DoubleArray::rho, 1);
  const BlockMetrics& m = grid().metrics[1];
  for (int i = 0; i <= 5; ++i) f(i, 1, 1) = 10.0 * m.xc[i];
  double out = 0;
  const double hi = m.xc[3];
  Interp_FieldIJK(1, offset(DoubleArray::rho), 2, 3, 1, 1, 1, 1, hi + 1e-14, 0, 0, out);
  EXPECT_EQ(diagnostics(), "");  // within the tolerance
  Interp_FieldIJK(1, offset(DoubleArray::rho), 2, 3, 1, 1, 1, 1, hi + 0.1, 0, 0, out);
  EXPECT_NEAR(out, 10.0 * (hi + 0.1), 1e-12);
  const std::string report = diagnostics();
  EXPECT_EQ(report, "Interpolation along x axis is incorrect:     1    1   rho                 2    3  2.00000E-01  6.00000E-01  5.00000E-01\n");
}

TEST_F(Interpolation, TheExtraTemperatureUsesCellCentresOnEveryAxis) {
  auto f = ThR8Field(1);
  const BlockMetrics& m = grid().metrics[1];
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= 4; ++j)
      for (int i = 0; i <= 5; ++i) f(i, j, k) = m.xc[i] + m.yc[j] + m.zc[k];
  double out = 0;
  Interp_CellField(1, pools().th_r8_offset[1], 1, 2, 1, 2, 1, 2, 0.15, 0.6, 1.2, out);
  EXPECT_NEAR(out, 0.15 + 0.6 + 1.2, 1e-12);
  Interp_CellField(1, pools().th_r8_offset[1], 1, 2, 1, 1, 1, 1, 0.9, 0, 0, out);
  EXPECT_NE(diagnostics().find("Wrong r8 x interpolation:     1    1   th_r8"), std::string::npos);
}

}  // namespace
