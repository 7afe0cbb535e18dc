// The component block library as the program finds it: beside its own file in the build, in
// ../lib once installed; without it the components stand as a flat list and the log says so.
#include <fstream>
#include <iterator>

#include "block-library/testing/hex_fixture.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include "platform/gui/testing/x_windows.hpp"
#include "reader/component_block.hpp"
#include "reader/tests/sample_plots.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/tests/viewer_process.hpp"

namespace viewer::shell::testing {
namespace {

constexpr const char* kFlatListLine = "the components are listed without their groups";

// The sample result whose components link to the block "Package" holding U1, U2 and P.
void WriteResultWithBlock(const fs::path& path) {
  viewer::testing::TPlot plot = viewer::testing::SamplePlot(14, 1);
  const auto block = blockbase::testing::ReadFixture("golden.hex");
  plot.block.assign(block.begin(), block.end());
  for (std::size_t c = 0; c < plot.comps.size(); ++c) plot.comps[c].link = c < 3 ? std::to_string(c + 1) : "1";
  viewer::testing::Save(path.string(), viewer::testing::Write(plot));
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ShellTest, TheBuiltProgramLoadsTheComponentBlockBesideItOrFromItsLibFolder) {
  const fs::path base = File("block-library");
  fs::create_directories(base);
  const fs::path result = base / "block.plt";
  WriteResultWithBlock(result);
  // The program as built; a copy installed as bin/ and lib/; a copy with no library near it.
  struct Layout {
    const char* name;
    fs::path program;
    bool logs_flat_list;
  };
  std::vector<Layout> layouts = {{"built", VISTRANE, false},
                                 {"installed", base / "installed" / "bin" / "vistrane", false},
                                 {"bare", base / "bare" / "vistrane", true}};
  fs::create_directories(base / "installed" / "bin");
  fs::create_directories(base / "installed" / "lib");
  fs::create_directories(base / "bare");
  fs::copy_file(VISTRANE, layouts[1].program);
  fs::copy_file(VISTRANE, layouts[2].program);
  fs::copy_file(VIEWER_BLOCK_LIBRARY, base / "installed" / "lib" / kBlockLibraryName);
  std::vector<std::unique_ptr<ViewerProcess>> viewers;
  for (const Layout& l : layouts) {
    const fs::path own = base / (std::string(l.name) + "-user");
    for (const char* sub : {"data", "config", "run"}) fs::create_directories(own / sub);
    fs::permissions(own / "run", fs::perms::owner_all, fs::perm_options::replace);
    viewers.push_back(std::make_unique<ViewerProcess>(own, result, l.program, own / "stderr.txt"));
  }
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    SCOPED_TRACE(layouts[i].name);
    // The title shows once the file is read, its block with it.
    ASSERT_TRUE(gui::testing::WindowTitledShows("Vistrane - block", viewers[i]->pid, 8000));
  }
  viewers.clear();
  for (const Layout& l : layouts) {
    const std::string log = ReadText(base / (std::string(l.name) + "-user") / "stderr.txt");
    EXPECT_EQ(log.find(kFlatListLine) != std::string::npos, l.logs_flat_list) << l.name << ": " << log;
  }
}

// The program hands its library to the document: the objects manager's first level is the block's.
TEST_F(ShellTest, TheObjectsManagerShowsTheBlocksGroupsFirst) {
  const fs::path result = File("block-tree.plt");
  WriteResultWithBlock(result);
  ASSERT_TRUE(app_->OpenDocumentFile(result.string()));
  ASSERT_TRUE(app_->Doc().component_root);
  EXPECT_EQ(app_->Doc().component_root->name, "Package");
  RunCommand(Main(), Wx(command::kObjectsManager));
  objects_manager::CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  wxTreeCtrl& tree = *frame->Tree();
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree.GetFirstChild(tree.GetRootItem(), cookie);
  ASSERT_TRUE(first.IsOk());
  EXPECT_EQ(gui::FromWx(tree.GetItemText(first)), "Package");
  std::vector<std::string> children;
  wxTreeItemIdValue inner;
  for (wxTreeItemId c = tree.GetFirstChild(first, inner); c.IsOk(); c = tree.GetNextChild(first, inner))
    children.push_back(gui::FromWx(tree.GetItemText(c)));
  EXPECT_EQ(children, (std::vector<std::string>{"U1", "U2", "P"}));
  // The block's group sums its components' powers: U1's 2.5 W and U2's 0.75 W.
  tree.SelectItem(first);
  WxSession::PumpUntil([&] { return frame->DescriptionPlainText().find("Total Power") != std::string::npos; }, 2000);
  EXPECT_NE(frame->DescriptionPlainText().find("Total Power (W) :\t3.25"), std::string::npos) << frame->DescriptionPlainText();
}

}  // namespace
}  // namespace viewer::shell::testing
