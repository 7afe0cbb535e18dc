#include "fields/sbd_file.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <filesystem>
#include <optional>

#include "codes/code_word.hpp"
#include "errors/error_stop.hpp"
#include "fields/tests/field_file_fixture.hpp"
#include "testing/capture.hpp"
#include "testing/folder_test.hpp"

namespace solver {
namespace {

using namespace fieldtest;
namespace fs = std::filesystem;

double lin(double x, double y, double z) { return 3.0 + 2.0 * x - 4.0 * y + 0.5 * z; }

// A block of uniform cells (0.5 m along x, 0.25 m along y and z) whose fields are linear in
// space at their own positions; plain fluid inside, the ghost layer around.
struct BigBlock {
  std::array<std::int32_t, 3> n{6, 5, 4};
  std::array<OffsetVector<double>, 3> faces;
  std::vector<std::int32_t> cell, fx, fy, fz;
  std::vector<PoolReal> u, v, w, p, th, tu;  // pool arrays
  SbdBlockView view;

  BigBlock() {
    const double h[3] = {0.5, 0.25, 0.25};
    for (int d = 0; d < 3; ++d) {
      faces[d].assign(-1, n[d] + 1);
      for (long m = -1; m <= n[d] + 1; ++m) faces[d][m] = 1.0 + h[d] * static_cast<double>(m);
    }
    const std::size_t size = static_cast<std::size_t>(n[0] + 2) * (n[1] + 2) * (n[2] + 2);
    for (auto* a : {&cell, &fx, &fy, &fz}) a->assign(size, 0);
    for (auto* a : {&u, &v, &w, &p, &th, &tu}) a->assign(size, 0.0);
    view.n = n;
    for (int d = 0; d < 3; ++d) view.faces[d] = &faces[d];
    view.idCell = {cell.data(), n[0], n[1], n[2]};
    view.idFace = {FieldView<std::int32_t>{fx.data(), n[0], n[1], n[2]}, FieldView<std::int32_t>{fy.data(), n[0], n[1], n[2]},
                   FieldView<std::int32_t>{fz.data(), n[0], n[1], n[2]}};
    view.vel = {PoolView{u.data(), n[0], n[1], n[2]}, PoolView{v.data(), n[0], n[1], n[2]},
                PoolView{w.data(), n[0], n[1], n[2]}};
    view.p = {p.data(), n[0], n[1], n[2]};
    view.th = {th.data(), n[0], n[1], n[2]};
    view.tu = {tu.data(), n[0], n[1], n[2]};
    view.P_levelCur = 101325.0;
    view.T_levelCur = 293.0;
    view.TurbModel = 3;
    view.wall_temperature = [](int, int, int, int face) { return 500.0 + face; };
    for (int k = 0; k <= n[2] + 1; ++k)
      for (int j = 0; j <= n[1] + 1; ++j)
        for (int i = 0; i <= n[0] + 1; ++i) {
          const double xc = centre(0, i), yc = centre(1, j), zc = centre(2, k);
          view.p(i, j, k) = lin(xc, yc, zc) + 1000.0;  // never zero
          view.th(i, j, k) = lin(xc, yc, zc);
          view.tu(i, j, k) = 0.1 * lin(xc, yc, zc);
          view.vel[0](i, j, k) = lin(faces[0][i], yc, zc);
          view.vel[1](i, j, k) = 2 * lin(xc, faces[1][j], zc);
          view.vel[2](i, j, k) = 3 * lin(xc, yc, faces[2][k]);
          const bool ghost = i == 0 || j == 0 || k == 0 || i == n[0] + 1 || j == n[1] + 1 || k == n[2] + 1;
          view.idCell(i, j, k) = ghost ? kKindUnit + 1 : 0;
        }
  }
  double centre(int d, long m) const { return 0.5 * (faces[d][m - 1] + faces[d][m]); }
};

class SbdFileTest : public testing::FolderTest {
 protected:
  SbdFileTest() : FolderTest("fields-test") {}
  void SetUp() override { reset_error_context(); }
};

// Round trip: a box in the middle of a big model, written after a stub that even holds the
// magic bytes, read back for the sub-model: every side reproduces the big model's values.
TEST_F(SbdFileTest, BoxValuesComeBackAtTheSubModelsFaceCells) {
  BigBlock big;
  const std::string stub_text = "project archive ... SBDB .. more SBDB bytes";
  write_bytes(dir_ / "stub.dat", std::vector<unsigned char>(stub_text.begin(), stub_text.end()));
  big.view.stub_name = (dir_ / "stub.dat").string();
  const SbdBox box{{2, 2, 2}, {4, 3, 3}, (dir_ / "box.sbd").string()};
  Write_SbdFiles({box}, big.view);

  const auto bytes = file_bytes(box.file_name);
  ASSERT_GT(bytes.size(), stub_text.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(stub_text.size())), stub_text);
  EXPECT_EQ(std::memcmp(bytes.data() + stub_text.size(), "SBDB", 4), 0);

