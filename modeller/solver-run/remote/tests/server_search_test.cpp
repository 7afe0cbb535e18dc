#include "modeller/solver-run/remote/server_search.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "modeller/solver-run/remote/remote_results.hpp"
#include "modeller/solver-run/remote/task_results.hpp"
#include "platform/com/narrow_text.hpp"
#include "platform/remote/connection.hpp"
#include "platform/remote/handshake.hpp"
#include "solver-server/gate/server.hpp"

namespace server_search_test {

namespace fs = std::filesystem;
using namespace modeller::remote;
using namespace std::chrono_literals;

platform::remote::Key KeyOf(std::uint8_t fill) {
  platform::remote::Key key{};
  key.fill(fill);
  return key;
}

// A run-file list as the server takes it (sixteen plain names) whose first line tells the test's
// solver what to do.
std::string RunList(const std::string& first) {
  std::string list = first + "\n";
  for (int k = 2; k <= 16; ++k) list += "file-" + std::to_string(k) + ".dat\n";
  return list;
}

// A server of the suite's own on a free port of 127.0.0.1, in a thread of the test; its solver
// echoes its input's first line and, on "wait", runs until it is stopped.
class TestGate {
 public:
  TestGate(const fs::path& root, const std::string& name, const platform::remote::Key& key,
           const std::string& script = "#!/bin/sh\nread line\necho \"read $line\"\n"
                                       "if [ \"$line\" = wait ]; then while [ ! -f stop.dat ]; do sleep 0.01; done; fi\n"
                                       "echo done\n") {
    fs::create_directories(root / name);
    const fs::path solver = root / (name + ".sh");
    std::ofstream(solver) << script;
    fs::permissions(solver, fs::perms::owner_all);
    gate::GateOptions options;
    options.tasks = (root / name).string();
    options.solver = solver.string();
    options.port = 0;
    options.name = name;
    server_ = std::make_unique<gate::Server>(options, key, [](const std::string&) {});
    std::string error;
    EXPECT_TRUE(server_->Listen(error)) << error;
    thread_ = std::thread([this] { server_->Serve(); });
  }
  ~TestGate() { Stop(); }
  void Stop() {
    if (!server_) return;
    server_->Stop();
    thread_.join();
    server_.reset();
  }
  std::string Name() const { return "\\\\127.0.0.1:" + std::to_string(port_ = server_->Port()); }

 private:
  std::unique_ptr<gate::Server> server_;
  std::thread thread_;
  mutable int port_ = 0;
};

// A listener that answers every connection with the given bytes and then holds it open.
class GarbageServer {
 public:
  explicit GarbageServer(std::string bytes) : bytes_(std::move(bytes)) {
    std::string error;
    listener_ = platform::remote::ListenTcp("127.0.0.1", 0, port_, error);
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        ::send(fd, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
        held_.push_back(fd);
      }
    });
  }
  ~GarbageServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listener_);
  }
  std::string Name() const { return "\\\\127.0.0.1:" + std::to_string(port_); }

 private:
  std::string bytes_;
  int listener_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;
  std::thread thread_;
};

int ClosedPort() {
  int port = 0;
  std::string error;
  ::close(platform::remote::ListenTcp("127.0.0.1", 0, port, error));
  return port;
}

struct RemoteFixture : ::testing::Test {
  common::testing::TempFolder folder;
  fs::path root{folder.path()};
  RemoteAccess access;
  void SetUp() override {
    access.key_result = S_OK;
    access.key = KeyOf(0x33);
    access.probe_time = 300ms;
  }
};

