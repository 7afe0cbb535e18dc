#include "modeller/commands/clipboard_actions.hpp"
#include "modeller/commands/tests/memory_clipboard.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

std::array<double, 3> OriginInModel(const CNodeObj* node, const CNodeObj* root) {
  CTransform t;
  EXPECT_TRUE(GetRelativeTransform(t, node, root));
  return t.Trans;
}

// The system clipboard as one block of bytes; the notices to other modellers counted.
struct ClipboardTest : ::testing::Test {
  ClipboardTest() {
    testing::MakeBoxProject(f.doc);
    f.app.SetPrompt(&prompt);
    interior = f.doc.GetRoot()->GetInterior();
    block = testing::AddHeatSourceBlock(*interior);
  }
  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
  testing::MemoryClipboard memory;
  ObjectClipboard& clipboard = memory.clipboard;
  std::vector<std::uint8_t>& held = memory.held;
  int& announced = memory.announced;
  CGroupObj* interior = nullptr;
  CNodeObj* block = nullptr;
};

// The model's bytes and the current object's name.
std::vector<std::uint8_t> ModelState(CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink, "model");
  ar.setContext<common::IDocumentPath>(&doc);
  ar.writeObject(doc.GetRoot());
  ar.writeString(doc.GetCurrentObject() != nullptr ? doc.GetCurrentObject()->GetName() : "");
  return sink.take();
}

// A delete and a paste are undone and redone by putting their object out or back, to the model
// the whole snapshot gives, the same objects kept.
TEST_F(ClipboardTest, ADeleteAndAPasteAreUndoneAndRedoneByTheirObjectAlone) {
  CNodeObj* other = testing::AddHeatSourceBlock(*interior);
  for (const bool paste : {false, true}) {
    SCOPED_TRACE(paste ? "paste" : "delete");
    ASSERT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
    const std::vector<std::uint8_t> before = ModelState(f.doc);
    if (paste) {
      ASSERT_TRUE(CopyCurrentObject(f.doc, clipboard));
      ASSERT_TRUE(PasteObject(f.doc, clipboard));
    } else {
      ASSERT_TRUE(DeleteCurrentObject(f.doc, clipboard, false));
    }
    const std::vector<std::uint8_t> after = ModelState(f.doc);
    CNodeObj* current_after = f.doc.GetCurrentObject();
    ASSERT_NE(after, before);
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(f.doc.Undo(false));
      EXPECT_TRUE(f.doc.LastRestoreCounts().fields);
      EXPECT_EQ(f.doc.LastRestoreCounts().relinked, 1);
      EXPECT_EQ(ModelState(f.doc), before);
      EXPECT_EQ(f.doc.GetCurrentObject(), block);
      EXPECT_EQ(interior->IndexOfChild(other), interior->GetChildCount() - 1);
      ASSERT_TRUE(f.doc.Redo(false));
      EXPECT_TRUE(f.doc.LastRestoreCounts().fields);
      EXPECT_EQ(ModelState(f.doc), after);
      EXPECT_EQ(f.doc.GetCurrentObject(), current_after);
    }
    ASSERT_TRUE(f.doc.Undo(false));
  }
}

TEST_F(ClipboardTest, ACopyPastesAsAnObjectOfItsOwnInTheSamePlace) {
  ASSERT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
  ASSERT_TRUE(CopyCurrentObject(f.doc, clipboard));
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(clipboard.source, block);
  EXPECT_FALSE(f.doc.IsModified());  // a copy changes nothing
  const int children = interior->GetChildCount();
  ASSERT_TRUE(PasteObject(f.doc, clipboard));
  ASSERT_EQ(interior->GetChildCount(), children + 1);
  CNodeObj* pasted = f.doc.GetCurrentObject();
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, block);
  EXPECT_EQ(pasted->GetName(), "Block-1");  // its name was taken
  EXPECT_NE(std::memcmp(&pasted->GetId(), &block->GetId(), sizeof(GUID)), 0);
  const auto here = OriginInModel(pasted, f.doc.GetRoot()), there = OriginInModel(block, f.doc.GetRoot());
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(here[axis], there[axis], 1e-12) << axis;
  EXPECT_TRUE(f.doc.IsModified());
  // One undo step takes the paste back.
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildCount(), children);
}

TEST_F(ClipboardTest, DeleteMovesToTheNextSiblingForgetsTheSourceAndKeepsTheFixedParts) {
  ASSERT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
  ASSERT_TRUE(CopyCurrentObject(f.doc, clipboard));
  // Asked first when the preferences say so: No keeps it.
  prompt.Then(common::PromptAnswer::No);
  EXPECT_FALSE(DeleteCurrentObject(f.doc, clipboard, true));
  EXPECT_EQ(prompt.last(), "Are you sure you want to delete this object?");
  EXPECT_EQ(block->GetParent(), interior);
  const std::int32_t at = interior->IndexOfChild(block);
  CNodeObj* before = interior->GetChildAt(at - 1);
  ASSERT_TRUE(DeleteCurrentObject(f.doc, clipboard, false));
  EXPECT_EQ(interior->FindChildByName("Block"), nullptr);
  EXPECT_EQ(clipboard.source, nullptr);
  EXPECT_EQ(f.doc.GetCurrentObject(), before);  // it was the last child
  // What may not go stays: the enclosure, the root.
  for (CNodeObj* fixed : {static_cast<CNodeObj*>(f.doc.GetRoot()->GetEnclosure()), static_cast<CNodeObj*>(f.doc.GetRoot())}) {
    f.doc.SetCurrentObject(fixed, true, true, true);
    EXPECT_FALSE(DeleteCurrentObject(f.doc, clipboard, false)) << fixed->GetName();
  }
  // The copy still pastes after its source went.
  f.doc.SetCurrentObject(interior, true, true, true);
  ASSERT_TRUE(PasteObject(f.doc, clipboard));
  EXPECT_EQ(f.doc.GetCurrentObject()->GetName(), "Block");
}

TEST_F(ClipboardTest, AForeignOrDamagedBlockPastesNothing) {
  ASSERT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
  ASSERT_TRUE(CopyCurrentObject(f.doc, clipboard));
  const std::vector<std::uint8_t> good = held;
  const int children = interior->GetChildCount();
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, good.size() / 2}) {
    held.assign(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    held.push_back(0xFF);
    EXPECT_FALSE(PasteObject(f.doc, clipboard)) << cut;
  }
  EXPECT_EQ(interior->GetChildCount(), children);
  EXPECT_FALSE(f.doc.IsModified());
  EXPECT_TRUE(prompt.shown().empty());
}

}  // namespace
}  // namespace modeller
