#include "modeller/solver-run/monitor/monitor_store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

using namespace modeller;

namespace {

MonitorRecord Steady(std::int32_t iteration, float largest) {
  MonitorRecord r;
  r.iteration = iteration;
  r.values[1] = largest;  // pressure
  r.values[0] = largest / 2;
  r.probeValues = {300, 1, 2, 290, 0, 0, 310, 3, 4};
  return r;
}

MonitorRecord Transient(std::int32_t step) {
  MonitorRecord r;
  r.iteration = step;
  r.values[0] = 0.1f * static_cast<float>(step);
  return r;
}

CIterationLogSteady& LastSteady(CMonitorData& m) { return dynamic_cast<CIterationLogSteady&>(*m.logs.back()); }

TEST(MonitorStore, SteadyProgressEstimate) {
  CMonitorData m;
  Ref<CGroupObj> probe(new CGroupObj);
  RunLogSetup setup;  // precision 0.001, 500 iterations
  setup.probes = {probe.get()};  // the records carry it, Min and Max
  StartMonitorRun(m, setup);
  EXPECT_TRUE(m.initialising);
  MonitorRecord progress;
  progress.iteration = -1;
  progress.values[0] = 0.5f;
  ASSERT_TRUE(AddMonitorRecord(m, progress, 0));
  EXPECT_EQ(m.initFraction, 0.5);
  EXPECT_TRUE(m.initialising);
  EXPECT_EQ(LastSteady(m).records.size(), 0u);  // set-up progress is not stored

  ASSERT_TRUE(AddMonitorRecord(m, Steady(1, 1.0f), 1));
  EXPECT_FALSE(m.initialising);
  EXPECT_DOUBLE_EQ(LastSteady(m).progress, 1.0 / 500);
  ASSERT_TRUE(AddMonitorRecord(m, Steady(40, 0.005f), 1));
  EXPECT_DOUBLE_EQ(LastSteady(m).progress, 40.0 / 500);
  // Twice the precision at iteration 100, first within ten times at 40: the end is estimated
  // at 60 / (1 - log10 2) + 40 = 125.
  ASSERT_TRUE(AddMonitorRecord(m, Steady(100, 0.002f), 1));
  EXPECT_NEAR(LastSteady(m).progress, 100.0 / 125, 1e-6);
  // Re-reading the file: the same record again is refused and changes nothing.
  EXPECT_FALSE(AddMonitorRecord(m, Steady(100, 0.002f), 1));
  EXPECT_EQ(LastSteady(m).records.size(), 3u);
  // At or below the precision: done.
  ASSERT_TRUE(AddMonitorRecord(m, Steady(101, 0.001f), 1));
  EXPECT_EQ(LastSteady(m).progress, 1);
  EXPECT_EQ(LastSteady(m).records[2].probeValues.size(), 9u);
}

TEST(MonitorStore, EstimatedEndAtOrBeforeZeroCountsAgainstTheLimit) {
  CMonitorData m;
  StartMonitorRun(m, RunLogSetup{});
  ASSERT_TRUE(AddMonitorRecord(m, Steady(1, 0.005f), 1));
  // Just under eleven times the precision: E < 0 and the estimated end lies before 0.
  const auto& log = LastSteady(m);
  const double candidate = SteadyProgressCandidate(log, 7, 0.0109);
  EXPECT_TRUE(std::isfinite(candidate));
  EXPECT_DOUBLE_EQ(candidate, 7.0 / 500);
  ASSERT_TRUE(AddMonitorRecord(m, Steady(7, 0.0109f), 1));
  EXPECT_DOUBLE_EQ(LastSteady(m).progress, 7.0 / 500);
}

TEST(MonitorStore, RestartReplacesHistoryFromItsStart) {
  CMonitorData m;
  StartMonitorRun(m, RunLogSetup{});
  AddMonitorRecord(m, Steady(100, 1), 0);
  AddMonitorRecord(m, Steady(400, 1), 0);
  RunLogSetup restart;
  restart.restart = true;
  StartMonitorRun(m, restart);
  ASSERT_EQ(m.logs.size(), 2u);
  EXPECT_EQ(m.probes.size(), 4u);  // Min and Max of each log
  AddMonitorRecord(m, Steady(300, 1), 0);
  ASSERT_EQ(m.logs.size(), 1u);  // the older log reached 400: gone with its entries
  EXPECT_EQ(m.probes.size(), 2u);
  EXPECT_EQ(m.probeCounts, (std::vector<std::int32_t>{2}));

  CMonitorData t;
  RunLogSetup transient;
  transient.transient = true;
  StartMonitorRun(t, transient);
  for (int step : {10, 20, 30, 40}) AddMonitorRecord(t, Transient(step), 0);
  transient.restart = true;
  StartMonitorRun(t, transient);
  AddMonitorRecord(t, Transient(30), 0);
  ASSERT_EQ(t.logs.size(), 2u);
  const auto& older = dynamic_cast<CIterationLogTransient&>(*t.logs[0]);
  ASSERT_EQ(older.records.size(), 2u);
  EXPECT_EQ(older.records[1].step, 20);
  // A steady run without restart starts a new history; an empty log is dropped at the next start.
  StartMonitorRun(t, RunLogSetup{});
  StartMonitorRun(t, RunLogSetup{});
  EXPECT_EQ(t.logs.size(), 1u);
  EXPECT_EQ(t.probes.size(), 2u);
}

TEST(MonitorStore, DeletedProbeNulledAndFoundAgainByPath) {
  Ref<CGroupObj> root(new CGroupObj);
  root->SetName("Root");
  Ref<CGroupObj> probe(new CGroupObj);
  probe->SetName("T1");
  root->AddChild(probe.get());
  CMonitorData m;
  RunLogSetup setup;
  setup.probes = {probe.get()};
  StartMonitorRun(m, setup);
  AddMonitorRecord(m, Steady(1, 1), 0);
  StartMonitorRun(m, RunLogSetup{.restart = true, .probes = {probe.get()}});
  AddMonitorRecord(m, Steady(2, 1), 0);
  EXPECT_EQ(probe->GetFlags() & kMonitoredFlags, kMonitoredFlags);
  EndMonitorRun(m);
  EXPECT_EQ(probe->GetFlags() & kMonitoredFlags, 0u);
  const std::string path = m.probeNames[0];
  ASSERT_FALSE(path.empty());
  std::int32_t global = -1, local = -1;
  ASSERT_TRUE(FindProbe(m, 0, probe.get(), global, local));
  EXPECT_EQ(global, 0);
  ASSERT_TRUE(FindProbe(m, 1, probe.get(), global, local));
  EXPECT_EQ(global, 3);
  EXPECT_EQ(local, 0);
  EXPECT_FALSE(FindProbe(m, 2, probe.get(), global, local));

  const auto find = [&](const std::string& p) { return FindNodeByPath(root.get(), p); };
  const auto in_model = [&](CNodeObj* n) { return n->GetRoot() == root.get() && n != root.get(); };
  ASSERT_TRUE(root->RemoveChild(probe.get()));
  const auto lost = FollowModelChanges(m, find, in_model).lost;
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(m.probes[0], nullptr);
  EXPECT_EQ(m.probes[3], nullptr);
  EXPECT_EQ(m.probeNames[3], path);
  EXPECT_EQ(m.probes[1], m.minProbe.get());

  Ref<CGroupObj> again(new CGroupObj);
  again->SetName("T1");
  root->AddChild(again.get());
  EXPECT_TRUE(FollowModelChanges(m, find, in_model).lost.empty());
  EXPECT_EQ(m.probes[0], again.get());
  EXPECT_EQ(m.probes[3], again.get());
}

TEST(MonitorStore, HistorySurvivesStoreAndLoad) {
  CMonitorData m;
  StartMonitorRun(m, RunLogSetup{});
  AddMonitorRecord(m, Steady(1, 1.0f), 0.5);
  AddMonitorRecord(m, Steady(2, 0.5f), 0.25);
  EndMonitorRun(m);
  const auto bytes = doc_testing::StoreObject(&m);
  auto loaded = doc_testing::LoadObject<CMonitorData>(bytes);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->logs.size(), 1u);
  EXPECT_EQ(LastSteady(*loaded).records, LastSteady(m).records);
  EXPECT_EQ(LastSteady(*loaded).progress, LastSteady(m).progress);
  EXPECT_EQ(loaded->probeCounts, m.probeCounts);
  EXPECT_FALSE(loaded->initialising);
}

