#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>

#include "block-library/testing/golden_block.hpp"
#include "block-library/testing/hex_fixture.hpp"
#include "common/appearance/textures.hpp"
#include "platform/com/module_loader.hpp"
#include "common/text/user_prompt.hpp"
#include "reader/component_block.hpp"
#include "reader/tests/sample_plots.hpp"
#include "reader/time_steps.hpp"

namespace viewer {
namespace {

using namespace viewer::testing;

// The sample's components linked to the block library's written block: "Package" holding U1
// (link 1), U2 (link 2, hidden by its flag) and P (link 3).
TPlot WithBlock(const std::string& fourth_link, int frames = 1) {
  TPlot plot = SamplePlot(14, frames);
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
  doc.block_library = std::string(BLOCKBASE_LIBRARY);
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

  // The block's quarter turn about z: local x along -y, local y along x.
  EXPECT_EQ(u1->orientation.axis, (std::array<int, 3>{1, 0, 2}));
  EXPECT_EQ(u1->orientation.sign, (std::array<int, 3>{-1, 1, 1}));
  ASSERT_TRUE(u1->visual);
  EXPECT_EQ(&u1->visual->runtimeClass(), &common::CVisualProps::kClass);
  EXPECT_EQ(u1->visual->GetColor(), blockbase::testing::kGoldenColour);
  // P has no appearance in the block: the default colour, and no power of its own.
  const auto* p = dynamic_cast<const CObjManComp*>(doc.component_root->children[2].get());
  ASSERT_TRUE(p && p->visual);
  EXPECT_EQ(p->visual->GetColor(), kDefaultComponentColour);
  EXPECT_EQ(p->orientation, TAxisRotation{});
}

// The block library's interfaces over a fixture block, as the import reads them.
struct BlockFixture {
  std::optional<com::LoadedModule> module;
  com::ComPtr<JexReader::IJexData> data;
  com::ComPtr<JexReader::IJexNode> root;

