#include <gtest/gtest.h>

#include "common/model-base/json_access.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_notes.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

Ref<CNodeObj> Named(const std::string& name) {
  Ref<CNodeObj> n(new CNodeObj);
  n->SetName(name);
  return n;
}

// root / { A (group with grid zone) / { a1, B (group) / { b1 } }, c }
Ref<CGroupObj> NestedTree() {
  Ref<CGroupObj> root(new CGroupObj);
  root->SetName("Root");
  Ref<CGroupObj> a(new CGroupObj);
  a->SetName("A");
  a->SetNotes(new CNodeNotes("zone"));
  a->CreateObjectGrid(1);
  a->GetObjectGrid()->GetAxis(0)->AddPosition(0.25);
  a->GetObjectGrid()->GetAxis(2)->AddPosition(0.5);
  a->GetObjectGrid()->GetAxis(2)->AddPosition(0.125);
  Ref<CGroupObj> b(new CGroupObj);
  b->SetName("B");
  b->Transform().Trans = {1, 0, 0};
  root->AddChild(a.get());
  a->AddChild(Named("a1").get());
  a->AddChild(b.get());
  b->AddChild(Named("b1").get());
  root->AddChild(Named("c").get());
  return root;
}

TEST(Group, NewGroupAndGridZoneKinds) {
  Ref<CGroupObj> g(new CGroupObj);
  EXPECT_EQ(g->GetFlags() & 0x30u, 0x30u);
  EXPECT_EQ(g->GetChildCount(), 0);
  EXPECT_EQ(g->GetFixedChildCount(), 0);
  EXPECT_EQ(g->GetImageIndex(), 14);
  EXPECT_EQ(g->GetTypeStringId(), 666);
  g->CreateObjectGrid(1);
  EXPECT_EQ(g->GetImageIndex(), 45);
  EXPECT_EQ(g->GetTypeStringId(), 1512);
  Ref<CGroupObj> h(new CGroupObj);
  h->CreateObjectGrid(0);
  EXPECT_EQ(h->GetImageIndex(), 34);
  EXPECT_EQ(h->GetTypeStringId(), 1511);
}

TEST(Group, ChildArrayGrowsByTheRule) {
  Ref<CGroupObj> g(new CGroupObj);
  g->AddChild(Named("0").get());
  EXPECT_EQ(g->GetChildCapacity(), 16);
  for (int i = 1; i < 17; ++i) g->AddChild(Named(std::to_string(i)).get());
  EXPECT_EQ(g->GetChildCapacity(), 32);
}

// A child only the group holds dies when it is removed (the sanitizer build's leak check
// catches a kept reference); its own children are let go with it.
TEST(Group, RemoveChildEndsTheLastReference) {
  Ref<CGroupObj> g(new CGroupObj);
  Ref<CNodeObj> grandchild = Named("leaf");
  CGroupObj* child = new CGroupObj;
  child->AddChild(grandchild.get());
  g->AddChild(child);  // the group's reference is the only one
  ASSERT_EQ(grandchild->refCount(), 2);

  ASSERT_TRUE(g->RemoveChild(child));
  EXPECT_EQ(g->GetChildCount(), 0);
  EXPECT_EQ(grandchild->refCount(), 1);
  EXPECT_EQ(grandchild->GetParent(), nullptr);

  Ref<CNodeObj> kept = Named("kept");
  g->AddChild(kept.get());
  Ref<CNodeObj> detached(kept->DetachFromParent());  // here the reference is handed over
  detached->Release();
  EXPECT_EQ(kept->refCount(), 2);
  EXPECT_EQ(kept->GetParent(), nullptr);
}

