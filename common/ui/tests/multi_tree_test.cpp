// The multi-selection tree driven as a user drives it: clicks with Ctrl and Shift, the arrows,
// a press that drags the selection, the rubber band; what stays selected, where the caret is,
// and what the owner hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/multi_tree.hpp"
#include "tests/ui_support.hpp"

namespace common::testing {
namespace multi_tree_test {

using gui::testing::WxSession;

struct MultiTreeInputTest : UiFixture {
  CMultiTree* tree = nullptr;
  wxTreeItemId root, a, a1, a2, b, c;
  std::vector<std::string> changed;  // items the owner was told changed
  std::vector<std::string> dragged;
  void SetUp() override {
    UiFixture::SetUp();
    tree = new CMultiTree(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 250),
                          wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT);
    root = tree->AddRoot("");
    a = tree->AppendItem(root, "A");
    a1 = tree->AppendItem(a, "A1");
    a2 = tree->AppendItem(a, "A2");
    b = tree->AppendItem(root, "B");
    c = tree->AppendItem(root, "C");
    tree->Expand(a);
    tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) { changed.push_back(Name(e.GetItem())); });
    tree->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& e) { dragged.push_back(Name(e.GetItem())); });
    frame->Show();
    WxSession::Pump();
  }
  std::string Name(const wxTreeItemId& item) const { return item.IsOk() ? tree->GetItemText(item).ToStdString() : "-"; }
  std::string Selected() const {
    std::vector<wxTreeItemId> items;
    GetSelectedTreeItems(*tree, items);
    std::string names;
    for (const wxTreeItemId& item : items) names += (names.empty() ? "" : " ") + Name(item);
    return names;
  }
  wxPoint LabelOf(const wxTreeItemId& item) const {
    wxRect r;
    EXPECT_TRUE(tree->GetBoundingRect(item, r, true));
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Mouse(wxEventType type, const wxPoint& at, bool ctrl = false, bool shift = false) {
    wxMouseEvent e(type);
    e.SetPosition(at);
    e.SetControlDown(ctrl);
    e.SetShiftDown(shift);
    e.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
    e.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(e);
  }
  void Click(const wxTreeItemId& item, bool ctrl = false, bool shift = false) {
    Mouse(wxEVT_LEFT_DOWN, LabelOf(item), ctrl, shift);
    Mouse(wxEVT_LEFT_UP, LabelOf(item), ctrl, shift);
  }
  // The key down, and with `typed` the character the toolkit moves by when it is not taken.
  void Key(int code, bool ctrl = false, bool shift = false, bool typed = false) {
    for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR}) {
      if (type == wxEVT_CHAR && !typed) break;
      wxKeyEvent e(type);
      e.m_keyCode = code;
      e.SetControlDown(ctrl);
      e.SetShiftDown(shift);
      e.SetEventObject(tree);
      tree->GetEventHandler()->ProcessEvent(e);
    }
  }
  // Below the last item: empty space.
  wxPoint Empty() const {
    wxRect r;
    tree->GetBoundingRect(c, r);
    return {150, r.GetBottom() + 30};
  }
};

