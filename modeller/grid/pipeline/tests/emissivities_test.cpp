#include <gtest/gtest.h>

#include <vector>

#include "modeller/document/core/object_roles.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::Box;

// A parametric object that records what the update asked of it.
class FakeLayout : public CGroupObj, public IEmissivityUpdateRole {
 public:
  bool IsEmissivityUpdateNeeded(double threshold) const override {
    asked.push_back(threshold);
    return needed;
  }
  void UpdateEmissivity(double threshold) override { updated.push_back(threshold); }
  bool needed = false;
  mutable std::vector<double> asked;
  std::vector<double> updated;
};

struct EmissivityFixture : doc_testing::DocFixture {
  EmissivityFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.05};  // model size 0.2 m: the default threshold is 2 mm
    doc.ResizeModel(size, nullptr, false);
    doc.SetModifiedFlag(false);
    interior = doc.GetRoot()->GetInterior();
  }
  static bool Radiates(CCompObj* comp) { return static_cast<CProps_SBL*>(comp->GetProps())->radiationEnabled != 0; }
  CGroupObj* interior = nullptr;
  CDocGrid grid{doc};
};

// Objects smaller than the threshold stop radiating; larger ones, and sets whose radiation may
// not be switched off (a block held at a temperature), keep it. One undo step brings it back.
TEST(Emissivities, SmallObjectsStopRadiatingInOneUndoStep) {
  EmissivityFixture f;
  CCompObj* tiny = AddBlock(f.interior, Box(0.01, 0.01, 0.01, 0.0115, 0.0119, 0.011), "Tiny");
  CCompObj* large = AddBlock(f.interior, Box(0.05, 0.05, 0.01, 0.0521, 0.051, 0.011), "Just over");
  CCompObj* held = AddBlock(f.interior, Box(0.1, 0.01, 0.01, 0.101, 0.011, 0.011), "Held");
  static_cast<CProps_SBL*>(held->GetProps())->blockType = CProps_SBL::kSpecifiedTemperature;
  const auto steps = f.doc.UndoPosition();

  EXPECT_TRUE(f.grid.UpdateEmissivities());
  EXPECT_FALSE(EmissivityFixture::Radiates(tiny));
  EXPECT_TRUE(EmissivityFixture::Radiates(large));  // 2.1 mm is above 0.01 x 0.2 m
  EXPECT_TRUE(EmissivityFixture::Radiates(held));
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);

  ASSERT_TRUE(f.doc.Undo(false));
  CCompObj* restored = static_cast<CCompObj*>(f.doc.GetRoot()->GetInterior()->GetChildAt(0));
  EXPECT_TRUE(EmissivityFixture::Radiates(restored));
}

// Nothing to update leaves no undo step and the document unmodified; a second run finds nothing.
TEST(Emissivities, NothingToUpdateLeavesNoStep) {
  EmissivityFixture f;
  AddBlock(f.interior, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.02), "Big");
  CCompObj* tiny = AddBlock(f.interior, Box(0.1, 0.01, 0.01, 0.101, 0.011, 0.011), "Tiny");
  ASSERT_TRUE(f.grid.UpdateEmissivities());
  f.doc.SetModifiedFlag(false);
  const auto steps = f.doc.UndoPosition();

  EXPECT_FALSE(f.grid.UpdateEmissivities());
  EXPECT_FALSE(EmissivityFixture::Radiates(tiny));
  EXPECT_FALSE(f.doc.IsModified());
  EXPECT_EQ(f.doc.UndoPosition(), steps);
}

// A parametric object is asked with the threshold length and updates itself; its own children
// are left to it.
TEST(Emissivities, AParametricObjectAnswersForItsElements) {
  EmissivityFixture f;
  Ref<FakeLayout> layout(new FakeLayout);
  f.interior->AddChild(layout.get());
  CCompObj* inside = AddBlock(layout.get(), Box(0.01, 0.01, 0.01, 0.011, 0.011, 0.011), "Fin");

  EXPECT_FALSE(f.grid.UpdateEmissivities());
  ASSERT_EQ(layout->asked.size(), 1u);
  EXPECT_NEAR(layout->asked[0], 0.01 * 0.2, 1e-12);
  EXPECT_TRUE(layout->updated.empty());
  EXPECT_TRUE(EmissivityFixture::Radiates(inside));

  f.doc.GetGlobalSettings()->fMinRadsrfRelSize = 0.1;
  layout->needed = true;
  EXPECT_TRUE(f.grid.UpdateEmissivities());
  ASSERT_EQ(layout->updated.size(), 1u);
  EXPECT_NEAR(layout->updated[0], 0.1 * 0.2, 1e-12);
}

}  // namespace
}  // namespace modeller