TEST_F(RemoteFixture, TheSearchKeepsTheHostsThatRunAServerWithinTheProbeTime) {
  TestGate a(root, "alpha", access.key), b(root, "beta", access.key), other(root, "other", KeyOf(9));
  // A host that takes the connection and never greets.
  int silent_port = 0;
  std::string error;
  const int silent = platform::remote::ListenTcp("127.0.0.1", 0, silent_port, error);
  access.network_hosts = {a.Name(), "127.0.0.1:" + std::to_string(ClosedPort()), "127.0.0.1:" + std::to_string(silent_port),
                          other.Name(), b.Name().substr(2)};
  std::vector<std::string> found;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(FindSolverServers(access, found));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(found, (std::vector<std::string>{a.Name(), b.Name()}));
  EXPECT_GE(took, 250ms);  // the silent host is waited for, up to the bound
  EXPECT_LT(took, 1200ms);
  ::close(silent);

  access.network_hosts.push_back("no server name");
  EXPECT_FALSE(EnumNetworkComputers(access, found));
  EXPECT_EQ(found.size(), 5u);
}

TEST_F(RemoteFixture, ProbesRunInBatchesOfSixtyFourAndEveryHostIsAnswered) {
  for (int k = 0; k < 150; ++k) access.network_hosts.push_back("\\\\host-" + std::to_string(k));
  std::atomic<int> running{0}, most{0};
  std::vector<std::string> list;
  EXPECT_TRUE(ProbeSolverServers(access, list, [&](const std::string& host) {
    const int now = ++running;
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    std::this_thread::sleep_for(5ms);
    --running;
    return std::stoi(host.substr(7)) % 3 == 0 ? S_OK : E_FAIL;
  }));
  EXPECT_LE(most.load(), 64);
  EXPECT_GT(most.load(), 1);
  ASSERT_EQ(list.size(), 50u);
  EXPECT_EQ(list.front(), "\\\\host-0");
  EXPECT_EQ(list.back(), "\\\\host-147");
}

TEST_F(RemoteFixture, TheNameIsTheServersOwnAndAFailureSaysWhy) {
  TestGate a(root, "bench-7", access.key), other(root, "other", KeyOf(9));
  GarbageServer http("HTTP/1.1 400 Bad Request\r\n\r\n"), huge(std::string("\x7f\xff\xff\xff\x01", 5));
  std::string name = "kept", reason;
  EXPECT_EQ(GetSolverServerName(a.Name(), access, name, &reason), S_OK);
  EXPECT_EQ(name, "bench-7");
  struct Case {
    std::string host;
    HRESULT hr;
    std::string reason;
  } cases[] = {
      {other.Name(), HresultOfRefusal(platform::remote::Refusal::kNotAuthenticated), "not authenticated"},
      {"\\\\127.0.0.1:" + std::to_string(ClosedPort()), HresultOfSystemError(ECONNREFUSED), "Connection refused"},
      {"\\\\bad name", E_INVALIDARG, "not a server name"},
      {http.Name(), RG_E_NOT_A_SERVER, "did not answer as a solver server"},
      {huge.Name(), RG_E_NOT_A_SERVER, "did not answer as a solver server"},
  };
  for (const Case& c : cases) {
    name = "kept";
    EXPECT_EQ(GetSolverServerName(c.host, access, name, &reason), c.hr) << c.host;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(name, "kept");
  }
  EXPECT_EQ(HresultText(HresultOfRefusal(platform::remote::Refusal::kNotAuthenticated)), "not authenticated");
  EXPECT_EQ(HresultText(HresultOfSystemError(ECONNREFUSED)), "Connection refused");
  access.key_result = RG_E_NO_KEY;
  EXPECT_EQ(GetSolverServerName(a.Name(), access, name, &reason), RG_E_NO_KEY);
  EXPECT_NE(reason.find("key file"), std::string::npos);
}

TEST_F(RemoteFixture, AcquiringSkipsBusyServersAndReservesTheOnesTaken) {
  TestGate a(root, "a", access.key), b(root, "b", access.key), c(root, "c", access.key);
  const auto held = AcquireSolverServers({a.Name()}, 1, access);  // another modeller's
  ASSERT_EQ(held.size(), 1u);
  const auto taken = AcquireSolverServers({a.Name(), "\\\\127.0.0.1:" + std::to_string(ClosedPort()), b.Name(), c.Name()},
                                          1, access);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].name, b.Name());
  const auto rest = AcquireSolverServers({a.Name(), b.Name(), c.Name()}, 3, access);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].name, c.Name());
}

