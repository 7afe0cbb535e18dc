#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

common::Ref<CSmBoundaryData> Sample() {
  common::Ref<CSmBoundaryData> d(new CSmBoundaryData);
  d->coords[0] = {0.0f, 0.5f, 1.0f};
  d->coords[1] = {0.0f, 2.0f};
  d->coords[2] = {1.0f, 3.0f};
  d->block = {1, 2, 3, 4, 5};
  return d;
}

TEST(BoundaryData, BoundsAndRoundTrip) {
  common::Ref<CSmBoundaryData> d = Sample();
  common::TBox3D box;
  ASSERT_TRUE(d->GetBounds(box));
  EXPECT_EQ(box.xmin, 0);
  EXPECT_EQ(box.ymax, 2);
  EXPECT_EQ(box.zmin, 1);
  EXPECT_EQ(box.zmax, 3);
  const auto bytes = Store(d.get());
  common::Ref<CSmBoundaryData> back = Load<CSmBoundaryData>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*d));
  EXPECT_EQ(Store(back.get()), bytes);
  common::Ref<CSmBoundaryData> empty(new CSmBoundaryData);
  EXPECT_FALSE(empty->GetBounds(box));  // an empty axis has no bounds
}

TEST(BoundaryData, VersionsMagicAndEmptyBlock) {
  const std::string tag = "FF FF 00 00 0F 00 43 53 6D 42 6F 75 6E 64 61 72 79 44 61 74 61";
  const std::string axes = "01 00 00 00 00 00 80 3F  01 00 00 00 00 00 00 40  01 00 00 00 00 00 40 40";
  for (const char* version : {"00 00 00 00", "01 00 00 00", "02 00 00 00"}) {
    common::Ref<CSmBoundaryData> d = Load<CSmBoundaryData>(Hex(tag + "53 42 44 42" + version + axes + "00 00 00 00"));
    ASSERT_TRUE(d) << version;
    EXPECT_TRUE(d->block.empty());
    EXPECT_EQ(d->coords[2].front(), 3.0f);
  }
  auto cause_of = [&](const std::string& body) {
    try {
      Load<CSmBoundaryData>(Hex(tag + body));
    } catch (const common::ArchiveError& e) {
      return e.cause();
    }
    return common::ArchiveCause::Generic;
  };
  EXPECT_EQ(cause_of("53 42 44 43 02 00 00 00" + axes + "00 00 00 00"), common::ArchiveCause::BadSchema);
  EXPECT_EQ(cause_of("53 42 44 42 03 00 00 00" + axes + "00 00 00 00"), common::ArchiveCause::BadSchema);
  EXPECT_EQ(cause_of("53 42 44 42 02 00 00 00 FF FF FF 7F 00 00"), common::ArchiveCause::EndOfFile);
}

TEST(BoundaryData, SaveFileWritesTheBodyAndRefusesAMissingFolder) {
  common::testing::TempFolder folder;
  common::Ref<CSmBoundaryData> d = Sample();
  EXPECT_TRUE(d->SaveFile(nullptr));
  const std::string path = folder.path() + "/run.sbdb";
  ASSERT_TRUE(d->SaveFile(path.c_str()));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(file.size(), 8u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "SBDB");
  EXPECT_EQ(file.size(), 8u + 3 * 4 + 7 * 4 + 4 + 5);
  EXPECT_FALSE(d->SaveFile((folder.path() + "/no/such/folder/x").c_str()));
}

}  // namespace
}  // namespace modeller
