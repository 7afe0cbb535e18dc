// The notices' form: the text of each kind, the box switching a notice off at OK only, a notice
// switched off not showing, another kind storing nothing.
#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/forms/look/confirmation_dlg_form.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"

namespace modeller {
namespace confirmation_dlg_form_test {

namespace nc = notice_controls;

struct Notices : ::testing::Test {
  Notices() { units.SetDefaults(); }
  std::unique_ptr<CConfirmationDlgForm> Open(int kind) {
    FormHost host;
    host.units = &units;
    auto form = std::make_unique<CConfirmationDlgForm>(host, profile, kind);
    form->Open();
    return form;
  }
  common::CUnitsTable units;
  CAppProfile profile;
};

TEST_F(Notices, TheBoxAtOkSwitchesTheNoticeOffAndEscStoresNothing) {
  auto copy = Open(0);
  EXPECT_EQ(copy->Text(), kMonitorCopiedMessage);
  EXPECT_TRUE(copy->Shows());
  EXPECT_FALSE(copy->SetCheck(nc::kDontShowAgain, true));
  copy->Press(form_buttons::kCancel);  // Esc
  EXPECT_EQ(profile.showClipboardNotice, 1);
  auto again = Open(0);
  again->SetCheck(nc::kDontShowAgain, true);
  EXPECT_TRUE(again->Press(form_buttons::kOk).closed);
  EXPECT_EQ(profile.showClipboardNotice, 0);
  EXPECT_FALSE(Open(0)->Shows());
  EXPECT_TRUE(Open(1)->Shows());  // the other notice keeps its own switch
  EXPECT_EQ(Open(1)->Text(), "Right-mouse-click over left pane to get menus.");
}

TEST_F(Notices, AnotherKindShowsAnEmptyTextAndStoresNothing) {
  auto other = Open(5);
  EXPECT_EQ(other->Text(), "");
  EXPECT_TRUE(other->Shows());
  other->SetCheck(nc::kDontShowAgain, true);
  other->Press(form_buttons::kOk);
  EXPECT_EQ(profile.showClipboardNotice, 1);
  EXPECT_EQ(profile.showTreeMenuNotice, 1);
}

}  // namespace confirmation_dlg_form_test
}  // namespace modeller