// Each row a user's sequence: clicks (with Ctrl, Shift or both), arrows (with Ctrl, Shift), a
// collapse; then the selection in visible order and the caret.
TEST_F(MultiTreeInputTest, ClicksAndArrowsSelectAsAFileExplorerDoes) {
  enum Act { kClick, kArrowUp, kArrowDown, kCtrlSpace, kHome, kCollapseA };
  struct Step {
    Act act;
    wxTreeItemId MultiTreeInputTest::*item;
    bool ctrl, shift;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* selected;
    const char* caret;
  };
  using T = MultiTreeInputTest;
  const Case cases[] = {
      {"a click takes the selection from the former item", {{kClick, &T::a, false, false}, {kClick, &T::b, false, false}}, "B", "B"},
      {"Ctrl toggles one item and keeps the others",
       {{kClick, &T::a, false, false}, {kClick, &T::c, true, false}, {kClick, &T::a1, true, false}, {kClick, &T::a, true, false}},
       "A1 C", "A"},
      {"Shift selects from the clicked item to this one", {{kClick, &T::a1, false, false}, {kClick, &T::b, false, true}}, "A1 A2 B", "B"},
      {"the anchor stays for the next Shift click",
       {{kClick, &T::a1, false, false}, {kClick, &T::c, false, true}, {kClick, &T::a, false, true}}, "A A1", "A"},
      {"Ctrl+Shift adds the range to the selection",
       {{kClick, &T::c, false, false}, {kClick, &T::a, true, false}, {kClick, &T::a2, true, true}}, "A A1 A2 C", "A2"},
      {"Shift+arrows grow and shrink the range from the anchor",
       {{kClick, &T::a1, false, false}, {kArrowDown, nullptr, false, true}, {kArrowDown, nullptr, false, true},
        {kArrowUp, nullptr, false, true}},
       "A1 A2", "A2"},
      {"Shift+arrow above the anchor turns the range round",
       {{kClick, &T::a1, false, false}, {kArrowDown, nullptr, false, true}, {kArrowUp, nullptr, false, true},
        {kArrowUp, nullptr, false, true}},
       "A A1", "A"},
      {"Ctrl+arrows move the caret alone, Ctrl+Space takes it in",
       {{kClick, &T::a, false, false}, {kArrowDown, nullptr, true, false}, {kArrowDown, nullptr, true, false},
        {kCtrlSpace, nullptr, true, false}},
       "A A2", "A2"},
      {"a plain arrow leaves one item selected",
       {{kClick, &T::a, false, false}, {kClick, &T::a2, false, true}, {kArrowDown, nullptr, false, false}}, "B", "B"},
      {"Home starts the next range where it lands",
       {{kClick, &T::a2, false, false}, {kArrowDown, nullptr, false, true}, {kHome, nullptr, false, false},
        {kArrowDown, nullptr, false, true}},
       "A A1", "A1"},
      {"a collapse deselects what it hides",
       {{kClick, &T::a1, false, false}, {kClick, &T::b, true, false}, {kCollapseA, nullptr, false, false}}, "B", "B"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    tree->Expand(a);
    tree->SetAllVisible(false);
    for (const Step& s : k.steps) {
      switch (s.act) {
        case kClick: Click(this->*s.item, s.ctrl, s.shift); break;
        case kArrowUp: Key(WXK_UP, s.ctrl, s.shift); break;
        case kArrowDown: Key(WXK_DOWN, s.ctrl, s.shift); break;
        case kCtrlSpace: Key(WXK_SPACE, true, false); break;
        case kHome: Key(WXK_HOME, false, false, true); break;
        case kCollapseA: tree->Collapse(a); break;
      }
    }
    EXPECT_EQ(Selected(), k.selected);
    EXPECT_EQ(Name(tree->GetFocusedItem()), k.caret);
  }
}

// A press on an item of a three-item selection that moves beyond the drag distance drags the
// whole selection; the same press released where it was leaves that item alone selected.
TEST_F(MultiTreeInputTest, APressOnTheSelectionDragsItAllOrClicksOne) {
  Click(a);
  Click(a2, false, true);
  ASSERT_EQ(Selected(), "A A1 A2");
  const wxPoint at = LabelOf(a1);
  Mouse(wxEVT_LEFT_DOWN, at);
  Mouse(wxEVT_MOTION, at + wxPoint(1, 1));
  EXPECT_TRUE(dragged.empty()) << "within the drag distance";
  Mouse(wxEVT_MOTION, at + wxPoint(30, 0));
  Mouse(wxEVT_LEFT_UP, at + wxPoint(30, 0));
  EXPECT_EQ(dragged, (std::vector<std::string>{"A1"}));
  EXPECT_EQ(Selected(), "A A1 A2");

  Mouse(wxEVT_LEFT_DOWN, at);
  Mouse(wxEVT_LEFT_UP, at);
  EXPECT_EQ(dragged.size(), 1u);
  EXPECT_EQ(Selected(), "A1");

  // A press whose release went elsewhere (a message box took it) is no drag at the next move.
  Click(a2, false, true);
  Mouse(wxEVT_LEFT_DOWN, at);
  wxMouseEvent moved(wxEVT_MOTION);
  moved.SetPosition(at + wxPoint(30, 0));
  tree->GetEventHandler()->ProcessEvent(moved);
  EXPECT_EQ(dragged.size(), 1u);
  EXPECT_FALSE(tree->HasCapture());
}

// An owner that refuses a change keeps the item as it was and hears of no change.
TEST_F(MultiTreeInputTest, AVetoedChangeLeavesTheItemAndIsNotToldAsMade) {
  tree->Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& e) {
    if (e.GetItem() == b) e.Veto();
  });
  Click(a);
  changed.clear();
  Click(b, true);
  EXPECT_EQ(Selected(), "A");
  EXPECT_FALSE(tree->SelectItemEx(b, kTreeItemSelected, kTreeItemSelected));
  EXPECT_TRUE(changed.empty());
  const wxTreeItemId caret = tree->GetFocusedItem();
  EXPECT_TRUE(tree->SelectItemEx(c, kTreeItemSelected, kTreeItemSelected));
  EXPECT_EQ(changed, (std::vector<std::string>{"C"}));
  EXPECT_EQ(tree->GetFocusedItem(), caret) << "selecting leaves the caret";
  EXPECT_EQ(Selected(), "A C");
}

