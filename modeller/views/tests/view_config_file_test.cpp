#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "modeller/views/view_config_file.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;

// Bytes as the object archive lays them out: a new class tag, then the body's fields.
struct RecordBytes {
  std::vector<std::uint8_t> v;
  void U16(std::uint16_t x) { Put(&x, 2); }
  void I32(std::int32_t x) { Put(&x, 4); }
  void F64(double x) { Put(&x, 8); }
  void Put(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    v.insert(v.end(), b, b + n);
  }
  void NewClass(std::uint16_t schema) {
    U16(0xFFFF);
    U16(schema);
    U16(14);
    Put("CViewUndoState", 14);
  }
};

// A schema-0 record of the 3D view turned a quarter about z (an axis of length 2), with
// everything else distinct and recognisable.
RecordBytes SchemaZeroRecord(double axis_length) {
  RecordBytes b;
  b.NewClass(0);
  b.I32(6);
  for (int i = 0; i < 16; ++i) b.F64(i % 5 == 0 ? 2.0 : 0.0);  // zoom matrix: scaled by 2
  b.F64(0.5);                                                 // zoom factor
  for (double x : {-2.0, 2.0, -1.5, 1.5}) b.F64(x);           // full window x0, x1, y0, y1
  for (double x : {-1.0, 1.0, -0.75, 0.75}) b.F64(x);         // current window
  b.I32(1);
  b.F64(std::acos(0.0));  // a quarter turn
  for (double x : {0.0, 0.0, axis_length}) b.F64(x);
  for (double x : {0.25, -0.5}) b.F64(x);       // 3D scroll
  for (double x : {0.1, 0.2, 0.3}) b.F64(x);    // looked at
  b.F64(0.4);                                   // model size
  for (double x : {0.0, 0.0, 1.0, 0.0, 0.0}) b.F64(x);  // the 2D fields
  return b;
}

std::array<CViewUndoState, kViewConfigSlots> EightStates() {
  std::array<CViewUndoState, kViewConfigSlots> states;
  for (int i = 0; i < kViewConfigSlots; ++i) {
    CViewUndoState& s = states[static_cast<std::size_t>(i)];
    s.view_kind = i == 7 ? -1 : i % 7;  // the last slot as constructed
    if (i == 7) continue;
    for (int k = 0; k < 16; ++k) {
      s.zoom_matrix[static_cast<std::size_t>(k)] = 0.5 * k + i;
      s.orientation[static_cast<std::size_t>(k)] = std::sin(k + i);
    }
    s.zoom_factor = 0.25 + i;
    s.full_window = {-1.0 - i, -2.0, 1.0 + i, 2.0};
    s.current_window = {-0.5, -0.25 * i, 0.5, 0.75};
    s.zoom_window = i % 2;
    s.scroll_3d[0] = 0.1 * i, s.scroll_3d[1] = -0.1 * i;
    s.look_at = {0.01 * i, -0.02, 0.03};
    s.model_size = 0.1 + i;
    s.scroll_2d[0] = -0.3, s.scroll_2d[1] = 0.05 * i;
    s.zoom_2d = 1.1 * (i + 1);
    s.centre_2d[0] = 0.05, s.centre_2d[1] = -0.01 * i;
  }
  return states;
}

void ExpectSame(const CViewUndoState& a, const CViewUndoState& b) {
  EXPECT_EQ(a.view_kind, b.view_kind);
  EXPECT_EQ(a.zoom_matrix, b.zoom_matrix);
  EXPECT_EQ(a.zoom_factor, b.zoom_factor);
  EXPECT_EQ(a.full_window.xmin, b.full_window.xmin);
  EXPECT_EQ(a.full_window.ymax, b.full_window.ymax);
  EXPECT_EQ(a.current_window.ymin, b.current_window.ymin);
  EXPECT_EQ(a.zoom_window, b.zoom_window);
  EXPECT_EQ(a.orientation, b.orientation);
  EXPECT_EQ(a.scroll_3d[1], b.scroll_3d[1]);
  EXPECT_EQ(a.look_at.x, b.look_at.x);
  EXPECT_EQ(a.model_size, b.model_size);
  EXPECT_EQ(a.scroll_2d[1], b.scroll_2d[1]);
  EXPECT_EQ(a.zoom_2d, b.zoom_2d);
  EXPECT_EQ(a.centre_2d[1], b.centre_2d[1]);
}

struct ViewConfigFile : ::testing::Test {
  std::vector<std::uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  common::testing::TempFolder temp;
  fs::path folder{temp.path()};
};

TEST_F(ViewConfigFile, EightStatesReadBackFieldForFieldBesideTheProject) {
  const std::string path = ViewConfigPath((folder / "box.hcb").string(), false);
  EXPECT_EQ(path, (folder / "box.qvl").string());
  EXPECT_EQ(ViewConfigPath("/p.q/box", true), "/p.q/box.autosave.qvl");
  EXPECT_EQ(ViewConfigPath("", true), "");
  const auto states = EightStates();
  ASSERT_TRUE(WriteViewConfig(path, states));
  std::vector<CViewUndoState> back;
  ASSERT_TRUE(ReadViewConfig(path, back));
  ASSERT_EQ(back.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) ExpectSame(back[i], states[i]);
  // The class is named once, then referred to: 14 + 6 bytes of tag, 2 for each later one.
  EXPECT_EQ(FileBytes(path).size(), 20 + 424 + 7 * (2 + 424));
}

