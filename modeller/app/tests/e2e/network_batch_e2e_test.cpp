// A network batch through the built `boardwise` on two `rungate` servers of this computer (free
// ports of 127.0.0.1, a temporary key): four items on two servers, the third and fourth waiting
// for a free one, their files sent and their results brought back by workers; each item's results
// come back beside its project, read by the viewer's reader and equal to a local run of the same
// project.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/program_runner.hpp"
#include "platform/process/child_process.hpp"
#include "modeller/solver-run/testing/rungate_process.hpp"
#include "reader/plot_reader.hpp"

namespace modeller {
namespace network_batch_e2e_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string TextOf(const fs::path& p) { return common::testing::ReadAll(p.string()); }

// A plot file's results: what follows its case record (the project's name and the run's date
// and time, which differ between runs of equal results).
std::string ResultsOf(const std::string& plot) {
  const std::size_t record = plot.find("Case File Date, Time");
  if (record == std::string::npos) return {};
  const std::size_t date = plot.find(std::string("\x18\0\0\0", 4), record);
  return date == std::string::npos ? std::string() : plot.substr(date + 4 + 24);
}

// A rungate process serving the built solver, ended with the test.
class Gate : public solver_testing::RungateProcess {
 public:
  Gate(const fs::path& root, const std::string& name, const fs::path& key, const std::string& solver = SOLVER)
      : RungateProcess(RUNGATE, root, name, key.string(), solver) {}
};

struct NetworkBatch : ::testing::Test {
  NetworkBatch() {
    for (const char* d : {"work", "home", "config", "tmp"}) fs::create_directories(root / d);
    fs::create_directories(root / "config" / "Vornholt");
    work = root / "work";
  }
  void SetUp() override {
    // The servers and the key are the profile's, which only the program with its windows reads.
    if (std::string(VISTRANE).empty()) GTEST_SKIP() << "a build without windows reads no profile";
  }
  numkit::testing::ProgramRun Script(const std::string& text) {
    std::ofstream(work / "run.txt") << text;
    numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root / "home").string()},
                {"XDG_CONFIG_HOME", (root / "config").string()},
                {"TMPDIR", (root / "tmp").string()},
                {"OMP_NUM_THREADS", "1"}};
    return numkit::testing::run_program(call);
  }
  void Queue(const std::string& file, const std::vector<std::string>& projects,
             const char* fixture = "steady-block.hcb") {
    CBatchList list;
    for (const std::string& name : projects) {
      fs::copy_file(fs::path(FIXTURES) / fixture, work / name, fs::copy_options::overwrite_existing);
      auto item = std::make_unique<CBatchItem>();
      item->modelFile = (work / name).string();
      list.InsertItem(list.Count(), std::move(item));
    }
    ASSERT_TRUE(list.WriteFile((work / file).string()));
  }
  std::string Log() const { return TextOf(work / "Kelvia.log"); }
  // A new key for the servers and the modeller.
  fs::path NewKey() {
    const fs::path key = root / "gate.key";
    numkit::testing::ProgramCall make_key{RUNGATE, {"--new-key", key.string()}, root, std::nullopt, {}};
    EXPECT_EQ(numkit::testing::run_program(make_key).status, 0);
    return key;
  }
  // The modeller's profile naming the key file and the hosts.
  void Profile(const fs::path& key, const std::vector<std::string>& hosts) {
    char version[16];
    std::snprintf(version, sizeof version, "%08x", static_cast<unsigned>(SUITE_VERSION_WORD));
    std::string line;
    for (const std::string& host : hosts) line += (line.empty() ? "" : ";") + host;
    std::ofstream(root / "config" / "Vornholt" / "Boardwise.conf")
        << "[CurrentVersion]\nVersionNumber=int32:" << version << "\n"
        << "[Settings]\nSettings-Network-Hosts=text:" << line << "\n"
        << "Settings-ServerKeyFile=text:" << key.string() << "\n";
  }
  common::testing::TempFolder folder{"network-batch-e2e-"};
  fs::path root{folder.path()}, work;
};

// The records of a saved project's last convergence log (its run's history); -1 without one.
long LastLogRecords(const fs::path& project) {
  // The project is read only when the kinds it holds are known.
  RegisterParametricKinds();
  RegisterBoardKinds();
  RegisterPackageKinds();
  RegisterStudyKinds();
  CAppContext app;
  CKelviaDoc doc(app);
  if (!doc.OpenProject(project.string()) || doc.GetMonitorData() == nullptr || doc.GetMonitorData()->logs.empty())
    return -1;
  return static_cast<long>(doc.GetMonitorData()->logs.back()->GetRecordCount());
}