// A band from empty space over three rows selects exactly those; pulled back over one, that one;
// Escape clears it. A press on empty space without a band clears the selection.
TEST_F(MultiTreeInputTest, TheRubberBandSelectsTheRowsItCovers) {
  const wxPoint start = Empty();
  Mouse(wxEVT_LEFT_DOWN, start);
  Mouse(wxEVT_MOTION, {LabelOf(a2).x, LabelOf(a2).y});
  ASSERT_TRUE(tree->Band().has_value());
  EXPECT_EQ(Selected(), "A2 B C");
  tree->Update();  // painted with the band over the rows
  Mouse(wxEVT_MOTION, {20, LabelOf(c).y});
  EXPECT_EQ(Selected(), "C");
  Mouse(wxEVT_LEFT_UP, {20, LabelOf(c).y});
  EXPECT_FALSE(tree->Band().has_value());
  EXPECT_EQ(Selected(), "C");

  Mouse(wxEVT_LEFT_DOWN, start);
  Mouse(wxEVT_MOTION, LabelOf(a));
  EXPECT_EQ(Selected(), "A A1 A2 B C");
  Key(WXK_ESCAPE);
  EXPECT_EQ(Selected(), "");
  EXPECT_FALSE(tree->Band().has_value());

  Click(b);
  Mouse(wxEVT_LEFT_DOWN, start);
  Mouse(wxEVT_LEFT_UP, start);
  EXPECT_EQ(Selected(), "");
}

// With Ctrl the band toggles what was selected: covered it is deselected, left it is selected
// again; with Shift it stays selected while covered and goes once the band leaves it.
TEST_F(MultiTreeInputTest, CtrlAndShiftBandsTreatTheFormerSelectionApart) {
  struct Case {
    bool ctrl, shift;
    const char* covering;
    const char* leaving;
  } cases[] = {{true, false, "B C", "A2 C"}, {false, true, "A2 B C", "C"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ctrl ? "Ctrl" : "Shift");
    tree->SetAllVisible(false);
    Click(a2);
    Mouse(wxEVT_LEFT_DOWN, Empty(), k.ctrl, k.shift);
    Mouse(wxEVT_MOTION, LabelOf(a2), k.ctrl, k.shift);
    EXPECT_EQ(Selected(), k.covering);
    Mouse(wxEVT_MOTION, LabelOf(c), k.ctrl, k.shift);
    EXPECT_EQ(Selected(), k.leaving);
    Mouse(wxEVT_LEFT_UP, LabelOf(c), k.ctrl, k.shift);
  }
}

// Testing labels, a band right of them covers nothing; whole rows, it covers their items.
TEST_F(MultiTreeInputTest, TheBandTestsLabelsOrWholeRowsAsSwitched) {
  struct Case {
    bool labels;
    const char* selected;
  } cases[] = {{true, ""}, {false, "A2 B C"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.labels ? "labels" : "rows");
    tree->SetBandOnLabels(k.labels);
    Mouse(wxEVT_LEFT_DOWN, Empty());
    Mouse(wxEVT_MOTION, {Empty().x + 20, LabelOf(a2).y});
    EXPECT_EQ(Selected(), k.selected);
    Mouse(wxEVT_LEFT_UP, {Empty().x + 20, LabelOf(a2).y});
  }
  tree->SetBandOnLabels(true);
  Mouse(wxEVT_LEFT_DOWN, Empty());
  Mouse(wxEVT_MOTION, {2, LabelOf(a2).y});
  EXPECT_EQ(Selected(), "A2 B C");
  Mouse(wxEVT_LEFT_UP, {2, LabelOf(a2).y});
}

// Held below the window, the band scrolls the tree a step at a time and takes in the items
// that come into it.
TEST_F(MultiTreeInputTest, ABandBelowTheWindowScrollsAndGrows) {
  for (int i = 0; i < 40; ++i) tree->AppendItem(root, wxString::Format("R%d", i));
  WxSession::Pump();
  const wxSize client = tree->GetClientSize();
  Mouse(wxEVT_LEFT_DOWN, {client.x - 5, LabelOf(a).y});  // right of the first label: no item there
  Mouse(wxEVT_MOTION, {client.x - 5, client.y / 2});
  int x = 0, top = 0;
  tree->GetViewStart(&x, &top);
  const std::size_t first = GetSelectedTreeItemCount(*tree);
  EXPECT_GT(first, 3u);
  for (int step = 0; step < 10; ++step) Mouse(wxEVT_MOTION, {client.x - 5, client.y + 20});
  int moved = 0;
  tree->GetViewStart(&x, &moved);
  EXPECT_GT(moved, top);
  EXPECT_GT(GetSelectedTreeItemCount(*tree), first);
  EXPECT_TRUE(tree->IsSelected(a)) << "the band still reaches back to its start";
  Mouse(wxEVT_LEFT_UP, {client.x - 5, client.y + 20});
}

// In single-selection mode a Ctrl or Shift click is the toolkit's plain click.
TEST_F(MultiTreeInputTest, SingleSelectionModeKeepsOneItem) {
  tree->SetMultiSelect(false);
  Click(a);
  Click(b, true);
  Click(c, false, true);
  std::vector<wxTreeItemId> items;
  GetSelectedTreeItems(*tree, items);
  EXPECT_EQ(items.size(), 1u);
}

}  // namespace multi_tree_test
}  // namespace common::testing
