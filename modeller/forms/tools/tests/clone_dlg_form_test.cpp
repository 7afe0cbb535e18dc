// The clone dialog on a small model: the copies' places and names, Apply taken back by the next
// Apply and by Cancel, one undo step on OK, the refused counts and the assembled group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"
#include "modeller/forms/tools/tests/tool_test_world.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/clone_dlg_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace clone_dlg_form_test {

namespace c = clone_controls;
using Bytes = std::vector<std::uint8_t>;

struct World {
  World() {
    f.doc.InitNewDocument();
    tool_test_world::ShowLengthsIn(f.app.Units(), "mm");
    block = AddBox("B", {0.01, 0.02, 0.03}, {0.1, 0, 0});
    EXPECT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
    f.doc.SetModifiedFlag(false);
  }
  CGroupObj& Interior() { return *f.doc.GetRoot()->GetInterior(); }
  CNodeObj* AddBox(const char* name, std::array<double, 3> size, std::array<double, 3> at,
                   std::int32_t props = kPropsSBL, std::int32_t geom = kGeomBox) {
    return tool_test_world::AddBox(f.doc, name, size, tool_test_world::At(at), props, geom);
  }
  std::unique_ptr<CCloneDlgForm> Open() {
    auto form = std::make_unique<CCloneDlgForm>(&f.doc, FormHost{.units = &f.app.Units()});
    form->Open();
    return form;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < Interior().GetChildCount(); ++i) names.push_back(Interior().GetChildAt(i)->GetName());
    return names;
  }
  double X(const char* name) { return Interior().FindChildByName(name)->GetTransform().Trans[0]; }
  Bytes Model() {
    common::MemorySink sink;
    common::Archive ar(sink, "model");
    ar.setContext<common::IDocumentPath>(&f.doc);
    ar.writeObject(f.doc.GetRoot());
    return sink.take();
  }
  doc_testing::DocFixture f;
  CNodeObj* block = nullptr;
};

TEST(CloneDlgFormTest, ThreeCopiesAlongXStandSideBySideWithNumberedNamesAndOkIsOneUndoStep) {
  World w;
  const Bytes before = w.Model();
  const std::int32_t steps = w.f.doc.UndoPosition();
  auto form = w.Open();
  // The default pitch is the object's extent, in the unit shown.
  EXPECT_EQ(form->Control(c::kPitchX)->text, "10");
  EXPECT_EQ(form->Control(c::kPitchY)->text, "20");
  EXPECT_EQ(form->Control(c::kPitchZ)->text, "30");
  EXPECT_EQ(form->Control(c::kCount)->text, "1");
  ASSERT_TRUE(form->SetText(c::kCount, "3"));
  ASSERT_TRUE(form->SetText(c::kPitchY, "0"));
  ASSERT_TRUE(form->SetText(c::kPitchZ, "0"));
  const PressOutcome ok = form->Press(form_buttons::kOk);
  ASSERT_FALSE(ok.refusal) << ok.refusal->text;
  EXPECT_TRUE(ok.closed);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"B", "B-1", "B-2", "B-3"}));
  EXPECT_DOUBLE_EQ(w.X("B-1"), 0.11);
  EXPECT_DOUBLE_EQ(w.X("B-3"), 0.13);
  EXPECT_EQ(w.Interior().FindChildByName("B-2")->GetTransform().Trans[1], 0.0);
  EXPECT_FALSE(w.Interior().FindChildByName("B-1")->HasFlags(node_flags::kCurrent));
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(w.Model(), before);
}

TEST(CloneDlgFormTest, ASecondApplyReplacesTheFirstsCopiesAndCancelTakesEverythingBack) {
  World w;
  const Bytes before = w.Model();
  const std::int32_t steps = w.f.doc.UndoPosition();
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kCount, "2"));
  ASSERT_FALSE(form->Press(form_buttons::kApply).closed);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"B", "B-1", "B-2"}));
  ASSERT_TRUE(form->SetText(c::kCount, "1"));
  ASSERT_TRUE(form->SetText(c::kPitchX, "-5"));
  form->Press(form_buttons::kApply);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"B", "B-1"}));
  EXPECT_DOUBLE_EQ(w.X("B-1"), 0.095);
  EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(w.Model(), before);
  EXPECT_FALSE(w.f.doc.IsModified());
  EXPECT_EQ(w.f.doc.UndoPosition(), steps);
}