  const SbdData d = Read_SbdFile(box.file_name);
  EXPECT_EQ(d.version, 2);
  EXPECT_EQ(d.n, (std::array<std::int32_t, 3>{3, 2, 2}));
  EXPECT_FLOAT_EQ(d.faces[0].back(), 1.5f) << "coordinates shifted to the box's corner";
  EXPECT_DOUBLE_EQ(d.Tref, 293.0);
  EXPECT_EQ(d.TurbModel, 3);

  // Box coordinates of the model: shift by the box's lower corner.
  const double origin[3] = {big.faces[0][1], big.faces[1][1], big.faces[2][1]};
  for (int side = 1; side <= 6; ++side) {
    const int a = (side - 1) / 2, ta = Side_Axis1(a), tb = Side_Axis2(a);
    const long plane = side % 2 == 1 ? box.lo[a] - 1 : box.hi[a];
    for (int i1 = box.lo[ta]; i1 <= box.hi[ta]; ++i1)
      for (int i2 = box.lo[tb]; i2 <= box.hi[tb]; ++i2) {
        std::array<double, 3> pt{};
        pt[a] = big.faces[a][plane];
        pt[ta] = big.centre(ta, i1);
        pt[tb] = big.centre(tb, i2);
        const SbdPointValues got = Sbd_PointValues(d, side, pt[ta] - origin[ta], pt[tb] - origin[tb]);
        const double tol = 1e-4;  // float storage
        EXPECT_NEAR(got.u, lin(pt[0], pt[1], pt[2]), tol) << side;
        EXPECT_NEAR(got.v, 2 * lin(pt[0], pt[1], pt[2]), tol) << side;
        EXPECT_NEAR(got.w, 3 * lin(pt[0], pt[1], pt[2]), tol) << side;
        EXPECT_NEAR(got.q, 0.1 * lin(pt[0], pt[1], pt[2]), tol) << side;
        // The pressure is the cell's on the plane's low side, not interpolated.
        std::array<double, 3> low = pt;
        low[a] = big.centre(a, plane);
        EXPECT_NEAR(got.p, lin(low[0], low[1], low[2]) + 1000.0, 1e-3) << side;
        // The node temperature at the face-cell centre: bilinear between the nodes.
        EXPECT_NEAR(got.T, lin(pt[0], pt[1], pt[2]), tol) << side;
      }
  }
}

TEST_F(SbdFileTest, ByteCountTellsTheRestOfTheFileAndAnEmptyStubIsSkipped) {
  BigBlock big;
  write_bytes(dir_ / "empty.dat", {});
  for (const std::string& stub : {std::string(), (dir_ / "empty.dat").string(), (dir_ / "absent.dat").string()}) {
    big.view.stub_name = stub;
    const SbdBox box{{1, 1, 1}, {1, 2, 3}, (dir_ / "thin.sbd").string()};  // one cell thick along x
    const auto result = testing::capture([&] { Write_SbdFiles({box}, big.view); });
    ASSERT_FALSE(result.stopped) << result.out;
    const auto bytes = file_bytes(box.file_name);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "SBDB", 4), 0) << stub;
    std::int32_t x_planes = 0;
    std::memcpy(&x_planes, bytes.data() + 8, 4);
    EXPECT_EQ(x_planes, 2);
    const std::size_t l_at = 8 + 4 * (1 + 2) + 4 * (1 + 3) + 4 * (1 + 4);
    std::int32_t L = 0;
    std::memcpy(&L, bytes.data() + l_at, 4);
    EXPECT_EQ(static_cast<std::size_t>(L), bytes.size() - l_at - 4);
  }
}

