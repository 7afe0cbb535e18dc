#include "common/ui/profile_objects.hpp"

#include <gtest/gtest.h>

#include <array>

#include "common/archive/archive.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/testing/temp_folder.hpp"

namespace {

using common::Archive;
using common::ClassInfo;
using common::Persistent;

// A settings record of two int32 values, schema 1.
class SizeRecord : public Persistent {
 public:
  static const ClassInfo kClass;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override {
    if (ar.isStoring()) {
      ar.writeI32(width);
      ar.writeI32(height);
    } else {
      common::CheckObjectSchema(ar, 1);
      width = ar.readI32();
      height = ar.readI32();
    }
  }
  std::int32_t width = 1024, height = 1280;
};
const ClassInfo SizeRecord::kClass{"CSizeRec", nullptr, 1, true,
                                   [] { return static_cast<Persistent*>(new SizeRecord); }};
class OtherRecord : public Persistent {
 public:
  static const ClassInfo kClass;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive&) override {}
};
const ClassInfo OtherRecord::kClass{"COtherRc", nullptr, 0, false,
                                    [] { return static_cast<Persistent*>(new OtherRecord); }};
const common::ClassRegistration reg_size(SizeRecord::kClass);
const common::ClassRegistration reg_other(OtherRecord::kClass);

TEST(ProfileObjects, RecordBodyMatchesTheHandMadeHexAndLoadsBack) {
  common::testing::TempFolder dir;
  gui::Profile profile("A/B", dir.path());
  SizeRecord size;
  size.width = 800;
  size.height = 600;
  ASSERT_TRUE(common::SaveObjectToProfile(profile, "Settings", "ImageSize", size));
  ASSERT_TRUE(profile.Save());
  // New-class tag, schema 1, name length 8, the name, then 800 and 600.
  const std::string hex = "ffff" "0100" "0800" "4353697a65526563" "20030000" "58020000";
  gui::Profile again("A/B", dir.path());
  auto stored = again.ReadBytes("Settings", "ImageSize");
  ASSERT_TRUE(stored);
  EXPECT_EQ(gui::profile_form::EncodeBytes(*stored), "bytes:" + hex);
  auto loaded = common::LoadObjectFromProfile<SizeRecord>(again, "Settings", "ImageSize");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, 800);
  EXPECT_EQ(loaded->height, 600);
}

TEST(ProfileObjects, ForeignClassNewerSchemaShortBodyAndWrongKindReadAsAbsent) {
  common::testing::TempFolder dir;
  gui::Profile profile("A/B", dir.path());
  OtherRecord other;
  ASSERT_TRUE(common::SaveObjectToProfile(profile, "S", "foreign", other));
  auto bytes = [](const std::string& hex) { return *gui::profile_form::DecodeBytes("bytes:" + hex); };
  profile.WriteBytes("S", "newer", bytes("ffff0200080043536" "97a6552656320030000" "58020000"));
  profile.WriteBytes("S", "short", bytes("ffff010008004353697a655265632003"));
  profile.WriteText("S", "text", "800 600");
  for (const char* entry : {"foreign", "newer", "short", "text", "missing"}) {
    EXPECT_FALSE(common::LoadObjectFromProfile<SizeRecord>(profile, "S", entry)) << entry;
  }
}

// A record whose archiving fails.
class BrokenRecord : public Persistent {
 public:
  static const ClassInfo kClass;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override { ar.fail(common::ArchiveCause::Generic, "broken"); }
};
const ClassInfo BrokenRecord::kClass{"CBroken", nullptr, 0, false, nullptr};

TEST(ProfileObjects, AFailedArchiveWritesAnEmptyValueThatReadsAsAbsent) {
  common::testing::TempFolder dir;
  gui::Profile profile("A/B", dir.path());
  SizeRecord good;
  common::WriteProfileObject(profile, "S", "v", good);
  ASSERT_TRUE(common::ReadProfileObject(profile, "S", "v", SizeRecord::kClass));
  BrokenRecord broken;
  EXPECT_FALSE(common::SaveObjectToProfile(profile, "S", "w", broken));
  common::WriteProfileObject(profile, "S", "v", broken);
  EXPECT_EQ(profile.ReadBytes("S", "v"), std::vector<std::uint8_t>{});
  EXPECT_FALSE(common::ReadProfileObject(profile, "S", "v", SizeRecord::kClass));
}

TEST(ProfileObjects, BinaryToBufferCopiesOnlyWhatFits) {
  common::testing::TempFolder dir;
  gui::Profile profile("A/B", dir.path());
  profile.WriteBytes("S", "eight", std::vector<std::uint8_t>(8, 0xAA));
  profile.WriteBytes("S", "exact", std::vector<std::uint8_t>(64, 0xBB));
  profile.WriteBytes("S", "long", std::vector<std::uint8_t>(65, 0xCC));
  struct Case {
    const char* entry;
    bool copied;
    std::uint8_t first, ninth;
  } cases[] = {{"eight", true, 0xAA, 0x11}, {"exact", true, 0xBB, 0xBB}, {"long", false, 0x11, 0x11},
               {"missing", false, 0x11, 0x11}};
  for (const Case& c : cases) {
    std::array<std::uint8_t, 64> buffer;
    buffer.fill(0x11);
    EXPECT_EQ(common::GetProfileBinaryToBuffer(profile, "S", c.entry, buffer), c.copied) << c.entry;
    EXPECT_EQ(buffer[0], c.first) << c.entry;
    EXPECT_EQ(buffer[8], c.ninth) << c.entry;
  }
}

TEST(ProfileObjects, VersionWordBetweenTheFloorAndTheRunningProgram) {
  const std::uint32_t floor = 0x023C00BE, running = 0x15240001;
  EXPECT_TRUE(common::ProfileVersionAccepted(running, floor, running));
  EXPECT_FALSE(common::ProfileVersionAccepted(running + 1, floor, running));
  EXPECT_TRUE(common::ProfileVersionAccepted(floor, floor, running));
  EXPECT_FALSE(common::ProfileVersionAccepted(floor - 1, floor, running));
  EXPECT_FALSE(common::ProfileVersionAccepted(0, floor, running));  // no profile yet
}

}  // namespace