TEST(MonitorStore, ProbeValuesAndShownFlags) {
  Ref<CGroupObj> probe(new CGroupObj);
  CMonitorData m;
  RunLogSetup setup;
  setup.probes = {probe.get()};
  StartMonitorRun(m, setup);
  float v = 0;
  EXPECT_FALSE(GetProbeValue(m, probe.get(), 0, v));  // no record yet
  EXPECT_EQ(GetLastMaxResidual(m), 0);
  AddMonitorRecord(m, Steady(1, 0.5f), 0);  // entries: probe, Min, Max
  MonitorRecord shortRecord = Steady(2, 0.25f);
  shortRecord.probeValues = {301, 1};  // cut inside the first entry
  AddMonitorRecord(m, shortRecord, 0);
  ASSERT_TRUE(GetProbeValue(m, probe.get(), 0, v, 0));
  EXPECT_EQ(v, 300);
  ASSERT_TRUE(GetProbeValue(m, m.maxProbe.get(), 2, v, 0));
  EXPECT_EQ(v, 4);
  ASSERT_TRUE(GetProbeValue(m, probe.get(), 1, v));  // the last record
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(GetProbeValue(m, probe.get(), 2, v));     // beyond the record's values
  EXPECT_FALSE(GetProbeValue(m, m.maxProbe.get(), 0, v));
  EXPECT_FALSE(GetProbeValue(m, probe.get(), 0, v, 5));  // no such record
  EXPECT_FALSE(GetProbeValue(m, probe.get(), 3, v, 0));  // no such variable
  EXPECT_FALSE(GetProbeValue(m, nullptr, 0, v, 0));
  EXPECT_DOUBLE_EQ(GetLastMaxResidual(m), 0.25);

  EXPECT_TRUE(IsProbeShown(m, probe.get()));
  ToggleProbeShown(m, probe.get());
  EXPECT_FALSE(IsProbeShown(m, probe.get()));
  EXPECT_TRUE(IsProbeShown(m, m.minProbe.get()));
  ToggleProbeShown(m, nullptr);
  EXPECT_FALSE(IsProbeShown(m, nullptr));
}

