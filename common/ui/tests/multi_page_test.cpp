// The multi-page adaptor driven by its tab selector, and the multi-selection tree: what shows,
// what the parent is told and when, which page a refused value leaves in view, and which items
// count as selected.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "common/ui/multi_page.hpp"
#include "common/ui/multi_tree.hpp"
#include "platform/gui/data_exchange.hpp"
#include "tests/ui_support.hpp"

namespace common::testing {
namespace {

using gui::testing::WxSession;

struct MultiPageTest : UiFixture {
  static constexpr int kPlaceholder = 1114;
  CTabPageSelector* tabs = nullptr;
  CMultiPageAdaptor adaptor;
  std::vector<wxPanel*> pages;
  std::vector<int> told;  // the indexes the parent heard of
  std::vector<bool> shown_when_told;

  void Build(bool notify) {
    tabs = new CTabPageSelector(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 30));
    new wxStaticText(frame, kPlaceholder, "", wxPoint(10, 40), wxSize(200, 150));
    frame->Bind(EVT_MULTI_PAGE_CHANGED, [this](wxCommandEvent& e) {
      told.push_back(e.GetInt());
      // Told after the switch: the new page already shows.
      shown_when_told.push_back(e.GetInt() >= 0 && pages[static_cast<std::size_t>(e.GetInt())]->IsShown());
    });
    adaptor.Attach(tabs, frame, kPlaceholder, notify);
    for (int i = 0; i < 3; ++i) pages.push_back(new wxPanel(frame));
  }
  std::vector<bool> Shown() const {
    std::vector<bool> s;
    for (wxPanel* p : pages) s.push_back(p->IsShown());
    return s;
  }
};

TEST_F(MultiPageTest, ThreePagesShowTheFirstOverThePlaceholderAndATabClickShowsItsPageThenTellsTheParent) {
  Build(true);
  adaptor.AddPage("One", pages[0]);
  adaptor.AddPage("Two", pages[1]);
  adaptor.AddPage("Three", pages[2]);
  EXPECT_EQ(tabs->GetPageCount(), 3u);
  EXPECT_EQ(tabs->GetSelection(), 0);
  EXPECT_EQ(adaptor.CurrentPage(), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  for (wxPanel* p : pages) EXPECT_EQ(p->GetRect(), wxRect(10, 40, 200, 150));
  frame->Show();
  WxSession::Pump();
  told.clear();

  // The user's click on the third tab.
  tabs->SetSelection(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(told.empty());  // queued: the parent hears after the click is handled
  WxSession::PumpUntil([&] { return !told.empty(); }, 2000);
  EXPECT_EQ(told, (std::vector<int>{2}));
  EXPECT_EQ(shown_when_told, (std::vector<bool>{true}));

  // The current page again, or one that is no page: nothing happens, nothing is told.
  adaptor.SelectPage(2);
  adaptor.SelectPage(7);
  adaptor.SelectPage(-2);
  WxSession::Pump();
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(adaptor.CurrentPage(), 2);

  // -1 leaves no page in view; the selector is moved only when asked to.
  adaptor.SelectPage(-1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(tabs->GetSelection(), 2);
  adaptor.SelectPageAndSelector(1);
  EXPECT_EQ(tabs->GetSelection(), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(MultiPageTest, WithoutNotifyingTheParentHearsNothing) {
  Build(false);
  adaptor.AddPage("One", pages[0]);
  adaptor.AddPage("Two", pages[1]);
  adaptor.SelectPageAndSelector(1);
  WxSession::Pump();
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(pages[0]->IsShown());
  EXPECT_TRUE(pages[1]->IsShown());
}

TEST_F(MultiPageTest, ARefusedValueOnTheSecondPageLeavesThatPageAndItsTabInView) {
  Build(false);
  std::vector<int> exchanged;
  // The second page refuses its value when saving.
  const auto page_exchange = [&](int n) {
    return [&, n](gui::DataExchange& dx) {
      exchanged.push_back(n);
      if (dx.Saving() && n == 1) dx.Fail(pages[1]);
      return true;
    };
  };
  for (int i = 0; i < 3; ++i) adaptor.AddPage("P", pages[static_cast<std::size_t>(i)], page_exchange(i));
  adaptor.SelectPageAndSelector(2);

  // Loading goes over every page and leaves the current one as it was.
  gui::DataExchange load(false);
  EXPECT_TRUE(adaptor.DoDataExchange(load, true));
  EXPECT_EQ(exchanged, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(adaptor.CurrentPage(), 2);

  // Saving the current page only: the third passes.
  exchanged.clear();
  gui::DataExchange current(true);
  EXPECT_TRUE(adaptor.DoDataExchange(current, false));
  EXPECT_EQ(exchanged, (std::vector<int>{2}));

  exchanged.clear();
  gui::DataExchange save(true);
  EXPECT_FALSE(adaptor.DoDataExchange(save, true));
  EXPECT_EQ(exchanged, (std::vector<int>{0, 1}));
  EXPECT_EQ(adaptor.CurrentPage(), 1);
  EXPECT_EQ(tabs->GetSelection(), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(save.FailedControl(), pages[1]);
}

struct MultiTreeTest : UiFixture {
  CMultiTree* tree = nullptr;
  wxTreeItemId root, a, a1, a2, b;
  void SetUp() override {
    UiFixture::SetUp();
    tree = new CMultiTree(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 250),
                          wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT);
    root = tree->AddRoot("");
    a = tree->AppendItem(root, "A");
    a1 = tree->AppendItem(a, "A1");
    a2 = tree->AppendItem(a, "A2");
    b = tree->AppendItem(root, "B");
    tree->Expand(a);
    frame->Show();
    WxSession::Pump();
  }
  std::vector<wxTreeItemId> Selected() const {
    std::vector<wxTreeItemId> items{root};  // emptied by the query
    GetSelectedTreeItems(*tree, items);
    return items;
  }
};

TEST_F(MultiTreeTest, SelectedItemsComeInVisibleOrderAndACollapsedBranchLosesItsSelection) {
  ASSERT_TRUE(tree->IsMultiSelect());
  tree->SelectItem(b);
  tree->SelectItem(a2);
  tree->SelectItem(a);
  EXPECT_EQ(Selected(), (std::vector<wxTreeItemId>{a, a2, b}));
  EXPECT_EQ(GetFirstSelectedTreeItem(*tree), a);
  EXPECT_EQ(GetSelectedTreeItemCount(*tree), 3u);
  tree->Collapse(a);
  EXPECT_FALSE(tree->IsSelected(a2));
  EXPECT_EQ(Selected(), (std::vector<wxTreeItemId>{a, b}));
}

TEST_F(MultiTreeTest, SwitchingMultipleSelectionOffKeepsOnlyTheCaretSelected) {
  tree->SelectItem(a1);
  tree->SelectItem(b);
  tree->SelectCaret(a1);
  ASSERT_EQ(tree->GetFocusedItem(), a1) << tree->GetItemText(tree->GetFocusedItem());
  EXPECT_TRUE(tree->SetMultiSelect(false));
  EXPECT_FALSE(tree->IsMultiSelect());
  EXPECT_EQ(Selected(), (std::vector<wxTreeItemId>{a1}));
  EXPECT_FALSE(tree->SetMultiSelect(true));
  EXPECT_EQ(Selected(), (std::vector<wxTreeItemId>{a1}));
}

TEST_F(MultiTreeTest, TheFocusedBitIsTheCaretsAndOnlyWhenAskedFor) {
  tree->SelectItem(a);
  tree->SelectItem(b);
  tree->SelectCaret(b);
  tree->SetItemBold(a);
  const unsigned all = kTreeItemFocused | kTreeItemSelected | kTreeItemBold | kTreeItemExpanded;
  struct Case {
    wxTreeItemId item;
    unsigned mask, state;
  } cases[] = {
      {b, all, kTreeItemFocused | kTreeItemSelected},
      {b, kTreeItemSelected, kTreeItemSelected},
      {a, all, kTreeItemSelected | kTreeItemBold | kTreeItemExpanded},
      {a, kTreeItemFocused | kTreeItemExpanded, kTreeItemExpanded},
      {a1, all, 0u},
  };
  for (const Case& c : cases) EXPECT_EQ(tree->GetItemStateEx(c.item, c.mask), c.state) << tree->GetItemText(c.item);
}

}  // namespace
}  // namespace common::testing
