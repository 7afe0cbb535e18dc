#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modeller/checks/model_findings.hpp"

namespace modeller {
namespace {

std::shared_ptr<CComponentConflict> Pair(const std::string& a, const std::string& b, std::int32_t reason = 0) {
  auto c = std::make_shared<CComponentConflict>();
  c->path1 = a;
  c->path2 = b;
  c->typeName1 = c->typeName2 = "Solid Block";
  c->geomKind1 = c->geomKind2 = 1;
  c->reason = reason;
  return c;
}

// A pair of paths is recorded once whatever its order or reason; paths compare case-sensitively,
// and findings of other classes are never dropped.
TEST(ModelFindings, ComponentConflictsAreKeptOncePerPair) {
  CModelErrorSettings s;
  EXPECT_TRUE(AddError(s, Pair("A", "B")));
  struct Case {
    std::string first, second;
    std::int32_t reason;
    bool kept;
  };
  for (const Case& c : {Case{"A", "B", 0, false}, Case{"B", "A", 0, false}, Case{"A", "B", 1, false},
                        Case{"a", "B", 0, true}, Case{"A", "C", 0, true}, Case{"C", "A", 0, false}})
    EXPECT_EQ(AddError(s, Pair(c.first, c.second, c.reason)), c.kept) << c.first << " " << c.second;
  auto props = std::make_shared<CCompPropsConflict>();
  props->objectPath = "A";
  EXPECT_TRUE(AddError(s, props));
  EXPECT_TRUE(AddError(s, std::make_shared<CCompPropsConflict>(*props)));
  EXPECT_EQ(CountErrors(s, check_category::kConflict), 5);
  EXPECT_EQ(CountErrors(s, check_category::kComponentConflicts), 3);
}

// Masks: a finding meets every mask it shares a bit with.
TEST(ModelFindings, CountsByMask) {
  CModelErrorSettings s;
  AddError(s, std::make_shared<CPropsFanVWarning>());
  AddError(s, std::make_shared<CPropsTCWarning>());
  AddError(s, std::make_shared<CMatingWarning>(0, 1));
  AddError(s, std::make_shared<CCloseSpcWarning>());
  AddError(s, Pair("A", "B"));
  struct Case {
    std::int32_t mask, count;
  };
  for (const Case& c : {Case{16, 2}, Case{128, 1}, Case{2, 4}, Case{1, 1}, Case{4096, 1}, Case{1120, 1}, Case{8, 0},
                        Case{0, 0}, Case{-1, 5}})
    EXPECT_EQ(CountErrors(s, c.mask), c.count) << c.mask;
}

// Only switched-on categories that ask before a run count; a fan velocity warning meets rows 16
// and 128 and so counts twice while both ask; conflicts alone ask nothing.
TEST(ModelFindings, BlockingCountsFollowTheCategoryTable) {
  CModelErrorSettings s;
  AddError(s, Pair("A", "B"));
  AddError(s, std::make_shared<CCompPropsConflict>());
  AddError(s, std::make_shared<CMatingWarning>(0, 0));
  EXPECT_EQ(CountBlockingErrors(s), 0);

  AddError(s, std::make_shared<CPropsFanVWarning>());
  AddError(s, std::make_shared<CCloseSpcWarning>());
  EXPECT_EQ(CountBlockingErrors(s), 2);
  s.SetCategoryOption(1024, 0);
  EXPECT_EQ(CountBlockingErrors(s), 1);
  s.categories[2].askBeforeRun = 1;  // category 16 asks too
  EXPECT_EQ(CountBlockingErrors(s), 2);
}

// Categories 4 and 2048 cannot be switched; an unknown category reads 0.
TEST(ModelFindings, CategorySwitches) {
  CModelErrorSettings s;
  s.SetCategoryOption(4, 0);
  s.SetCategoryOption(2048, 0);
  s.SetCategoryOption(128, 0);
  EXPECT_EQ(s.GetCategoryOption(4), 1);
  EXPECT_EQ(s.GetCategoryOption(2048), 1);
  EXPECT_EQ(s.GetCategoryOption(128), 0);
  EXPECT_EQ(s.GetCategoryOption(77), 0);
  EXPECT_EQ(s.IsCategoryEnabled(77), 0);
  EXPECT_EQ(s.IsCategoryEnabled(4), 0);
  EXPECT_EQ(s.IsCategoryEnabled(4096), 1);
}

// Removal keeps the order of the rest; collected findings outlive the list's next clearing.
TEST(ModelFindings, RemoveKeepsOrderAndCollectedFindingsOutliveClear) {
  CModelErrorSettings s;
  AddError(s, Pair("A", "B"));
  AddError(s, std::make_shared<CCloseSpcWarning>());
  AddError(s, Pair("C", "D"));
  AddError(s, std::make_shared<CMatingWarning>(2, 3));
  RemoveErrors(s, check_category::kCloselySpaced);
  std::vector<FindingPtr> all;
  CollectErrors(s, -1, all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(static_cast<const CComponentConflict&>(*all[0]).path1, "A");
  EXPECT_EQ(static_cast<const CComponentConflict&>(*all[1]).path1, "C");

  std::vector<FindingPtr> mates;
  CollectErrors(s, check_category::kMates, mates);
  ClearErrors(s);
  EXPECT_EQ(CountErrors(s, -1), 0);
  ASSERT_EQ(mates.size(), 1u);
  EXPECT_EQ(static_cast<const CMatingWarning&>(*mates[0]).entryIndex, 3);
}

// The conflict's line: shapes named by their shape (baffles by their kind), the enclosure and the
// two other reasons.
TEST(ModelFindings, ComponentConflictText) {
  auto c = Pair("A", "B");
  c->typeName1 = "Fan";
  c->geomKind1 = 3;
  c->typeName2 = "Plate";
  c->geomKind2 = 0;
  EXPECT_EQ(c->GetText(), "Intersection and/or touching between Cylinder and Plate");
  // Two baffles, each by its own kind.
  c->geomKind1 = c->geomKind2 = 2;
  EXPECT_EQ(c->GetText(), "Intersection and/or touching between Fan and Plate");
  c->typeName1.clear();
  EXPECT_EQ(c->GetText(), "Intersection and/or touching between Baffle and Plate");
  c->typeName1 = "Fan";
  c->typeName1 = "Enclosure";
  c->geomKind1 = -1;
  EXPECT_EQ(c->GetText(), "Object is outside of Enclosure");
  c->geomKind1 = 1;
  EXPECT_EQ(c->GetText(), "Intersection and/or touching between Enclosure and Plate");
  c->reason = 1;
  EXPECT_EQ(c->GetText(), "Number of Heat Sinks exceeded");
  c->reason = 2;
  EXPECT_EQ(c->GetText(), "Connected regions must have the same properties");
}

}  // namespace
}  // namespace modeller
