// The IDF import wizard's pages without windows, on small IDF files through the module's own
// loader: the files page's orders and refusals, the load with its bar and log, the settings
// page's filters and Finish.
#include <gtest/gtest.h>

#include <charconv>
#include <set>

#include "loader/model_loader.hpp"
#include "modeller/forms/imports/idf_load_state.hpp"
#include "modeller/forms/imports/idf_settings_state.hpp"
#include "modeller/forms/imports/tests/test_paths.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/packages/register_packages.hpp"

namespace modeller {
namespace idf_wizard_pages_test {

std::string Fixture(const std::string& name) { return std::string(IDF_WIZARD_FIXTURES) + "/" + name; }

com::ComPtr<IIdfModelLoader> NewLoader() {
  IIdfModelLoader* raw = nullptr;
  if (crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, reinterpret_cast<void**>(&raw)) != S_OK) return {};
  return com::ComPtr<IIdfModelLoader>(raw);
}

TEST(IdfFilesPage, LoadOrderIsTheOrderAddedAndTheListIsSorted) {
  const std::set<std::string> present = {"board.brd", "lib-a", "lib-b", "lib-c"};
  const auto exists = [&](const std::string& p) { return present.count(p) > 0; };
  CIdfFilesState page({"board.brd", "lib-b", "deleted-lib", "lib-a"}, exists);
  EXPECT_EQ(page.boardPath, "board.brd");
  EXPECT_EQ(page.LoadOrder(), (std::vector<std::string>{"lib-b", "lib-a"}));
  EXPECT_EQ(page.Listed(), (std::vector<std::string>{"lib-a", "lib-b"}));
  EXPECT_EQ(page.Add("lib-c"), 2);
  EXPECT_EQ(page.Remove(0), 0);  // lib-a goes from the list and from the loading order
  EXPECT_EQ(page.LoadOrder(), (std::vector<std::string>{"lib-b", "lib-c"}));
  EXPECT_EQ(page.Remove(1), 0);  // the last one removed: the selection moves up
  EXPECT_EQ(page.Remove(5), -1);
  std::vector<std::string> remembered = {"old"};
  EXPECT_EQ(page.Leave(remembered), "");
  EXPECT_EQ(remembered, (std::vector<std::string>{"board.brd", "lib-b"}));
  page.RemoveAll();
  EXPECT_FALSE(page.CanRemoveAll());
  EXPECT_EQ(page.Leave(remembered), kMsgIdfNoLibraryFile);
  EXPECT_EQ(remembered, (std::vector<std::string>{"board.brd", "lib-b"})) << "a refusal keeps the remembered list";

  // A remembered board that was deleted is shown, then refused on leaving.
  CIdfFilesState gone({"deleted.brd", "lib-a"}, exists);
  EXPECT_EQ(gone.boardPath, "deleted.brd");
  EXPECT_EQ(gone.Leave(remembered), kMsgIdfNoBoardFile);
}

struct Bar : IProgressBar {
  void SetPosition(int p) override { positions.push_back(p); }
  std::vector<int> positions;
};

CIdfFilesState Files(const char* board, std::vector<std::string> libraries) {
  std::vector<std::string> remembered = {Fixture(board)};
  for (auto& l : libraries) remembered.push_back(Fixture(l));
  return CIdfFilesState(remembered, [](const std::string&) { return true; });
}

TEST(IdfProgressPage, LoadsOnceAndSaysWhetherTheWizardGoesOn) {
  CIdfLoadState page;
  Bar bar;
  page.Start(NewLoader, Files("board.emn", {"lib_b.emp"}), &bar, nullptr);
  EXPECT_TRUE(page.CanGoNext());
  EXPECT_TRUE(page.AdvanceAutomatically());
  EXPECT_EQ(page.LogText(), "Files were successfully loaded.\r\n");
  ASSERT_FALSE(bar.positions.empty());
  EXPECT_EQ(bar.positions.front(), 0);
  EXPECT_EQ(bar.positions.back(), 100);
  page.Back();
  EXPECT_FALSE(page.CanGoNext());

  page.Start(NewLoader, Files("board_unmatched.emn", {"lib_b.emp"}), &bar, nullptr);
  EXPECT_TRUE(page.CanGoNext());
  EXPECT_FALSE(page.AdvanceAutomatically()) << "waits on the page for Next";
  EXPECT_NE(page.LogText().find("Undefined component: U9 - ignored.\r\n"), std::string::npos);

  page.Start([] { return com::ComPtr<IIdfModelLoader>(); }, Files("board.emn", {"lib_b.emp"}), &bar, nullptr);
  EXPECT_FALSE(page.CanGoNext());
  EXPECT_EQ(page.LogText(), "Unable to initialize IDF import module.\r\n");
}

std::optional<double> Millimetres(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v * 1e-3;
}

TEST(IdfSettingsPage, FiltersKeepTheirTextsAndFinishBuildsTheBoard) {
  RegisterPackageKinds();
  CIdfLoadState load;
  load.Start(NewLoader, Files("board.emn", {"lib_b.emp"}), nullptr, nullptr);
  ASSERT_TRUE(load.Files());
  CIdfSettingsState page;
  page.componentsPrecision = 0.5;
  page.Refresh(*load.Files());
  EXPECT_EQ(page.componentsPrecision, 0.0);
  EXPECT_EQ(page.BoardName(), "test_board");
  ASSERT_EQ(page.Rows().size(), 10u);

  EXPECT_EQ(page.ChangeFilter(2, ""), std::make_pair(std::string(), true));
  EXPECT_EQ(page.ChangeFilter(3, "U"), std::make_pair(std::string(), true));
  EXPECT_EQ(page.ChangeFilter(2, "PN"), std::make_pair(std::string("U"), true));
  EXPECT_EQ(page.ChangeFilter(0, "U"), std::make_pair(std::string(), false));
  EXPECT_EQ(page.ChangeFilter(7, ""), std::make_pair(std::string(), false)) << "outside the list: ignored";
  EXPECT_EQ(page.ChangeFilter(1, ""), std::make_pair(std::string(), true));

  EXPECT_FALSE(page.ApplySelection(0, "five", Millimetres));
  for (const auto& row : page.Rows()) EXPECT_EQ(row.isSelected, 1);
  ASSERT_TRUE(page.ApplySelection(0, "4", Millimetres));  // parts below 4 mm: the round D1 only
  for (const auto& row : page.Rows()) EXPECT_EQ(row.isSelected, row.refDesignator == "D1" ? 0 : 1) << row.refDesignator;

  page.importVias = true;
  std::string message;
  Ref<CNewPcbObj> pcb = page.Finish(*load.Files(), "", {}, nullptr, message);
  ASSERT_TRUE(pcb);
  EXPECT_EQ(pcb->GetName(), "test_board");
  EXPECT_EQ(pcb->GetFlags() & 0x10u, 0u);
  EXPECT_EQ(pcb->GetBoardGroup()->mode, CNewPcbBoardGrp::kImportedVias);
  EXPECT_EQ(pcb->FindChildByName("D1 - PN-R (ROUND)"), nullptr) << "unselected";
  EXPECT_NE(pcb->FindChildByName("U1 - PN-1 (soic8)"), nullptr);
  EXPECT_EQ(message, "IDF part U12 - PN-1 (soic8) left out: it is not placed");  // the fixture's unplaced part

  page.preciseOutline = true;
  const BoardConverter cancel = [](const std::string&, const std::string&) { return 2; };
  EXPECT_FALSE(page.Finish(*load.Files(), testing::TempDir(), cancel, nullptr, message)) << "a cancel keeps the wizard";
}

}  // namespace idf_wizard_pages_test
}  // namespace modeller
