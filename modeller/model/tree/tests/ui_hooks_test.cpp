// The notes and name-conflict dialogs given by the user-interface layer; without them the tree
// refuses as when a dialog cannot be created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/app/model_services.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/ui_hooks.hpp"

namespace modeller {
namespace {

struct HooksReset {
  ~HooksReset() { SetNameConflictHook({}); }
};

// The notes dialog is the node's document's program's: none outside a document or in one of no
// program, and each program's own in its documents.
TEST(NotesDialog, NotesKeptOnlyWhenTheDialogLeavesText) {
  testing::FakeDocument doc;
  CNodeObj node;
  EXPECT_FALSE(node.EditNotes(nullptr));  // no document: no dialog
  node.SetDocument(&doc);
  EXPECT_FALSE(node.EditNotes(nullptr));  // a document of no program
  ModelServices program;
  doc.services = &program;
  EXPECT_FALSE(node.EditNotes(nullptr));  // a program without the dialog
  EXPECT_EQ(node.GetNotes(), nullptr);

  std::string typed;
  bool created = true;
  CNodeNotes* seen = nullptr;
  program.editNotes = [&](CNodeNotes& notes, CParentWindow*) {
    seen = &notes;
    notes.SetText(typed);
    return created;
  };
  EXPECT_TRUE(node.EditNotes(nullptr));  // confirmed empty: no notes
  EXPECT_EQ(node.GetNotes(), nullptr);
  typed = "fan derated to 80 %";
  EXPECT_TRUE(node.EditNotes(nullptr));
  ASSERT_NE(node.GetNotes(), nullptr);
  EXPECT_EQ(node.GetNotes(), seen);
  EXPECT_EQ(node.GetNotes()->GetText(), typed);
  // A dialog that could not be created: false, and the notes stay.
  created = false;
  EXPECT_FALSE(node.EditNotes(nullptr));
  EXPECT_EQ(node.GetNotes()->GetText(), typed);
}

TEST(NotesDialog, EachProgramsDocumentsOpenThatProgramsDialog) {
  std::vector<std::string> opened;
  ModelServices first, second;
  first.editNotes = [&opened](CNodeNotes&, CParentWindow*) { return opened.push_back("first"), true; };
  second.editNotes = [&opened](CNodeNotes&, CParentWindow*) { return opened.push_back("second"), true; };
  testing::FakeDocument of_first, of_second;
  of_first.services = &first;
  of_second.services = &second;
  CNodeObj a, b;
  a.SetDocument(&of_second);
  b.SetDocument(&of_first);
  EXPECT_TRUE(a.EditNotes(nullptr));
  EXPECT_TRUE(b.EditNotes(nullptr));
  EXPECT_EQ(opened, (std::vector<std::string>{"second", "first"}));
}

TEST(NameConflictDialog, TakenNamesAreReplacedOnlyByAFreeValidAnswer) {
  HooksReset reset;
  Ref<CGroupObj> group(new CGroupObj);
  Ref<CNodeObj> sibling(new CNodeObj);
  sibling->SetName("Fan");
  group->AddChild(sibling.get());
  Ref<CNodeObj> node(new CNodeObj);

  node->SetName("Heatsink");
  EXPECT_TRUE(EnsureUniqueNodeName(group.get(), node.get(), nullptr));  // free: no dialog needed
  node->SetName("Fan");
  EXPECT_FALSE(EnsureUniqueNodeName(group.get(), node.get(), nullptr));  // taken, no dialog
  EXPECT_EQ(node->GetName(), "Fan");

  struct Case {
    const char* answer;
    bool confirmed;
    bool result;
    const char* name_after;
  };
  const Case cases[] = {{"Fan-1", true, true, "Fan-1"},
                        {"Fan-1", false, false, "Fan"},  // cancelled
                        {"Fan", true, false, "Fan"},     // still taken
                        {"A/B", true, false, "Fan"}};    // not a valid name
  for (const Case& k : cases) {
    node->SetName("Fan");
    std::string asked;
    SetNameConflictHook([&](const CNodeNameChecker& checker, const std::string& name, std::string& out,
                            CParentWindow*) {
      asked = name;
      EXPECT_FALSE(checker.IsUnique("Fan"));
      out = k.answer;
      return k.confirmed;
    });
    EXPECT_EQ(EnsureUniqueNodeName(group.get(), node.get(), nullptr), k.result) << k.answer;
    EXPECT_EQ(asked, "Fan");
    EXPECT_EQ(node->GetName(), k.name_after) << k.answer;
  }
}

}  // namespace
}  // namespace modeller
