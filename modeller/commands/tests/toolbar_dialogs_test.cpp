// The toolbar dialogs over the program's six bars (their real buttons), and the bars' record
// from one run to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/tool_bar_states.hpp"
#include "modeller/commands/toolbar_dialogs.hpp"

namespace modeller {
namespace toolbar_dialogs_test {

constexpr int S = kBarSeparator;

// The main window's bars without their windows: what shows, and how often a bar was laid out.
struct Bars : IToolBarFrame {
  Bars() {
    for (const ToolBarContents& contents : MainWindowToolBars()) {
      buttons.push_back(std::make_unique<ToolBarButtons>(contents));
      shown.push_back(true);
      refreshed.push_back(0);
    }
  }
  int BarCount() const override { return static_cast<int>(buttons.size()); }
  const ToolBarContents& BarContents(int bar) const override { return MainWindowToolBars()[static_cast<std::size_t>(bar)]; }
  bool IsBarShown(int bar) const override { return shown[static_cast<std::size_t>(bar)]; }
  void ShowBar(int bar, bool show) override { shown[static_cast<std::size_t>(bar)] = show; }
  ToolBarButtons& Buttons(int bar) override { return *buttons[static_cast<std::size_t>(bar)]; }
  void RefreshBar(int bar) override { ++refreshed[static_cast<std::size_t>(bar)]; }
  std::vector<std::unique_ptr<ToolBarButtons>> buttons;
  std::vector<bool> shown;
  std::vector<int> refreshed;
};

constexpr int kMain = 0, kPainting = 1, kView = 2;

int LineOf(const CToolbarConfigDlgForm& form, int command) {
  for (std::size_t i = 0; i < form.Lines().size(); ++i)
    if (form.Lines()[i].command == command) return static_cast<int>(i);
  return -1;
}

TEST(ToolbarsDlgForm, EachBarARowWhoseBoxShowsItAndEnablesItsConfigure) {
  Bars bars;
  CToolbarsDlgForm form(bars);
  ASSERT_EQ(form.RowCount(), 6);
  std::vector<std::string> texts;
  for (int row = 0; row < form.RowCount(); ++row) texts.push_back(form.RowAt(row).text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Main", "Painting Tools", "View", "Edit", "Align", "PCB"}));
  form.Check(kPainting, false);
  EXPECT_FALSE(bars.shown[kPainting]);
  EXPECT_FALSE(form.RowAt(kPainting).checked);
  EXPECT_FALSE(form.RowAt(kPainting).configurable);
  EXPECT_TRUE(form.RowAt(kMain).configurable);
  form.Check(kPainting, true);
  EXPECT_TRUE(form.RowAt(kPainting).configurable);
  // The controls of the rows: the dialog's own ids, none past the sixteenth.
  EXPECT_EQ(ToolbarCheckBoxId(0), 10618);
  EXPECT_EQ(ToolbarCheckBoxId(15), 10633);
  EXPECT_EQ(ToolbarConfigureButtonId(2), 11167);
  EXPECT_EQ(ToolbarConfigureButtonId(15), 11165);
  EXPECT_EQ(ToolbarConfigureButtonId(16), -1);
}

TEST(ToolbarConfigDlgForm, ListsTheBarsButtonsWithoutSeparatorsOrRemovedOnes) {
  Bars bars;
  const CToolbarConfigDlgForm main(bars, kMain);
  EXPECT_EQ(main.Caption(), "Main Toolbar Configuration");
  EXPECT_EQ(LineOf(main, cmd::kGridMode), -1);  // never on the bar
  EXPECT_EQ(LineOf(main, cmd::kMaterials), -1);
  for (const CToolbarConfigDlgForm::Line& line : main.Lines()) EXPECT_NE(line.command, S);
  ASSERT_FALSE(main.Lines().empty());
  EXPECT_EQ(main.Lines().front().command, cmd::kNew);
  EXPECT_EQ(main.Lines().front().text, ToolBarButtonTip(cmd::kNew));
  // The View bar's anchor-line buttons are listed unchecked, its snap-grid buttons not at all.
  const CToolbarConfigDlgForm view(bars, kView);
  EXPECT_EQ(LineOf(view, cmd::kShowSnapGrid), -1);
  const int anchors = LineOf(view, cmd::kShowAnchorLines);
  ASSERT_GE(anchors, 0);
  EXPECT_FALSE(view.IsChecked(anchors));
  EXPECT_FALSE(view.Lines()[static_cast<std::size_t>(anchors)].opening_shown);
}

// What the bar shows after each way through the dialog, from the opening's states.
TEST(ToolbarConfigDlgForm, UncheckResetAndCancelAsTheBarShowsThem) {
  struct Case {
    const char* what;
    std::function<void(CToolbarConfigDlgForm&, int)> steps;
    bool saved_shown;  // the Save button afterwards
  };
  const Case cases[] = {
      {"unchecked", [](CToolbarConfigDlgForm& f, int line) { f.Check(line, false); }, false},
      {"unchecked then cancelled", [](CToolbarConfigDlgForm& f, int line) { f.Check(line, false); f.Cancel(); }, true},
      {"unchecked then reset", [](CToolbarConfigDlgForm& f, int line) { f.Check(line, false); f.Reset(); }, true},
  };
  for (const Case& c : cases) {
    Bars bars;
    CToolbarConfigDlgForm form(bars, kMain);
    const int save = LineOf(form, cmd::kSave);
    ASSERT_GE(save, 0);
    c.steps(form, save);
    const std::vector<int> shown = bars.Buttons(kMain).Shown();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), cmd::kSave) != shown.end(), c.saved_shown) << c.what;
    EXPECT_EQ(form.IsChecked(save), c.saved_shown) << c.what;
    EXPECT_GT(bars.refreshed[kMain], 0) << c.what;
  }
}

