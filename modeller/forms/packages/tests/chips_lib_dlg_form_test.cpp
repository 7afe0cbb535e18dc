#include <gtest/gtest.h>

#include <string>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/register_packages.hpp"

namespace modeller {
namespace chips_lib_dlg_form_test {

namespace l = chips_lib_controls;
namespace g = bga_controls;

struct World {
  explicit World(bool selection = false) {
    RegisterPackageKinds();
    manager = CreateChipsManager(prompt);
    for (std::int32_t kind = 0; kind < 6; ++kind) CChipPropsTabs::LastPage(kind) = 0;
    form = std::make_unique<CChipsLibDlgForm>(FormHost{.units = &app.Units(), .prompt = &prompt}, *manager, selection,
                                              nullptr);
    form->Open();
  }
  int IndexOf(const std::string& name) const {
    const auto& items = form->Control(l::kTree)->items;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].find_first_not_of(' ') != std::string::npos && items[i].substr(items[i].find_first_not_of(' ')) == name)
        return static_cast<int>(i);
    return -1;
  }
  CAppContext app;
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager;
  std::unique_ptr<CChipsLibDlgForm> form;
};

TEST(ChipsLibDlgForm, ABuiltInPackageFoundBySearchIsShownReadOnly) {
  World w;
  EXPECT_EQ(w.form->Caption(), "IC Packages Library");
  EXPECT_EQ(w.form->Control(l::kTree)->items.at(0), "Standard IC Packages Library");
  EXPECT_FALSE(w.form->Control(l::kUpdate)->enabled);
  EXPECT_FALSE(w.form->Control(l::kNewFolder)->enabled);
  EXPECT_FALSE(w.form->Control(l::kSelect)->shown);
  ASSERT_TRUE(w.form->SetText(l::kSearch, "pdip"));
  EXPECT_EQ(w.form->Control(l::kName)->text, "PDIP8-300");
  EXPECT_EQ(w.form->Control(l::kType)->value, 2);  // DIP
  EXPECT_EQ(w.form->ShownKind(), package_kinds::kDip);
  EXPECT_FALSE(w.form->Control(l::kName)->enabled);
  EXPECT_FALSE(w.form->Control(dip_controls::kLeadPitch)->enabled);
  EXPECT_FALSE(w.form->Control(l::kUpdate)->enabled);
  ASSERT_FALSE(w.form->Press(l::kFindNext).refusal);
  EXPECT_NE(w.form->Control(l::kName)->text, "PDIP8-300");
}

TEST(ChipsLibDlgForm, AddAndUpdateRunTheSheetsChecksFirst) {
  World w;
  ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
  ASSERT_EQ(w.manager->GetCount(), 2);
  auto* user = w.manager->GetChipsLibrary(1);
  EXPECT_EQ(w.form->Control(l::kTree)->value, w.IndexOf("User Library 1"));
  ASSERT_FALSE(w.form->Choose(l::kType, 1));  // BGA
  ASSERT_TRUE(w.form->SetText(l::kName, "B256"));
  ASSERT_TRUE(w.form->SetText(g::kAlongWidth, "15"));
  ASSERT_TRUE(w.form->SetText(g::kAlongLength, "17"));
  PressOutcome out = w.form->Press(l::kAddPackage);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 4973);
  EXPECT_EQ(w.form->ShownPanel(), package_kinds::kBga * kPanelsPerSheet + 3);
  EXPECT_EQ(user->GetItemCount(), 0);  // nothing stored past a failed check

  ASSERT_TRUE(w.form->SetText(g::kAlongWidth, "16"));
  ASSERT_TRUE(w.form->SetText(g::kAlongLength, "16"));
  ASSERT_FALSE(w.form->Press(l::kAddPackage).refusal);
  ASSERT_EQ(user->GetItemCount(), 1);
  const auto* bga = dynamic_cast<const CChipObjLayout_Bga*>(user->GetItem(0)->GetLayout());
  ASSERT_NE(bga, nullptr);
  EXPECT_EQ(bga->name, "B256");
  EXPECT_EQ(bga->ballsAlongWidth, 16);
  EXPECT_EQ(w.form->Control(l::kName)->text, "B256");  // the new item selected
  EXPECT_TRUE(w.form->Control(l::kUpdate)->enabled);

  // Update refuses a pitch of 0 and keeps the stored package.
  ASSERT_TRUE(w.form->SetText(g::kPitch, "0"));
  out = w.form->Press(l::kUpdate);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 443);
  EXPECT_DOUBLE_EQ(bga->ballPitch, 0.00127);

  // "DELPHI Model" chosen: Add makes a DELPHI package beside it.
  ASSERT_FALSE(w.form->Choose(l::kTree, w.IndexOf("User Library 1")));
  ASSERT_FALSE(w.form->Choose(l::kType, 5));
  ASSERT_TRUE(w.form->SetText(l::kName, "D1"));
  ASSERT_FALSE(w.form->Press(l::kAddPackage).refusal);
  ASSERT_EQ(user->GetItemCount(), 2);
  EXPECT_NE(dynamic_cast<const CChipObjLayout_DEL*>(user->GetItem(1)->GetLayout()), nullptr);
}