TEST_F(ViewConfigFile, ASchemaZeroRecordTurnsTheOrientationAboutItsAxis) {
  std::vector<CViewUndoState> back;
  const RecordBytes record = SchemaZeroRecord(2.0);
  EXPECT_FALSE(ReadViewConfigBytes(record.v, back));  // one state where eight belong
  ASSERT_EQ(back.size(), 1u);
  const CViewUndoState& s = back[0];
  EXPECT_EQ(s.view_kind, 6);
  EXPECT_EQ(s.zoom_factor, 0.5);
  EXPECT_EQ(s.full_window.xmax, 2.0);
  EXPECT_EQ(s.full_window.ymin, -1.5);
  EXPECT_EQ(s.zoom_window, 1);
  // A quarter turn about z takes x to y and y to -x (columns of the matrix).
  EXPECT_NEAR(s.orientation[0], 0, 1e-15);
  EXPECT_NEAR(s.orientation[1], 1, 1e-15);
  EXPECT_NEAR(s.orientation[4], -1, 1e-15);
  EXPECT_NEAR(s.orientation[10], 1, 1e-15);
  EXPECT_EQ(s.look_at.z, 0.3);
  EXPECT_EQ(s.model_size, 0.4);
}

TEST_F(ViewConfigFile, CutFlippedAndZeroAxisFilesAreRefusedKeepingTheStatesBefore) {
  const std::string path = (folder / "box.qvl").string();
  ASSERT_TRUE(WriteViewConfig(path, EightStates()));
  const std::vector<std::uint8_t> good = FileBytes(path);
  const std::size_t first = 20 + 424, later = 2 + 424;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t kept;
  };
  std::vector<Case> cases;
  cases.push_back({"cut inside the third state", {good.begin(), good.begin() + first + later + 100}, 2});
  cases.push_back({"cut inside the class name", {good.begin(), good.begin() + 9}, 0});
  cases.push_back({"empty", {}, 0});
  auto flipped = [&](std::size_t at, std::uint8_t mask) {
    std::vector<std::uint8_t> b = good;
    b[at] ^= mask;
    return b;
  };
  // The second state's view kind, its model size's sign, a real into NaN, the schema past 1.
  cases.push_back({"view kind 0x01000001", flipped(first + 2 + 3, 0x01), 1});
  const std::size_t model_size = 4 + 128 + 8 + 32 + 32 + 4 + 128 + 16 + 24;
  cases.push_back({"negative model size", flipped(first + 2 + model_size + 7, 0x80), 1});
  std::vector<std::uint8_t> nan = good;
  const double not_a_number = std::nan("");
  std::memcpy(&nan[20 + 4], &not_a_number, 8);
  cases.push_back({"NaN in the zoom matrix", nan, 0});
  cases.push_back({"schema 2", flipped(2, 0x03), 0});
  cases.push_back({"another class name", flipped(6, 0x20), 0});
  RecordBytes zero_axis = SchemaZeroRecord(0.0);
  cases.push_back({"schema 0 with a zero axis", zero_axis.v, 0});
  for (const Case& c : cases) {
    std::vector<CViewUndoState> back;
    EXPECT_FALSE(ReadViewConfigBytes(c.bytes, back)) << c.what;
    EXPECT_EQ(back.size(), c.kept) << c.what;
    for (const CViewUndoState& s : back)
      for (double v : s.orientation) EXPECT_TRUE(std::isfinite(v)) << c.what;
  }
  std::vector<CViewUndoState> none;
  EXPECT_FALSE(ReadViewConfig((folder / "missing.qvl").string(), none));
}

// Each real of a saved view at the edge of its field's range reads back, and just past it (or
// at 1e300) refuses that state, keeping the ones before it.
TEST_F(ViewConfigFile, RealsOutsideTheirFieldsRangeRefuseTheState) {
  const std::string path = (folder / "box.qvl").string();
  struct Case {
    const char* what;
    void (*set)(CViewUndoState&, double);
    double inside, outside;
  };
  const Case cases[] = {
      {"zoom matrix", [](CViewUndoState& s, double v) { s.zoom_matrix[3] = v; }, -kMaxViewValue, -1e300},
      {"zoom factor", [](CViewUndoState& s, double v) { s.zoom_factor = v; }, kMaxViewValue, 1e300},
      {"window", [](CViewUndoState& s, double v) { s.current_window.ymax = v; }, kMaxViewValue, 2 * kMaxViewValue},
      {"orientation", [](CViewUndoState& s, double v) { s.orientation[15] = v; }, kMaxViewValue, 1e300},
      {"looked at", [](CViewUndoState& s, double v) { s.look_at.z = v; }, -kMaxViewValue, -1.01 * kMaxViewValue},
      {"model size", [](CViewUndoState& s, double v) { s.model_size = v; }, 1e-300, 0},
      {"2D zoom", [](CViewUndoState& s, double v) { s.zoom_2d = v; }, 1e-9, -40},
  };
  for (const Case& c : cases) {
    for (const bool past : {false, true}) {
      std::array<CViewUndoState, kViewConfigSlots> states = EightStates();
      c.set(states[2], past ? c.outside : c.inside);
      ASSERT_TRUE(WriteViewConfig(path, states)) << c.what;
      std::vector<CViewUndoState> back;
      EXPECT_EQ(ReadViewConfig(path, back), !past) << c.what << " " << past;
      EXPECT_EQ(back.size(), past ? 2u : 8u) << c.what << " " << past;
    }
  }
}

}  // namespace
}  // namespace modeller