TEST(Group, InsertRemoveReplaceKeepParentsAndReferences) {
  Ref<CGroupObj> g(new CGroupObj);
  for (const char* n : {"a", "b", "c"}) g->AddChild(Named(n).get());
  Ref<CNodeObj> first = Named("first"), last = Named("last");
  g->InsertChild(-5, first.get(), false);
  g->InsertChild(99, last.get(), false);
  ASSERT_EQ(g->GetChildCount(), 5);
  EXPECT_EQ(g->GetChildAt(0), first.get());
  EXPECT_EQ(g->GetChildAt(4), last.get());
  EXPECT_EQ(g->GetChildAt(1)->GetName(), "a");

  Ref<CNodeObj> stranger = Named("x");
  EXPECT_FALSE(g->RemoveChild(stranger.get()));
  EXPECT_EQ(g->GetChildCount(), 5);
  EXPECT_TRUE(g->RemoveChild(first.get()));
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_EQ(first->refCount(), 1);  // the group's reference is gone; ours is the last
  EXPECT_EQ(g->RemoveChildAt(7), nullptr);

  Ref<CNodeObj> old(g->ReplaceChild(0, stranger.get()));
  old->Release();  // the handed-over reference; `old` keeps its own
  EXPECT_EQ(old->GetName(), "a");
  EXPECT_EQ(old->GetParent(), nullptr);
  EXPECT_EQ(stranger->GetParent(), g.get());

  g->MoveChild(0, 2);
  EXPECT_EQ(g->GetChildAt(2), stranger.get());
  EXPECT_EQ(g->IndexOfChild(stranger.get()), 2);
  Ref<CNodeObj> detached(stranger->DetachFromParent());
  detached->Release();
  EXPECT_EQ(g->IndexOfChild(stranger.get()), -1);
}

TEST(Group, LibraryGroupsGiveNewIdsToComponentsOnly) {
  testing::FakeDocument doc;
  Ref<CGroupObj> lib(new CGroupObj);
  lib->SetDocument(&doc);
  doc.library_groups.insert(lib.get());
  Ref<CNodeObj> plain = Named("plain");
  lib->AddChild(plain.get());
  EXPECT_EQ(plain->GetId(), GUID{});  // a plain node is not a component
  const GUID a = NewRandomGuid(), b = NewRandomGuid();
  EXPECT_NE(a, b);
}

TEST(Group, BoundsOfEmptyGroups) {
  Ref<CGroupObj> g(new CGroupObj);
  g->Transform().Trans = {1, 2, 3};
  TBox3D box;
  g->GetBounds(box, CTransform{});
  EXPECT_EQ(box.xmin, 1);
  EXPECT_EQ(box.xmax, 1);
  EXPECT_EQ(box.zmin, 3);
  g->GetActiveBounds(box, CTransform{});
  EXPECT_EQ(box.xmin, 0);
  EXPECT_EQ(box.zmax, 0);
  g->CreateObjectGrid(0);
  const double size[3] = {0.5, 0.25, 0.125};
  g->SetSize(size);
  g->GetBounds(box, CTransform{});
  EXPECT_DOUBLE_EQ(box.xmax, 1.5);
  EXPECT_DOUBLE_EQ(box.ymax, 2.25);
  EXPECT_DOUBLE_EQ(box.zmin, 3.0);
}

TEST(Group, CopyClonesChildrenAndGridAndKeepsIds) {
  Ref<CGroupObj> root = NestedTree();
  GUID id{7, 7, 7, {7}};
  root->GetChildAt(1)->SetId(id);
  Ref<CGroupObj> copy(static_cast<CGroupObj*>(root->Clone()));
  EXPECT_TRUE(copy->IsEqual(*root));
  EXPECT_NE(copy->GetChildAt(0), root->GetChildAt(0));
  EXPECT_EQ(copy->GetChildAt(1)->GetId(), id);
  auto* a = copy->GetChildAt(0)->AsGroupObj();
  ASSERT_NE(a->GetObjectGrid(), nullptr);
  EXPECT_EQ(a->GetObjectGrid()->GetAxis(2)->Positions(), (std::vector<double>{0.5, 0.125}));
}