TEST_F(NetworkBatch, FourItemsOnTwoServersEndAsTheLocalRunOfTheSameProject) {
  const fs::path key = NewKey();
  Gate a(root, "gate-a", key), b(root, "gate-b", key);
  Profile(key, {a.Host(), b.Host()});

  Queue("local.bqf", {"local.hcb"});
  ASSERT_EQ(Script("batch local.bqf\n").status, 0) << Log();
  Queue("q.bqf", {"one.hcb", "two.hcb", "three.hcb", "four.hcb"});
  const auto run = Script("batch q.bqf network\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  const std::string log = Log();
  for (const char* name : {"one", "two", "three", "four"}) {
    EXPECT_NE(log.find(std::string(": completed ") + (work / (std::string(name) + ".hcb")).string()), std::string::npos)
        << name << "\n" << log;
    const fs::path plot = work / (std::string(name) + ".plt");
    viewer::CPlot3DDoc doc, local;
    ASSERT_EQ(viewer::LoadPlotFile(doc, plot.string()), 0) << name;
    ASSERT_EQ(viewer::LoadPlotFile(local, (work / "local.plt").string()), 0);
    EXPECT_EQ(doc.frame_count(), local.frame_count());
    const std::string results = ResultsOf(TextOf(plot));
    EXPECT_GT(results.size(), 10000u) << name;
    EXPECT_TRUE(results == ResultsOf(TextOf(work / "local.plt"))) << name;
    EXPECT_EQ(fs::file_size(work / (std::string(name) + ".fld")), fs::file_size(work / "local.fld")) << name;
    // The run's history came back with it into the item's project, as a local run's does.
    EXPECT_GE(LastLogRecords(work / (std::string(name) + ".hcb")), 1) << name;
    EXPECT_EQ(LastLogRecords(work / (std::string(name) + ".hcb")), LastLogRecords(work / "local.hcb")) << name;
  }
  EXPECT_NE(log.find("Message: Batch job has been completed"), std::string::npos) << log;
  // Each server ran tasks in folders of their own and kept none.
  for (const char* server : {"gate-a", "gate-b"}) {
    EXPECT_TRUE(fs::is_empty(root / server)) << server;
    EXPECT_NE(TextOf(root / (std::string(server) + ".log")).find("task started"), std::string::npos) << server;
  }
  EXPECT_EQ(TextOf(root / "gate-a.log").find(TextOf(key).substr(0, 64)), std::string::npos);
  EXPECT_TRUE(fs::is_empty(root / "tmp"));  // no run folder left

  // The batch queue with its network switch on: started, then saved with the states.
  const std::string one = (work / "one.hcb").string(), two = (work / "two.hcb").string();
  fs::remove(work / "one.plt");
  const auto queued = Script("answer files \"" + two + "\" \"" + one + "\"\nanswer file w.bqf\ncommand 32770\n"
                             "press 10018\ncheck 11060 1\npress 32776\npress 32774\npress 2\n");
  ASSERT_EQ(queued.status, 0) << Log();
  CBatchList read;
  ASSERT_TRUE(read.ReadFile((work / "w.bqf").string()));
  ASSERT_EQ(read.Count(), 2);
  for (std::int32_t k = 0; k < 2; ++k) EXPECT_EQ(read.Item(k).state, CBatchItem::kCompleted) << k << "\n" << Log();
  EXPECT_TRUE(fs::exists(work / "one.plt"));
}

// A server that dies while its task runs (its solver ends it) fails that item with the reason,
// and the modeller goes on to the batch's end.
TEST_F(NetworkBatch, AServerLostMidTaskFailsItsItemAndTheBatchGoesOn) {
  const fs::path key = NewKey();
  const fs::path dying = root / "dying.sh";
  // It waits a moment first: the server answers the task's start before it goes.
  std::ofstream(dying) << "#!/bin/sh\nsleep 0.3\nkill -9 $PPID\n";
  fs::permissions(dying, fs::perms::owner_all);
  Gate lost(root, "gate-lost", key, dying.string());
  Profile(key, {lost.Host()});
  Queue("q.bqf", {"one.hcb"});
  const auto run = Script("batch q.bqf network\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Batch item 1: failed " + (work / "one.hcb").string() +
                       " (the server was lost before the task's end)"),
            std::string::npos)
      << Log();
  EXPECT_FALSE(fs::exists(work / "one.plt"));
}

