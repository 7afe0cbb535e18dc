#include "modeller/imports/rack-table/import_racks.hpp"

#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {

// A stand-in rack: a box of the record's sizes.
Ref<CNodeObj> BoxRack(CKelviaDoc&, const RackRecord& r) {
  Ref<CCompObj> box(CreateCompObj(kPropsSBL, kGeomBox));
  box->Release();
  const double size[3] = {r.width, r.height, r.depth};
  box->SetSize(size);
  return Ref<CNodeObj>(box.get());
}

struct ImportRacksTest : ::testing::Test {
  ImportRacksTest() {
    f.app.SetPrompt(&prompt);
    f.doc.InitNewDocument();
    f.doc.SetModifiedFlag(false);
  }
  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
};

const char* kThree = "Racks\r\nh\r\nA\t84\t24\t42\tfront-rear\t\t\r\nA\t84\t24\t42\tfront-rear\t\t\r\nC\t84\t24\t42\tfront-rear\t\t\r\n"
                     "End of Racks\r\n";

TEST_F(ImportRacksTest, ThreeRacksStandSideBySideInOneNewGroupAndOneStep) {
  const std::int32_t steps = f.doc.UndoPosition();
  ASSERT_TRUE(ImportRacks(f.doc, kThree, BoxRack));
  CContainerObj* objects = f.doc.GetProjectObjects();
  ASSERT_EQ(objects->GetChildCount(), 1);
  CGroupObj* group = objects->GetChildAt(0)->AsGroupObj();
  EXPECT_EQ(group->GetName(), "Imported Racks");
  EXPECT_EQ(f.doc.GetCurrentObject(), group);
  ASSERT_EQ(group->GetChildCount(), 3);
  const char* names[] = {"A", "A-1", "C"};
  const double xs[] = {0, 0.635, 1.27};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(group->GetChildAt(k)->GetName(), names[k]);
    EXPECT_NEAR(group->GetChildAt(k)->GetTransform().Trans[0], xs[k], 1e-12);
  }
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
  ASSERT_TRUE(ImportRacks(f.doc, kThree, BoxRack));
  EXPECT_EQ(objects->GetChildAt(1)->GetName(), "Imported Racks-1");
}

TEST_F(ImportRacksTest, AMalformedTableAddsNothingAndSaysSo) {
  EXPECT_FALSE(ImportRacks(f.doc, "Racks\r\nh\r\nA\t84\r\n", BoxRack));
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
  EXPECT_EQ(prompt.last().rfind("Invalid file format. ", 0), 0u) << prompt.last();
  EXPECT_FALSE(f.doc.IsModified());
}

}  // namespace
}  // namespace modeller