// Reset brings the installed buttons; Cancel after it the opening's states, not the installed ones.
TEST(ToolbarConfigDlgForm, ResetThenCancelGivesTheOpeningsStates) {
  Bars bars;
  ToolBarButtons& view = bars.Buttons(kView);
  view.Show(cmd::kShowAnchorLines, true);
  view.Show(cmd::kWireframe, false);
  view.TidySeparators();
  const std::vector<int> opening = view.Shown();
  CToolbarConfigDlgForm form(bars, kView);
  form.Reset();
  EXPECT_FALSE(form.IsChecked(LineOf(form, cmd::kShowAnchorLines)));
  EXPECT_TRUE(form.IsChecked(LineOf(form, cmd::kWireframe)));
  form.Cancel();
  EXPECT_EQ(view.Shown(), opening);
}

// A whole group hidden leaves no doubled separator; checking a box that already agrees lays
// nothing out.
TEST(ToolbarConfigDlgForm, HidingAGroupTidiesTheSeparatorsAndAnAgreeingBoxDoesNothing) {
  Bars bars;
  CToolbarConfigDlgForm form(bars, kView);
  form.Check(LineOf(form, cmd::kViewUndo), false);
  form.Check(LineOf(form, cmd::kViewRedo), false);
  const std::vector<int> shown = bars.Buttons(kView).Shown();
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_FALSE(shown[i] == S && shown[i - 1] == S) << i;
  const int layouts = bars.refreshed[kView];
  form.Check(LineOf(form, cmd::kWireframe), true);
  form.Check(-1, false);
  form.Check(1000, false);
  EXPECT_EQ(bars.refreshed[kView], layouts);
}

TEST(ToolBarStates, TheBarsWrittenAndReadBackComeAsTheyWereLeft) {
  Bars bars;
  bars.Buttons(kMain).Show(cmd::kSave, false);
  bars.Buttons(kView).Show(cmd::kShowAnchorLines, true);
  std::vector<ToolBarState> states;
  for (int bar = 0; bar < bars.BarCount(); ++bar)
    states.push_back(ToolBarStateOf(bars.BarContents(bar).name, bar != kPainting, bars.Buttons(bar)));
  const std::optional<std::vector<ToolBarState>> back = ParseToolBarStates(ToolBarStatesText(states));
  ASSERT_TRUE(back);
  Bars next;
  for (int bar = 0; bar < next.BarCount(); ++bar) {
    const ToolBarState* state = FindToolBarState(*back, next.BarContents(bar).name);
    ASSERT_NE(state, nullptr) << bar;
    EXPECT_EQ(state->shown, bar != kPainting);
    ApplyToolBarState(*state, next.Buttons(bar));
    EXPECT_EQ(next.Buttons(bar).Shown(), [&] {
      bars.Buttons(bar).TidySeparators();
      return bars.Buttons(bar).Shown();
    }()) << bar;
  }
}

// A button the bar no longer has is passed over; the others keep their states.
TEST(ToolBarStates, AStoredButtonTheBarLacksIsLeftOut) {
  const std::optional<std::vector<ToolBarState>> states = ParseToolBarStates("Main 1 9999:1 57603:0");
  ASSERT_TRUE(states);
  ToolBarButtons main(*FindToolBar(59392));
  ApplyToolBarState(states->front(), main);
  const std::vector<int> shown = main.Shown();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), 9999), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), cmd::kSave), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), cmd::kNew), shown.end());
}

TEST(ToolBarStates, ADamagedRecordIsRefusedWhole) {
  const std::string many_bars = [] {
    std::string text;
    for (int i = 0; i < 17; ++i) text += (i ? ";B" : "B") + std::to_string(i) + " 1";
    return text;
  }();
  const std::string many_buttons = [] {
    std::string text = "Main 1";
    for (int i = 0; i < 129; ++i) text += " " + std::to_string(100 + i) + ":1";
    return text;
  }();
  const std::string texts[] = {
      "Main",                  // no shown flag
      "Main 2",                // not a flag
      "Main 1 57603",          // a button without its state
      "Main 1 57603:2",        // nor one of 0 and 1
      "Main 1 x:1",            // no command
      "Main 1 0:1",            // no command at 0
      "Main 1 65536:1",        // above the command ids
      "Main 1 -5:1",
      "Main 1 57603:1 ",       // a word left empty
      "Main 1;",               // a bar left empty
      "Main 1;Main 0",         // a bar twice
      "Ma;n 1",
      "Ma\xff" "n 1",
      std::string("Main\0 1", 7),
      many_bars,
      many_buttons,
      "Main 1 " + std::string(kToolBarStatesMaxText, '1'),
  };
  for (const std::string& text : texts) EXPECT_FALSE(ParseToolBarStates(text)) << text.substr(0, 40);
  // The limits themselves are kept.
  EXPECT_TRUE(ParseToolBarStates(""));
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += (i ? ";B" : "B") + std::to_string(i) + " 0";
  EXPECT_TRUE(ParseToolBarStates(sixteen));
  std::string full = "Main 1";
  for (int i = 0; i < 128; ++i) full += " " + std::to_string(100 + i) + ":0";
  EXPECT_TRUE(ParseToolBarStates(full));
}

}  // namespace toolbar_dialogs_test
}  // namespace modeller
