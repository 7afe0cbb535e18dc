#include <gtest/gtest.h>

#include "commands/document_actions.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "document/tests/doc_fixture.hpp"

namespace viewer {
namespace {

struct ActionsHost : ICommandHost {
  bool options_visible = false;
  bool windows = false;
  bool IsOptionsVisible() const override { return options_visible; }
  void ToggleOptionsDialog(int, int) override { options_visible = !options_visible; }
  bool HasOwnWindows() const override { return windows; }
};

struct ActionsFixture {
  CPlot3DDoc doc;
  ActionsHost host;
  CDocumentCommands commands{doc, host};
  int shown = 0;
  ActionsFixture() {
    testing::BuildResult(doc, {});
    doc.ready = 1;
  }
  actions::ActionTable Table() { return MakeDocumentActions(commands, host, [this] { ++shown; }); }
};

TEST(DocumentActions, EveryCommandIsDeclaredOnceAndNamed) {
  ActionsFixture f;
  const actions::ActionTable table = f.Table();
  actions::ActionRegistry registry(command::kToolkitOffset);
  registry.Register(table);
  EXPECT_TRUE(registry.DuplicateIds().empty());
  for (const actions::Action& a : table.Actions()) {
    EXPECT_FALSE(a.label.empty() && a.tooltip.empty()) << a.id;
    const bool ours = a.id >= command::kFirst && a.id <= command::kLast;
    EXPECT_TRUE(ours || a.id == command::kUndo || a.id == command::kRedo) << a.id;
  }
  // Each document command of the rules is in the table, the ten unhide entries among them.
  for (int id : {command::kDelete, command::kCreateSection, command::kXNormal, command::kFog, command::kSurfaceKinds,
                 command::kUnhideFirst, command::kUnhideLast, command::kUndo, command::kRedo})
    EXPECT_NE(table.Find(id), nullptr) << id;
}

TEST(DocumentActions, RecordsAnswerWithTheirOwnCommandsRulesAndEffects) {
  ActionsFixture f;
  actions::ActionTable table = f.Table();
  // A section current: its normal checked by the record of that normal only.
  f.doc.SelectNode(f.doc.sections->children[0].get());
  ASSERT_EQ(f.doc.current_kind, 3);
  actions::Action* x = table.Find(command::kXNormal);
  ASSERT_NE(x, nullptr);
  ASSERT_TRUE(x->run);
  x->run();
  EXPECT_EQ(f.shown, 1);
  EXPECT_EQ(f.doc.GetCurrentSection()->normal(), 2);
  EXPECT_TRUE(x->IsChecked());
  EXPECT_FALSE(table.Find(command::kZNormal)->IsChecked());
  EXPECT_EQ(x->kind, actions::ActionKind::check);
  EXPECT_EQ(x->key, "Ctrl+1");
  // Undo through its record takes the normal back.
  actions::Action* undo = table.Find(command::kUndo);
  ASSERT_TRUE(undo->IsEnabled());
  undo->run();
  EXPECT_NE(f.doc.GetCurrentSection()->normal(), 2);
  // The options record's check follows the dialog.
  table.Find(command::kOptions)->run();
  EXPECT_TRUE(table.Find(command::kOptions)->IsChecked());
  // Nothing hidden: the unhide records are off.
  EXPECT_FALSE(table.Find(command::kUnhideFirst)->IsEnabled());
  f.doc.SetNodeHidden(f.doc.component_root->children[0].get());
  EXPECT_TRUE(table.Find(command::kUnhideFirst)->IsEnabled());
  EXPECT_FALSE(table.Find(command::kUnhideFirst + 1)->IsEnabled());
}

TEST(DocumentActions, CommandsWaitingForTheirWindowHaveNoEffectUntilTheHostHasIt) {
  ActionsFixture f;
  const actions::ActionTable without = f.Table();
  for (int id : {command::kCreateXyPlot, command::kFindObjects, command::kProjectReport, command::kCreateTable})
    EXPECT_FALSE(without.Find(id)->run) << id;
  EXPECT_TRUE(without.Find(command::kCreateSection)->run);
  f.host.windows = true;
  const actions::ActionTable with = f.Table();
  EXPECT_TRUE(with.Find(command::kFindObjects)->run);
}

}  // namespace
}  // namespace viewer
