#include <gtest/gtest.h>

#include <limits>

#include "common/archive/archive.hpp"
#include "common/model-base/obj_base.hpp"

using namespace common;

namespace {
struct Tracked : CObjBase {
  static inline int destroyed = 0;
  ~Tracked() override { ++destroyed; }
};
}  // namespace

TEST(ObjBase, CountStartsAtZeroAndLastReleaseDestroys) {
  Tracked::destroyed = 0;
  auto* t = new Tracked;
  EXPECT_EQ(t->refCount(), 0);
  t->AddRef();
  t->AddRef();
  t->Release();
  EXPECT_EQ(Tracked::destroyed, 0);
  t->Release();
  EXPECT_EQ(Tracked::destroyed, 1);
}

TEST(ObjBase, SerialNumbersFollowEachOtherAndCopiesGetTheirOwn) {
  Tracked a;
  Tracked b;
  EXPECT_EQ(b.serial(), a.serial() + 1);
  Ref<Tracked> held(new Tracked);
  Tracked c(*held);
  EXPECT_EQ(held->refCount(), 1);
  EXPECT_EQ(c.refCount(), 0) << "a copy is not shared";
  EXPECT_EQ(c.serial(), held->serial() + 1);
}

TEST(ObjBase, SerialCounterStartsAtTwoAndWrapsToTwoInsteadOfOverflowing) {
  SerialCounter fresh;
  EXPECT_EQ(fresh.next(), 2);
  SerialCounter near_end(static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) - 1);
  EXPECT_EQ(near_end.next(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(near_end.next(), 2);
  EXPECT_EQ(near_end.next(), 3);
}

TEST(ObjBase, RefReplacesInTheSafeOrder) {
  Tracked::destroyed = 0;
  Ref<Tracked> r(new Tracked);
  r.reset(r.get());  // self-assignment keeps the object alive
  EXPECT_EQ(Tracked::destroyed, 0);
  EXPECT_EQ(r->refCount(), 1);
  Ref<Tracked> other = r;
  EXPECT_EQ(r->refCount(), 2);
  r.reset();
  other.reset();
  EXPECT_EQ(Tracked::destroyed, 1);
}