// The solver's records end with Min and Max whatever it monitors. A record with fewer (or more)
// entries than the log lists still puts Min and Max on their own entries; an object the solver
// did not monitor has no value rather than another entry's.
TEST(MonitorStore, RecordEntriesAlignedOnMinAndMax) {
  Ref<CGroupObj> a(new CGroupObj), b(new CGroupObj);
  struct Case {
    bool transient;
    std::vector<float> values;  // the record's entries, three values each
    std::vector<std::optional<float>> temperatures;  // a, b, Min, Max
  } cases[] = {
      {false, {250, 0, 0, 350, 0, 0}, {std::nullopt, std::nullopt, 250, 350}},
      {true, {250, 0, 0, 350, 0, 0}, {std::nullopt, std::nullopt, 250, 350}},
      {false, {300, 0, 0, 250, 0, 0, 350, 0, 0}, {300, std::nullopt, 250, 350}},
      {false, {300, 0, 0, 310, 0, 0, 250, 0, 0, 350, 0, 0}, {300, 310, 250, 350}},
      {false, {300, 0, 0, 310, 0, 0, 320, 0, 0, 250, 0, 0, 350, 0, 0}, {300, 310, 250, 350}},
  };
  for (const Case& c : cases) {
    CMonitorData m;
    RunLogSetup setup;
    setup.transient = c.transient;
    setup.probes = {a.get(), b.get()};
    StartMonitorRun(m, setup);
    MonitorRecord r = c.transient ? Transient(1) : Steady(1, 0.5f);
    r.probeValues = c.values;
    ASSERT_TRUE(AddMonitorRecord(m, r, 0));
    const CNodeObj* objects[] = {a.get(), b.get(), m.minProbe.get(), m.maxProbe.get()};
    for (std::size_t k = 0; k < 4; ++k) {
      float v = 0;
      const bool found = GetProbeValue(m, objects[k], 0, v);
      EXPECT_EQ(found, c.temperatures[k].has_value()) << c.values.size() << " values, entry " << k;
      if (found && c.temperatures[k]) {
        EXPECT_EQ(v, *c.temperatures[k]) << c.values.size() << " values, entry " << k;
      }
    }
  }
}

