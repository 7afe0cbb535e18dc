#include <gtest/gtest.h>

#include "common/model-base/json_access.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

const GUID kSomeId{0x80000001u, 0x1234, 0xABCD, {1, 2, 3, 4, 5, 6, 7, 8}};

Ref<CNodeObj> FullNode() {
  Ref<CNodeObj> node(new CNodeObj);
  node->SetName("Board 1");
  node->SetLabel("U7");
  node->SetFlags(0x20005, 0);
  node->Transform().Trans = {0.1, -2.5, 3.0};
  node->Transform().RotateQuarterTurns(2, 1);
  node->SetId(kSomeId);
  node->SetNotes(new CNodeNotes("check the fan curve"));
  return node;
}

TEST(Node, NewNodeDefaults) {
  Ref<CNodeObj> node(new CNodeObj);
  EXPECT_EQ(node->GetFlags(), 0u);
  EXPECT_TRUE(node->GetName().empty());
  EXPECT_TRUE(node->GetLabel().empty());
  EXPECT_EQ(node->GetId(), GUID{});
  EXPECT_EQ(node->GetTransform(), CTransform{});
  EXPECT_EQ(node->GetNotes(), nullptr);
  EXPECT_EQ(node->GetParent(), nullptr);
  double enabled = -1;
  EXPECT_EQ(node->GetParam(6, enabled), 1);
  EXPECT_EQ(enabled, 1.0);
  EXPECT_FALSE(node->IsObjFuncSupported(7));
  EXPECT_FALSE(node->IsObjFuncSupported(-1));
  EXPECT_TRUE(node->IsObjFuncSupported(6));
}

TEST(Node, StoreLoadStoreKeepsEverythingAndTheNotesText) {
  Ref<CNodeObj> node = FullNode();
  const auto bytes = Store(node.get());
  Ref<CNodeObj> back = Load<CNodeObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*node));
  ASSERT_NE(back->GetNotes(), nullptr);
  EXPECT_EQ(back->GetNotes()->GetText(), "check the fan curve");
  EXPECT_EQ(back->GetParent(), nullptr);
  EXPECT_NE(back->serial(), node->serial());
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(Node, CloneKeepsIdAndSharesNotes) {
  Ref<CNodeObj> node = FullNode();
  Ref<CNodeObj> copy(node->Clone());
  EXPECT_EQ(copy->GetId(), node->GetId());
  EXPECT_EQ(copy->GetNotes(), node->GetNotes());
  EXPECT_EQ(node->GetNotes()->refCount(), 2);
  Ref<CNodeNotes> cloned(node->GetNotes()->Clone());
  EXPECT_EQ(cloned->GetText(), node->GetNotes()->GetText());
  EXPECT_NE(cloned->serial(), node->GetNotes()->serial());
}

TEST(Node, SetFlagsClearWins) {
  Ref<CNodeObj> node(new CNodeObj);
  node->SetFlags(0x10, 0);
  node->SetFlags(0x8, 0);
  node->SetFlags(0, 0x8);
  EXPECT_EQ(node->GetFlags(), 0x10u);
  node->SetFlags(0x1, 0x1);
  EXPECT_EQ(node->GetFlags(), 0x10u);
}

// Older node records, by hand: class tag, then name "A", flags 5, identity placement, and the
// members each schema adds.
const char* const kNodeTag = "FF FF %s 08 00 43 4E 6F 64 65 4F 62 6A";
const char* const kNodeBody =
    "01 41  05 00 00 00"
    "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  12 00";

std::vector<std::uint8_t> NodeRecord(const char* schema, const std::string& tail) {
  char tag[64];
  std::snprintf(tag, sizeof tag, kNodeTag, schema);
  return Hex(std::string(tag) + kNodeBody + tail);
}

