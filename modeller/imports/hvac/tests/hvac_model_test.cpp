#include <gtest/gtest.h>

#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/hvac/hvac_model.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {
namespace {

HvacOpeningRecord Opening(const std::string& name, std::array<double, 3> position, std::array<double, 3> size,
                          std::array<double, 3> velocity, bool separate = false) {
  HvacOpeningRecord r;
  r.name = name;
  r.position = position;
  r.size = size;
  r.velocity = velocity;
  r.temperature = 15;
  r.keepSeparate = separate;
  return r;
}

HvacBlockRecord Block(const std::string& name, double y) {
  HvacBlockRecord b;
  b.name = name;
  b.position = {1, y, 1};
  b.size = {0.5, 2, 1};
  b.density = 100;
  b.heatCapacity = 900;
  b.conductivity = 10;
  b.power = 500;
  b.floorResistance = 0.5;
  b.floorTemperature = 20;
  return b;
}

CNodeObj* NamedChild(CGroupObj* g, const std::string& name) { return g ? g->FindChildByName(name) : nullptr; }

TEST(HvacModel, BlocksOpeningsAndMerging) {
  const double old_size[3] = {6, 3, 6};
  const std::vector<HvacBlockRecord> blocks{Block("On floor", 0), Block("Raised", 0.001)};
  const std::vector<HvacOpeningRecord> inlets{
      Opening("A", {2, 1, 2}, {0.2, 0, 0.2}, {0, 2, 0}), Opening("B", {2.3, 1, 2}, {0.2, 0, 0.2}, {0, 2, 0}),
      Opening("Kept", {4, 1, 4}, {0.2, 0, 0.2}, {0, 1, 0}, true),
      Opening("Wall", {0, 1, 1}, {0, 0.5, 0.5}, {3, 0, 0})};
  const std::vector<HvacOpeningRecord> exhausts{Opening("E", {3, 2.5, 3}, {0.3, 0, 0.3}, {0, 1, 0})};
  Ref<CPackageObj> package = BuildHvacPackage(old_size, blocks, inlets, exhausts, 0.5, 1e-6);
  CGroupObj* interior = package->GetInterior();
  CGroupObj* block_group = NamedChild(interior, "Blocks")->AsGroupObj();
  ASSERT_NE(block_group, nullptr);
  EXPECT_EQ(block_group->GetChildCount(), 2);
  CGroupObj* floor = NamedChild(package->GetEnclosure()->GetSide(2), "Floor Patches")->AsGroupObj();
  ASSERT_NE(floor, nullptr);
  ASSERT_EQ(floor->GetChildCount(), 1);
  EXPECT_EQ(floor->GetChildAt(0)->GetName(), "On floor");
  auto* patch = dynamic_cast<CProps_EWP*>(floor->GetChildAt(0)->AsCompObj()->GetProps());
  EXPECT_DOUBLE_EQ(patch->htcTemperature.GetIndependentValue(), 2.0);
  EXPECT_DOUBLE_EQ(patch->ambientTemperature.GetIndependentValue(), 293.15);
  // Inlets: the two small ones merged, the kept one under its name; the wall one a fan.
  CGroupObj* in = NamedChild(interior, "Inlets")->AsGroupObj();
  ASSERT_NE(in, nullptr);
  ASSERT_EQ(in->GetChildCount(), 2);
  EXPECT_EQ(in->GetChildAt(0)->GetName(), "Kept");
  CNodeObj* merged = in->GetChildAt(1);
  EXPECT_EQ(merged->GetName(), "Merged-Inlet-1");
  // On the union box's face towards +y (its top, y = 1), flat along y.
  EXPECT_DOUBLE_EQ(merged->GetTransform().Trans[1], 1.0);
  auto* source = dynamic_cast<CProps_FSR*>(merged->AsCompObj()->GetProps());
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->flowType, 0);
  // Two openings of 0.04 m² at 2 m/s.
  EXPECT_NEAR(source->volumeFlowRate, 0.16, 1e-12);
  EXPECT_DOUBLE_EQ(source->ambientTemperature.GetIndependentValue(), 288.15);
  auto* kept = dynamic_cast<CProps_FSR*>(in->GetChildAt(0)->AsCompObj()->GetProps());
  EXPECT_NEAR(kept->volumeFlowRate, 0.04, 1e-12);
  CNodeObj* fan = NamedChild(package->GetEnclosure()->GetSide(0), "Wall");
  ASSERT_NE(fan, nullptr);
  auto* efn = dynamic_cast<CProps_EFN*>(fan->AsCompObj()->GetProps());
  ASSERT_NE(efn, nullptr);
  double rate = 0;
  efn->GetParam(8, rate);
  EXPECT_NEAR(rate, 0.75, 1e-12);
  // Exhausts number their clusters from 1 as well and draw out.
  CGroupObj* out = NamedChild(interior, "Exhausts")->AsGroupObj();
  ASSERT_EQ(out->GetChildCount(), 1);
  EXPECT_EQ(out->GetChildAt(0)->GetName(), "Merged-Inlet-1");
  EXPECT_LT(dynamic_cast<CProps_FSR*>(out->GetChildAt(0)->AsCompObj()->GetProps())->volumeFlowRate, 0);
}