// The window's thread as the sink sees it: posted messages in order.
struct Posted {
  std::mutex mutex;
  std::vector<std::array<std::int32_t, 3>> messages;
  PostMessageFn Poster() {
    return [this](int message, std::int32_t w, std::int32_t l) {
      std::lock_guard lock(mutex);
      messages.push_back({message, w, l});
    };
  }
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return messages.size();
  }
  bool WaitFor(std::size_t n) {
    for (int i = 0; i < 500 && Count() < n; ++i) std::this_thread::sleep_for(10ms);
    return Count() >= n;
  }
};

TEST(RemoteSolverEvents, TheSinkIsAnUnknownThatPostsTheEndOfRunWithItsTaskIndex) {
  Posted posted;
  CSolverEventsHandler* sink = CSolverEventsHandler::Create(4, posted.Poster());
  void* self = nullptr;
  EXPECT_EQ(sink->QueryInterface(IID_IUnknown, &self), S_OK);
  EXPECT_EQ(self, static_cast<ISolverEvents*>(sink));
  EXPECT_EQ(sink->AddRef(), 3u);  // the query's reference and this one
  EXPECT_EQ(sink->QueryInterface(IID_ISolverServer, &self), E_NOINTERFACE);
  EXPECT_EQ(self, nullptr);
  CSolverEventsHandler* other = CSolverEventsHandler::Create(9, posted.Poster());
  other->OnEvent(0);
  sink->OnEvent(137);
  EXPECT_EQ(posted.messages, (std::vector<std::array<std::int32_t, 3>>{{32879, 9, 0}, {32879, 4, 137}}));
  EXPECT_EQ(sink->Release(), 2u);
  EXPECT_EQ(sink->Release(), 1u);
  EXPECT_EQ(sink->Release(), 0u);
  EXPECT_EQ(other->Release(), 0u);
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(RemoteFixture, ARemoteTaskRunsOnTheServerAndItsEndReachesTheWindowsThread) {
  TestGate a(root, "a", access.key);
  auto taken = AcquireSolverServers({a.Name()}, 1, access);
  ASSERT_EQ(taken.size(), 1u);
  ISolverServer& server = *taken[0].server;
  std::ofstream(root / "batch.dat") << RunList("wait");
  ASSERT_EQ(server.PutFile((root / "batch.dat").string(), "batch.dat"), S_OK);
  Posted posted;
  CSolverEventsHandler* sink = CSolverEventsHandler::Create(5, posted.Poster());
  com::Bstr program(com::BstrFromNarrow("solver.exe")), input(com::BstrFromNarrow("batch.dat")),
      output(com::BstrFromNarrow("output.dat")), shell(com::BstrFromNarrow("sh"));
  EXPECT_EQ(server.RunTask(shell.Get(), input.Get(), output.Get(), 1, sink), E_INVALIDARG);
  ASSERT_EQ(server.RunTask(program.Get(), input.Get(), output.Get(), 1, sink), S_OK);
  sink->Release();  // the server object holds its own reference while the task runs
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(posted.Count(), 0u);
  ASSERT_EQ(server.Stop(), S_OK);  // answered while the task's end is awaited
  ASSERT_TRUE(posted.WaitFor(1));
  EXPECT_EQ(posted.messages[0], (std::array<std::int32_t, 3>{32879, 5, 0}));
  bool exists = false;
  ASSERT_EQ(server.GetFile("output.dat", (root / "output.dat").string(), &exists), S_OK);
  EXPECT_TRUE(exists);
  EXPECT_EQ(Slurp(root / "output.dat"), "read wait\ndone\n");
  EXPECT_EQ(server.EndTask(), S_OK);

  // A server that goes away mid-task ends the task too.
  ASSERT_EQ(server.Acquire(), S_OK);
  ASSERT_EQ(server.PutFile((root / "batch.dat").string(), "batch.dat"), S_OK);
  Posted lost;
  CSolverEventsHandler* second = CSolverEventsHandler::Create(6, lost.Poster());
  ASSERT_EQ(server.RunTask(program.Get(), input.Get(), output.Get(), 1, second), S_OK);
  second->Release();
  a.Stop();
  ASSERT_TRUE(lost.WaitFor(1));
  EXPECT_EQ(lost.messages[0], (std::array<std::int32_t, 3>{32879, 6, kEventServerLost}));
  EXPECT_NE(server.GetFile("output.dat", (root / "output.dat").string(), &exists), S_OK);
}

// Two tasks ending together whose results belong in the same places (the cases of one study
// share the project's fields and plot files): each downloads into its own folder, at once, and
// the places change only when the moves are made, one task after the other.
TEST_F(RemoteFixture, ResultsComeIntoEachTasksOwnFolderAndReachTheirPlacesOnlyWhenMoved) {
  // A solver writing fields that name its input, of some size so the downloads overlap.
  const std::string fields_solver =
      "#!/bin/sh\nread line\nfor i in $(seq 1 4000); do echo \"fields of $line\"; done > task.fld\necho \"read $line\"\n";
  TestGate a(root, "a", access.key, fields_solver), b(root, "b", access.key, fields_solver);
  auto taken = AcquireSolverServers({a.Name(), b.Name()}, 2, access);
  ASSERT_EQ(taken.size(), 2u);
  Posted posted;
  com::Bstr program(com::BstrFromNarrow("solver.exe")), input(com::BstrFromNarrow("batch.dat")),
      output(com::BstrFromNarrow("output.dat"));
  for (std::size_t k = 0; k < 2; ++k) {
    std::ofstream(root / "batch.dat") << RunList("case-" + std::to_string(k));
    ASSERT_EQ(taken[k].server->PutFile((root / "batch.dat").string(), "batch.dat"), S_OK);
    CSolverEventsHandler* sink = CSolverEventsHandler::Create(static_cast<int>(k), posted.Poster());
    ASSERT_EQ(taken[k].server->RunTask(program.Get(), input.Get(), output.Get(), 1, sink), S_OK);
    sink->Release();
  }
  ASSERT_TRUE(posted.WaitFor(2));
  const std::string fields = (root / "project.fld").string(), plot = (root / "project.plt").string();
  std::ofstream(fields) << "the project's own";
  TaskResults results[2];
  std::vector<std::thread> workers;
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string folder = (root / ("task-" + std::to_string(k))).string() + "/";
    fs::create_directories(folder);
    workers.emplace_back([&, k, folder] {
      results[k] = DownloadTaskResults(*taken[k].server, folder, {{"output.dat", {}}, {"task.fld", fields}, {"task.plt", plot}});
    });
  }
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(Slurp(fields), "the project's own");
  for (std::size_t k = 0; k < 2; ++k) {
    const fs::path folder = root / ("task-" + std::to_string(k));
    EXPECT_EQ(results[k].failure, "") << k;
    EXPECT_EQ(Slurp(folder / "output.dat"), "read case-" + std::to_string(k) + "\n");
    // The solver wrote no plot: nothing to move for it.
    ASSERT_EQ(results[k].moves.size(), 1u) << k;
    EXPECT_EQ(results[k].moves[0], std::make_pair((folder / "task.fld").string(), fields));
    EXPECT_EQ(fs::file_size(folder / "task.fld"), 4000u * std::string("fields of case-0\n").size()) << k;
  }
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(MoveTaskResults(results[k].moves), "");
    EXPECT_EQ(Slurp(fields).substr(0, 17), "fields of case-" + std::to_string(k) + "\n");
    EXPECT_FALSE(fs::exists(root / ("task-" + std::to_string(k)) / "task.fld"));
  }
  EXPECT_FALSE(fs::exists(plot));
  for (const auto& entry : fs::recursive_directory_iterator(root))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();

  // A move that cannot be made says so; a lost server fails the downloads and moves nothing.
  std::ofstream(root / "task-0" / "task.fld") << "x";
  const std::string refused = MoveTaskResults({{(root / "task-0" / "task.fld").string(), (root / "none" / "f").string()}});
  EXPECT_NE(refused.find("cannot move"), std::string::npos) << refused;
  a.Stop();
  const TaskResults lost = DownloadTaskResults(*taken[0].server, (root / "task-0").string() + "/", {{"task.fld", fields}});
  EXPECT_NE(lost.failure, "");
  EXPECT_TRUE(lost.moves.empty());
  for (auto& t : taken) t.server->EndTask();
}