TEST(CloneDlgFormTest, CountsOutsideOneToAThousandAndNonNumbersAreRefusedAtTheCount) {
  const struct {
    const char* count;
    int message;
  } cases[] = {{"0", form_messages::kGreaterThanZero}, {"-2", form_messages::kGreaterThanZero},
               {"1001", form_messages::kNotAbove},      {"2.5", form_messages::kNotANumber},
               {"three", form_messages::kNotANumber}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.count);
    World w;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(c::kCount, k.count));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, k.message);
    EXPECT_EQ(out.refusal->control, c::kCount);
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(w.Names(), (std::vector<std::string>{"B"}));
  }
}

TEST(CloneDlgFormTest, APlateWithoutThicknessOffersNoPitchAlongItsThickness) {
  World w;
  CNodeObj* plate = w.AddBox("P", {0.05, 0.04, 0}, {0, 0, 0}, kPropsPLT, kGeomBaffle);
  ASSERT_TRUE(w.f.doc.SetCurrentObject(plate, true, true, true));
  auto form = w.Open();
  EXPECT_TRUE(form->Control(c::kPitchX)->enabled);
  EXPECT_TRUE(form->Control(c::kPitchY)->enabled);
  EXPECT_FALSE(form->Control(c::kPitchZ)->enabled);
}

TEST(CloneDlgFormTest, AssemblingGathersTheObjectFirstAndItsCopiesInAFreeNamedGroupInItsPlace) {
  World w;
  w.AddBox("Obj-1", {0.01, 0.01, 0.01}, {0.5, 0, 0});
  w.AddBox("After", {0.01, 0.01, 0.01}, {0.6, 0, 0});
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kCount, "2"));
  ASSERT_FALSE(form->SetCheck(c::kAssemble, true));
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"Obj-2", "Obj-1", "After"}));
  CGroupObj* group = form->AssembledGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(w.f.doc.GetCurrentObject(), group);
  ASSERT_EQ(group->GetChildCount(), 3);
  EXPECT_EQ(group->GetChildAt(0), w.block);
  EXPECT_EQ(group->GetChildAt(1)->GetName(), "B-1");
  // The group stands at the corner of what it holds; its parts keep their places in the model.
  EXPECT_DOUBLE_EQ(group->GetTransform().Trans[0], 0.1);
  EXPECT_DOUBLE_EQ(w.block->GetTransform().Trans[0], 0.0);
  // Apply again without assembling: the source back in its place, loose.
  ASSERT_FALSE(form->SetCheck(c::kAssemble, false));
  form->Press(form_buttons::kApply);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"B", "B-1", "B-2", "Obj-1", "After"}));
  EXPECT_DOUBLE_EQ(w.X("B"), 0.1);
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
}

// The copies' undo and redo put them out and back (and the source out of its group and back)
// in place, to the bytes the whole snapshot gives.
TEST(CloneDlgFormTest, TheClonesUndoAndRedoRelinkTheCopiesAloneToTheSameModel) {
  for (const bool assemble : {false, true}) {
    SCOPED_TRACE(assemble ? "assembled" : "loose");
    World w;
    w.AddBox("After", {0.01, 0.01, 0.01}, {0.6, 0, 0});
    const Bytes before = w.Model();
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(c::kCount, "2"));
    ASSERT_FALSE(form->SetCheck(c::kAssemble, assemble));
    ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
    const Bytes after = w.Model();
    ASSERT_NE(after, before);
    // Two copies, and when assembled the group and the source that went into it.
    const std::int32_t relinked = assemble ? 4 : 2;
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(w.f.doc.Undo(false));
      EXPECT_TRUE(w.f.doc.LastRestoreCounts().fields);
      EXPECT_EQ(w.f.doc.LastRestoreCounts().relinked, relinked);
      EXPECT_EQ(w.Model(), before);
      EXPECT_EQ(w.f.doc.GetCurrentObject(), w.block);
      ASSERT_TRUE(w.f.doc.Redo(false));
      EXPECT_TRUE(w.f.doc.LastRestoreCounts().fields);
      EXPECT_EQ(w.Model(), after);
    }
  }
}

TEST(CloneDlgFormTest, AssemblingANonRemovableObjectIsRefusedBeforeAnyCopyIsMade) {
  World w;
  w.block->SetFlags(0x80, 0);
  auto form = w.Open();
  ASSERT_FALSE(form->SetCheck(c::kAssemble, true));
  const PressOutcome out = form->Press(form_buttons::kApply);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 454);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"B"}));
}

}  // namespace clone_dlg_form_test
}  // namespace modeller
