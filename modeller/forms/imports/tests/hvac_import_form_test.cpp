// The HVAC import dialog as its window drives it: typed paths and threshold, a "..." button,
// Import refused and kept open at the failing edit, then closed with the tables read.
#include <gtest/gtest.h>

#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/imports/hvac_import_form.hpp"

namespace modeller {
namespace hvac_import_form_test {
namespace hc = hvac_import_controls;

TEST(HvacImportForm, ImportClosesOnlyWhenAllThreeTablesWereRead) {
  doc_testing::DocFixture f;
  const common::testing::TempFolder folder;
  std::ofstream(folder / "b.csv") << "h\nB1,0,0,0,1,1,1,1,1,1,1,1,0,1\n";  // floor resistance 0
  std::ofstream(folder / "in.csv") << "h\nI1,0,1,1,0,0.5,0.5,1,0,0,20,1\n";
  std::ofstream(folder / "out.csv") << "h\nE1,2,1,1,0,0.5,0.5,-1,0,0,20,0\n";
  common::ScriptedPrompt prompt;
  prompt.ThenFile(folder / "in.csv");
  HvacImportMemory memory;
  FormHost host;
  host.units = &f.app.Units();
  host.prompt = &prompt;
  std::vector<std::string> log;
  CHvacImportDlgForm form(host, memory, folder.path(), [&log](const std::string& line) { log.push_back(line); });
  form.Open();
  EXPECT_EQ(form.Caption(), "Import HVAC Model");
  EXPECT_EQ(form.Control(hc::kBlocks)->text, folder / "block.csv");
  EXPECT_EQ(form.Control(hc::kThreshold)->text, "0");

  ASSERT_TRUE(form.SetText(hc::kBlocks, folder / "b.csv"));
  ASSERT_TRUE(form.Press(hc::kBrowseInlets).known);
  EXPECT_EQ(form.Control(hc::kInlets)->text, folder / "in.csv");
  EXPECT_EQ(form.Control(hc::kBlocks)->text, folder / "b.csv");  // the typed text survives the chooser
  ASSERT_TRUE(form.SetText(hc::kExhausts, folder / "out.csv"));
  ASSERT_TRUE(form.SetText(hc::kThreshold, "0.3"));

  PressOutcome out = form.Press(form_buttons::kOk);
  EXPECT_FALSE(out.closed);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->control, hc::kBlocks);
  EXPECT_EQ(prompt.last(), std::string(kMsgHvacBlocksUnreadable) + "\nFloor resistance not above 0: B1 - file refused.");
  EXPECT_EQ(log, std::vector<std::string>{"Floor resistance not above 0: B1 - file refused."});
  EXPECT_TRUE(memory.paths.blocks.empty());

  std::ofstream(folder / "b.csv") << "h\nB1,0,0,0,1,1,1,1,1,1,1,1,0.5,1\n";
  out = form.Press(form_buttons::kOk);
  EXPECT_TRUE(out.closed);
  EXPECT_EQ(form.Tables().blocks.size(), 1u);
  EXPECT_EQ(form.Tables().exhausts.size(), 1u);
  EXPECT_EQ(form.Tables().threshold, 0.3);
  EXPECT_EQ(memory.paths.inlets, folder / "in.csv");
  EXPECT_EQ(memory.threshold, 0.3);
}

}  // namespace hvac_import_form_test
}  // namespace modeller
