#include <gtest/gtest.h>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

struct MateScene {
  testing::FakeDocument doc;
  Ref<CGroupObj> root{new CGroupObj};
  Ref<CNodeObj> base{new CNodeObj}, part{new CNodeObj};
  Ref<CMateAnchor> anchor{new CMateAnchor};
  MateScene() {
    root->SetDocument(&doc);
    root->AddChild(base.get());
    root->AddChild(part.get());
    base->SetName("base");
    part->SetName("part");
    doc.root = root.get();
  }
};

TEST(Mates, AFaceAlreadyInPlaceIsNotMoved) {
  MateScene s;
  s.anchor->Init(s.base.get(), 2, 1, 0.5);  // top face of base at z = 0.5, looking up
  s.part->Transform().Trans = {3, 0, 0.5};
  auto* mate = new CMateObj;
  mate->Init(s.part.get(), 2, -1, 0.0);  // bottom face of part at its origin
  s.anchor->AddMate(mate);
  s.anchor->ApplyMating(false);
  EXPECT_EQ(s.part->GetTransform().Trans, (std::array<double, 3>{3, 0, 0.5}));
}

TEST(Mates, SameFacingIsTurnedHalfWayThenSlid) {
  MateScene s;
  s.anchor->Init(s.base.get(), 2, 1, 0.5);
  s.part->Transform().Trans = {0, 0, 2};
  auto* mate = new CMateObj;
  mate->Init(s.part.get(), 2, 1, 0.25);  // top face of part: looks the same way as the anchor
  s.anchor->AddMate(mate);
  s.anchor->ApplyMating(false);
  const TAnchorPoint p = mate->GetAnchorPoint(false);
  EXPECT_EQ(p.axis, 2);
  EXPECT_EQ(p.side, -1);
  EXPECT_DOUBLE_EQ(p.coordinate, 0.5);
}

TEST(Mates, OtherAxisIsTurnedOntoTheAnchorAxis) {
  MateScene s;
  s.anchor->Init(s.base.get(), 1, 1, 1.0);  // face looking along +Y at y = 1
  auto* mate = new CMateObj;
  mate->Init(s.part.get(), 0, 1, 0.2);  // face looking along +X
  s.part->Transform().Trans = {5, 5, 5};
  s.anchor->AddMate(mate);
  s.anchor->ApplyMating(false);
  const TAnchorPoint p = mate->GetAnchorPoint(false);
  EXPECT_EQ(p.axis, 1);
  EXPECT_EQ(p.side, -1);
  EXPECT_NEAR(p.coordinate, 1.0, 1e-12);
}

TEST(Mates, PurgeClearsAnAnchorWhoseNodeWasDeleted) {
  MateScene s;
  s.anchor->Init(s.part.get(), 2, 1, 0.0);
  auto* mate = new CMateObj;
  mate->Init(s.base.get(), 2, -1, 0.0);
  s.anchor->AddMate(mate);
  Ref<CNodeObj> gone(s.part->DetachFromParent());
  gone->Release();
  s.part.reset();
  gone.reset();
  EXPECT_FALSE(s.anchor->Purge());
  EXPECT_EQ(s.anchor->GetMateCount(), 0);
  EXPECT_EQ(s.anchor->GetNode(), nullptr);
  EXPECT_EQ(s.anchor->GetAxis(), -1);
}

TEST(MatesArchive, SharedMateIsFreedOnceAndBytesRepeat) {
  MateScene s;
  s.anchor->Init(s.base.get(), 2, 1, 0.5);
  Ref<CMateObj> mate(new CMateObj);
  mate->Init(s.part.get(), 2, -1, 0.0);
  s.anchor->AddMate(mate.get());
  s.anchor->AddMate(mate.get());  // the same mate twice: written once, then by reference
  const auto bytes = Store(s.anchor.get());
  Ref<CMateAnchor> back = Load<CMateAnchor>(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->GetMateCount(), 2);
  EXPECT_EQ(back->GetMate(0), back->GetMate(1));
  EXPECT_TRUE(back->IsEqual(*s.anchor));
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(MatesArchive, SchemaZeroMateHasNoMovedObject) {
  // A mate of schema 0 with a null node, axis 1, side -1, offset 0.5, and nothing after it.
  const auto bytes = Hex("FF FF 00 00 08 00 43 4D 61 74 65 4F 62 6A  00 00  01 00 00 00  FF FF FF FF"
                         "00 00 00 00 00 00 E0 3F");
  Ref<CMateObj> mate = Load<CMateObj>(bytes);
  ASSERT_TRUE(mate);
  EXPECT_EQ(mate->GetAxis(), 1);
  EXPECT_EQ(mate->GetSide(), -1);
  EXPECT_EQ(mate->GetOffset(), 0.5);
  EXPECT_EQ(mate->GetMovedObject(), nullptr);
}

}  // namespace
}  // namespace modeller
