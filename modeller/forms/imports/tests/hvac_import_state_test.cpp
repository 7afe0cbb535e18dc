#include <gtest/gtest.h>

#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "modeller/forms/imports/hvac_import_state.hpp"

namespace modeller {
namespace hvac_import_state_test {
namespace hc = hvac_import_controls;

struct HvacImport : ::testing::Test {
  HvacImport() {
    std::ofstream(folder / "block.csv") << "h\nB1,0,0,0,1,1,1,1,1,1,1,1,0.5,1\n";
    std::ofstream(folder / "supply.csv") << "h\nI1,0,1,1,0,0.5,0.5,1,0,0,20,1\n";
    std::ofstream(folder / "exhaust.csv") << "h\nE1,2,1,1,0,0.5,0.5,-1,0,0,20,0\nE2,2,2,1,0,0.5,0.5,-1,0,0,20,0\n";
    std::ofstream(folder / "floor.csv") << "h\nB1,0,0,0,1,1,1,1,1,1,1,1,0,1\n";
    std::ofstream(folder / "short.csv") << "h\nI1,0,1,1\n";
  }
  CHvacImportState Open() { return CHvacImportState(memory, folder.path(), IsReadableFile); }

  common::testing::TempFolder folder;
  HvacImportMemory memory;
  common::ScriptedPrompt prompt;
  std::vector<std::string> log;
  std::function<void(const std::string&)> logger = [this](const std::string& line) { log.push_back(line); };
};

TEST_F(HvacImport, FirstUseProposesTheCurrentFolderAndSuccessIsRemembered) {
  CHvacImportState first = Open();
  EXPECT_EQ(first.paths.blocks, folder / "block.csv");
  EXPECT_EQ(first.paths.inlets, folder / "supply.csv");
  EXPECT_EQ(first.paths.exhausts, folder / "exhaust.csv");
  EXPECT_EQ(first.threshold, 0.0);
  first.threshold = 0.25;
  HvacTables tables;
  ASSERT_TRUE(first.Import(prompt, logger, tables).ok) << prompt.last();
  EXPECT_TRUE(prompt.shown().empty());
  EXPECT_EQ(tables.blocks.size(), 1u);
  EXPECT_EQ(tables.inlets.size(), 1u);
  EXPECT_EQ(tables.exhausts.size(), 2u);
  EXPECT_EQ(tables.threshold, 0.25);

  // The next opening shows the last import's values, whatever the folder proposes.
  CHvacImportState second(memory, "/elsewhere", IsReadableFile);
  EXPECT_EQ(second.paths.inlets, folder / "supply.csv");
  EXPECT_EQ(second.threshold, 0.25);
}

TEST_F(HvacImport, AFailureKeepsTheDialogAndTheRememberedValues) {
  const struct {
    const char* what;
    int edit;
    const char* file;
    const char* message;
    int focus;
  } cases[] = {
      {"missing blocks", hc::kBlocks, "none.csv", kMsgFileNotReadable, hc::kBlocks},
      {"a folder for exhausts", hc::kExhausts, "", kMsgFileNotReadable, hc::kExhausts},
      // The window shows what the reader said of the file after the file's message.
      {"floor resistance 0", hc::kBlocks, "floor.csv",
       "Unable to import HVAC blocks file.\nFloor resistance not above 0: B1 - file refused.", hc::kBlocks},
      {"short inlets row", hc::kInlets, "short.csv", kMsgHvacInletsUnreadable, hc::kInlets},
      {"short exhausts row", hc::kExhausts, "short.csv", kMsgHvacExhaustsUnreadable, hc::kExhausts},
  };
  for (const auto& c : cases) {
    CHvacImportState state = Open();
    state.threshold = 9;
    *state.PathOf(c.edit) = folder / c.file;
    HvacTables tables;
    tables.threshold = -1;
    prompt.clear();
    const CHvacImportState::Outcome outcome = state.Import(prompt, logger, tables);
    EXPECT_FALSE(outcome.ok) << c.what;
    EXPECT_EQ(outcome.focus, c.focus) << c.what;
    EXPECT_EQ(prompt.last(), c.message) << c.what;
    EXPECT_EQ(tables.threshold, -1) << c.what;
    EXPECT_TRUE(memory.paths.blocks.empty()) << c.what;
    EXPECT_EQ(memory.threshold, 0.0) << c.what;
  }
  EXPECT_EQ(log, std::vector<std::string>{"Floor resistance not above 0: B1 - file refused."});
}

TEST_F(HvacImport, BrowseStartsAtTheEditAndACancelChangesNothing) {
  CHvacImportState state = Open();
  prompt.ThenFile(std::string("/data/in.csv")).ThenFile(std::nullopt);
  EXPECT_TRUE(state.Browse(hc::kBrowseInlets, prompt));
  EXPECT_EQ(state.paths.inlets, "/data/in.csv");
  EXPECT_TRUE(state.Browse(hc::kBrowseExhausts, prompt));
  EXPECT_EQ(state.paths.exhausts, folder / "exhaust.csv");
  EXPECT_FALSE(state.Browse(hc::kBlocks, prompt));
  ASSERT_EQ(prompt.openRequests().size(), 2u);
  const common::OpenFileRequest& inlets = prompt.openRequests()[0];
  EXPECT_EQ(inlets.title, "Select HVAC Inlets File");
  EXPECT_EQ(inlets.filter, kHvacFilesFilter);
  EXPECT_EQ(inlets.extension, "csv");
  EXPECT_EQ(inlets.initialName, "supply.csv");
  EXPECT_EQ(inlets.initialFolder, folder.path());
  EXPECT_EQ(prompt.openRequests()[1].title, "Select HVAC Exhausts File");
}

}  // namespace hvac_import_state_test
}  // namespace modeller
