#include <gtest/gtest.h>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/tree/typed_readers.hpp"

namespace modeller {
namespace {

using common::ArchiveCause;

// Runs one typed reader over stored bytes; the archive error's cause, or -1 when it read.
template <class T>
int ReadCause(const std::vector<std::uint8_t>& bytes, void (*reader)(Archive&, Ref<T>&), Ref<T>* out = nullptr) {
  common::MemorySource source(bytes);
  Archive ar(source, "typed.kpf");
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  Ref<T> object;
  try {
    reader(ar, object);
  } catch (const common::ArchiveError& e) {
    return static_cast<int>(e.cause());
  }
  if (out) *out = object;
  return -1;
}

TEST(TypedReaders, AcceptTheClassAndItsDerivedClassesAndRefuseOthers) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Board");
  const auto bytes = testing::Store(group.get());

  Ref<CNodeObj> node;
  EXPECT_EQ(ReadCause<CNodeObj>(bytes, &ReadNodeObj, &node), -1);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetName(), "Board");
  EXPECT_EQ(node->refCount(), 1);
  Ref<CGroupObj> as_group;
  EXPECT_EQ(ReadCause<CGroupObj>(bytes, &ReadGroupObj, &as_group), -1);
  EXPECT_TRUE(as_group);

  const int bad_class = static_cast<int>(ArchiveCause::BadClass);
  EXPECT_EQ(ReadCause<CContainerObj>(bytes, &ReadContainerObj), bad_class);
  EXPECT_EQ(ReadCause<CNodeNotes>(bytes, &ReadNodeNotes), bad_class);
  EXPECT_EQ(ReadCause<CMateAnchor>(bytes, &ReadMateAnchor), bad_class);
  EXPECT_EQ(ReadCause<CSmBoundaryData>(bytes, &ReadSmBoundaryData), bad_class);

  // A stored null object reads as null.
  const auto null_bytes = testing::Store(nullptr);
  Ref<CNodeNotes> notes(new CNodeNotes);
  EXPECT_EQ(ReadCause<CNodeNotes>(null_bytes, &ReadNodeNotes, &notes), -1);
  EXPECT_FALSE(notes);
}

}  // namespace
}  // namespace modeller