// A box side on the block's boundary over wall faces: no velocity, pressure and turbulence
// from the cells inside, node temperatures from the walls.
TEST_F(SbdFileTest, BoundarySideOverWallsCarriesNoVelocity) {
  BigBlock big;
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 5; ++j) big.view.idFace[0](0, j, k) = kFaceWall * kKindUnit + 1;
  const SbdBox box{{1, 2, 2}, {2, 3, 3}, (dir_ / "edge.sbd").string()};
  Write_SbdFiles({box}, big.view);
  const SbdData d = Read_SbdFile(box.file_name);
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b) {
      EXPECT_EQ(d.cell(1, kSbdU, a, b), 0.0);
      EXPECT_EQ(d.cell(1, kSbdV, a, b), 0.0);
      EXPECT_EQ(d.cell(1, kSbdW, a, b), 0.0);
      EXPECT_FLOAT_EQ(d.cell(1, kSbdP, a, b), static_cast<float>(big.view.p(1, a + 1, b + 1)));
      EXPECT_FLOAT_EQ(d.cell(1, kSbdQ, a, b), static_cast<float>(big.view.tu(1, a + 1, b + 1)));
    }
  EXPECT_DOUBLE_EQ(d.node(1, 1, 1), 500.0) << "fluid cells give the wall temperature of their -x face";
}

TEST_F(SbdFileTest, FilesThatAreNotSubDomainDataAreRefused) {
  BigBlock big;
  const SbdBox box{{2, 2, 2}, {3, 3, 3}, (dir_ / "box.sbd").string()};
  Write_SbdFiles({box}, big.view);
  auto good = file_bytes(box.file_name);
  auto newer = good;
  const std::int32_t three = 3;
  std::memcpy(newer.data() + 4, &three, 4);
  // The last node temperature not a number; the second x plane on the first.
  auto nan_node = good;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(nan_node.data() + nan_node.size() - 8, &nan, 8);
  auto planes_out_of_order = good;
  std::memcpy(planes_out_of_order.data() + 16, planes_out_of_order.data() + 12, 4);
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    int status;
  } cases[] = {
      {"version 3", newer, 55},
      {"cut short", std::vector<unsigned char>(good.begin(), good.end() - 4), 101},
      {"garbage", std::vector<unsigned char>(100, 0x5a), 101},
      {"a node temperature not a number", nan_node, 101},
      {"planes out of order", planes_out_of_order, 101},
  };
  for (const Case& c : cases) {
    write_bytes(dir_ / "in.sbd", c.bytes);
    Set_Label("Sbr Build_SBD_Enclos");
    const auto result = testing::capture([&] { Read_SbdFile((dir_ / "in.sbd").string()); });
    EXPECT_TRUE(result.stopped) << c.name;
    EXPECT_EQ(result.status, c.status) << c.name << result.out;
  }
}

TEST_F(SbdFileTest, FaceWeightsInterpolateInsideAndTakeEdgesOutside) {
  const std::vector<float> ca{0.5f, 1.5f, 2.5f}, cb{0.25f, 0.75f};
  struct Case {
    double pa, pb;
    std::int32_t A, B;
    double w00, w10, w01, w11;
  } cases[] = {
      {1.0, 0.5, 2, 2, 0.25, 0.25, 0.25, 0.25},  // inside: bilinear
      {0.0, 0.5, 1, 2, 0, 0.5, 0, 0.5},          // below along a: the first row
      {3.0, 1.0, 4, 3, 1, 0, 0, 0},              // beyond both: the last corner
      {0.0, 0.0, 1, 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    FaceWeights w;
    Face_InterpWeights(c.pa, c.pb, ca, cb, w);
    EXPECT_EQ(w.A, c.A);
    EXPECT_EQ(w.B, c.B);
    EXPECT_DOUBLE_EQ(w.w00, c.w00);
    EXPECT_DOUBLE_EQ(w.w10, c.w10);
    EXPECT_DOUBLE_EQ(w.w01, c.w01);
    EXPECT_DOUBLE_EQ(w.w11, c.w11);
  }
}

TEST_F(SbdFileTest, BoxOutsideTheBlockIsRefusedWithoutAFile) {
  BigBlock big;
  const SbdBox box{{0, 1, 1}, {2, 2, 2}, (dir_ / "bad.sbd").string()};
  const auto result = testing::capture([&] { Write_SbdFiles({box}, big.view); });
  EXPECT_FALSE(result.stopped);
  EXPECT_NE(result.out.find(" Incorrect bounds of the SubDomain"), std::string::npos);
  EXPECT_FALSE(fs::exists(box.file_name));
}

}  // namespace
}  // namespace solver
