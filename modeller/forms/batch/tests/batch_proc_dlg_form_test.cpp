// The batch queue form over a queue of the application's kind: the rows and their order after
// Add, Rename and drops, the status texts of every state, the enabling of the window's buttons
// and of the application's, the queue's file written and read back, and Close's questions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/forms/batch/batch_proc_dlg_form.hpp"
#include "modeller/forms/batch/batch_queue_commands.hpp"

namespace modeller {
namespace batch_proc_dlg_form_test {

namespace c = batch_controls;
using common::PromptAnswer;

int TenPerChar(std::string_view text) { return static_cast<int>(text.size()) * 10; }

struct Queue {
  explicit Queue(std::vector<std::string> models) {
    for (const std::string& m : models) {
      auto item = std::make_unique<CBatchItem>();
      item->modelFile = m;
      list.InsertItem(list.Count(), std::move(item));
    }
    form.SetWidths(2000, 2000, 2000);
    form.RefreshAll(-1);
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> order;
    for (std::int32_t i = 0; i < list.Count(); ++i) order.push_back(list.Item(i).modelFile);
    return order;
  }
  CBatchList list;
  common::ScriptedPrompt prompt;
  CBatchProcDlgForm form{list, prompt, TenPerChar, TenPerChar};
};

TEST(BatchProcDlgForm, AnEmptyQueueSelectsNothingAndOffersNoEditing) {
  Queue q({});
  EXPECT_EQ(q.form.Selected(), -1);
  EXPECT_EQ(q.form.Line(0).shown, "");
  EXPECT_EQ(q.form.Line(1).shown, "");
  for (int id : {c::kRename, c::kRemove, c::kRemoveAll}) EXPECT_FALSE(q.form.Enabled(id)) << id;
  EXPECT_TRUE(q.form.Enabled(c::kAdd));
  EXPECT_EQ(q.form.Title(), "Batch Queue");
}

TEST(BatchProcDlgForm, AddPutsOneChoiceAfterTheOldItemsInReverseOrder) {
  Queue q({"/p/one.hcb", "/p/two.hcb"});
  q.prompt.ThenFiles(std::vector<std::string>{"/p/a.hcb", "/p/b.hcb", "/p/c.hcb"});
  ASSERT_TRUE(q.form.Press(c::kAdd));
  EXPECT_EQ(q.Order(), (std::vector<std::string>{"/p/one.hcb", "/p/two.hcb", "/p/c.hcb", "/p/b.hcb", "/p/a.hcb"}));
  ASSERT_EQ(q.form.Rows().size(), 5u);
  EXPECT_EQ(q.form.Rows()[2].text, "/p/c.hcb");
  EXPECT_EQ(q.list.Item(2).restartFile, ".fld");
  EXPECT_TRUE(q.list.IsModified());
  const common::OpenFileRequest& asked = q.prompt.openRequests().back();
  EXPECT_EQ(asked.title, "Select Project File");
  EXPECT_EQ(asked.filter, kProjectFileFilter);
  EXPECT_EQ(asked.extension, "hcb");
  // A cancelled choice changes nothing.
  EXPECT_FALSE(q.form.Add());
  EXPECT_EQ(q.list.Count(), 5);
}

TEST(BatchProcDlgForm, RenameReplacesTheProjectAndMakesSaveAvailable) {
  Queue q({"/p/one.hcb", "/p/two.hcb"});
  common::testing::TempFolder folder;
  ASSERT_TRUE(q.list.WriteFile(folder.path() + "/saved.bqf"));  // not modified now
  EXPECT_FALSE(BatchCommandEnabled(batch_ids::kSave, q.list, {}));
  q.form.Select(1);
  q.prompt.ThenFile("/p/new.hcb");
  ASSERT_TRUE(q.form.Press(c::kRename));
  EXPECT_EQ(q.prompt.openRequests().back().initialName, "/p/two.hcb");
  EXPECT_EQ(q.list.Item(1).modelFile, "/p/new.hcb");
  EXPECT_EQ(q.form.Rows()[1].text, "/p/new.hcb");
  EXPECT_TRUE(BatchCommandEnabled(batch_ids::kSave, q.list, {}));
}

// A running item's end is recorded at its index: a renamed running row would get the old
// project's results, so neither the button nor F2 renames it.
TEST(BatchProcDlgForm, TheRunningRowIsNeitherRenamedNorRemoved) {
  Queue q({"/p/one.hcb", "/p/two.hcb", "/p/three.hcb"});
  q.list.Item(1).state = CBatchItem::kRunning;
  q.list.SetCurrentIndex(1);
  q.form.Select(1);
  EXPECT_FALSE(q.form.Enabled(c::kRename));
  EXPECT_FALSE(q.form.Enabled(c::kRemove));
  EXPECT_FALSE(q.form.Enabled(c::kRemoveAll));
  q.prompt.ThenFile("/p/other.hcb");
  q.form.OnKey(BatchKey::kF2);
  q.form.OnKey(BatchKey::kDelete);
  EXPECT_FALSE(q.form.RemoveAll());
  EXPECT_EQ(q.Order(), (std::vector<std::string>{"/p/one.hcb", "/p/two.hcb", "/p/three.hcb"}));
  EXPECT_EQ(q.prompt.unusedAnswers(), 1u);
  // A waiting row may be renamed and removed during the run; Remove All waits for its end.
  q.form.Select(2);
  EXPECT_TRUE(q.form.Enabled(c::kRename));
  EXPECT_TRUE(q.form.Enabled(c::kRemove));
  q.list.Item(1).state = CBatchItem::kCompleted;
  q.form.OnUpdate(batch_hints::kStates);
  EXPECT_TRUE(q.form.Enabled(c::kRemoveAll));
}

TEST(BatchProcDlgForm, RemovingAWaitingItemAboveTheRunningOneKeepsTheRunOnIt) {
  Queue q({"/p/one.hcb", "/p/two.hcb", "/p/three.hcb"});
  q.list.Item(0).state = CBatchItem::kCompleted;
  q.list.Item(2).state = CBatchItem::kRunning;
  q.list.SetCurrentIndex(2);
  q.form.Select(1);
  ASSERT_TRUE(q.form.Press(c::kRemove));
  EXPECT_EQ(q.list.CurrentIndex(), 1);
  EXPECT_EQ(q.list.Item(q.list.CurrentIndex()).modelFile, "/p/three.hcb");
  ASSERT_EQ(q.form.Rows().size(), 2u);
  EXPECT_TRUE(q.form.Rows()[1].current);
  EXPECT_EQ(q.form.Rows()[1].state, CBatchItem::kRunning);
}

TEST(BatchProcDlgForm, DropsMoveBeforeTheTargetAndNotDuringARun) {
  struct Case {
    int source, target, landed;
    std::vector<std::string> order;
  };
  const Case cases[] = {{0, 1, 0, {"a", "b", "c", "d"}},
                        {0, 3, 2, {"b", "c", "a", "d"}},
                        {3, 0, 0, {"d", "a", "b", "c"}},
                        {1, -1, -1, {"a", "b", "c", "d"}}};
  for (const Case& k : cases) {
    Queue q({"a", "b", "c", "d"});
    EXPECT_EQ(q.form.Drop(k.source, k.target), k.landed) << k.source << "->" << k.target;
    EXPECT_EQ(q.Order(), k.order) << k.source << "->" << k.target;
    if (k.landed >= 0) EXPECT_EQ(q.form.Selected(), k.landed);
  }
  Queue q({"a", "b", "c", "d"});
  q.list.Item(2).state = CBatchItem::kRunning;
  EXPECT_EQ(q.form.Drop(0, 3), -1);
  EXPECT_EQ(q.Order(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(BatchProcDlgForm, StatusLinesTellHowAnItemStartsAndHowItsRunWent) {
  struct Case {
    std::int32_t state;
    const char* server;
    std::int32_t duration;
    const char* message;
    std::string line2;
  };
  const Case cases[] = {
      {CBatchItem::kWaiting, "", 0, "", "Waiting for processing"},
      {CBatchItem::kRunning, "", 0, "", "Running"},
      {CBatchItem::kRunning, "\\\\srv", 0, "", "Running at \\\\srv"},
      {CBatchItem::kCompleted, "", 1500, "", "Successfully completed"},
      {CBatchItem::kCompleted, "\\\\srv", 1500, "", "Successfully completed at \\\\srv during 2 seconds"},
      {CBatchItem::kCompleted, "\\\\srv", 1499, "", "Successfully completed at \\\\srv during 1 seconds"},
      {CBatchItem::kFailed, "", 0, "Unable to start project", "Failed: Unable to start project"},
      {CBatchItem::kFailed, "\\\\srv", 0, "Unable to load project", "Failed at \\\\srv: Unable to load project"},
  };
  for (const Case& k : cases) {
    Queue q({"/p/one.hcb"});
    CBatchItem& item = q.list.Item(0);
    item.state = k.state;
    item.serverName = k.server;
    item.finishValue = k.duration;
    item.statusText = k.message;
    q.form.OnUpdate(batch_hints::kStates);
    EXPECT_EQ(q.form.Line(1).shown, k.line2);
    EXPECT_EQ(q.form.Line(0).shown, "Start from scratch");
  }
  Queue q({"/p/one.hcb"});
  q.list.Item(0).restart = 1;
  q.form.UpdateStatus(-1);
  EXPECT_EQ(q.form.Line(0).shown, "Restart from '/p/one.fld'");
}

TEST(BatchProcDlgForm, NarrowWindowsShortenRowsAndLinesAndTipTheWholePath) {
  const std::string path = "/projects/cabinet/rack01A.hcbx";  // 30 characters
  Queue q({path, "/p/a.hcb"});
  q.list.Item(0).statusText = "Unable to start project because the solver would not run";
  q.list.Item(0).state = CBatchItem::kFailed;
  q.list.Item(0).restart = 1;
  q.list.Item(0).restartFile = "/a/very/long/folder/name/for/the/restart/field.fld";
  q.form.SetWidths(27 * 10 + c::kRowMargin, 350, 200);
  q.form.RefreshAll(-1);
  const BatchRow& row = q.form.Rows()[0];
  EXPECT_EQ(row.text, path.substr(0, 25) + "..." + "bx");
  EXPECT_FALSE(row.whole);
  EXPECT_EQ(q.form.TipOf(0), path);
  EXPECT_TRUE(q.form.Rows()[1].whole);
  EXPECT_EQ(q.form.TipOf(1), "");
  const std::string line1 = q.form.LineFull(0);
  EXPECT_EQ(q.form.Line(0).shown, line1.substr(0, 25) + "..." + line1.substr(line1.size() - 7));
  EXPECT_EQ(q.form.Line(1).shown, "Failed: Unable to...");
}

TEST(BatchProcDlgForm, SaveAsWritesWhatOpenReadsBackAndNewEmpties) {
  common::testing::TempFolder folder;
  const std::string file = folder.path() + "/queue.bqf";
  Queue q({"/p/one.hcb", "/p/two.hcb"});
  q.list.Item(1).restart = 1;
  q.prompt.ThenFile(file);
  ASSERT_TRUE(SaveBatchAs(q.list, q.prompt));
  q.form.OnUpdate(batch_hints::kTitle);
  EXPECT_EQ(q.form.Title(), "Batch Queue - " + file);
  EXPECT_FALSE(q.list.IsModified());

  CBatchList read;
  ASSERT_TRUE(read.ReadFile(file));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Item(1).modelFile, "/p/two.hcb");
  EXPECT_EQ(read.Item(1).restart, 1);

  EXPECT_EQ(NewBatch(q.list), batch_hints::kWholeList);
  q.form.OnUpdate(batch_hints::kWholeList);
  EXPECT_TRUE(q.form.Rows().empty());
  EXPECT_EQ(q.form.Title(), "Batch Queue");

  q.prompt.ThenFile(file);
  EXPECT_EQ(OpenBatch(q.list, q.prompt), batch_hints::kWholeList);
  q.form.OnUpdate(batch_hints::kWholeList);
  ASSERT_EQ(q.form.Rows().size(), 2u);
  EXPECT_EQ(q.form.Rows()[1].image, 1);
  EXPECT_EQ(q.form.Title(), "Batch Queue - " + file);
  EXPECT_EQ(q.prompt.openRequests().back().title, "Open Batch File");
  EXPECT_EQ(q.prompt.openRequests().back().extension, "bqf");
}

TEST(BatchProcDlgForm, AFileThatIsNoQueueLeavesTheQueueWhole) {
  common::testing::TempFolder folder;
  const std::string file = folder.path() + "/bad.bqf";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("\xff\xff\xff\x7f", f);  // a count far past the bytes
    std::fclose(f);
  }
  Queue q({"/p/one.hcb"});
  q.prompt.ThenFile(file);
  EXPECT_EQ(OpenBatch(q.list, q.prompt), batch_hints::kNone);
  EXPECT_EQ(q.prompt.last(), "Unable to read batch file '" + file + "'");
  EXPECT_EQ(q.Order(), (std::vector<std::string>{"/p/one.hcb"}));
  q.prompt.ThenFile(folder.path() + "/no/such/folder/q.bqf");
  EXPECT_FALSE(SaveBatch(q.list, q.prompt));
  EXPECT_NE(q.prompt.last().find("Unable to write batch file"), std::string::npos);
  EXPECT_TRUE(q.list.IsModified());
}

TEST(BatchProcDlgForm, CloseAsksAboutARunAndAModifiedQueue) {
  Queue q({"/p/one.hcb"});
  int saves = 0;
  auto save = [&] { ++saves; };
  EXPECT_FALSE(q.form.Close(true, save));
  EXPECT_EQ(q.prompt.last(), kMsgStopBeforeClosing);
  q.prompt.Then(PromptAnswer::Cancel).Then(PromptAnswer::No).Then(PromptAnswer::Yes);
  EXPECT_FALSE(q.form.Close(false, save));
  EXPECT_EQ(q.prompt.last(), kMsgSaveModifiedQueue);
  EXPECT_TRUE(q.form.Close(false, save));
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(q.form.Close(false, save));
  EXPECT_EQ(saves, 1);
}

TEST(BatchProcDlgForm, TheApplicationsButtonsFollowTheBatchAndTheQueue) {
  namespace b = batch_ids;
  CBatchList list;
  const BatchCommandState idle{}, running{true, true, false, false}, optimising{false, false, true, true};
  struct Case {
    int id;
    bool idle, running, optimising;
  };
  const Case cases[] = {{b::kBatchProcessing, true, false, false}, {b::kNew, true, false, true},
                        {b::kOpen, true, false, true},           {b::kSave, false, false, false},
                        {b::kSaveAs, true, true, true},          {b::kStart, true, false, true},
                        {b::kContinue, true, false, true},       {b::kStop, false, true, false},
                        {b::kAbort, false, true, false},         {b::kServers, true, false, false},
                        {b::kNetwork, true, false, true}};
  for (const Case& k : cases) {
    EXPECT_EQ(BatchCommandEnabled(k.id, list, idle), k.idle) << k.id;
    EXPECT_EQ(BatchCommandEnabled(k.id, list, running), k.running) << k.id;
    EXPECT_EQ(BatchCommandEnabled(k.id, list, optimising), k.optimising) << k.id;
  }
}

}  // namespace batch_proc_dlg_form_test
}  // namespace modeller
