#include <gtest/gtest.h>
#include <omp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "numkit/team_size.hpp"

namespace lin = solver::linear;

TEST(TeamSize, TakesTheProcessorsTheOtherProgramsLeaveFree) {
  struct Case {
    int max_threads, processors;
    lin::RunQueue queue;
    int team;
  };
  const Case cases[] = {
      {8, 8, {1, 1}, 8},    // idle machine: only the asking thread runs
      {8, 8, {9, 1}, 1},    // eight busy programs: one thread, never none
      {8, 8, {20, 4}, 1},   // more busy programs than processors
      {8, 8, {5, 1}, 4},    // four busy programs leave four processors
      {8, 8, {8, 8}, 8},    // our own spinning threads do not count against us
      {4, 8, {2, 1}, 4},    // never more than asked for
      {8, 8, {2, 5}, 8},    // a sample taken while threads changed state
      {8, 8, {0, 0}, 8},    // no sample: as asked
      {1, 8, {30, 1}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lin::team_size(c.max_threads, c.processors, c.queue), c.team)
        << c.max_threads << " on " << c.processors << " with " << c.queue.running << "/" << c.queue.own;
}

// What other programs (and the host) want of the own processors: what they took of them over
// the interval, plus the time our threads waited for one (they waited as long again for ours).
TEST(TeamSize, TakesTheOwnProcessorsOthersLeaveFree) {
  struct Case {
    int max_threads;
    lin::ProcessorUsage usage;  // processors, busy, own, elapsed, waited
    int team;
  };
  const Case cases[] = {
      {4, {4, 100.0, 100.0, 100.0, 0.0}, 4},    // one of our threads busy, nobody else: all four
      {4, {4, 400.0, 400.0, 100.0, 0.0}, 4},    // our own four threads do not count against us
      {4, {4, 400.0, 80.0, 100.0, 0.0}, 1},     // four programs on our four processors: one
      {4, {4, 400.0, 266.7, 100.0, 0.0}, 2},    // two programs beside our four threads, each on its own
      {4, {4, 320.0, 300.0, 100.0, 0.0}, 4},    // a fifth of one processor taken: still four
      {4, {4, 340.0, 300.0, 100.0, 0.0}, 3},    // two fifths: three
      {8, {4, 0.0, 0.0, 100.0, 0.0}, 4},        // never more than the own processors
      {2, {4, 0.0, 0.0, 100.0, 0.0}, 2},        // never more than asked for
      {4, {4, 50.0, 80.0, 100.0, 0.0}, 4},      // counters read a tick apart
      {4, {4, 400.0, 0.0, 0.0, 0.0}, 4},        // no interval: as asked
      {1, {4, 400.0, 0.0, 100.0, 0.0}, 1},
      // Thirteen threads sharing thirteen processors in turns with thirteen busy programs: each
      // side got half, and the programs want all of them.
      {13, {13, 1300.0, 650.0, 100.0, 650.0}, 1},
      // Two busy programs share two of our four processors with two of our threads: two free.
      {4, {4, 400.0, 300.0, 100.0, 100.0}, 2},
      // Eight threads, four of them beside four busy programs in turns: four free.
      {8, {8, 800.0, 600.0, 100.0, 200.0}, 4},
      // A team of one beside one busy program, twelve processors idle: twelve free.
      {13, {13, 100.0, 50.0, 100.0, 50.0}, 12},
      {4, {4, 400.0, 400.0, 100.0, -30.0}, 4},  // a thread ended with its waits: none counted
  };
  for (const Case& c : cases)
    EXPECT_EQ(lin::team_from_usage(c.max_threads, c.usage), c.team)
        << c.max_threads << " on " << c.usage.processors << ", busy " << c.usage.busy << " own " << c.usage.own
        << " waited " << c.usage.waited;
}

// A sample's team comes from the interval since the one before, unless that interval is so
// long that it averages a load that has gone; then the run queue's team holds until a short
// current interval has been seen.
TEST(TeamSize, TrackerTakesOnlyCurrentIntervals) {
  using T = lin::LoadTracker;
  const T::Clock::time_point t0{};
  const auto fresh = T::kFreshSample, every = T::kSampleEvery, stale = T::kStale;
  const std::chrono::milliseconds tick{1};
  // 100 clock ticks a second on 13 processors: an interval's total grows by 13 x its ticks.
  const auto total = [](std::chrono::milliseconds d) { return 13.0 * static_cast<double>(d.count()) / 10.0; };
  T tracker;
  const lin::LoadCounters start{0.0, 0.0, 0.0, 0.0, 13};
  EXPECT_EQ(tracker.sample(t0, &start, 13, 3), 3);  // no interval yet: the run queue's team
  EXPECT_TRUE(tracker.holds(t0 + fresh - tick));    // and soon a sample of a short interval
  EXPECT_FALSE(tracker.holds(t0 + fresh));
  // One thread of ours busy, nobody else's: every processor.
  const auto t1 = t0 + fresh;
  const lin::LoadCounters idle{total(fresh), 3.0, 3.0, 0.0, 13};
  EXPECT_EQ(tracker.sample(t1, &idle, 13, 3), 13);
  EXPECT_TRUE(tracker.holds(t1 + every - tick));
  EXPECT_FALSE(tracker.holds(t1 + every));
  // Longer than a stale interval later, thirteen busy programs in its last 0.3 s: the mean of
  // the interval would leave processors free; the run queue sees the programs.
  const auto t2 = t1 + stale + 3 * every;
  const double busy_then = idle.busy + 13.0 * 30.0;
  const lin::LoadCounters later{idle.total + total(stale + 3 * every), busy_then, 3.0, 0.0, 13};
  EXPECT_GT(lin::team_from_usage(13, {13, later.busy - idle.busy, 0.0, (later.total - idle.total) / 13, 0.0}), 5);
  EXPECT_EQ(tracker.sample(t2, &later, 13, 1), 1);
  EXPECT_FALSE(tracker.holds(t2 + fresh));
  // The short interval after it: the busy programs hold every processor.
  const auto t3 = t2 + fresh;
  const lin::LoadCounters busy{later.total + total(fresh), later.busy + total(fresh), 3.0, 0.0, 13};
  EXPECT_EQ(tracker.sample(t3, &busy, 13, 13), 1);
  // They have gone: the next current interval gives the processors back.
  const lin::LoadCounters gone{busy.total + total(every), busy.busy + 10.0, 13.0, 0.0, 13};
  EXPECT_EQ(tracker.sample(t3 + every, &gone, 6, 1), 6);  // never more than asked for

  T unreadable;  // no counters: the run queue's team, held as long as a sample's
  EXPECT_EQ(unreadable.sample(t0, nullptr, 8, 5), 5);
  EXPECT_TRUE(unreadable.holds(t0 + every - tick));
}

TEST(TeamSize, ReadsTheWaitOfASchedstatLine) {
  EXPECT_DOUBLE_EQ(lin::schedstat_wait_ns("65537331 5096 139\n"), 5096.0);
  EXPECT_DOUBLE_EQ(lin::schedstat_wait_ns("0 0 0"), 0.0);
  for (const char* bad : {"", "65537331", "65537331 x 1", "-1 5 1", "1x 5 1"})
    EXPECT_EQ(lin::schedstat_wait_ns(bad), -1.0) << '"' << bad << '"';
}

TEST(TeamSize, ReadsTheCountersOfTheOwnProcessors) {
  const char* stat =
      "cpu  900 0 900 9000 90 0 0 0 0 0\n"
      "cpu0 100 5 20 1000 10 1 2 3 0 0\n"
      "cpu1 200 0 40 2000 0 0 0 0 0 0\n"
      "cpu2 300 0 60 3000 0 0 0 7 0 0\n"
      "cpu10 1 1 1 1\n"
      "intr 12345 1 2 3\n";
  std::vector<bool> on(16, false);
  on[0] = on[2] = on[10] = true;
  double total = 0.0, busy = 0.0;
  int processors = 0;
  ASSERT_TRUE(lin::processor_ticks(stat, on, total, busy, processors));
  EXPECT_EQ(processors, 3);
  EXPECT_DOUBLE_EQ(total, 1141.0 + 3367.0 + 4.0);
  // Idle and waiting are free; the host's stolen ticks (the eighth counter) are not.
  EXPECT_DOUBLE_EQ(busy, 131.0 + 367.0 + 3.0);
  EXPECT_FALSE(lin::processor_ticks("cpu  1 2 3 4\nintr 1\n", on, total, busy, processors));
  EXPECT_FALSE(lin::processor_ticks("", on, total, busy, processors));
  EXPECT_FALSE(lin::processor_ticks("cpu99 1 2 3 4\n", on, total, busy, processors));

  EXPECT_DOUBLE_EQ(lin::stat_processor_ticks("4711 (solver) R 1 4711 4711 0 -1 4194304 10 0 0 0 250 30 0 0"), 280.0);
  EXPECT_DOUBLE_EQ(lin::stat_processor_ticks("4711 (a (b) S) R 1 2 3 4 5 6 7 8 9 10 7 8 0"), 15.0);
  EXPECT_EQ(lin::stat_processor_ticks("4711 (solver) R 1 2"), -1.0);
  EXPECT_EQ(lin::stat_processor_ticks(""), -1.0);
}

TEST(TeamSize, ReadsTheRunnableCountOfLoadavg) {
  EXPECT_EQ(lin::running_in_loadavg("0.50 0.40 0.30 19/269 12345\n"), 19);
  EXPECT_EQ(lin::running_in_loadavg("12.00 9.10 4.02 1/1043 7"), 1);
  for (const char* bad : {"", "0.50 0.40 0.30", "0.50 0.40 0.30 x/269 1", "0.50 0.40 0.30 19 1", "1 2 3 -4/9 1"})
    EXPECT_EQ(lin::running_in_loadavg(bad), -1) << '"' << bad << '"';
}

TEST(TeamSize, ReadsTheStateAfterTheCommandName) {
  EXPECT_TRUE(lin::stat_says_running("4711 (solver) R 1 4711 4711 0 -1"));
  EXPECT_FALSE(lin::stat_says_running("4711 (solver) S 1 4711 4711 0 -1"));
  EXPECT_TRUE(lin::stat_says_running("4711 (a (b) S) R 1"));  // the name may hold ") S"
  EXPECT_FALSE(lin::stat_says_running("4711 (R) S 1"));
  EXPECT_FALSE(lin::stat_says_running("4711 (solver)"));
  EXPECT_FALSE(lin::stat_says_running(""));
}

// Our spinning threads count as our own, spinning child processes as other programs.
TEST(TeamSize, SampleSeparatesOurThreadsFromOtherPrograms) {
  const pid_t parent = getpid();
  std::vector<pid_t> children;
  for (int n = 0; n < 2; ++n) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(0);
      volatile long x = 0;
      for (;;) x = x + 1;
    }
    children.push_back(pid);
  }
  std::atomic<bool> stop{false};
  std::vector<std::thread> spinners;
  for (int n = 0; n < 3; ++n)
    spinners.emplace_back([&] {
      while (!stop.load()) {
      }
    });
  // On a busy machine (the tests run side by side) a spinner may be off its processor at one
  // sample; the separation must show in one of the samples taken over up to a second.
  lin::RunQueue q = lin::sample_run_queue();
  for (int n = 0; n < 100 && (q.own < 4 || q.running - q.own < 2); ++n) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    q = lin::sample_run_queue();
  }
  stop = true;
  for (auto& t : spinners) t.join();
  for (pid_t pid : children) kill(pid, SIGKILL);
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  EXPECT_GE(q.own, 4);  // three spinners and the sampling thread
  EXPECT_GE(q.running - q.own, 2);
}

TEST(TeamSize, SolveTeamRestoresTheThreadSetting) {
  omp_set_num_threads(3);
  {
    const lin::SolveTeam team(true);
    EXPECT_GE(team.threads(), 1);
    EXPECT_LE(team.threads(), 3);
    EXPECT_EQ(omp_get_max_threads(), team.threads());
  }
  EXPECT_EQ(omp_get_max_threads(), 3);
  {
    const lin::SolveTeam serial(false);  // nothing parallel to do: the setting stays
    EXPECT_EQ(serial.threads(), 1);
    EXPECT_EQ(omp_get_max_threads(), 3);
  }
  lin::team_follows_load() = false;
  {
    const lin::SolveTeam held(true);  // the team as set, whatever the load
    EXPECT_EQ(held.threads(), 3);
  }
  lin::team_follows_load() = true;
  omp_set_num_threads(omp_get_num_procs());
}
