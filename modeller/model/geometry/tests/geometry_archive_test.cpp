#include <gtest/gtest.h>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

TEST(GeometryArchive, EveryKindStoresLoadsAndStoresTheSameBytes) {
  for (std::int32_t kind = 0; kind <= 12; ++kind) {
    Ref<CCompGeom> g(CreateCompGeom(kind));
    g->SetSize({0.25, 0.5, 0.75});
    if (auto* arb = dynamic_cast<CGeom_Arbitrary*>(g.get())) {
      arb->SetVolume(0.05);
      arb->SetOffset({1, 2, 3});
    }
    const auto bytes = Store(g.get());
    Ref<CCompGeom> back = Load<CCompGeom>(bytes);
    ASSERT_TRUE(back) << kind;
    EXPECT_EQ(back->GetGeomKind(), kind);
    EXPECT_TRUE(back->IsEqual(*g)) << kind;
    EXPECT_EQ(Store(back.get()), bytes) << kind;
  }
}

const std::string kXYZ = "00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 00 40  00 00 00 00 00 00 08 40";  // 1, 2, 3

TEST(GeometryArchive, OlderSchemas) {
  // A box of schema 0: no class tag, the int32 is a flag (0: the flat box kind).
  Ref<CGeom_Box> box0 = Load<CGeom_Box>(Hex("FF FF 00 00 09 00 43 47 65 6F 6D 5F 42 6F 78" + kXYZ + "00 00 00 00"));
  ASSERT_TRUE(box0);
  EXPECT_EQ(box0->GetGeomKind(), kGeomFlatBox);
  Ref<CGeom_Box> box1 = Load<CGeom_Box>(Hex("FF FF 00 00 09 00 43 47 65 6F 6D 5F 42 6F 78" + kXYZ + "07 00 00 00"));
  EXPECT_EQ(box1->GetGeomKind(), kGeomBox);
  // An arbitrary shape of schema 1 (class tag, size and volume, no offset) and of schema 0.
  const std::string arb = "0F 00 43 47 65 6F 6D 5F 41 72 62 69 74 72 61 72 79  FF FF 01 00 09 00 43 43 6F 6D 70 47 65 6F 6D";
  Ref<CGeom_Arbitrary> a1 = Load<CGeom_Arbitrary>(Hex("FF FF 01 00" + arb + kXYZ + "00 00 00 00 00 00 E0 3F"));
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1->GetVolume(), 0.5);
  EXPECT_EQ(a1->GetOffset().x, 0);
  Ref<CGeom_Arbitrary> a0 = Load<CGeom_Arbitrary>(Hex("FF FF 00 00" + arb + kXYZ));
  ASSERT_TRUE(a0);
  EXPECT_EQ(a0->GetVolume(), 0.0);
  // A rectangle of schema 0 carries an ignored int32.
  Ref<CGeom_Rect> r0 = Load<CGeom_Rect>(Hex("FF FF 00 00 0A 00 43 47 65 6F 6D 5F 52 65 63 74"
                                            "00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 00 40  05 00 00 00"));
  ASSERT_TRUE(r0);
  EXPECT_EQ(r0->GetSurfaceArea(), 4.0);
}

TEST(GeometryArchive, RefusalsNameTheirCause) {
  auto cause = [](const std::vector<std::uint8_t>& bytes) {
    try {
      Load<CCompGeom>(bytes);
    } catch (const common::ArchiveError& e) {
      return e.cause();
    }
    return common::ArchiveCause::Generic;
  };
  // A prism of schema 7.
  EXPECT_EQ(cause(Hex("FF FF 07 00 0B 00 43 47 65 6F 6D 5F 50 72 69 73 6D" + kXYZ)), common::ArchiveCause::BadSchema);
  // A prism whose base tag names a node instead of the geometry base.
  EXPECT_EQ(cause(Hex("FF FF 00 00 0B 00 43 47 65 6F 6D 5F 50 72 69 73 6D  FF FF 03 00 08 00 43 4E 6F 64 65 4F 62 6A" + kXYZ)),
            common::ArchiveCause::BadClass);
  // A box with a box kind that is neither 1 nor 4.
  Ref<CCompGeom> box(CreateCompGeom(kGeomBox));
  auto bytes = Store(box.get());
  bytes[bytes.size() - 4] = 9;
  EXPECT_EQ(cause(bytes), common::ArchiveCause::Generic);
  bytes.resize(bytes.size() - 1);
  EXPECT_EQ(cause(bytes), common::ArchiveCause::EndOfFile);
}

}  // namespace
}  // namespace modeller
