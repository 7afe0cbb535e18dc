// The gauge report file of block 1's gauges, written in a temporary working folder.
#include "properties/gauge_report.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/gauges.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

std::string report_in(const std::filesystem::path& folder) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  Write_HoleReport();
  std::filesystem::current_path(previous);
  std::ifstream in(folder / "out_hole.dat");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class GaugeReport : public ::testing::Test {
 protected:
  void SetUp() override { Renew_RunModules(); }
  void TearDown() override { Renew_RunModules(); }
};

TEST_F(GaugeReport, TwoGaugesAndTheirSums) {
  // Block 1 holds gauge 2 (enclosure) and gauge 7 (inside) after a wall entry; block 2 a gauge
  // that is neither reported nor summed.
  testing::TestModel()
      .box({2, 2, 2})
      .box({2, 2, 2})
      .count(&GridBlock::N_FACEEL, 1, 3)
      .count(&GridBlock::N_HOLE, 1, 7)
      .count(&GridBlock::N_FACEEL, 2, 1)
      .count(&GridBlock::N_HOLE, 2, 1)
      .build();
  FaceElemList(1, 1).kind = kFaceWall, FaceElemList(1, 1).elem = 1;
  FaceElemList(2, 1).kind = kFaceHole, FaceElemList(2, 1).elem = 2;
  FaceElemList(3, 1).kind = kFaceHole, FaceElemList(3, 1).elem = 7;
  FaceElemList(1, 2).kind = kFaceHole, FaceElemList(1, 2).elem = 1;
  HoleStore& h = holes();
  const double g2[8] = {1.5, -2.25, 0.125, 1e-3, 3.0, 101.5, 300.25, -0.5};
  const double g7[8] = {4.0, 8.0, 0.0, 0.0, -1.0, 0.0, 1e-120, 2e100};
  auto set = [&](int n, const double* v) {
    h.q_rate(n, 1) = v[0], h.q_full(n, 1) = v[1], h.q_conv(n, 1) = v[2], h.q_cond(n, 1) = v[3];
    h.q_rad(n, 1) = v[4], h.p_avr(n, 1) = v[5], h.T_avr(n, 1) = v[6], h.p_Drop(n, 1) = v[7];
  };
  set(2, g2);
  set(7, g7);
  h.q_rate(1, 2) = 1000.0;
  numkit::testing::TempFolder folder;
  EXPECT_EQ(report_in(folder.path()),
            "\n"
            " Hole  2\n"
            "  int( q_rate ) =  1.50000E+00\n"
            "  int( q_full ) = -2.25000E+00\n"
            "  int( q_conv ) =  1.25000E-01\n"
            "  int( q_cond ) =  1.00000E-03\n"
            "  int( q_rad  ) =  3.00000E+00\n"
            "  int( p_avr  ) =  1.01500E+02\n"
            "  int( T_avr  ) =  3.00250E+02\n"
            "  int( p_Drop ) = -5.00000E-01\n"
            "\n"
            " Hole  7\n"
            "  int( q_rate ) =  4.00000E+00\n"
            "  int( q_full ) =  8.00000E+00\n"
            "  int( q_conv ) =  0.00000E+00\n"
            "  int( q_cond ) =  0.00000E+00\n"
            "  int( q_rad  ) = -1.00000E+00\n"
            "  int( p_avr  ) =  0.00000E+00\n"
            "  int( T_avr  ) =  1.00000-120\n"
            "  int( p_Drop ) =  2.00000+100\n"
            "\n"
            " Summ Enclosure:   1.50000E+00 -2.25000E+00  3.00000E+00\n"
            " Summ Inside   :  -4.00000E+00 -8.00000E+00  1.00000E+00\n");
}

TEST_F(GaugeReport, WithoutGaugesOnlyTheSumsAndAnOldFileIsReplaced) {
  testing::TestModel().box({1, 1, 1}).build();
  numkit::testing::TempFolder folder;
  std::ofstream(folder.path() / "out_hole.dat") << std::string(500, 'x');
  EXPECT_EQ(report_in(folder.path()),
            "\n"
            " Summ Enclosure:   0.00000E+00  0.00000E+00  0.00000E+00\n"
            " Summ Inside   :   0.00000E+00  0.00000E+00  0.00000E+00\n");
}

TEST_F(GaugeReport, AGaugeNumberAboveNinetyNine) {
  testing::TestModel().box({1, 1, 1}).count(&GridBlock::N_FACEEL, 1, 1).count(&GridBlock::N_HOLE, 1, 100).build();
  FaceElemList(1, 1).kind = kFaceHole, FaceElemList(1, 1).elem = 100;
  numkit::testing::TempFolder folder;
  const std::string text = report_in(folder.path());
  EXPECT_EQ(text.substr(0, 10), "\n Hole **\n");
}

}  // namespace
}  // namespace solver
