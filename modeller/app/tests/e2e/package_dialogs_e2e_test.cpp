// The IC package's dialog through the built `boardwise`, scripted: a DIP's lead count and
// pitch typed, the saved project read back and the elements file holding the new leads; a count
// that does not fit the package refused with its message and the run ending with 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "numkit_testing/program_runner.hpp"

namespace modeller {
namespace package_dialogs_e2e_test {

namespace fs = std::filesystem;

struct PackageDialogs : e2e::ProgramSession {
  PackageDialogs() : ProgramSession("package-dialogs-e2e-") {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    Ref<CChipObj> dip(new CChipObj(package_kinds::kDip));
    dip->SetName("U1");
    doc.GetRoot()->GetInterior()->AddChild(dip.get());
    dip->Layout()->SetDefaults(&doc);
    dip->Rebuild();
    Ref<CChipObj> to(new CChipObj(new CChipObjLayout_TO2));
    to->SetName("Q1");
    doc.GetRoot()->GetInterior()->AddChild(to.get());
    to->Layout()->SetDefaults(&doc);
    to->Rebuild();
    EXPECT_TRUE(doc.SaveProject((work / "dip.hcb").string()));
  }
};

TEST_F(PackageDialogs, ADipsLeadsTypedInItsDialogReachTheSavedProjectAndTheElementsFile) {
  fs::create_directory(work / "out");
  // 14 leads (the list's third entry) at 2.2 mm; the package's length typed shorter first,
  // refused where the leads no longer fit.
  const auto run = Script(
      "open dip.hcb\nplace Interior/Q1 20 20 20\nplace Interior/U1 50 50 20\nedit\nchoose 13043 2\nfield 13151 2.2\nfield 13140 10\n"
      "press 1 refused 5036\nfield 13140 19.05\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("The number of leads or the leads pitch is too big."), std::string::npos) << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName("U1");
  ASSERT_NE(node, nullptr);
  const auto& layout = dynamic_cast<const CChipObjLayout_Dip&>(*node->AsParametric()->GetLayout());
  EXPECT_EQ(layout.leadCount, 14);
  EXPECT_NEAR(layout.leadPitch, 0.0022, 1e-15);
  EXPECT_NEAR(layout.moldLength, 0.01905, 1e-15);

  const std::string elm = common::testing::ReadAll((work / "out" / "set.elm").string());
  EXPECT_NE(elm.find("\n/Interior/U1/Lead up 14\n"), std::string::npos) << elm.substr(0, 2000);
  EXPECT_NE(elm.find("\n/Interior/U1/Lead down 14\n"), std::string::npos);
  EXPECT_EQ(elm.find("\n/Interior/U1/Lead up 15\n"), std::string::npos);  // of the 16 leads made first
  EXPECT_EQ(elm.find("\n/Interior/U1/Lead down 16\n"), std::string::npos);
}

TEST_F(PackageDialogs, ALeadCountThatDoesNotFitEndsTheRunWithItsMessage) {
  const auto run = Script("open dip.hcb\ncurrent Interior/U1\nedit\nchoose 13043 5\npress 1\n");  // 20 leads
  EXPECT_EQ(run.status, 1) << run.out << Log();
  EXPECT_NE(Log().find("The number of leads or the leads pitch is too big."), std::string::npos) << Log();
}

// "Material..." on the DIP's Leads page and the Paddle page's own "Material" in a scripted run:
// the chosen library materials reach the saved package and the elements file's leads.
TEST_F(PackageDialogs, MaterialsChosenOnThePackagesPagesReachTheSavedProject) {
  fs::create_directory(work / "out");
  const auto run = Script(
      "open dip.hcb\nplace Interior/Q1 20 20 20\nplace Interior/U1 50 50 20\ncurrent Interior/U1\n"
      "answer material \"Copper C11000 (ETP)\"\nanswer material \"Epoxy, silver filled\"\nedit\n"
      "choose 12917 2\npress 10506\nchoose 12917 4\npress 13160\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  auto* dip = dynamic_cast<CChipObj*>(saved.GetRoot()->GetInterior()->FindChildByName("U1"));
  ASSERT_NE(dip, nullptr);
  const auto& layout = dynamic_cast<const CChipObjLayout_Dip&>(*dip->Layout());
  const auto& leads = dynamic_cast<const CProps_SBL&>(*layout.leadProps);
  for (double k : leads.conductivity) EXPECT_EQ(k, 388);
  EXPECT_EQ(layout.attachConductivity, 1.6);
  EXPECT_NE(dynamic_cast<const CProps_SBL&>(*layout.moldProps).conductivity[0], 388);
  // The built leads conduct as the chosen copper.
  CNodeObj* lead = dip->FindChildByName("Lead up 1");
  ASSERT_NE(lead, nullptr);
  ASSERT_NE(lead->AsCompObj(), nullptr);
  EXPECT_EQ(dynamic_cast<const CProps_SBL&>(*lead->AsCompObj()->GetProps()).conductivity[2], 388);
}

// The compact page in the program: "JEDEC 2R" and Apply run the package program beside boardwise
// and the TO becomes one resistor block of its results; "Custom 2R" stores the typed values
// without a run.
TEST_F(PackageDialogs, TheCompactPagesChoicesReachTheSavedPackages) {
  fs::create_directory(work / "out");
  const auto run = Script(
      "open dip.hcb\nplace Interior/Q1 20 20 20\nplace Interior/U1 50 50 20\n"
      "current Interior/Q1\nedit\ncheck 13127 1\nchoose 13206 2\npress 12925\npress 1\n"
      "current Interior/U1\nedit\ncheck 13127 1\nchoose 13206 3\nfield 13105 12\nfield 13104 3\npress 1\n"
      "save saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  auto* to = dynamic_cast<CChipObj*>(saved.GetRoot()->GetInterior()->FindChildByName("Q1"));
  ASSERT_NE(to, nullptr);
  const CChipObjLayout& jedec = *to->Layout();
  EXPECT_EQ(jedec.modelMode, CChipObjLayout::kCompact);
  EXPECT_EQ(jedec.compactType, CChipObjLayout::kJedec2R);
  EXPECT_TRUE(jedec.compactModel.computed);
  EXPECT_GT(jedec.compactModel.Rjb, 0);
  ASSERT_EQ(to->GetChildCount(), 1);
  const auto* block = dynamic_cast<const CProps_RES*>(to->GetChildAt(0)->AsCompObj()->GetProps());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->rJunctionBoard, jedec.compactModel.Rjb);

  auto* dip = dynamic_cast<CChipObj*>(saved.GetRoot()->GetInterior()->FindChildByName("U1"));
  ASSERT_NE(dip, nullptr);
  EXPECT_EQ(dip->Layout()->compactType, CChipObjLayout::kCustom2R);
  EXPECT_DOUBLE_EQ(dip->Layout()->compactModel.Rjb, 12);
  EXPECT_DOUBLE_EQ(dip->Layout()->compactModel.Rjc, 3);
  ASSERT_EQ(dip->GetChildCount(), 1);
  const std::string elm = common::testing::ReadAll((work / "out" / "set.elm").string());
  EXPECT_EQ(elm.find("/Interior/U1/Lead up 1\n"), std::string::npos) << "the leads gave way to the block";
}

// Tools › "IC Packages" in a scripted run: a new library, a BGA refused for its matrix, a DELPHI
// package added, Save As through the chooser, Close; the file holds the package.
TEST_F(PackageDialogs, TheLibraryDialogAddsCheckedPackagesAndSavesTheLibrary) {
  const fs::path library = work / "mine.icl";
  const auto run = Script(
      "answer file " + library.string() + "\ncommand 33021\npress 33900\nchoose 12905 1\nfield 12904 B1\n"
      "field 12988 15\nfield 12996 17\npress 12907 refused 4973\nchoose 12905 5\nfield 12904 D1\npress 12907\n"
      "press 33904\npress 2\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  ASSERT_TRUE(fs::exists(library)) << Log();

  common::ScriptedPrompt prompt;
  auto manager = CreateChipsManager(prompt);
  manager->LoadLibraries({library.string()});
  ASSERT_EQ(manager->GetCount(), 2) << prompt.last();
  const CChipsLib& read = *manager->GetChipsLibrary(1);
  ASSERT_EQ(read.GetItemCount(), 1);
  EXPECT_EQ(read.GetItem(0)->GetName(), "D1");
  EXPECT_NE(dynamic_cast<const CChipObjLayout_DEL*>(read.GetItem(0)->GetLayout()), nullptr);

}

// A library made in one run is open in the next: the profile keeps the list. The second run
// finds its package through the package dialog's "Library..." and gives it to a DIP.
TEST_F(PackageDialogs, ALibrarySavedInOneRunIsOpenInTheNext) {
  const fs::path library = work / "kept.icl";
  auto run = Script("answer file " + library.string() +
                    "\ncommand 33021\npress 33900\nchoose 12905 5\nfield 12904 KeptDelphi\npress 12907\npress 33904\npress 2\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  ASSERT_TRUE(fs::exists(library));
  run = Script("open dip.hcb\ncurrent Interior/U1\nedit\npress 12901\nfield 12911 KeptDelphi\npress 13124\npress 1\nsave saved.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  auto* dip = dynamic_cast<CChipObj*>(saved.GetRoot()->GetInterior()->FindChildByName("U1"));
  ASSERT_NE(dip, nullptr);
  EXPECT_EQ(dip->GetPackageKind(), package_kinds::kDelphi) << Log();
}

}  // namespace package_dialogs_e2e_test
}  // namespace modeller