TEST(ChipsLibDlgForm, SelectReturnsTheChosenPackageInSelectionMode) {
  World w(true);
  EXPECT_TRUE(w.form->Control(l::kSelect)->shown);
  ASSERT_TRUE(w.form->SetText(l::kSearch, "256 PBGA"));
  const std::string name = w.form->Control(l::kName)->text;
  ASSERT_TRUE(w.form->Press(l::kSelect).closed);
  EXPECT_TRUE(w.form->Accepted());
  ASSERT_NE(w.form->GetSelectedLayout(), nullptr);
  EXPECT_EQ(w.form->GetSelectedLayout()->GetPackageKind(), package_kinds::kBga);
  EXPECT_EQ(w.form->GetSelectedLayout()->name, name);
}

TEST(ChipsLibDlgForm, SaveAsWritesTheLibraryAFreshManagerOpensAgain) {
  common::testing::TempFolder folder{"chips-lib-form-"};
  const std::string path = folder.path() + "/mine.icl";
  {
    World w;
    ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
    ASSERT_FALSE(w.form->Press(l::kNewFolder).refusal);
    w.prompt.ThenFile(path);
    ASSERT_FALSE(w.form->Press(l::kSaveLibraryAs).refusal);
    EXPECT_FALSE(w.manager->GetChipsLibrary(1)->modified);
  }
  World again;
  again.manager->LoadLibraries({path});
  ASSERT_EQ(again.manager->GetCount(), 2);
  EXPECT_EQ(again.manager->GetChipsLibrary(1)->GetFolderCount(), 1);
}

// Save puts the package shown into the library first: a package its sheet refuses stops the save
// (the file keeps what it had), a passing one is written with the library.
TEST(ChipsLibDlgForm, SaveStoresThePackageInEditFirstAndARefusedOneStopsIt) {
  common::testing::TempFolder folder{"chips-lib-form-"};
  const std::string path = folder.path() + "/mine.icl";
  const auto saved_name = [&path] {
    World reader;
    reader.manager->LoadLibraries({path});
    const CChipsLib* read = reader.manager->GetChipsLibrary(1);
    return read != nullptr && read->GetItemCount() == 1 ? read->GetItem(0)->GetName() : std::string("(none)");
  };
  World w;
  ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
  ASSERT_FALSE(w.form->Choose(l::kType, 1));  // BGA
  ASSERT_TRUE(w.form->SetText(l::kName, "B256"));
  ASSERT_FALSE(w.form->Press(l::kAddPackage).refusal);
  w.prompt.ThenFile(path);
  ASSERT_FALSE(w.form->Press(l::kSaveLibraryAs).refusal);
  ASSERT_EQ(saved_name(), "B256");

  ASSERT_TRUE(w.form->SetText(l::kName, "B256 v2"));
  const std::string pitch = w.form->Control(g::kPitch)->text;
  ASSERT_TRUE(w.form->SetText(g::kPitch, "0"));
  const PressOutcome refused = w.form->Press(l::kSaveLibrary);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, 443);
  EXPECT_EQ(saved_name(), "B256");

  ASSERT_TRUE(w.form->SetText(g::kPitch, pitch));
  ASSERT_FALSE(w.form->Press(l::kSaveLibrary).refusal);
  EXPECT_FALSE(w.manager->GetChipsLibrary(1)->modified);
  EXPECT_EQ(saved_name(), "B256 v2");
}

}  // namespace chips_lib_dlg_form_test
}  // namespace modeller