TEST(NodeOlderSchemas, EachSchemaReadsOnlyItsMembers) {
  // Schema 0: no notes, zero id, empty label.
  Ref<CNodeObj> n0 = Load<CNodeObj>(NodeRecord("00 00", ""));
  ASSERT_TRUE(n0);
  EXPECT_EQ(n0->GetName(), "A");
  EXPECT_EQ(n0->GetFlags(), 5u);
  EXPECT_EQ(n0->GetNotes(), nullptr);
  EXPECT_EQ(n0->GetId(), GUID{});
  // Schema 1: notes (a notes record of schema 0, which carried no text), zero id.
  Ref<CNodeObj> n1 = Load<CNodeObj>(NodeRecord("01 00", "FF FF 00 00 0A 00 43 4E 6F 64 65 4E 6F 74 65 73"));
  ASSERT_TRUE(n1);
  ASSERT_NE(n1->GetNotes(), nullptr);
  EXPECT_EQ(n1->GetNotes()->GetText(), "");
  EXPECT_EQ(n1->GetId(), GUID{});
  EXPECT_TRUE(n1->GetLabel().empty());
  // Schema 2: the id, no label.
  Ref<CNodeObj> n2 = Load<CNodeObj>(NodeRecord("02 00", "00 00  01 00 00 80 34 12 CD AB 01 02 03 04 05 06 07 08"));
  ASSERT_TRUE(n2);
  EXPECT_EQ(n2->GetId(), kSomeId);
  EXPECT_TRUE(n2->GetLabel().empty());
  // A newer schema reads like the newest.
  Ref<CNodeObj> n9 = Load<CNodeObj>(NodeRecord("09 00", "00 00  01 00 00 80 34 12 CD AB 01 02 03 04 05 06 07 08  02 55 37"));
  ASSERT_TRUE(n9);
  EXPECT_EQ(n9->GetLabel(), "U7");
}

TEST(NodeJson, WriteReadWriteIsEqualAndNotesOnlyWhenPresent) {
  Ref<CNodeObj> node = FullNode();
  Json json;
  node->ToJson(json);
  EXPECT_EQ(json["Notes"]["Type"], "CNodeNotes");
  EXPECT_EQ(json["Notes"]["Text"], "check the fan curve");
  Ref<CNodeObj> back(new CNodeObj);
  back->FromJson(json);
  EXPECT_TRUE(back->IsEqual(*node));
  Json again;
  back->ToJson(again);
  EXPECT_EQ(again, json);

  Ref<CNodeObj> plain(new CNodeObj);
  Json plain_json;
  plain->ToJson(plain_json);
  EXPECT_FALSE(plain_json.contains("Notes"));
  back->FromJson(plain_json);  // no "Notes": the node keeps its notes
  ASSERT_NE(back->GetNotes(), nullptr);
}

TEST(NodeDocument, DestructionIsAnnouncedAndEnabledGoesThroughTheDocument) {
  testing::FakeDocument doc;
  CNodeObj* raw = nullptr;
  {
    Ref<CNodeObj> node(new CNodeObj);
    node->SetDocument(&doc);
    raw = node.get();
    EXPECT_EQ(node->SetParam(6, 0.0), 1);
    EXPECT_EQ(node->SetParam(6, std::nan("")), 1);
  }
  ASSERT_EQ(doc.disabled_calls.size(), 2u);
  EXPECT_TRUE(doc.disabled_calls[0].second);
  EXPECT_FALSE(doc.disabled_calls[1].second);  // NaN is not zero
  ASSERT_EQ(doc.hints.size(), 1u);
  EXPECT_EQ(doc.hints[0].flags, hints::kNodeDestroyed);
  EXPECT_EQ(doc.hints[0].object, raw);
}

TEST(NodeDocument, SetParamInATurnedGroupMovesOnlyThatCoordinate) {
  testing::FakeDocument doc;
  Ref<CGroupObj> root(new CGroupObj);
  root->SetDocument(&doc);
  Ref<CGroupObj> group(new CGroupObj);
  group->Transform().Trans = {1, 2, 3};
  group->Transform().RotateQuarterTurns(2, 1);
  root->AddChild(group.get());
  Ref<CNodeObj> node(new CNodeObj);
  node->Transform().Trans = {0.5, 0.25, 0.125};
  node->Transform().RotateQuarterTurns(0, 1);
  group->AddChild(node.get());
  doc.root = root.get();
  double before[3];
  for (int i = 0; i < 3; ++i) ASSERT_EQ(node->GetParam(i, before[i]), 1);
  ASSERT_EQ(node->SetParam(1, 7.5), 1);
  double after[3];
  for (int i = 0; i < 3; ++i) node->GetParam(i, after[i]);
  EXPECT_DOUBLE_EQ(after[0], before[0]);
  EXPECT_DOUBLE_EQ(after[1], 7.5);
  EXPECT_DOUBLE_EQ(after[2], before[2]);
}

}  // namespace
}  // namespace modeller
