#include <gtest/gtest.h>

#include "modeller/document/settings/old_grid_data.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

template <class T>
Ref<T> LoadCountedObject(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  Ref<T> out;
  ReadCounted(ar, out);
  return out;
}

TEST(OldGridData, SchemaZeroNodesKeepTheUsersLines) {
  const auto bytes = Hex(ClassTag("CGridPersistentNodes", 0) + "00" + I32(4) + F64(0.1) + I32(2) + F64(0.2) + I32(1) +
                         F64(0.3) + I32(6) + F64(0.4) + I32(0));
  auto nodes = LoadCountedObject<CGridPersistentNodes>(bytes);
  ASSERT_TRUE(nodes);
  EXPECT_EQ(nodes->positions, (std::vector<double>{0.1, 0.3}));
  EXPECT_THROW(LoadCountedObject<CGridPersistentNodes>(Hex(ClassTag("CGridPersistentNodes", 1) + I32(0x7FFFFFFF))),
               common::ArchiveError);
}

TEST(OldGridData, SchemaTwoAppliesToTheRootZone) {
  const auto bytes = Hex(ClassTag("CGridPersistentData", 2) + "00 00" + ClassTag("CGridPersistentNodes", 1) + I32(2) +
                         F64(0.01) + F64(0.02) + "00 00 00 00");
  auto data = LoadCountedObject<CGridPersistentData>(bytes);
  ASSERT_TRUE(data);
  Ref<CPackageObj> root(new CPackageObj);
  const double size[3] = {1, 1, 1};
  root->Create(size);
  CObjectGrid* grid = root->GetObjectGrid();
  ASSERT_NE(grid, nullptr);
  grid->GetAxis(2)->AddPosition(0.5);
  data->ApplyTo(*grid);
  EXPECT_EQ(grid->GetAxis(0)->Positions(), (std::vector<double>{0.01, 0.02}));
  EXPECT_TRUE(grid->GetAxis(2)->Positions().empty());
  // The oldest forms are refused.
  EXPECT_THROW(LoadCountedObject<CGridPersistentData>(Hex(ClassTag("CGridPersistentData", 1))), common::ArchiveError);
}

}  // namespace
}  // namespace modeller
