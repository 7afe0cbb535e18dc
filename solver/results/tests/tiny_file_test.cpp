// The tiny model (one 2 x 2 x 2 block, one solid, the three velocity components and the
// temperature) against a hand-made file. Each velocity component is linear along its own axis
// with a range of its own, so every node of every written field differs from the other fields:
// a swap of two of them changes the bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "numkit_testing/temp_folder.hpp"
#include "results/result_frame.hpp"
#include "results/tests/plot_walker.hpp"
#include "results/tests/result_model.hpp"
#include "state/run_state.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

// The expected bytes, item by item as the layout lists them.
struct Bytes {
  std::vector<std::uint8_t> b;
  void i32(std::int32_t v) {
    for (int n = 0; n < 4; ++n) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * n)));
  }
  void f32(float v) {
    std::int32_t u;
    std::memcpy(&u, &v, 4);
    i32(u);
  }
  void str(const std::string& s) {
    i32(static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    while (b.size() % 4) b.push_back(0);
  }
};

constexpr double kTinyOffset[3] = {1.0, 3.0, 5.0};

void build_tiny(const std::string& path) {
  testing::start_run();
  task().RunTitle = "Tiny";
  task().g_z = -9.81;
  run_state().IterCount = 5;
  testing::plot_flags({2, 3, 4, 5});
  testing::TestModel()
      .box({2, 2, 2})
      .count(&GridBlock::N_VOLEL, 1, 2)
      .count(&GridBlock::N_SOLID, 1, 1)
      .field(DoubleArray::rho, 1.25)
      .build();
  testing::block_entries();
  testing::add_volume(1, 2, kVolSolid, 1, {1, 1, 1, 1, 1, 1}, "Chip", "12");
  solids().type_SOLID(1, 1) = 2;
  solids().lam_SOLID_X(1, 1) = 1.5;
  solids().lam_SOLID_Y(1, 1) = 2.5;
  solids().lam_SOLID_Z(1, 1) = 3.5;
  testing::walls(testing::kTref);
  testing::temperature(testing::kTref);
  // The saved face velocities: u = 1 + x, v = 3 + y, w = 5 + z at each face's own coordinate.
  const BlockMetrics& m = grid().metrics[1];
  testing::fill(Field(DoubleArray::delta_u), [&](int i, int, int) { return kTinyOffset[0] + m.x[i]; });
  testing::fill(Field(DoubleArray::delta_v), [&](int, int j, int) { return kTinyOffset[1] + m.y[j]; });
  testing::fill(Field(DoubleArray::delta_w), [&](int, int, int k) { return kTinyOffset[2] + m.z[k]; });
  testing::result_file(path);
  const double residuals[6] = {1e-3, 2e-3, 3e-3, 4e-3, 5e-4, 0};  // p, u, v, w, T, nu
  for (int e = 1; e <= 6; ++e) control().MaxRHS(e, 1, 1) = residuals[e - 1];
  Init_ObjFncNames();
}

