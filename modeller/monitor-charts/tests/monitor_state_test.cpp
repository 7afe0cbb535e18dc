#include "modeller/monitor-charts/monitor_state.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace modeller;

namespace {

TEST(MonitorState, TheViewFollowsTheRunAndTheChosenVariable) {
  CMonitorData data;
  data.initialising = false;
  EXPECT_EQ(ChooseViewKind(data, -1), MonitorViewKind::kEmpty);
  data.initialising = true;
  EXPECT_EQ(ChooseViewKind(data, 0), MonitorViewKind::kInitialising);
  data.initialising = false;
  data.logs.push_back(std::make_unique<CIterationLogSteady>());
  EXPECT_EQ(ChooseViewKind(data, -1), MonitorViewKind::kSteady);
  EXPECT_EQ(ChooseViewKind(data, 2), MonitorViewKind::kProbes);
  data.logs.push_back(std::make_unique<CIterationLogTransient>());
  EXPECT_EQ(ChooseViewKind(data, -1), MonitorViewKind::kTransient);
  EXPECT_EQ(ChooseViewKind(data, 0), MonitorViewKind::kProbes);
  EXPECT_FALSE(ViewHasToolBar(MonitorViewKind::kInitialising));
  EXPECT_TRUE(ViewHasToolBar(MonitorViewKind::kTransient));
}

TEST(MonitorState, InitialisingCaption) { EXPECT_EQ(InitialisingText(0.425), "Initializing: 42.5%"); }

TEST(MonitorState, TransientBarStaysInItsBox) {
  // (model time, end time, fraction): an end time of 0 draws an empty bar, a time past the end
  // a full one.
  struct Case {
    double time, end, fraction;
  } cases[] = {{0, 10, 0}, {5, 10, 0.5}, {10, 10, 1}, {30, 10, 1}, {5, 0, 0}, {5, -1, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TransientFraction(c.time, c.end), c.fraction) << c.time << " " << c.end;
  // The box from 42 to 358: one pixel of fill past the left edge's inner pixel when empty.
  EXPECT_EQ(TransientBarRight(42, 358, 0), 44);
  EXPECT_EQ(TransientBarRight(42, 358, 0.5), 42 + 2 + 157);
  EXPECT_EQ(TransientBarRight(42, 358, 1), 358);
}

TEST(MonitorState, TransientSummaryOfTheLastRecord) {
  CMonitorData data;
  EXPECT_EQ(ReadTransientSummary(data).restartNumber, 0);
  auto log = std::make_unique<CIterationLogTransient>();
  log->records.push_back({0.25, 7, {}, 3.5});
  data.logs.push_back(std::make_unique<CIterationLogTransient>());
  data.logs.push_back(std::move(log));
  const TransientSummary s = ReadTransientSummary(data);
  EXPECT_EQ(s.restartNumber, 2);
  EXPECT_EQ(s.step, 7);
  EXPECT_DOUBLE_EQ(s.secondsPerIteration, 0.25);
  EXPECT_DOUBLE_EQ(s.modelTime, 3.5);
}

}  // namespace
