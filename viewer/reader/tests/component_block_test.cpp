#include <gtest/gtest.h>

#include "block-library/testing/hex_fixture.hpp"
#include "common/text/user_prompt.hpp"
#include "reader/component_block.hpp"
#include "reader/tests/sample_plots.hpp"

namespace viewer {
namespace {

using namespace viewer::testing;

// The sample's components linked to the block library's written block: "Package" holding U1
// (link 1), U2 (link 2, hidden by its flag) and P (link 3).
TPlot WithBlock(const std::string& fourth_link) {
  TPlot plot = SamplePlot(14, 1);
  const auto block = blockbase::testing::ReadFixture("golden.hex");
  plot.block.assign(block.begin(), block.end());
  plot.comps[0].link = "1";
  plot.comps[1].link = "2";
  plot.comps[2].link = "3";
  plot.comps[3].link = fourth_link;
  return plot;
}

TEST(ComponentBlock, EveryComponentIsOnItsNode) {
  CPlot3DDoc doc;
  doc.temporary_folder = TempFolder();
  doc.block_library = DefaultBlockLibraryPath();
  ASSERT_EQ(LoadPlotFile(doc, SaveSample("block.plt", Write(WithBlock("1")))), 0);
  ASSERT_TRUE(doc.component_root);
  EXPECT_EQ(doc.component_root->name, "Package");
  EXPECT_EQ(doc.component_root->flags & kNodeCollapsed, 0u);  // the root is opened
  ASSERT_EQ(doc.component_root->children.size(), 3u);
  const auto* u1 = dynamic_cast<const CObjManComp*>(doc.component_root->children[0].get());
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->name, "U1");
  EXPECT_EQ(u1->label, "Regulator");
  EXPECT_EQ(u1->max_temperature, 398.15);
  // Two plot components share link 1; the node's value is the sum of their powers (2.5 on the box).
  ASSERT_EQ(u1->components.size(), 2u);
  EXPECT_EQ(u1->value, 2.5);
  for (const auto& c : doc.components) EXPECT_TRUE(c->node) << c->name();
  EXPECT_EQ(doc.components[1]->node, doc.component_root->children[1].get());
  EXPECT_TRUE(doc.component_root->children[1]->flags & kNodeHidden);
  EXPECT_EQ(doc.component_root->children[2]->display_mode, 0);
}

TEST(ComponentBlock, AComponentWithoutANodeRefusesTheFile) {
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  doc.prompt = &prompt;
  doc.temporary_folder = TempFolder();
  doc.block_library = DefaultBlockLibraryPath();
  EXPECT_EQ(LoadPlotFile(doc, SaveSample("orphan.plt", Write(WithBlock("9")))), kPltComponentBlock);
  EXPECT_FALSE(doc.header);
  EXPECT_FALSE(doc.component_root);
  EXPECT_EQ(prompt.last(), "Invalid Vistrane file format");
}

TEST(ComponentBlock, WithoutTheLibraryTheFlatListIsBuilt) {
  CPlot3DDoc doc;
  doc.temporary_folder = TempFolder();
  doc.block_library = TempFolder() + "/no-such-library.so";
  ASSERT_EQ(LoadPlotFile(doc, SaveSample("nolib.plt", Write(WithBlock("9")))), 0);
  EXPECT_EQ(doc.component_root->name, "Components list");
  EXPECT_EQ(doc.component_root->children.size(), 4u);
}

}  // namespace
}  // namespace viewer