std::vector<std::uint8_t> expected_tiny() {
  Bytes e;
  for (char c : std::string("Vistrane")) e.b.push_back(static_cast<std::uint8_t>(c));
  e.i32(0x04030201);
  e.i32(14);
  e.str("Tiny");
  e.i32(0);  // no picture
  e.i32(5);  // variables: the three components, the temperature, the velocity vector
  for (const char* name : {"V_x", "V_y", "V_z"}) {
    e.str(name);
    e.str("Velocity");
    e.i32(5);
    e.i32(0);
  }
  e.str("T");
  e.str("Temperature");
  e.i32(7);
  e.i32(0);
  e.str("V");
  e.str("Velocity");
  e.i32(5);
  e.i32(1);
  e.i32(3);
  for (int c : {1, 2, 3}) e.i32(c);
  e.i32(1);  // grids
  e.i32(0);
  e.i32(-1);
  for (int a = 0; a < 3; ++a) {
    e.i32(3);
    for (float v : {0.0f, 0.5f, 1.0f}) e.f32(v);
  }
  e.i32(1);  // components
  e.i32(0);
  e.i32(0);
  e.str("Chip");
  e.str("12");
  e.i32(0);
  for (int v : {1, 2, 1, 2, 1, 2}) e.i32(v);
  e.i32(11);
  e.i32(4);  // records: one a plotted variable
  e.i32(0);  // information block
  e.i32(0);  // report
  e.i32(1);  // frames
  e.f32(0.0f);
  // Model parameters: a uniform 300 K model of seven fluid cells around one solid. Each velocity
  // component rises by 1 m/s across the unit box, so 3 m3/s leave it net (1.25 kg/m3 of gas).
  struct P {
    const char* name;
    const char* quantity;
    float value;
  };
  const float T = 300.0f;
  const P reals[] = {{"Total Heat Transfer Rate", "Power", 0},     {"Convection Heat Transfer Rate", "Power", 0},
                     {"Conduction Heat Transfer Rate", "Power", 0}, {"Radiation Heat Transfer Rate", "Power", 0},
                     {"Mass Flow Rate", "Mass Flow Rate", 3.75f},   {"Volumetric Flow Rate", "Volumetric Flow Rate", 3},
                     {"Average Temperature", "Temperature", T},     {"Min Gas Temperature", "Temperature", T},
                     {"Max Gas Temperature", "Temperature", T},     {"Average Gas Temperature", "Temperature", T},
                     {"Average Pressure", "Pressure", 0},           {"Gas Volume Fraction", "", 0.875f},
                     {"Total Gas Mass", "Mass", static_cast<float>(1.25 * 0.875)}};
  e.i32(30);
  for (const P& p : reals) {
    e.str(p.name);
    e.str(p.quantity);
    e.i32(0);
    e.f32(p.value);
  }
  e.str("Number of Iterations");
  e.str("");
  e.i32(1);
  e.i32(5);
  const P residuals[] = {{"Temperature Residual", "", 5e-4f}, {"Pressure Residual", "", 1e-3f},
                         {"Velocity X Residual", "", 2e-3f}, {"Velocity Y Residual", "", 3e-3f},
                         {"Velocity Z Residual", "", 4e-3f}};
  for (const P& p : residuals) {
    e.str(p.name);
    e.str("");
    e.i32(0);
    e.f32(p.value);
  }
  e.str("Gravity Vector");
  e.str("Acceleration");
  e.i32(2);
  for (float g : {0.0f, 0.0f, -9.81f}) e.f32(g);
  // The first wall face met (the solid's west face) holds both extremes; the maximum then
  // moves to its nearest node (0, 0.5, 0.5).
  const P extremes[] = {{"Min Temperature", "Temperature", T}, {"x Min Temperature", "Length", 0},
                        {"y Min Temperature", "Length", 0.25f}, {"z Min Temperature", "Length", 0.25f},
                        {"Max Temperature", "Temperature", T}, {"x Max Temperature", "Length", 0},
                        {"y Max Temperature", "Length", 0.5f},  {"z Max Temperature", "Length", 0.5f}};
  for (const P& p : extremes) {
    e.str(p.name);
    e.str(p.quantity);
    e.i32(0);
    e.f32(p.value);
  }
  for (const char* t : {"Case File Name", "Case File Date, Time"}) {
    e.str(t);
    e.str("");
    e.i32(3);
    e.str("");
  }
  e.i32(4);  // volume data on the one grid: the three components, then T
  // Node (i, j, k) at coordinates (i, j, k) / 2; the eight nodes of the solid cell carry no
  // velocity, every other node its component's face value at its own coordinate.
  for (int c = 0; c < 3; ++c) {
    e.i32(c + 1);
    e.i32(1);
    e.i32(0);
    for (int k = 0; k <= 2; ++k)
      for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i) {
          const int along[3] = {i, j, k};
          const bool solid = i <= 1 && j <= 1 && k <= 1;
          e.f32(solid ? 0.0f : static_cast<float>(kTinyOffset[c] + 0.5 * along[c]));
        }
  }
  e.i32(4);
  e.i32(1);
  e.i32(0);
  for (int n = 0; n < 27; ++n) e.f32(T);
  // The solid's records, one a variable over its 24 box-surface nodes: no velocity in a solid.
  for (int c = 1; c <= 3; ++c) {
    e.i32(c);
    for (int n = 0; n < 24; ++n) e.f32(0.0f);
  }
  e.i32(4);
  for (int n = 0; n < 24; ++n) e.f32(T);
  for (auto [code, value] : std::vector<std::pair<int, float>>{
           {39, 1.5f}, {40, 2.5f}, {41, 3.5f}, {8, 0}, {9, 0}, {1, T}, {2, T}, {3, T}, {15, T}, {16, T}, {17, T}}) {
    e.i32(code);
    e.f32(value);
  }
  e.i32(0);  // probes
  return e.b;
}

TEST(TinyResultFile, MatchesTheHandMadeFileByteForByte) {
  numkit::testing::TempFolder dir("results");
  const std::string path = dir.file("case.plt").string();
  build_tiny(path);
  const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
  ASSERT_FALSE(run.stopped) << run.out;
  const auto written = walker::Read_Bytes(path);
  const auto expected = expected_tiny();
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n)
    ASSERT_EQ(written[n], expected[n]) << "byte " << n << " after " << std::string(written.begin() + static_cast<long>(n > 60 ? n - 60 : 0), written.begin() + static_cast<long>(n));
  EXPECT_NO_THROW(walker::Walk(written));
  // The element table keeps the frame's results for the end-of-run statistics.
  EXPECT_EQ(solids().TMax_SOLID(1, 1), 300.0);
  EXPECT_EQ(solids().TsAvg_SOLID(1, 1), 300.0);
}

}  // namespace
}  // namespace solver