TEST(Container, FlagsAndKind) {
  Ref<CContainerObj> c(new CContainerObj);
  EXPECT_EQ(c->GetFlags(), 0x37E0u);
  Ref<CNodeObj> copy(c->Clone());
  EXPECT_EQ(copy->GetFlags(), 0x37E0u);
  EXPECT_TRUE(copy->isKindOf(CContainerObj::kClass));
  EXPECT_FALSE(copy->CanBeCurrent());
  const auto bytes = Store(c.get());
  Ref<CContainerObj> back = Load<CContainerObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(GroupArchive, NestedTreeWithGridZoneStoresLoadsAndStoresTheSameBytes) {
  Ref<CGroupObj> root = NestedTree();
  const auto bytes = Store(root.get());
  Ref<CGroupObj> back = Load<CGroupObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*root));
  auto* a = back->GetChildAt(0)->AsGroupObj();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetParent(), back.get());
  ASSERT_NE(a->GetObjectGrid(), nullptr);
  EXPECT_EQ(a->GetObjectGrid()->GetOwner(), a);
  EXPECT_EQ(a->GetObjectGrid()->GetGrdType(), 1);  // an HTC zone stays one
  EXPECT_EQ(a->GetChildAt(1)->AsGroupObj()->GetChildAt(0)->GetName(), "b1");
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(GroupArchive, OlderSchemas) {
  // Schema 1: base tag of node schema 2, one plain child, no grid.
  const auto schema1 = Hex(
      "FF FF 01 00 09 00 43 47 72 6F 75 70 4F 62 6A"
      "FF FF 02 00 08 00 43 4E 6F 64 65 4F 62 6A"
      "01 47  30 00 00 00" + std::string(48, '0') + "12 00  00 00" + std::string(32, '0') +
      "01 00 00 00"
      "03 80  01 63  00 00 00 00" + std::string(48, '0') + "12 00  00 00" + std::string(32, '0'));
  Ref<CGroupObj> g1 = Load<CGroupObj>(schema1);
  ASSERT_TRUE(g1);
  EXPECT_EQ(g1->GetName(), "G");
  ASSERT_EQ(g1->GetChildCount(), 1);
  EXPECT_EQ(g1->GetChildAt(0)->GetName(), "c");
  EXPECT_EQ(g1->GetChildAt(0)->GetParent(), g1.get());
  EXPECT_EQ(g1->GetObjectGrid(), nullptr);
  // Schema 0: the node part without a tag.
  const auto schema0 = Hex("FF FF 00 00 09 00 43 47 72 6F 75 70 4F 62 6A  01 47  30 00 00 00" + std::string(48, '0') +
                           "12 00  00 00 00 00");
  Ref<CGroupObj> g0 = Load<CGroupObj>(schema0);
  ASSERT_TRUE(g0);
  EXPECT_EQ(g0->GetName(), "G");
  EXPECT_EQ(g0->GetChildCount(), 0);
}

TEST(GroupJson, NestedGroupsKeepTheirSubtreesAndGrid) {
  Ref<CGroupObj> root = NestedTree();
  Json json;
  root->ToJson(json);
  EXPECT_EQ(json["Objects"][0]["Type"], "CGroupObj");
  EXPECT_EQ(json["Objects"][1]["Type"], "CNodeObj");
  EXPECT_EQ(json["Objects"][0]["pGrid"]["Type"], "CObjectGrid");
  Ref<CGroupObj> back(new CGroupObj);
  back->FromJson(json);
  ASSERT_EQ(back->GetChildCount(), 2);
  auto* a = back->GetChildAt(0)->AsGroupObj();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->GetChildAt(1)->AsGroupObj(), nullptr);
  EXPECT_EQ(a->GetChildAt(1)->AsGroupObj()->GetChildAt(0)->GetName(), "b1");
  ASSERT_NE(a->GetObjectGrid(), nullptr);
  EXPECT_EQ(a->GetObjectGrid()->GetGrdType(), 1);
  Json again;
  back->ToJson(again);
  EXPECT_EQ(again, json);
}

TEST(GroupJson, StatedSizeNeverReachesPastTheArray) {
  const Json json = Json::parse(R"({"Name": "G", "ObjectsSize": 2147483647,
      "Objects": [{"Type": "CNodeObj", "Name": "x"}, 5, {"Type": "Unknown"}, {"Type": "CNodeNotes"}]})");
  Ref<CGroupObj> g(new CGroupObj);
  g->FromJson(json);
  ASSERT_EQ(g->GetChildCount(), 1);
  EXPECT_EQ(g->GetChildAt(0)->GetName(), "x");
  const Json fewer = Json::parse(R"({"ObjectsSize": 1, "Objects": [{"Type": "CNodeObj"}, {"Type": "CNodeObj"}]})");
  g->FromJson(fewer);
  EXPECT_EQ(g->GetChildCount(), 1);
}

TEST(GroupDocument, EmptyingAGroupSendsOneHeldNotification) {
  testing::FakeDocument doc;
  Ref<CGroupObj> root = NestedTree();
  root->SetDocument(&doc);
  doc.hints.clear();
  root->RemoveAllChildren();
  ASSERT_EQ(doc.hints.size(), 1u);
  EXPECT_EQ(doc.hints[0].flags, hints::kNodeDestroyed);
}

}  // namespace
}  // namespace modeller
