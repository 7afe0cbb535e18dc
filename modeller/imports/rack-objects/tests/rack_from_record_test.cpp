#include "modeller/imports/rack-objects/rack_from_record.hpp"

#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"

namespace modeller {
namespace {

// Once registered, the table's import builds real racks of the rows' sizes (the table gives
// inches), named as the rows.
TEST(RackFromRecord, TheRegisteredMakerBuildsTheTablesRacks) {
  RegisterDataCentreKinds();  // the project's reader must know the racks
  doc_testing::DocFixture f;
  InstallRackMaker(f.app.Services());
  ASSERT_TRUE(f.app.Services().rackMaker);
  common::ScriptedPrompt prompt;
  f.app.SetPrompt(&prompt);
  f.doc.InitNewDocument();
  ASSERT_TRUE(ImportRacks(f.doc, "Racks\r\nh\r\nA\t84\t24\t42\tfront-rear\t\t\r\nEnd of Racks\r\n", f.app.Services().rackMaker))
      << prompt.last();
  CGroupObj* group = f.doc.GetProjectObjects()->GetChildAt(0)->AsGroupObj();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChildCount(), 1);
  auto* rack = dynamic_cast<CRack*>(group->GetChildAt(0));
  ASSERT_NE(rack, nullptr);
  EXPECT_EQ(rack->GetName(), "A");
  EXPECT_NEAR(rack->Layout()->sizeX, 24 * 0.0254, 1e-12);
  EXPECT_NEAR(rack->Layout()->sizeY, 84 * 0.0254, 1e-12);
  EXPECT_NEAR(rack->Layout()->sizeZ, 42 * 0.0254, 1e-12);
}

}  // namespace
}  // namespace modeller