// Stop during a network batch, "Stop batch processing" answered as its items run: each server's
// solver ends with its stop closing line, both items fail with it, the third one waits. (The
// server once wrote a record of two flags, which the solver ignores: nothing stopped.) The
// projects are the long transient ones: a steady one may converge before the stop arrives.
TEST_F(NetworkBatch, StopEndsBothServersSolversAndTheBatch) {
  const fs::path key = NewKey();
  Gate a(root, "gate-a", key), b(root, "gate-b", key);
  Profile(key, {a.Host(), b.Host()});
  Queue("unused.bqf", {"one.hcb", "two.hcb", "three.hcb"}, "transient-block.hcb");
  std::string files;
  for (const char* name : {"three.hcb", "two.hcb", "one.hcb"}) files += " \"" + (work / name).string() + "\"";
  const auto run = Script("answer files" + files + "\nanswer file q.bqf\ncommand 32770\npress 10018\n"
                          "check 11060 1\nchoose 179 3\npress 32776\npress 32775\npress 2\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  CBatchList read;
  ASSERT_TRUE(read.ReadFile((work / "q.bqf").string()));
  ASSERT_EQ(read.Count(), 3);
  for (std::int32_t k = 0; k < 2; ++k) {
    EXPECT_EQ(read.Item(k).state, CBatchItem::kFailed) << k << "\n" << Log();
    EXPECT_NE(read.Item(k).statusText.find(">>>>>  Terminated by user"), std::string::npos)
        << k << ": " << read.Item(k).statusText;
  }
  EXPECT_EQ(read.Item(2).state, CBatchItem::kWaiting) << Log();
  for (const char* server : {"gate-a", "gate-b"}) EXPECT_TRUE(fs::is_empty(root / server)) << server;
}

// A parametric study of the block's power with its cases on the servers: the script of the
// study with the network switch given, then the saved project's cases.
const char* const kStudyScript =
    "study row Interior/Hot Power 1 2 3 4\n"
    "study objective Interior/Hot \"Max Temperature\" min\n"
    "study map\n";

struct SavedCase {
  std::int32_t state = -1;
  std::vector<double> objectives;
};

std::vector<SavedCase> CasesOf(const fs::path& project) {
  // The project is read only when the kinds it holds are known.
  RegisterParametricKinds();
  RegisterBoardKinds();
  RegisterPackageKinds();
  RegisterStudyKinds();
  CAppContext app;
  CKelviaDoc doc(app);
  std::vector<SavedCase> cases;
  if (!doc.OpenProject(project.string())) return cases;
  const COptCenter& center = GetOptCenter(doc);
  for (int k = 0; k < center.CaseCount(); ++k) {
    SavedCase c;
    c.state = center.GetCase(k).state;
    for (const auto& part : center.GetCase(k).objectives) c.objectives.push_back(part->value);
    cases.push_back(std::move(c));
  }
  return cases;
}

std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A server whose solver cannot be started (gone after the server's start) refuses the task once
// its files are sent: the batch item fails with "[Start]" and the server's reason, a study case
// with "Servers busy" and state 3 (the case's server name), and no solver runs. The case's
// project is written with its values all the same, as for a start refused at once.
TEST_F(NetworkBatch, ATaskTheServerCannotStartFailsItsItemAndItsCase) {
  const fs::path key = NewKey();
  const fs::path gone = root / "gone.sh";
  std::ofstream(gone) << "#!/bin/sh\nexit 0\n";
  fs::permissions(gone, fs::perms::owner_all);
  Gate refusing(root, "gate-x", key, gone.string());
  fs::remove(gone);
  Profile(key, {refusing.Host()});
  Queue("q.bqf", {"one.hcb"});
  const auto run = Script("batch q.bqf network\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Batch item 1: failed " + (work / "one.hcb").string() + " ([Start]the task could not start)"),
            std::string::npos)
      << Log();
  EXPECT_FALSE(fs::exists(work / "one.plt"));

  // The map writes each case's project; the one a case's start writes is taken out first.
  ASSERT_EQ(Script(std::string("open one.hcb\n") +
                   "study row Interior/Hot Power 7\n"
                   "study objective Interior/Hot \"Max Temperature\" min\n"
                   "study map\nstudy set network 1\nsave one.hcb\n")
                .status,
            0)
      << Log();
  ASSERT_TRUE(fs::remove(work / "one-Optimization" / "Case-1.hcb"));
  const auto study = Script("open one.hcb\nstudy set network 1\nstudy start\nstudy wait 600\nstudy expect case 1 failed\nsave one.hcb\n");
  ASSERT_EQ(study.status, 0) << study.out << Log();
  EXPECT_NE(Log().find("Study case Case-1 did not start on "), std::string::npos) << Log();
  const auto cases = CasesOf(work / "one.hcb");
  ASSERT_EQ(cases.size(), 1u);
  EXPECT_EQ(cases[0].state, kCaseFailed);
  EXPECT_TRUE(fs::is_empty(root / "gate-x"));
  CAppContext app;
  CKelviaDoc kept(app), open(app);
  ASSERT_TRUE(kept.OpenProject((work / "one-Optimization" / "Case-1.hcb").string())) << Log();
  ASSERT_TRUE(open.OpenProject((work / "one.hcb").string()));
  CNodeObj* case_hot = FindNodeByPath(kept.GetRoot(), "/Interior/Hot");
  CNodeObj* study_hot = FindNodeByPath(open.GetRoot(), "/Interior/Hot");
  ASSERT_TRUE(case_hot != nullptr && study_hot != nullptr);
  double case_power = 0, study_power = 0;
  ASSERT_EQ(case_hot->GetParam(param_ids::kPower, case_power), 1);
  ASSERT_EQ(study_hot->GetParam(param_ids::kPower, study_power), 1);
  EXPECT_EQ(case_power, 7.0);
  EXPECT_NE(study_power, 7.0);  // the study's project keeps its own
}

// Four cases on two servers: two run at once, the other two wait for a server freed; every
// case is solved with the answer of the same study run here.
TEST_F(NetworkBatch, AStudysFourCasesRunTwoAtATimeOnTwoServers) {
  const fs::path key = NewKey();
  Gate a(root, "gate-a", key), b(root, "gate-b", key);
  Profile(key, {a.Host(), b.Host()});
  Queue("unused.bqf", {"here.hcb", "net.hcb"});

  ASSERT_EQ(Script(std::string("open here.hcb\n") + kStudyScript + "study start\nstudy wait 600\nsave here.hcb\n").status, 0)
      << Log();
  const auto run = Script(std::string("open net.hcb\n") + kStudyScript +
                          "study set network 1\nstudy start\nstudy wait 600\nsave net.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  const std::string whole = Log();  // both runs'
  const std::string log = whole.substr(std::min(whole.find("open net.hcb"), whole.size()));
  // The first two started before any ended; the third only after one did.
  const std::size_t first_end = log.find(" ended on ");
  ASSERT_NE(first_end, std::string::npos) << log;
  EXPECT_LT(log.find("Study case Case-2 starts"), first_end) << log;
  EXPECT_GT(log.find("Study case Case-3 starts"), first_end) << log;
  EXPECT_EQ(CountOf(log, " ended on "), 4u) << log;
  EXPECT_NE(log.find("Parametric study completed"), std::string::npos) << log;
  for (const char* server : {"gate-a", "gate-b"}) {
    EXPECT_EQ(CountOf(TextOf(root / (std::string(server) + ".log")), "task started"), 2u) << server;
    EXPECT_TRUE(fs::is_empty(root / server)) << server;
  }

  const auto here = CasesOf(work / "here.hcb"), net = CasesOf(work / "net.hcb");
  ASSERT_EQ(here.size(), 4u);
  ASSERT_EQ(net.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(net[k].state, kCaseSolved) << k;
    ASSERT_EQ(net[k].objectives.size(), 1u) << k;
    EXPECT_GT(net[k].objectives[0], 293.0) << k;
    // A later case here starts from the fields of the one before; on the servers it starts from
    // whichever case's fields were back in time, so it converges to the same answer within the
    // solver's precision only.
    EXPECT_NEAR(net[k].objectives[0], here[k].objectives[0], 1e-3 * (here[k].objectives[0] - 273.15)) << k;
  }
  EXPECT_EQ(net[0].objectives[0], here[0].objectives[0]);  // both started afresh
  EXPECT_GT(net[3].objectives[0], net[0].objectives[0]);
  EXPECT_TRUE(fs::is_regular_file(work / "net-Optimization" / "Case-4.fld"));
  // Each case's project keeps the history its server's monitor file brought.
  for (int k = 1; k <= 4; ++k)
    EXPECT_GE(LastLogRecords(work / "net-Optimization" / ("Case-" + std::to_string(k) + ".hcb")), 1) << k;
}

// The server of the first case dies while its solver runs: that case fails, the others go to the
// server left, one after the other, and the study ends.
TEST_F(NetworkBatch, AServerLostMidCaseFailsThatCaseAndTheStudyGoesOn) {
  const fs::path key = NewKey();
  const fs::path dying = root / "dying.sh";
  std::ofstream(dying) << "#!/bin/sh\nsleep 0.3\nkill -9 $PPID\n";
  fs::permissions(dying, fs::perms::owner_all);
  Gate lost(root, "gate-lost", key, dying.string()), good(root, "gate-good", key);
  Profile(key, {lost.Host(), good.Host()});
  Queue("unused.bqf", {"net.hcb"});
  const auto run = Script(std::string("open net.hcb\n") +
                          "study row Interior/Hot Power 1 2 3\n"
                          "study objective Interior/Hot \"Max Temperature\" min\n"
                          "study map\nstudy set network 1\nstudy start\nstudy wait 600\n"
                          "study expect case 1 failed\nstudy expect case 2 solved\nstudy expect case 3 solved\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Study case Case-1 failed on "), std::string::npos) << Log();
  EXPECT_NE(Log().find("Parametric study completed"), std::string::npos) << Log();
}

}  // namespace network_batch_e2e_test
}  // namespace modeller
