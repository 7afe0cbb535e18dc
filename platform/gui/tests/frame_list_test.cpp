#include "platform/gui/frame_list.hpp"

#include <gtest/gtest.h>

namespace {

struct F {
  int n;
};

TEST(FrameList, CtrlTabWalksTheCreationOrderThroughTheMainFrame) {
  F a{0}, b{1}, c{2};
  gui::FrameList<F> list;
  for (F* f : {&a, &b, &c}) list.Add(f);
  EXPECT_EQ(list.ByActivation(), (std::vector<F*>{&c, &b, &a}));
  EXPECT_EQ(list.ByCreation(), (std::vector<F*>{&a, &b, &c}));
  // Forward from the main frame: a, b, c, then the main frame again.
  EXPECT_EQ(list.Cycle(false), &a);
  EXPECT_EQ(list.Cycle(false), &b);
  EXPECT_EQ(list.Cycle(false), &c);
  EXPECT_EQ(list.Cycle(false), nullptr);
  // Backward from the main frame reaches the last frame created.
  EXPECT_EQ(list.Cycle(true), &c);
  EXPECT_EQ(list.Cycle(true), &b);
  list.MainActivated();
  EXPECT_EQ(list.Cycle(true), &c);
}

TEST(FrameList, ActivationReordersAndDestructionHandsBackToTheMainFrame) {
  F a{0}, b{1}, c{2};
  gui::FrameList<F> list;
  for (F* f : {&a, &b, &c}) list.Add(f);
  list.Activated(&a);
  EXPECT_EQ(list.ByActivation(), (std::vector<F*>{&a, &c, &b}));
  EXPECT_EQ(list.CycleIndex(), 0);
  EXPECT_FALSE(list.Destroyed(&b));  // not the frame the cycle stood on
  EXPECT_EQ(list.ByCreation(), (std::vector<F*>{&a, &c}));
  list.Activated(&c);
  EXPECT_TRUE(list.Destroyed(&c));
  EXPECT_EQ(list.ByActivation(), (std::vector<F*>{&a}));
  // The index of the gone frame now lies beyond the list: it counts as the main frame.
  EXPECT_EQ(list.Cycle(false), &a);
}

TEST(FrameList, UndoAddLeavesTheListsAsTheyWere) {
  F a{0}, b{1};
  gui::FrameList<F> list;
  list.Add(&a);
  list.Add(&b);
  list.UndoAdd(&b);
  EXPECT_EQ(list.ByCreation(), (std::vector<F*>{&a}));
  EXPECT_EQ(list.ByActivation(), (std::vector<F*>{&a}));
}

}  // namespace
