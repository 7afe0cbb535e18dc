#include <gtest/gtest.h>

#include <cmath>

#include "common/archive/archive.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

// The settings record of a given schema; `body` is what that schema stores.
Ref<CGridGenSettings> LoadSettings(const char* schema, const std::string& body) {
  return Load<CGridGenSettings>(
      Hex(std::string("FF FF ") + schema + " 10 00 43 47 72 69 64 47 65 6E 53 65 74 74 69 6E 67 73" + body));
}

std::string I32(std::int32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "%02X %02X %02X %02X ", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF);
  return s;
}

std::string F64(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  std::string out;
  for (int i = 0; i < 8; ++i) {
    char s[4];
    std::snprintf(s, sizeof s, "%02X ", static_cast<unsigned>((bits >> (8 * i)) & 0xFF));
    out += s;
  }
  return out;
}

TEST(GridGenSettings, StoreLoadStoreAndHtcTypeIsKept) {
  Ref<CGridGenSettings> s(new CGridGenSettings(1));
  s->NodesDistrib.Isotropic = 0;
  s->NodesDistrib.Data[2].CellSize = 33;
  s->ATolerance = {{1e-4, 2e-4, 3e-4}, 0};
  s->MinGCSRecalc = 7;
  const auto bytes = Store(s.get());
  Ref<CGridGenSettings> back = Load<CGridGenSettings>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*s));
  EXPECT_EQ(back->GrdType, 1);
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(GridGenSettings, SchemaSevenFixtureTakesLaterDefaults) {
  // AutomaticGrid 1, channels 3, solids 2, aspect 50, ATolerance isotropic (0, then y/z copied):
  // repaired to 1e-6 and no longer isotropic; channels kept; MinGCSRecalc 0; GenType 2; stored
  // GrdType 1 (an HTC zone).
  const std::string body = I32(1) + I32(3) + I32(2) + F64(50) + I32(1) + F64(0) + I32(1) + I32(1) + F64(1.2) +
                           F64(0.02) + F64(0.5) + F64(500) + I32(0) + I32(2) + I32(1);
  Ref<CGridGenSettings> s = LoadSettings("07 00", body);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->MinCellsInChannels, 3);
  EXPECT_EQ(s->MaxAspectRatio, 100.0);
  EXPECT_EQ(s->MaxStretchRatio, 5.0);
  EXPECT_EQ(s->GenType, 2);
  EXPECT_EQ(s->GrdType, 1);
  EXPECT_EQ(s->ATolerance.Data[0], 1e-6);
  EXPECT_EQ(s->ATolerance.Isotropic, 0);
  EXPECT_EQ(s->ETolerance.Data[2], 0.001);
  // CellSize 0.02 was a length: it becomes 20 cells on every axis.
  for (const auto& a : s->NodesDistrib.Data) {
    EXPECT_EQ(a.CellSize, 20.0);
    EXPECT_EQ(a.MaxNumCells, 500.0);
  }
  // Schema 5 has no stored type (and one double that is read and dropped): an ordinary zone.
  const std::string body5 = I32(1) + I32(3) + I32(2) + F64(50) + I32(1) + F64(1e-4) + I32(1) + I32(1) + F64(1.2) +
                            F64(30) + F64(0.5) + F64(500) + F64(9.9) + I32(0) + I32(2);
  Ref<CGridGenSettings> s5 = LoadSettings("05 00", body5);
  ASSERT_TRUE(s5);
  EXPECT_EQ(s5->GrdType, 0);
  EXPECT_EQ(s5->NodesDistrib.Data[1].CellSize, 30.0);
}

TEST(GridGenSettings, PresetsAndJson) {
  CGridGenSettings s;
  s.AutomaticGrid = 0;
  s.SetGridType(1);  // the current preset: nothing changes
  EXPECT_EQ(s.AutomaticGrid, 0);
  s.SetGridType(3);
  EXPECT_EQ(s.AutomaticGrid, 1);
  EXPECT_EQ(s.NodesDistrib.Data[0].CellSize, 20.0);
  s.SetGridType(2);
  EXPECT_EQ(s.NodesDistrib.Data[2].CellSize, 50.0);
  Json json;
  s.ToJson(json);
  CGridGenSettings back(0);
  back.FromJson(json);
  EXPECT_TRUE(back.IsEqual(s));
  json["MaxAspectRatio"] = 50;  // an integer is not taken
  back.FromJson(json);
  EXPECT_EQ(back.MaxAspectRatio, 100.0);
}

TEST(ObjectGrid, SizeRulesAndDefaultSizeFromThePackage) {
  CObjectGrid lone(nullptr, 0);
  double size[3];
  lone.GetGridSize(size);
  EXPECT_EQ(size[0], 0.02);
  testing::FakeDocument doc;
  doc.has_package = true;
  doc.package_size[0] = 0.3;
  doc.package_size[1] = -0.1;
  doc.package_size[2] = 2;
  Ref<CGroupObj> zone(new CGroupObj);  // the grid's group, in a tree of the document
  zone->SetDocument(&doc);
  CObjectGrid grid(zone.get(), 1);
  grid.GetGridSize(size);
  EXPECT_DOUBLE_EQ(size[2], 0.05);
  EXPECT_EQ(grid.GetGrdType(), 1);
  const double bad[3] = {1, std::nan(""), 1};
  EXPECT_FALSE(grid.IsValidGridSize(bad));
  const double tiny[3] = {1e-9, 1, 1};
  EXPECT_FALSE(grid.IsValidGridSize(tiny));
  grid.SetGridSizeClamped(tiny);
  grid.GetGridSize(size);
  EXPECT_EQ(size[0], 1e-6);
}

TEST(ObjectGrid, JsonKeepsSizesAndSettingsButNotLines) {
  CObjectGrid grid(nullptr, 1);
  grid.GetAxis(0)->AddPosition(0.5);
  const double lo[3] = {0, 0, 0}, hi[3] = {1, 2, 3};
  grid.SetBounds(lo, hi);
  Json json;
  grid.ToJson(json);
  CObjectGrid back(nullptr, 0);
  back.FromJson(json);
  EXPECT_EQ(back.BoundsMax()[2], 3.0);
  EXPECT_EQ(back.GetGrdType(), 1);
  EXPECT_TRUE(back.GetAxis(0)->Positions().empty());
  Json five = Json::parse(R"({"GridBoundsMin": [1.0, 2.0, 3.0, 4.0, 5.0], "GridSize": [7.0]})");
  back.FromJson(five);
  EXPECT_EQ(back.BoundsMin()[2], 3.0);
  double size[3];
  back.GetGridSize(size);
  EXPECT_EQ(size[0], 7.0);
}

}  // namespace
}  // namespace modeller
