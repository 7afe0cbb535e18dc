#include <gtest/gtest.h>

#include "modeller/commands/grid_mode_bar.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"

namespace modeller {
namespace {

constexpr int kLength = 9;

// A project of 0.1 m each way in grid mode: a view asks for the finished grid at each notice.
struct GridModeBarTest : ::testing::Test, IUpdateListener {
  GridModeBarTest() {
    f.doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    f.doc.ResizeModel(size, nullptr, false);
    editor.SetGridAndElements(&grid.Pipeline());
    f.doc.DocListeners().Add(this);
  }
  ~GridModeBarTest() override { f.doc.DocListeners().Remove(this); }
  void OnUpdate(const void*, std::uint64_t, CNodeObj*) override { grid.Pipeline().GetGrid(true); }
  std::string Shown(double metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", f.app.Units().FromSICurrent(kLength, metres, false));
    return text;
  }
  std::vector<double> Lines(int axis) { return editor.GetGrid()->Nodes(axis).GetCoordinates(); }

  doc_testing::DocFixture f;
  CDocGrid grid{f.doc};
  CGridUi editor{f.doc};
  std::int32_t grid_edit_mode = 5;
  GridModeBarFields bar{[this] { return &editor; }, grid_edit_mode, f.app.Units()};
};

TEST_F(GridModeBarTest, ChangeFactorIsKeptWithinOneAndTwoWithItsMessage) {
  struct Case {
    const char* typed;
    bool message;
    const char* shown;
    double stored;
  };
  for (const Case& c : {Case{"2.5", true, "2", 2.0}, Case{"0.5", true, "1", 1.0}, Case{"1.25", false, "1.25", 1.25}}) {
    const auto result = bar.SetChangeFactorText(c.typed);
    ASSERT_TRUE(result) << c.typed;
    EXPECT_EQ(result->message.has_value(), c.message) << c.typed;
    if (c.message) {
      EXPECT_EQ(*result->message, "Please specify change factor >= 1 and <= 2");
    }
    EXPECT_EQ(result->shown, c.shown);
    EXPECT_EQ(editor.InsSettings().Ratio, c.stored);
  }
  EXPECT_FALSE(bar.SetChangeFactorText("two"));  // ignored
  EXPECT_EQ(editor.InsSettings().Ratio, 1.25);
}

TEST_F(GridModeBarTest, AmountOutsideOneToAThousandKeepsTheStoredCount) {
  ASSERT_TRUE(bar.SetAmountText("7"));
  for (const char* typed : {"0", "1001", "4294967295", "-3", "2.5", "x", ""}) {
    EXPECT_FALSE(bar.SetAmountText(typed)) << typed;
    EXPECT_EQ(editor.InsSettings().Count, 7) << typed;
  }
  EXPECT_TRUE(bar.SetAmountText("1000"));
}

TEST_F(GridModeBarTest, AutomaticGridDisablesTheManualGroupAndReturnsToSelect) {
  const GridModeBarView automatic = bar.Refresh();
  EXPECT_TRUE(automatic.grid_group);
  EXPECT_TRUE(automatic.automatic);
  EXPECT_FALSE(automatic.manual_group);
  EXPECT_EQ(grid_edit_mode, 0);
  EXPECT_TRUE(automatic.line_label.empty());
  EXPECT_FALSE(automatic.position_enabled);
  bar.SetAutomatic(false);
  // "Multiple --- Lines" opens the parameters of adding lines; "Add --- Line" closes them.
  bar.ChooseEditRadio(5);
  EXPECT_EQ(grid_edit_mode, 4);
  const GridModeBarView multiple = bar.Refresh();
  EXPECT_TRUE(multiple.manual_group);
  EXPECT_TRUE(multiple.add_group);
  bar.ChooseEditRadio(3);
  EXPECT_EQ(grid_edit_mode, 2);
  EXPECT_FALSE(bar.Refresh().add_group);
  // Outside grid mode nothing is enabled.
  std::int32_t mode = 0;
  GridModeBarFields none([]() -> CGridUi* { return nullptr; }, mode, f.app.Units());
  const GridModeBarView off = none.Refresh();
  EXPECT_FALSE(off.grid_group || off.add_group || off.manual_group || off.position_enabled);
}

TEST_F(GridModeBarTest, EnterMovesTheSelectedLineAndRefusesWhatTheEditorRefuses) {
  const double point[3] = {0.0123, 0, 0};
  ASSERT_TRUE(editor.InsertGridLine(0, point));
  const GridLine selected = editor.GetSelectedGridLine();
  const GridModeBarView view = bar.Refresh();
  EXPECT_EQ(view.line_label, "X[" + std::to_string(selected.index) + "]:");
  EXPECT_EQ(view.position, Shown(0.0123));
  EXPECT_TRUE(view.position_enabled);
  const std::size_t count = Lines(0).size();
  EXPECT_FALSE(bar.Apply(Shown(0.0371)));
  const std::vector<double> moved = Lines(0);
  // The line moved: no second line at the typed place, none left at the old one.
  EXPECT_EQ(moved.size(), count);
  EXPECT_NE(std::find(moved.begin(), moved.end(), 0.0371), moved.end());
  EXPECT_EQ(std::find(moved.begin(), moved.end(), 0.0123), moved.end());
  EXPECT_EQ(editor.GetGridLine(editor.GetSelectedGridLine())->coord, 0.0371);
  // Outside the box: refused with its message, nothing moved.
  EXPECT_EQ(bar.Apply(Shown(10.0)), "Invalid grid line position specified");
  EXPECT_EQ(Lines(0), moved);
  EXPECT_FALSE(bar.Apply("not a number"));
}

}  // namespace
}  // namespace modeller