  explicit BlockFixture(const std::string& fixture) {
    std::string error;
    module = com::LoadedModule::Open(std::string(BLOCKBASE_LIBRARY), &error);
    if (!module) return;
    const auto get = module->Function<DllGetInterfaceFn>("DllGetInterface");
    com::ComPtr<JexReader::IJexLoader> loader;
    if (!get || Failed(get(&JexReader::IID_IJexLoader, loader.PutVoid()))) return;
    const auto bytes = blockbase::testing::ReadFixture(fixture);
    com::ComPtr<IReadStream> stream;
    com::CreateMemoryStream(std::as_bytes(std::span(bytes)), stream.Put());
    if (Succeeded(loader->Load(stream.Get(), data.Put()))) data->GetRoot(root.Put());
  }
};

TEST(ComponentBlock, AShownTimeStepSumsItsOwnPowers) {
  TPlot plot = WithBlock("1", 2);
  plot.frames[1].pairs[0][0] = {24, 7.5f};
  CPlot3DDoc doc;
  doc.temporary_folder = TempFolder();
  doc.block_library = std::string(BLOCKBASE_LIBRARY);
  ASSERT_EQ(LoadPlotFile(doc, SaveSample("powers.plt", Write(plot))), 0);
  CObjManComp* u1 = doc.components[0]->node;
  ASSERT_TRUE(u1);
  EXPECT_DOUBLE_EQ(u1->value, 2.5);
  ASSERT_TRUE(LoadTimeStep(doc, 1));
  EXPECT_DOUBLE_EQ(u1->value, 7.5);
  ASSERT_TRUE(LoadTimeStep(doc, 0));
  EXPECT_DOUBLE_EQ(u1->value, 2.5);
}

TEST(ComponentBlock, AppearancesPerFaceAndTexturedTakeTheirTexturesByPath) {
  CPlot3DDoc doc;
  {
    BlockFixture block("faced.hex");
    ASSERT_TRUE(block.root);
    auto node = ConvertJexTree(doc, block.root.Get());
    auto* comp = dynamic_cast<CObjManComp*>(node.get());
    ASSERT_TRUE(comp && comp->visual);
    common::CVisualPropsFaced* faced = comp->visual->AsFaced();
    ASSERT_TRUE(faced);
    EXPECT_EQ(faced->GetFace(0, 0).colour, 0x0000FFu);
    EXPECT_EQ(faced->GetFace(1, 1).colour, 0xFF0000u);
    EXPECT_EQ(faced->GetFace(2, 1).colour, 0x808080u);
    const auto& oak = faced->GetFace(0, 1);
    ASSERT_TRUE(oak.textured && oak.texture);
    EXPECT_EQ(oak.texture->GetPath(), "Lib/Oak");
    EXPECT_TRUE(oak.texture->missing()) << "no open library holds it: a placeholder of that name";
    EXPECT_EQ(oak.rotation, 2);
    EXPECT_TRUE(faced->GetFace(2, 0).textured);
  }
  {
    BlockFixture block("texture_path.hex");
    ASSERT_TRUE(block.root);
    auto node = ConvertJexTree(doc, block.root.Get());
    auto* comp = dynamic_cast<CObjManComp*>(node.get());
    ASSERT_TRUE(comp && comp->visual);
    common::CVisualPropsSolid* solid = comp->visual->AsTextured();
    ASSERT_TRUE(solid && solid->GetTexture());
    EXPECT_EQ(solid->GetTexture()->GetPath(), "Standard/Electronic Components/PCB 1");
    EXPECT_EQ(solid->GetTextureRotation(), 3);
  }
}

TEST(ComponentBlock, AMonitorProbesLabelGivesItsIndex) {
  struct Case {
    const char* label;
    int index;
  };
  for (const Case& c : {Case{"7", 7}, Case{" 12 inlet", 12}, Case{"probe", -1}, Case{"99999999999", INT32_MAX}}) {
    CObjManComp node;
    node.label = c.label;
    node.ParseMonitorIndex();
    EXPECT_EQ(node.monitor_index, c.index) << c.label;
    EXPECT_TRUE(node.label.empty());
  }
}

TEST(ComponentBlock, AComponentWithoutANodeRefusesTheFile) {
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  doc.prompt = &prompt;
  doc.temporary_folder = TempFolder();
  doc.block_library = std::string(BLOCKBASE_LIBRARY);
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

namespace viewer {
namespace {

// Where the program looks for the library: beside itself (the build), else in ../lib (installed).
TEST(ComponentBlock, TheLibraryIsFoundBesideTheProgramOrInItsLibFolder) {
  namespace fs = std::filesystem;
  const fs::path base = fs::path(testing::TempFolder()) / "library-places";
  struct Case {
    const char* name;
    bool beside, in_lib;
    const char* found;  // relative to the case's folder; empty: none
  };
  for (const Case& c : {Case{"both", true, true, "bin/libblockbase.so"}, Case{"beside", true, false, "bin/libblockbase.so"},
                        Case{"installed", false, true, "lib/libblockbase.so"}, Case{"none", false, false, ""}}) {
    const fs::path root = base / c.name;
    fs::create_directories(root / "bin");
    fs::create_directories(root / "lib");
    if (c.beside) std::ofstream(root / "bin" / kBlockLibraryName) << "x";
    if (c.in_lib) std::ofstream(root / "lib" / kBlockLibraryName) << "x";
    const std::string found = FindBlockLibrary((root / "bin").string());
    EXPECT_EQ(found, *c.found ? (root / c.found).string() : std::string()) << c.name;
  }
  // A folder named like the library is no library.
  fs::create_directories(base / "folder" / "bin" / kBlockLibraryName);
  EXPECT_EQ(FindBlockLibrary((base / "folder" / "bin").string()), "");
}

}  // namespace
}  // namespace viewer