// A server that proves the key and then answers nothing more, as one whose network went silent.
class SilentServer {
 public:
  explicit SilentServer(const platform::remote::Key& key) {
    std::string error;
    listener_ = platform::remote::ListenTcp("127.0.0.1", 0, port_, error);
    thread_ = std::thread([this, key] {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 3000) <= 0) return;
      connection_ = std::make_unique<platform::remote::Connection>(::accept(listener_, nullptr, nullptr));
      platform::remote::GreetAndCheckProof(*connection_, key, platform::remote::Clock::now() + 3s);
    });
  }
  ~SilentServer() {
    thread_.join();
    ::close(listener_);
  }
  std::string Name() const { return "\\\\127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1, port_ = 0;
  std::unique_ptr<platform::remote::Connection> connection_;
  std::thread thread_;
};

// Breaking a server's connection from another thread ends a transfer in flight at once (an
// Abort does not wait for the server's answer time), and a real server then ends the task and
// frees itself for the next modeller.
TEST_F(RemoteFixture, CancelEndsATransferInFlightAtOnceAndTheServerFreesItself) {
  SilentServer silent(access.key);
  ISolverServer* raw = nullptr;
  std::string reason;
  ASSERT_EQ(ConnectSolverServer(silent.Name(), access, &raw, &reason), S_OK) << reason;
  com::ComPtr<ISolverServer> server(raw);
  const auto start = std::chrono::steady_clock::now();
  std::thread canceller([&] {
    std::this_thread::sleep_for(100ms);
    server->Cancel();
  });
  bool exists = false;
  EXPECT_NE(server->GetFile("output.dat", (root / "output.dat").string(), &exists), S_OK);
  canceller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);  // the answer time is 60 s
  EXPECT_FALSE(fs::exists(root / "output.dat"));
  EXPECT_NE(server->Stop(), S_OK);  // every later call fails

  TestGate a(root, "a", access.key);
  auto taken = AcquireSolverServers({a.Name()}, 1, access);
  ASSERT_EQ(taken.size(), 1u);
  std::ofstream(root / "batch.dat") << RunList("wait");
  ASSERT_EQ(taken[0].server->PutFile((root / "batch.dat").string(), "batch.dat"), S_OK);
  Posted posted;
  CSolverEventsHandler* sink = CSolverEventsHandler::Create(1, posted.Poster());
  com::Bstr program(com::BstrFromNarrow("solver.exe")), input(com::BstrFromNarrow("batch.dat")),
      output(com::BstrFromNarrow("output.dat"));
  ASSERT_EQ(taken[0].server->RunTask(program.Get(), input.Get(), output.Get(), 1, sink), S_OK);
  sink->Release();
  taken[0].server->Cancel();
  bool freed = false;
  for (int i = 0; i < 200 && !freed; ++i) {
    freed = AcquireSolverServers({a.Name()}, 1, access).size() == 1;
    if (!freed) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(freed);
  // The task's folder goes with its connection (just after the server is freed).
  for (int i = 0; i < 200 && !fs::is_empty(root / "a"); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(fs::is_empty(root / "a"));
}

}  // namespace server_search_test
