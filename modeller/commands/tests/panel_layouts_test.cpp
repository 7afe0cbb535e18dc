#include <gtest/gtest.h>

#include "modeller/commands/configure_panels.hpp"
#include "modeller/commands/panel_layouts.hpp"

#include <array>
#include <string>
#include <vector>

namespace modeller {
namespace {

TEST(PanelLayouts, FourPanelsMeetAtTheCentreCell) {
  const PanelRects p = LayOutPanels(0, {0, 0, 801, 601}, {});
  EXPECT_EQ(p, (PanelRects{PanelRect{0, 0, 400, 300}, {401, 0, 801, 300}, {0, 301, 400, 601}, {401, 301, 801, 601}}));
}

TEST(PanelLayouts, RightLargeStacksTheSmallPanelsOnTheLeft) {
  const PanelRects p = LayOutPanels(1, {0, 0, 900, 600}, {});
  EXPECT_EQ(p, (PanelRects{PanelRect{301, 0, 900, 600}, {0, 0, 300, 200}, {0, 201, 300, 400}, {0, 401, 300, 600}}));
}

TEST(PanelLayouts, BottomLargeAndTheTwoPanelLayoutsKeepTheUnusedPanels) {
  const PanelRects bottom = LayOutPanels(2, {0, 0, 900, 600}, {});
  EXPECT_EQ(bottom, (PanelRects{PanelRect{0, 201, 900, 600}, {0, 0, 300, 200}, {301, 0, 600, 200}, {601, 0, 900, 200}}));
  const PanelRects columns = LayOutPanels(3, {10, 20, 810, 620}, bottom);
  EXPECT_EQ(columns[0], (PanelRect{10, 20, 410, 620}));
  EXPECT_EQ(columns[1], (PanelRect{411, 20, 810, 620}));
  EXPECT_EQ(columns[2], bottom[2]);
  const PanelRects rows = LayOutPanels(4, {0, 0, 800, 600}, {});
  EXPECT_EQ(rows[1], (PanelRect{0, 301, 800, 600}));
  // A layout the window does not have moves nothing.
  EXPECT_EQ(LayOutPanels(7, {0, 0, 800, 600}, bottom), bottom);
  EXPECT_EQ(LayOutMaximised({0, 0, 800, 600}, 16)[3], (PanelRect{0, 16, 800, 600}));
}

TEST(PanelLayouts, CtrlTabGoesRoundThePanelsOfTheLayout) {
  struct Case {
    int layout, active;
    bool backward;
    int next;
  };
  for (const Case& c : {Case{3, 1, false, 0}, Case{3, 1, true, 0}, Case{0, 0, true, 3}, Case{0, 3, false, 0},
                        Case{0, 1, false, 2}, Case{9, 0, false, 0}})
    EXPECT_EQ(NextPanel(c.active, PanelCount(c.layout), c.backward), c.next) << c.layout << " " << c.active;
  EXPECT_EQ(PanelViewTypeName(6), "Perspective");
  EXPECT_EQ(PanelViewTypeName(7), "");
}

TEST(PanelLayouts, SwitchBarHasAButtonPerPanelAndIgnoresClicksItCannotPlace) {
  EXPECT_EQ(SwitchBarCaptions(2), (std::vector<std::string>{"Panel 1", "Panel 2"}));
  EXPECT_EQ(SwitchBarCaptions(4).back(), "Panel 4");
  EXPECT_EQ(SwitchButtonAt(0, 50, 2), 0);
  EXPECT_EQ(SwitchButtonAt(99, 50, 2), 1);
  EXPECT_EQ(SwitchButtonAt(100, 50, 2), -1);  // right of the last button
  EXPECT_EQ(SwitchButtonAt(10, 0, 4), -1);    // before the first size
}

// A panel holder that keeps its values and writes down every change, in order.
struct RecordingPanels : IPanelHolder {
  int layout = 0, default_layout = 2, active = 0;
  bool maximised = false;
  std::array<int, 4> types{0, 4, 2, 6}, defaults{1, 3, 5, 6};
  std::vector<std::string> calls;

