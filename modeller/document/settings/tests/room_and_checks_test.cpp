#include <gtest/gtest.h>

#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/document/testing/hex_fixture.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

TEST(RoomSettings, FixtureAndSchemaZero) {
  const std::string six = F64(0.3) + F64(0.5) + I32(1) + F64(3) + I32(1) + I32(0);
  const auto bytes = Hex(ClassTag("CRoomSettings", 1) + six + F64(0.4) + F64(0.1));
  auto r = LoadObject<CRoomSettings>(bytes);
  EXPECT_EQ(r->tileSize, 0.5);
  EXPECT_TRUE(r->InUse());
  EXPECT_EQ(r->ceilingLeakage, 0.1);
  EXPECT_EQ(StoreObject(r.get()), bytes);
  auto old = LoadObject<CRoomSettings>(Hex(ClassTag("CRoomSettings", 0) + six));
  EXPECT_EQ(old->floorLeakage, 0.2);
  EXPECT_EQ(old->ceilingLeakage, 0.0);
  // The fixed ids in their stored byte order.
  const std::uint8_t floor_bytes[16] = {0xCD, 0x70, 0x73, 0xE5, 0xBE, 0x4D, 0x27, 0x45,
                                        0x9C, 0x6D, 0xE4, 0x9E, 0x20, 0x3B, 0x09, 0x96};
  EXPECT_EQ(std::memcmp(&kRoomFloorId, floor_bytes, 16), 0);
}

std::string Rows(const std::vector<CheckCategory>& rows) {
  std::string out = I32(static_cast<std::int32_t>(rows.size()));
  for (const auto& c : rows) out += I32(c.category) + I32(c.enabled) + I32(c.checked) + I32(c.askBeforeRun);
  return out;
}

TEST(ModelErrorSettings, FixtureAndOlderSchemas) {
  auto rows = CModelErrorSettings::DefaultCategories();
  rows[2].checked = 0;
  const std::string reals = F64(40) + F64(500) + F64(20) + F64(5);
  const auto bytes = Hex(ClassTag("CModelErrorSettings", 3) + reals + Rows(rows) + I32(0));
  auto m = LoadObject<CModelErrorSettings>(bytes);
  EXPECT_EQ(m->maxFanVelocity, 40);
  EXPECT_EQ(m->categories, rows);
  EXPECT_EQ(m->autoUpdate, 0);
  EXPECT_EQ(StoreObject(m.get()), bytes);

  // Schema 0 appends the property-conflict and mate rows even when present; 1 the mate row.
  std::vector<CheckCategory> nine(rows.begin(), rows.begin() + 9);
  auto m0 = LoadObject<CModelErrorSettings>(Hex(ClassTag("CModelErrorSettings", 0) + reals + Rows(nine)));
  ASSERT_EQ(m0->categories.size(), 11u);
  EXPECT_EQ(m0->categories[9], (CheckCategory{2048, 0, 1, 1}));
  EXPECT_EQ(m0->categories[10], (CheckCategory{4096, 1, 1, 0}));
  EXPECT_EQ(m0->autoUpdate, 1);
  auto m1 = LoadObject<CModelErrorSettings>(Hex(ClassTag("CModelErrorSettings", 1) + reals + Rows(rows)));
  EXPECT_EQ(m1->categories.size(), 12u);
  // More than eleven stored rows: the rest are read and dropped.
  auto many = rows;
  many.push_back({8192, 1, 1, 1});
  auto m2 = LoadObject<CModelErrorSettings>(Hex(ClassTag("CModelErrorSettings", 2) + reals + Rows(many)));
  EXPECT_EQ(m2->categories, rows);
  EXPECT_THROW(LoadObject<CModelErrorSettings>(Hex(ClassTag("CModelErrorSettings", 4) + reals)), common::ArchiveError);
  EXPECT_THROW(LoadObject<CModelErrorSettings>(Hex(ClassTag("CModelErrorSettings", 3) + reals + I32(0x7FFFFFFF))),
               common::ArchiveError);
}

}  // namespace
}  // namespace modeller
