#include "platform/gui/version.hpp"
#include "platform/gui/testing/wx_session.hpp"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>

namespace {

TEST(SuiteVersion, WordPacksTheBuildsVersionText) {
  EXPECT_EQ(gui::SuiteVersionText(), "21.36.0001");
  EXPECT_EQ(gui::SuiteVersionWord(), 0x15240001u);
  EXPECT_EQ(gui::GetModuleVersion(), gui::SuiteVersionWord());
  EXPECT_GT(gui::GetModuleVersion(), 0x023C00BEu);  // above the oldest profile a program reads
  EXPECT_EQ(gui::FormatVersionWord(gui::SuiteVersionWord()), "21.36.0001");
  EXPECT_EQ(gui::FormatVersionWord(0x022300A7u), " 2.35.0167");
}

TEST(VirtualDisplay, IsReachableWithTheSizeTheFixtureGives) {
  gui::testing::WxSession session;
  ASSERT_TRUE(session.Started());
  wxRect screen = wxDisplay(0u).GetGeometry();
  EXPECT_EQ(screen.width, 1280);
  EXPECT_EQ(screen.height, 1024);
}

}  // namespace