  int PanelLayout() const override { return layout; }
  int DefaultPanelLayout() const override { return default_layout; }
  int ActivePanel() const override { return active; }
  int PanelType(int index) const override { return types[static_cast<std::size_t>(index)]; }
  int DefaultPanelType(int index) const override { return defaults[static_cast<std::size_t>(index)]; }
  void SetPanelViewType(int index, int type) override {
    types[static_cast<std::size_t>(index)] = type;
    calls.push_back("view " + std::to_string(index) + " " + std::to_string(type));
  }
  void SetDefaultPanelType(int index, int type) override {
    defaults[static_cast<std::size_t>(index)] = type;
    calls.push_back("default view " + std::to_string(index) + " " + std::to_string(type));
  }
  void ActivatePanel(int index) override {
    active = index;
    calls.push_back("activate " + std::to_string(index));
  }
  void LeaveMaximised() override {
    if (maximised) calls.push_back("restore");
    maximised = false;
  }
  void SetPanelLayout(int l, bool as_default) override {
    (as_default ? default_layout : layout) = l;
    calls.push_back((as_default ? "default layout " : "layout ") + std::to_string(l));
  }
};

using Calls = std::vector<std::string>;

TEST(ConfigurePanels, OpensOnTheCurrentLayoutAndHandsEveryChangedPanelBackIncludingHiddenOnes) {
  RecordingPanels panels;
  panels.layout = 1;
  ConfigurePanelsFields dialog(panels);
  EXPECT_EQ(dialog.MarkedLayout(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.Projection(i), panels.types[static_cast<std::size_t>(i)]);
  // A two-panel layout offers panels 1 and 2 only; a choice made before for panel 4 still counts.
  dialog.ChooseProjection(3, 5);
  dialog.MarkLayout(3);
  EXPECT_TRUE(dialog.ProjectionEnabled(1));
  EXPECT_FALSE(dialog.ProjectionEnabled(2));
  EXPECT_FALSE(dialog.ProjectionEnabled(3));
  dialog.ChooseProjection(0, 0);  // as it is: no new view
  dialog.Apply();
  EXPECT_EQ(panels.calls, (Calls{"view 3 5", "layout 3"}));
  EXPECT_EQ(panels.types[3], 5);
}

TEST(ConfigurePanels, APanelThatWouldVanishGivesTheFocusToPanelOneBeforeTheLayoutChangesAndAMaximisedOneReturns) {
  RecordingPanels panels;
  panels.active = 3;
  panels.maximised = true;
  ConfigurePanelsFields dialog(panels);
  dialog.MarkLayout(4);
  dialog.Apply();
  EXPECT_EQ(panels.calls, (Calls{"activate 0", "restore", "layout 4"}));
  // An active panel the new layout keeps stays active.
  RecordingPanels kept;
  kept.active = 1;
  ConfigurePanelsFields again(kept);
  again.MarkLayout(3);
  again.Apply();
  EXPECT_EQ(kept.calls, (Calls{"layout 3"}));
}

TEST(ConfigurePanels, RestoreDefaultShowsTheDefaultsAndAppliesNothingBeforeOk) {
  RecordingPanels panels;
  {
    ConfigurePanelsFields dialog(panels);
    dialog.RestoreDefault();
    EXPECT_EQ(dialog.MarkedLayout(), 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.Projection(i), panels.defaults[static_cast<std::size_t>(i)]);
  }  // Cancel
  EXPECT_TRUE(panels.calls.empty());
  ConfigurePanelsFields dialog(panels);
  dialog.RestoreDefault();
  dialog.Apply();
  EXPECT_EQ(panels.calls, (Calls{"view 0 1", "view 1 3", "view 2 5", "layout 2"}));
}

TEST(ConfigurePanels, SaveAsDefaultStoresTheMarkedLayoutAndTheChoicesAndNothingOutsideTheirRanges) {
  RecordingPanels panels;
  ConfigurePanelsFields dialog(panels);
  dialog.MarkLayout(4);
  dialog.ChooseProjection(1, 6);
  dialog.ChooseProjection(2, 7);   // no such projection
  dialog.ChooseProjection(4, 1);   // no such panel
  dialog.ChooseProjection(-1, 1);
  dialog.SaveAsDefault();
  EXPECT_EQ(panels.calls,
            (Calls{"default layout 4", "default view 0 0", "default view 1 6", "default view 2 2", "default view 3 6"}));
  // The mark cleared (a click beside the icons): the choices stay as the last layout set them,
  // the default layout and, on OK, the layout are left as they are.
  panels.calls.clear();
  dialog.MarkLayout(5);
  EXPECT_EQ(dialog.MarkedLayout(), -1);
  EXPECT_FALSE(dialog.ProjectionEnabled(2));
  dialog.SaveAsDefault();
  dialog.Apply();
  EXPECT_EQ(panels.calls, (Calls{"default view 0 0", "default view 1 6", "default view 2 2", "default view 3 6",
                                 "view 1 6"}));
  EXPECT_EQ(panels.layout, 0);
}

}  // namespace
}  // namespace modeller
