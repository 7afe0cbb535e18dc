// Every stored member of every property kind, one mutator a row: the change shows in what the
// set stores, and comes back through a load and a store. A member dropped from both the save and
// the load (which a round trip of the defaults cannot see) fails its row.
#include <gtest/gtest.h>

#include <vector>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/prop_mutators.hpp"

namespace modeller {
namespace {

TEST(PropsRoundTrip, EveryStoredMemberIsWrittenAndReadBack) {
  for (const testing::Mutator& m : testing::Mutators()) {
    SCOPED_TRACE(std::string(GetPropsKindInfo(m.kind).code) + "." + m.member);
    Ref<CModelProps> set(CreateModelProps(m.kind));
    ASSERT_TRUE(set);
    const std::vector<std::uint8_t> before = testing::Store(set.get());
    m.apply(*set);
    const std::vector<std::uint8_t> after = testing::Store(set.get());
    EXPECT_NE(after, before) << "the change is not stored";
    // A change past the field's range is stored as asked, and refused by the load naming it.
    if (const PropField* outside = testing::FieldOutsideLoadRange(*set)) {
      EXPECT_THROW(
          try { testing::Load<CModelProps>(after); } catch (const common::ArchiveError& e) {
            EXPECT_NE(e.detail().find(outside->name), std::string::npos) << e.detail();
            throw;
          },
          common::ArchiveError);
      continue;
    }
    const Ref<CModelProps> back = testing::Load<CModelProps>(after);
    ASSERT_TRUE(back) << "the changed set does not load";
    EXPECT_EQ(testing::Store(back.get()), after) << "the change does not come back";
    EXPECT_TRUE(back->IsEqual(*set)) << "the loaded set differs";
  }
}

}  // namespace
}  // namespace modeller