TEST(MonitorStore, ChartScales) {
  CMonitorData m;
  EXPECT_EQ(GetLogKind(m), 0);
  EXPECT_EQ(GetTransientEndTime(m, 60, 0.5), 60);
  StartMonitorRun(m, RunLogSetup{});
  EXPECT_EQ(GetLogKind(m), 1);
  auto& steady = LastSteady(m);
  EXPECT_EQ(GetMaxResidual(steady), 1);  // no residual yet
  EXPECT_EQ(GetMinPositiveResidual(steady), 0.1);
  EXPECT_EQ(GetMaxProbeValue(steady, 0), -std::numeric_limits<double>::max());
  MonitorRecord a = Steady(1, 0.5f);  // temperatures 300, 290, 310 over three entries
  a.values[2] = -1.0f;                // a negative residual counts as 0
  a.values[3] = 0.002f;
  AddMonitorRecord(m, a, 0);
  MonitorRecord b = Steady(2, 0.25f);
  b.probeValues = {280, 5, 6, 320, 0, 0, 400};  // the last entry cut short
  AddMonitorRecord(m, b, 0);
  EXPECT_FLOAT_EQ(GetMaxResidual(steady), 0.5f);
  EXPECT_FLOAT_EQ(GetMinPositiveResidual(steady), 0.002f);
  EXPECT_EQ(GetMaxProbeValue(steady, 0), 320);  // not the cut entry's 400
  EXPECT_EQ(GetMinProbeValue(steady, 0), 280);
  EXPECT_EQ(GetMaxProbeValue(steady, 2), 6);
  EXPECT_EQ(GetMaxProbeValue(steady, 3), -std::numeric_limits<double>::max());

  RunLogSetup transient;
  transient.transient = true;
  transient.timeInterval = 10;
  StartMonitorRun(m, transient);
  EXPECT_EQ(GetLogKind(m), 2);
  auto& log = dynamic_cast<CIterationLogTransient&>(*m.logs.back());
  EXPECT_EQ(GetMinTimeStep(log), 10);
  EXPECT_EQ(GetTransientEndTime(m, 10, 0.5), 10);
  for (int step : {1, 2, 4}) AddMonitorRecord(m, Transient(step), 0);  // times 0.1, 0.2, 0.4
  EXPECT_NEAR(GetMinTimeStep(log), 0.1, 1e-6);
  // A restart's first record at 0.1 s after a first step of 0.05 s: the run ends 10 s on.
  EXPECT_NEAR(GetTransientEndTime(m, 10, 0.05), 10.05, 1e-6);
}

}  // namespace

// The charts walk the data under its lock and, while holding it, highlight, toggle, ask the last
// residual and save: each of those locks again. A plain mutex would deadlock here.
TEST(MonitorStore, HolderOfTheLockMayReenter) {
  Ref<CGroupObj> probe(new CGroupObj);
  CMonitorData m;
  RunLogSetup setup;
  setup.probes = {probe.get()};
  StartMonitorRun(m, setup);
  {
    std::lock_guard hold(m.Lock());
    EXPECT_TRUE(AddMonitorRecord(m, Steady(1, 0.5f), 0));
    HighlightProbes(m, false);
    EXPECT_EQ(probe->GetFlags() & kMonitoredFlags, 0u);
    HighlightProbes(m, true);
    EXPECT_EQ(probe->GetFlags() & kMonitoredFlags, kMonitoredFlags);
    ToggleProbeShown(m, probe.get());
    EXPECT_FALSE(IsProbeShown(m, probe.get()));
    EXPECT_DOUBLE_EQ(GetLastMaxResidual(m), 0.5);
    EXPECT_FALSE(doc_testing::StoreObject(&m).empty());
    // Still held once by this thread after the inner locks let go: the watcher must wait.
    bool other_got_it = true;
    std::thread watcher([&] {
      other_got_it = m.Lock().try_lock();
      if (other_got_it) m.Lock().unlock();
    });
    watcher.join();
    EXPECT_FALSE(other_got_it);
  }
  EndMonitorRun(m);
  EXPECT_EQ(probe->GetFlags() & kMonitoredFlags, 0u);
}