TEST(HvacModel, ClusterWithFlowsBothWaysGivesTwo) {
  const std::vector<HvacOpeningRecord> cluster{Opening("A", {0, 0, 0}, {0.1, 0, 0.1}, {0, 1, 0}),
                                               Opening("B", {0.2, 0, 0}, {0.1, 0, 0.1}, {0, -1, 0})};
  HvacOpeningRecord first, second;
  ASSERT_EQ(MergeHvacOpenings(cluster, first, second), 2);
  EXPECT_EQ(first.size[1], 0);
  EXPECT_EQ(second.size[1], 0);
  // Each carries its own part of the flow over the union's face.
  EXPECT_NEAR(first.velocity[1] * first.size[0] * first.size[2], 0.01, 1e-12);
  EXPECT_NEAR(second.velocity[1] * second.size[0] * second.size[2], -0.01, 1e-12);
  ASSERT_EQ(MergeHvacOpenings({cluster[0]}, first, second), 1);
  EXPECT_EQ(first.name, "A");
}

TEST(HvacModel, ImportReplacesTheModelWhenConfirmed) {
  CAppContext app;
  common::ScriptedPrompt prompt;
  app.SetPrompt(&prompt);
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  CPackageObj* before = doc.GetRoot();
  double size[3];
  before->GetSize(size);
  EXPECT_FALSE(ImportHvacModel(doc, {}, {}, {}, 0.5));  // answered No
  EXPECT_EQ(doc.GetRoot(), before);
  prompt.Then(common::PromptAnswer::Yes);
  ASSERT_TRUE(ImportHvacModel(doc, {}, {}, {}, 0.5));
  EXPECT_NE(doc.GetRoot(), before);
  double after[3];
  doc.GetRoot()->GetSize(after);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(after[i], size[i]);
  EXPECT_EQ(doc.GetRoot()->GetInterior()->GetChildCount(), 0);
  EXPECT_TRUE(doc.IsModified());

  // Records that came round the tables' reader and make what the project's reader refuses (a
  // floor patch of an infinite coefficient): told, and the model stays.
  HvacBlockRecord block;
  block.name = "Desk";
  block.size = {0.1, 0.05, 0.1};
  CPackageObj* kept = doc.GetRoot();
  std::string refused;
  prompt.Then(common::PromptAnswer::Yes);
  EXPECT_FALSE(ImportHvacModel(doc, {block}, {}, {}, 0.5, &refused));
  EXPECT_EQ(doc.GetRoot(), kept);
  EXPECT_EQ(refused.rfind("The HVAC model cannot be built: Object \"Desk\": a real that is not finite", 0), 0u)
      << refused;
  EXPECT_EQ(prompt.last(), refused);
}

}  // namespace
}  // namespace modeller
