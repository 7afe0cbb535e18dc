// The tips file's reader and the tip dialog's form: line ends, empty and overlong lines, NUL
// bytes and the bounds; tips going round, Close storing the next index and the switch; the tip
// window's layout numbers.
#include <gtest/gtest.h>

#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "common/units/units_table.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/forms/look/tip_dlg_form.hpp"
#include "modeller/forms/look/tips_file.hpp"

namespace modeller {
namespace tip_dlg_form_test {

using Tips = std::vector<std::string>;

TEST(TipsFile, EachLineIsATipWhateverItsEnd) {
  const std::string overlong(5000, 'x');
  struct Case {
    std::string text;
    Tips tips;
  } cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},  // no end of line on the last
      {"one\n\nthree\n", {"one", "", "three"}},
      {"", {}},
      {std::string("n\0ul\n", 5), {"nul"}},
      {overlong + "\r\nnext", {std::string(kMaxTipBytes, 'x'), "next"}},
      {std::string(kMaxTipBytes, 'y') + "\r\n", {std::string(kMaxTipBytes, 'y')}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTips(c.text), c.tips) << c.text.substr(0, 20);
  std::string many;
  for (std::size_t i = 0; i < kMaxTips + 5; ++i) many += "t\n";
  EXPECT_EQ(ReadTips(many).size(), kMaxTips);
}

TEST(TipsFile, AMissingFileGivesNoTips) {
  common::testing::TempFolder tmp("tips-");
  EXPECT_TRUE(LoadTipsFile(tmp / "TipOfTheDay.txt").empty());
  std::ofstream(tmp / "TipOfTheDay.txt", std::ios::binary) << "a\r\nb\r\nc";
  EXPECT_EQ(LoadTipsFile(tmp / "TipOfTheDay.txt"), (Tips{"a", "b", "c"}));
}

struct TipDialog : ::testing::Test {
  TipDialog() { units.SetDefaults(); }
  std::unique_ptr<CTipDlgForm> Open(Tips tips) {
    FormHost host;
    host.units = &units;
    auto form = std::make_unique<CTipDlgForm>(host, profile, std::move(tips));
    form->Open();
    return form;
  }
  common::CUnitsTable units;
  CAppProfile profile;
};

// Three tips come 1, 2, 3, 1; Close on the third stores 0 with the switch as left.
TEST_F(TipDialog, TipsGoRoundAndCloseStoresTheNextAndTheSwitch) {
  auto form = Open({"1", "2", "3"});
  std::string seen = form->Tip();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(form->Press(tip_controls::kNext).known);
    seen += form->Tip();
  }
  EXPECT_EQ(seen, "1231");
  form->Press(tip_controls::kNext);
  form->Press(tip_controls::kNext);
  EXPECT_EQ(form->Tip(), "3");
  EXPECT_FALSE(form->SetCheck(tip_controls::kShowAtStartup, false));
  EXPECT_TRUE(form->Press(tip_controls::kClose).closed);
  EXPECT_EQ(profile.nextTip, 0);
  EXPECT_EQ(profile.MiscInt(misc::kTipOfTheDay), 0);
  profile.nextTip = 1;
  EXPECT_EQ(Open({"1", "2", "3"})->Tip(), "2");
  profile.nextTip = 7;  // the file became shorter
  EXPECT_EQ(Open({"1", "2", "3"})->Tip(), "1");
  EXPECT_FALSE(Open({})->HasTips());
}

TEST(TipWindow, LaysOutItsStripBandHeadingAndText) {
  const TipLayout l = LayTipWindow({0, 0, 350, 200});  // w = 50, h = 50
  EXPECT_EQ(l.strip, (TipRect{0, 0, 50, 200}));
  EXPECT_EQ(l.band, (TipRect{51, 0, 350, 50}));
  EXPECT_EQ(l.heading, (TipRect{61, 0, 350, 50}));
  EXPECT_EQ(l.text, (TipRect{61, 71, 330, 180}));
  EXPECT_EQ((std::array<int, 3>{l.lineLeft, l.lineY, l.lineRight}), (std::array<int, 3>{50, 51, 350}));
}

}  // namespace tip_dlg_form_test
}  // namespace modeller
