#include <gtest/gtest.h>

#include "modeller/document/settings/ref_points.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

// A host whose objects sit at a translation and have one vertex: index 0 at (1, 2, 3) locally.
struct Host : IRefPointsHost {
  common::CTransform GetObjectTransform(CNodeObj*) override { return placement; }
  bool GetLocalVertex(CNodeObj*, std::int32_t index, Point3& out) override {
    if (index != 0) return false;
    out = {1, 2, 3};
    return true;
  }
  void MoveObjectTo(CNodeObj* node, const common::CTransform& t) override {
    moved = node;
    placement = t;
  }
  common::CTransform placement;
  CNodeObj* moved = nullptr;
};

TEST(RefPoints, FixtureHoldsOnlyTheStoredPoint) {
  const auto bytes = Hex(ClassTag("CRefPoints", 0) + F64(0.5) + F64(-1) + F64(2));
  auto p = LoadObject<CRefPoints>(bytes);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->stored, (Point3{0.5, -1, 2}));
  EXPECT_EQ(p->attached, nullptr);
  EXPECT_EQ(p->attachedIndex, -1);
  EXPECT_EQ(StoreObject(p.get()), bytes);
}

TEST(RefPoints, LockedBaseStaysUnlockedBaseFollows) {
  Ref<CGroupObj> a(new CGroupObj), b(new CGroupObj);
  for (int lock : {1, 0}) {
    CRefPoints p;
    p.lockBase = lock;
    p.SetFirstPoint({1, 1, 1});
    p.AttachToObject(a.get(), 0, {2, 2, 2});
    p.AttachToObject(b.get(), 3, {5, 5, 5});
    EXPECT_EQ(p.base, (lock ? Point3{1, 1, 1} : Point3{2, 2, 2})) << lock;
    EXPECT_EQ(p.attached, b.get());
    EXPECT_EQ(p.attachedIndex, 3);
  }
}

TEST(RefPoints, DistanceResetAndOffsets) {
  Host host;
  host.placement.Trans = {10, 0, 0};
  Ref<CGroupObj> a(new CGroupObj);
  CRefPoints p(&host);
  p.SetFirstPoint({1, 0, 0});
  p.AttachToVertex(nullptr, -1);  // nothing attached: nothing happens
  EXPECT_EQ(p.second, (Point3{0, 0, 0}));
  p.AttachToVertex(a.get(), 0);
  EXPECT_EQ(p.second, (Point3{11, 2, 3}));
  Point3 d;
  EXPECT_DOUBLE_EQ(p.GetDistance(d), std::sqrt(100.0 + 4 + 9));
  // Moving the attached object so that its vertex lies at base + (1, 0, 0).
  p.ApplyOffset({1, 0, 0});
  EXPECT_EQ(host.moved, a.get());
  EXPECT_EQ(host.placement.Trans, (std::array<double, 3>{1, -2, -3}));
  p.Reset();
  EXPECT_EQ(p.GetDistance(d), 0.0);
  EXPECT_EQ(p.attached, nullptr);
  // Without an attachment only the second point moves.
  host.moved = nullptr;
  p.ApplyOffset({0, 0, 4});
  EXPECT_EQ(p.second, (Point3{1, 0, 4}));
  EXPECT_EQ(host.moved, nullptr);
}

TEST(RefPoints, HistoryStateRefersToNodesWrittenBefore) {
  Ref<CGroupObj> node(new CGroupObj);
  node->SetName("Board");
  CRefPoints p;
  p.SetFirstPoint({1, 2, 3});
  p.AttachToObject(node.get(), 4, {4, 5, 6});
  common::MemorySink sink;
  {
    common::Archive ar(sink);
    ar.writeObject(node.get());
    p.WriteHistoryState(ar);
  }
  const auto bytes = sink.take();
  common::MemorySource source(bytes);
  common::Archive ar(source);
  bool is_new = false;
  Ref<CNodeObj> copy(ar.readObjectOf<CNodeObj>(&is_new));
  ASSERT_TRUE(is_new);
  CRefPoints q;
  q.ReadHistoryState(ar);
  EXPECT_EQ(q.attached, copy.get());
  EXPECT_EQ(q.attachedIndex, 4);
  EXPECT_EQ(q.base, (Point3{1, 2, 3}));
  EXPECT_EQ(q.second, (Point3{4, 5, 6}));
}

}  // namespace
}  // namespace modeller
