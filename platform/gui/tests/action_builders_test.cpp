#include <gtest/gtest.h>

#include <wx/frame.h>

#include "platform/gui/action_builders.hpp"
#include "platform/gui/frames.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::testing::WxSession;

// A table like a program's: a plain command, a check command, a key-only command and one
// whose window handles it elsewhere.
struct Fixture {
  actions::ActionTable table{"test"};
  actions::ActionRegistry registry{10000};
  bool allowed = false, pressed = false;
  int runs = 0, shown = 0;
  Fixture() {
    table.Add(actions::Action(33035, "&Create Section").Tip("Create Section").EnabledWhen([this] { return allowed; }).Does([this] {
      ++runs;
    }));
    table.Add(actions::Action(33187, "Visualize Scalar Using &Fog").Tip("Fog").Key("Ctrl+G").CheckedWhen([this] {
      return pressed;
    }).Does([this] { pressed = !pressed; }));
    table.Add(actions::Action(33192).Key("Ctrl+Shift+E").Does([this] { ++runs; }));
    table.Add(actions::Action(33062, "Objects Manager").Tip("Objects Manager (B)"));
    registry.Register(table);
  }
};

void Send(wxEvtHandler& h, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(&h);
  h.ProcessEvent(e);
}

TEST(ActionBuilders, MenusKeysRulesAndButtonsComeFromTheRecords) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  Fixture f;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "actions");
  gui::BindActions(*frame, f.table, f.registry, [&f] { ++f.shown; });
  auto* bar = new wxMenuBar;
  bar->Append(gui::BuildMenu(f.registry, {33035, gui::kSeparator, 33187, 33192, 99999}), "&Section");
  frame->SetMenuBar(bar);
  // Items carry label and key; key-only and unknown records are left out of menus.
  wxMenuItem* create = bar->FindItem(23035);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->GetItemLabel(), "&Create Section");
  ASSERT_NE(bar->FindItem(23187), nullptr);
  EXPECT_TRUE(bar->FindItem(23187)->IsCheckable());
  EXPECT_EQ(bar->FindItem(23187)->GetItemLabel(), "Visualize Scalar Using &Fog\tCtrl+G");
  EXPECT_EQ(bar->FindItem(23192), nullptr);
  EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 3u);
  // The key-only record is the frame's accelerator.
  const wxAcceleratorTable keys = gui::BuildAccelerators(f.registry, bar);
  EXPECT_TRUE(keys.IsOk());

  // Rules: disabled while refused, and then a command does nothing.
  gui::CommandState s = gui::QueryCommand(*frame, 23035);
  EXPECT_TRUE(s.handled);
  EXPECT_FALSE(s.enabled);
  Send(*frame, 23035);
  EXPECT_EQ(f.runs, 0);
  EXPECT_EQ(f.shown, 0);
  f.allowed = true;
  EXPECT_TRUE(gui::QueryCommand(*frame, 23035).enabled);
  Send(*frame, 23035);
  EXPECT_EQ(f.runs, 1);
  EXPECT_EQ(f.shown, 1);
  EXPECT_FALSE(gui::QueryCommand(*frame, 23187).checked);
  Send(*frame, 23187);
  EXPECT_TRUE(gui::QueryCommand(*frame, 23187).checked);
  // A record without a handler binds nothing.
  EXPECT_FALSE(gui::QueryCommand(*frame, 23062).handled);

  // Buttons: tips from the records; the one no rule answers is disabled, the check one follows.
  auto* tools = new wxAuiToolBar(frame, wxID_ANY);
  gui::AddTools(*tools, f.registry, {33035, 33187, gui::kSeparator, 33062}, {});
  tools->Realize();
  ASSERT_EQ(tools->GetToolCount(), 4u);
  EXPECT_EQ(tools->GetToolShortHelp(23062), "Objects Manager (B)");
  EXPECT_TRUE(gui::UpdateToolBar(*tools, *frame));
  EXPECT_TRUE(tools->GetToolEnabled(23035));
  EXPECT_TRUE(tools->GetToolToggled(23187));
  EXPECT_FALSE(tools->GetToolEnabled(23062));
  f.allowed = false;
  EXPECT_TRUE(gui::UpdateToolBar(*tools, *frame));
  EXPECT_FALSE(tools->GetToolEnabled(23035));
  EXPECT_FALSE(gui::UpdateToolBar(*tools, *frame));
  frame->Destroy();
}

}  // namespace
