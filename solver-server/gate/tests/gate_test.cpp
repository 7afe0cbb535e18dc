#include "solver-server/gate/server.hpp"
#include "solver-server/gate/task_folder.hpp"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "platform/remote/client.hpp"
#include "platform/remote/handshake.hpp"

namespace gate_test {

namespace fs = std::filesystem;
using namespace platform::remote;
using namespace std::chrono_literals;

// A solver stand-in that opens its files as the solver does, by the names of the run-file list
// on its standard input: it reads its first name's file (the solver's grid) for what to do and
// writes its sixth (the solver's listing). It copies "input.txt" when there is one, and on
// "wait" runs until "stop.dat" asks it to stop, as the solver reads it; on "heat" it first writes
// a monitor record of a pass with the heat equation on.
constexpr const char* kSolverScript =
    "#!/bin/sh\n"
    "read grid; read task; read elements; read fields_in; read fields_out; read listing\n"
    "line=$(cat \"$grid\")\n"
    "echo \"solver read: $line\"\n"
    "echo listing > \"$listing\"\n"
    "[ -f input.txt ] && cp input.txt result.txt\n"
    "[ \"$line\" = heat ] && printf '\\003\\000\\000\\000\\001\\000\\000\\000' > residuals.dat\n"
    "if [ \"$line\" = wait ] || [ \"$line\" = heat ]; then\n"
    "  while [ \"$(cut -c1 stop.dat 2>/dev/null)\" != T ]; do sleep 0.01; done\n"
    "  echo \"stopped by $(cat stop.dat)\"\n"
    "fi\n"
    "echo finished\n";

// A run-file list of the modeller's plain names, with some rows (0 the first) named otherwise.
std::string RunFileList(const std::vector<std::pair<int, std::string>>& changed = {}) {
  std::vector<std::string> names = {"grid.dat",     "task.dat",     "elements.dat", "restart.fld",
                                    "task.fld",     "task.lst",     "task.plt",     "stop.dat",
                                    "residuals.dat", "status.dat",  "jex.dat",      "sbdstub.dat",
                                    "sbdblock.dat", "rep.dat",      "objfunc.dat",  "picture.dat"};
  for (const auto& [row, name] : changed) names[static_cast<std::size_t>(row)] = name;
  std::string list;
  for (const std::string& name : names) list += name + "\n";
  return list;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Key KeyOf(std::uint8_t fill) {
  Key key{};
  key.fill(fill);
  return key;
}

// A server on a free port of 127.0.0.1 serving in a thread of the test, with a task root and the
// stand-in solver in a temporary folder.
struct GateFixture : ::testing::Test {
  common::testing::TempFolder folder;
  fs::path root{folder.path()};
  fs::path tasks{root / "tasks"};
  Key key = KeyOf(0x5a);
  std::unique_ptr<gate::Server> server;
  std::thread serving;
  std::mutex log_mutex;
  std::vector<std::string> log;
  std::chrono::milliseconds proof_time = 300ms;

  void SetUp() override {
    fs::create_directories(tasks);
    std::ofstream(root / "solver.sh") << kSolverScript;
    fs::permissions(root / "solver.sh", fs::perms::owner_all);
    std::string error;
    auto options = gate::ParseGateOptions(
        {"--key", "unused", "--tasks", tasks.string(), "--solver", (root / "solver.sh").string(), "--listen",
         "127.0.0.1:0", "--name", "bench-7"},
        error);
    ASSERT_TRUE(options) << error;
    options->proof_time = proof_time;
    options->max_file_bytes = 1 << 20;
    server = std::make_unique<gate::Server>(*options, key, [this](const std::string& line) {
      std::lock_guard lock(log_mutex);
      log.push_back(line);
    });
    ASSERT_TRUE(server->Listen(error)) << error;
    serving = std::thread([this] { server->Serve(); });
  }
  void TearDown() override {
    if (!server) return;
    server->Stop();
    serving.join();
    server.reset();
  }

  std::unique_ptr<Client> Good(const Key& with) {
    std::string error;
    auto client = Client::Connect({"127.0.0.1", server->Port()}, with, {}, error);
    EXPECT_TRUE(client) << error;
    return client;
  }
  std::unique_ptr<Client> Good() { return Good(key); }
  fs::path Local(const std::string& name, const std::string& text) {
    std::ofstream(root / name, std::ios::binary) << text;
    return root / name;
  }
  // The stand-in's task: its list and its "grid" saying what to do.
  void PutTask(Client& client, const std::string& what, const std::string& list = RunFileList()) {
    ASSERT_TRUE(client.PutFile("grid.dat", Local("g", what + "\n").string())) << client.Error();
    ASSERT_TRUE(client.PutFile("batch.dat", Local("b", list).string())) << client.Error();
  }
  std::size_t TaskFolders() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(tasks), {})); }
};

TEST_F(GateFixture, AGoodClientRunsATaskInAFolderOfItsOwnAndHearsItsEnd) {
  auto client = Good();
  ASSERT_TRUE(client);
  std::string name;
  ASSERT_TRUE(client->GetName(name));
  EXPECT_EQ(name, "bench-7");
  bool busy = true;
  ASSERT_TRUE(client->IsBusy(busy));
  EXPECT_FALSE(busy);
  ASSERT_TRUE(client->Acquire()) << client->Error();
  const std::string data(600000, 'd');  // several pieces
  ASSERT_NO_FATAL_FAILURE(PutTask(*client, "go"));
  ASSERT_TRUE(client->PutFile("input.txt", Local("i", data).string())) << client->Error();
  ASSERT_EQ(TaskFolders(), 1u);
  const fs::path task = *fs::directory_iterator(tasks);
  ASSERT_TRUE(client->RunTask()) << client->Error();
  EXPECT_EQ(client->WaitEvent(5s), 0u) << client->Error();
  bool exists = false;
  ASSERT_TRUE(client->GetFile("output.dat", (root / "out").string(), exists));
  EXPECT_TRUE(exists);
  EXPECT_EQ(Slurp(root / "out"), "solver read: go\nfinished\n");
  // It opened its files by the list's names, in its task folder.
  ASSERT_TRUE(client->GetFile("task.lst", (root / "lst").string(), exists));
  EXPECT_EQ(Slurp(root / "lst"), "listing\n");
  ASSERT_TRUE(client->GetFile("result.txt", (root / "result").string(), exists));
  EXPECT_EQ(Slurp(root / "result"), data);
  ASSERT_TRUE(client->GetFile("task.fld", (root / "fld").string(), exists));
  EXPECT_FALSE(exists);
  EXPECT_FALSE(fs::exists(root / "fld"));
  // The client sends no name the server would refuse, and its connection stays.
  EXPECT_FALSE(client->PutFile("../x", (root / "b").string()));
  EXPECT_EQ(client->Error(), "bad file name");
  EXPECT_FALSE(client->GetFile("/etc/passwd", (root / "x").string(), exists));
  EXPECT_TRUE(client->Open());
  ASSERT_TRUE(client->EndTask());
  EXPECT_FALSE(fs::exists(task));
  EXPECT_EQ(TaskFolders(), 0u);
}

TEST_F(GateFixture, AnAcquireReservesTheServerAndStopEndsTheRunningSolver) {
  auto first = Good();
  auto second = Good();
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->Acquire());
  bool busy = false;
  ASSERT_TRUE(second->IsBusy(busy));
  EXPECT_TRUE(busy);
  EXPECT_FALSE(second->Acquire());
  EXPECT_EQ(second->Error(), "busy");
  EXPECT_FALSE(second->RunTask());
  EXPECT_EQ(second->Error(), "busy");
  EXPECT_TRUE(second->Open());  // "busy" leaves the connection open

  ASSERT_NO_FATAL_FAILURE(PutTask(*first, "wait"));
  ASSERT_TRUE(first->RunTask());
  EXPECT_FALSE(first->RunTask());  // one task at a time
  EXPECT_FALSE(first->WaitEvent(100ms));
  ASSERT_TRUE(first->Stop());
  EXPECT_EQ(first->WaitEvent(5s), 0u);
  bool exists = false;
  ASSERT_TRUE(first->GetFile("output.dat", (root / "out").string(), exists));
  EXPECT_EQ(Slurp(root / "out"), "solver read: wait\nstopped by TFF\nfinished\n");
  const fs::path first_task = *fs::directory_iterator(tasks);
  ASSERT_TRUE(first->EndTask());

  ASSERT_TRUE(second->Acquire()) << second->Error();
  ASSERT_EQ(TaskFolders(), 1u);
  EXPECT_NE(*fs::directory_iterator(tasks), first_task);
  // The holder's going away frees the server and removes its folder.
  second.reset();
  for (int i = 0; i < 100 && TaskFolders() > 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(TaskFolders(), 0u);
  ASSERT_TRUE(first->IsBusy(busy));
  EXPECT_FALSE(busy);
}

// A client of the test's own, speaking raw frames.
struct Raw {
  std::unique_ptr<Connection> connection;
  std::string server_nonce;

  explicit Raw(int port) {
    std::string error;
    const int fd = ConnectTcp("127.0.0.1", port, 2000ms, error);
    EXPECT_GE(fd, 0) << error;
    connection = std::make_unique<Connection>(fd);
  }
  // From another address of the loopback (127.0.0.0/8 is all this computer's).
  Raw(int port, const std::string& source) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0) << source;
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0) << source;
    connection = std::make_unique<Connection>(fd);
  }
  bool ReadGreeting() {
    Frame greeting;
    if (connection->Receive(greeting, Clock::now() + 2s) != Received::kFrame) return false;
    server_nonce = greeting.payload.substr(8, 32);
    return greeting.kind == static_cast<std::uint8_t>(Kind::kGreeting);
  }
  std::string Proof(const Key& key, std::string_view magic = kMagic, std::uint32_t version = kProtocolVersion) {
    Nonce server{}, client = NewNonce();
    std::copy(server_nonce.begin(), server_nonce.end(), server.begin());
    const Mac mac = ClientProof(key, server, client);
    return PayloadWriter()
        .Raw(magic)
        .U32(version)
        .Raw(std::string(client.begin(), client.end()))
        .Raw(std::string(mac.begin(), mac.end()))
        .Take();
  }
  bool Proved(const Key& key) {
    Frame answer;
    return ReadGreeting() && connection->Send(Kind::kProof, Proof(key)) &&
           connection->Receive(answer, Clock::now() + 2s) == Received::kFrame &&
           answer.kind == static_cast<std::uint8_t>(Kind::kServerProof);
  }
  void SendBytes(const std::string& bytes) { ::send(connection->Descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // The refusal's text, and whether the server closed the connection after it (within
  // `close_wait`: a refusal that keeps the connection is not waited out for long).
  std::pair<std::string, bool> Refusal(std::chrono::milliseconds close_wait = 2s) {
    Frame frame;
    if (connection->Receive(frame, Clock::now() + 2s) != Received::kFrame) return {"no answer", false};
    const std::string text = RefusalTextOf(frame).value_or("not a refusal");
    return {text, connection->Receive(frame, Clock::now() + close_wait) == Received::kClosed};
  }
};

// Stop asks for what the modeller's own Stop asks of a run here: stop at the end of the pass,
// no save, and the heat equation as the solver's last monitor record has it (a third flag off
// would switch heat off for the stopped run's last pass).
TEST_F(GateFixture, StopKeepsTheHeatEquationAsTheSolversLastRecordHasIt) {
  std::string error;
  auto made = gate::TaskFolder::Make(tasks.string(), error);
  ASSERT_TRUE(made) << error;
  const fs::path monitor = fs::path(made->Path()) / "residuals.dat";
  struct Case {
    const char* what;
    std::string bytes;  // of the monitor file; none when empty
    const char* request;
  } cases[] = {
      {"no record yet", "", "TFF"},
      {"heat on", std::string("\x07\0\0\0\x01\0\0\0", 8) + std::string(20, '\0'), "TFT"},
      {"heat off", std::string("\x07\0\0\0\0\0\0\0", 8) + std::string(20, '\0'), "TFF"},
      {"a record cut before its flag", std::string("\x07\0\0\0\x01\0", 6), "TFF"},
  };
  for (const Case& c : cases) {
    fs::remove(monitor);
    if (!c.bytes.empty()) std::ofstream(monitor, std::ios::binary) << c.bytes;
    EXPECT_EQ(made->StopRequest(), c.request) << c.what;
  }
  made.reset();

  auto client = Good();
  ASSERT_TRUE(client && client->Acquire());
  ASSERT_NO_FATAL_FAILURE(PutTask(*client, "heat"));
  ASSERT_TRUE(client->RunTask());
  bool exists = false;
  for (int i = 0; i < 500 && !exists; ++i) {
    ASSERT_TRUE(client->GetFile("residuals.dat", (root / "r").string(), exists));
    if (!exists) std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(exists);
  ASSERT_TRUE(client->Stop());
  EXPECT_EQ(client->WaitEvent(5s), 0u);
  ASSERT_TRUE(client->GetFile("output.dat", (root / "out").string(), exists));
  EXPECT_EQ(Slurp(root / "out"), "solver read: heat\nstopped by TFT\nfinished\n");
  ASSERT_TRUE(client->EndTask());
}

TEST_F(GateFixture, HostileClientsGetTheirRefusalAndNoEffectWhileAGoodClientIsServed) {
  auto good = Good();
  ASSERT_TRUE(good && good->Acquire());
  const std::string frame_of_2_gib("\x80\x00\x00\x00\x14", 5);
  struct Case {
    const char* what;
    bool prove;
    std::function<void(Raw&)> send;
    const char* refusal;
    bool closes;
  } cases[] = {
      {"wrong magic", false, [&](Raw& r) { r.connection->Send(Kind::kProof, r.Proof(key, "HTTP")); },
       "unsupported protocol version", true},
      {"an old version", false, [&](Raw& r) { r.connection->Send(Kind::kProof, r.Proof(key, kMagic, 0)); },
       "unsupported protocol version", true},
      {"a request before the proof", false, [](Raw& r) { r.connection->Send(Kind::kGetName); }, "not authenticated", true},
      {"a proof with another key", false, [](Raw& r) { r.connection->Send(Kind::kProof, r.Proof(KeyOf(1))); },
       "not authenticated", true},
      {"a 2 GiB frame before the proof", false, [&](Raw& r) { r.SendBytes(frame_of_2_gib); }, "frame too large", true},
      {"a 2 GiB frame after it", true, [&](Raw& r) { r.SendBytes(frame_of_2_gib); }, "frame too large", true},
      {"../x", true, [](Raw& r) { r.connection->Send(Kind::kPutFile, PayloadWriter().Text("../x").U64(1).Take()); },
       "bad file name", true},
      {"/etc/x", true, [](Raw& r) { r.connection->Send(Kind::kPutFile, PayloadWriter().Text("/etc/x").U64(1).Take()); },
       "bad file name", true},
      {"a download of ../x", true, [](Raw& r) { r.connection->Send(Kind::kGetFile, PayloadWriter().Text("../x").Take()); },
       "bad file name", true},
      {"program sh", true,
       [](Raw& r) {
         r.connection->Send(Kind::kRunTask,
                            PayloadWriter().Text("sh").Text("batch.dat").Text("output.dat").U32(1).Take());
       },
       "program not allowed", true},
      {"RunTask while busy", true,
       [](Raw& r) {
         r.connection->Send(Kind::kRunTask,
                            PayloadWriter().Text("solver.exe").Text("batch.dat").Text("output.dat").U32(1).Take());
       },
       "busy", false},
      {"a request of no known kind", true, [](Raw& r) { r.connection->Send(static_cast<Kind>(99)); }, "unknown request",
       true},
      {"a greeting never answered", false, [](Raw&) {}, "not authenticated", true},
  };
  for (const Case& c : cases) {
    Raw raw(server->Port());
    if (c.prove) {
      ASSERT_TRUE(raw.Proved(key)) << c.what;
    } else {
      ASSERT_TRUE(raw.ReadGreeting()) << c.what;
    }
    c.send(raw);
    const auto [text, closed] = raw.Refusal(c.closes ? 2000ms : 50ms);
    EXPECT_EQ(text, c.refusal) << c.what;
    EXPECT_EQ(closed, c.closes) << c.what;
    std::string name;
    EXPECT_TRUE(good->GetName(name)) << c.what << ": " << good->Error();
  }
  // Nothing was written outside the task root, and the good client's folder is all there is.
  EXPECT_FALSE(fs::exists(tasks.parent_path() / "x"));
  EXPECT_FALSE(fs::exists(root / "x"));
  EXPECT_EQ(TaskFolders(), 1u);
  // An upload over the limit is refused before anything is written; the connection goes on.
  {
    Raw raw(server->Port());
    ASSERT_TRUE(raw.Proved(key));
    raw.connection->Send(Kind::kAcquire);
    EXPECT_EQ(raw.Refusal(50ms).first, "busy");
  }
  ASSERT_TRUE(good->EndTask());
  Raw big(server->Port());
  ASSERT_TRUE(big.Proved(key));
  big.connection->Send(Kind::kPutFile, PayloadWriter().Text("task.fld").U64(std::uint64_t(1) << 40).Take());
  const auto [text, closed] = big.Refusal(50ms);
  EXPECT_EQ(text, "no room for the file");
  EXPECT_FALSE(closed);
  ASSERT_EQ(TaskFolders(), 1u);
  EXPECT_TRUE(fs::is_empty(*fs::directory_iterator(tasks)));
}

// The solver opens the names of its run-file list as given, so a list with a name outside the
// task folder is refused before anything runs: an input (the grid) and an output (the listing),
// each absolute and through "..". A folder outside the task root is watched: nothing there is
// read into the task or written. The server's own list replaces the client's.
TEST_F(GateFixture, ARunFileListNamingAFileOutsideTheTaskFolderIsRefusedAndRunsNothing) {
  const fs::path watched = root / "watched";
  fs::create_directories(watched);
  std::ofstream(watched / "grid.dat") << "secret\n";
  std::ofstream(watched / "task.lst") << "kept\n";
  const auto state_of = [&] {
    std::string state;
    for (const auto& entry : fs::directory_iterator(watched))
      state += entry.path().filename().string() + "=" + Slurp(entry.path()) + ";";
    return state;
  };
  const std::string before = state_of();
  struct Case {
    const char* what;
    std::string list;
  } cases[] = {
      {"an absolute input", RunFileList({{0, (watched / "grid.dat").string()}})},
      {"an input through ..", RunFileList({{0, "../../watched/grid.dat"}})},
      {"an absolute output", RunFileList({{5, (watched / "task.lst").string()}})},
      {"an output through ..", RunFileList({{5, "../../watched/task.lst"}})},
      {"an output in a folder of the task's", RunFileList({{5, "sub/task.lst"}})},
      {"a list of fifteen names", RunFileList().substr(0, RunFileList().rfind("picture.dat"))},
      {"a list over its size", RunFileList() + std::string(5000, '\n')},
  };
  auto client = Good();
  ASSERT_TRUE(client && client->Acquire());
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(PutTask(*client, "go", c.list));
    EXPECT_FALSE(client->RunTask()) << c.what;
    EXPECT_EQ(client->Error(), "the run-file list names a file outside the task folder") << c.what;
    EXPECT_TRUE(client->Open()) << c.what;
    bool exists = true;
    ASSERT_TRUE(client->GetFile("output.dat", (root / "out").string(), exists));
    EXPECT_FALSE(exists) << c.what << ": a solver ran";
    EXPECT_EQ(state_of(), before) << c.what;
  }
  // A list of plain names with the solver's line ends and trailing blanks runs; the server's
  // list has the names alone.
  std::string windows = RunFileList();
  for (std::size_t at = windows.find('\n'); at != std::string::npos; at = windows.find('\n', at + 4))
    windows.replace(at, 1, " \r\n");
  ASSERT_NO_FATAL_FAILURE(PutTask(*client, "go", windows + "\n\n"));
  ASSERT_TRUE(client->RunTask()) << client->Error();
  EXPECT_EQ(client->WaitEvent(5s), 0u);
  bool exists = false;
  ASSERT_TRUE(client->GetFile("batch.dat", (root / "list").string(), exists));
  EXPECT_EQ(Slurp(root / "list"), RunFileList());
  ASSERT_TRUE(client->GetFile("output.dat", (root / "out").string(), exists));
  EXPECT_EQ(Slurp(root / "out"), "solver read: go\nfinished\n");
  EXPECT_EQ(state_of(), before);
  ASSERT_TRUE(client->EndTask());
  EXPECT_FALSE(fs::exists(tasks / "watched"));
}

TEST_F(GateFixture, ANinthConnectionIsRefusedBusyAndTheEightAreStillServed) {
  auto good = Good();
  ASSERT_TRUE(good);
  std::vector<std::unique_ptr<Raw>> held;
  for (int i = 0; i < 6; ++i) {
    held.push_back(std::make_unique<Raw>(server->Port()));
    ASSERT_TRUE(held.back()->Proved(key));
  }
  auto eighth = Good();
  ASSERT_TRUE(eighth);
  Raw ninth(server->Port());
  EXPECT_EQ(ninth.Refusal(), std::make_pair(std::string("busy"), true));
  std::string name;
  EXPECT_TRUE(good->GetName(name));
  EXPECT_TRUE(eighth->GetName(name));
  held.clear();
  std::unique_ptr<Client> again;
  for (int i = 0; i < 100 && !again; ++i) {
    std::string error;
    again = Client::Connect({"127.0.0.1", server->Port()}, key, {}, error);
    if (!again) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(again);
}

// Clients without the key cannot keep one with it out: their openings never take the task slots,
// one address holds only a few at once, and each lasts the proof time (2 s) at most, bytes
// trickled or not. After each attack is in place, a client with the key is served at once.
struct OpeningFixture : GateFixture {
  OpeningFixture() { proof_time = 2000ms; }
};

TEST_F(OpeningFixture, SocketsThatNeverProveTheKeyLeaveAClientWithTheKeyServedAtOnce) {
  const gate::ConnectionCaps caps;
  struct Case {
    const char* what;
    int sockets;
    int addresses;  // the sockets' source addresses, taken in turn
  } cases[] = {
      {"8 idle sockets", 8, 1},
      {"32 idle sockets", 32, 1},
      {"100 idle sockets", 100, 1},
      {"8 idle sockets of 8 addresses", 8, 8},
  };
  int next_address = 2;
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Raw>> idle;
    int greeted = 0;
    for (int k = 0; k < c.sockets; ++k) {
      idle.push_back(std::make_unique<Raw>(server->Port(), "127.0.0." + std::to_string(next_address + k % c.addresses)));
      // Each answered (greeted, or refused "busy" and closed) before the next.
      Frame first;
      ASSERT_EQ(idle.back()->connection->Receive(first, Clock::now() + 1s), Received::kFrame) << c.what << " " << k;
      if (first.kind == static_cast<std::uint8_t>(Kind::kGreeting)) {
        ++greeted;
      } else {
        EXPECT_EQ(RefusalTextOf(first).value_or("not a refusal"), "busy") << c.what;
      }
    }
    next_address += c.addresses;
    EXPECT_EQ(greeted, std::min(c.sockets, c.addresses * caps.opening_per_source)) << c.what;
    const auto start = Clock::now();
    auto client = Good();
    ASSERT_TRUE(client) << c.what;
    std::string name;
    bool busy = true;
    EXPECT_TRUE(client->GetName(name) && client->IsBusy(busy) && client->Acquire()) << c.what << ": " << client->Error();
    EXPECT_LT(Clock::now() - start, 1s) << c.what;
    ASSERT_TRUE(client->EndTask());
  }
}

TEST_F(OpeningFixture, SocketsTricklingAByteASecondAreClosedAtTheProofTime) {
  // Each from an address of its own, so that every one holds an opening.
  std::vector<std::unique_ptr<Raw>> trickling;
  for (int k = 0; k < 8; ++k) {
    trickling.push_back(std::make_unique<Raw>(server->Port(), "127.0.0." + std::to_string(200 + k)));
    ASSERT_TRUE(trickling.back()->ReadGreeting()) << k;
  }
  const auto start = Clock::now();
  // The first bytes of a proof's frame, one a second on every socket.
  const std::string proof_head("\0\0\0\x49\x02RGAT", 9);
  std::atomic<bool> trickle{true};
  std::thread sender([&] {
    for (std::size_t b = 0; trickle && b < proof_head.size(); ++b) {
      for (auto& raw : trickling) raw->SendBytes(proof_head.substr(b, 1));
      for (int t = 0; trickle && t < 100; ++t) std::this_thread::sleep_for(10ms);
    }
  });
  for (auto pause : {0ms, 1200ms}) {
    std::this_thread::sleep_for(pause);
    const auto asked = Clock::now();
    auto client = Good();
    ASSERT_TRUE(client);
    std::string name;
    EXPECT_TRUE(client->GetName(name) && client->Acquire()) << client->Error();
    EXPECT_LT(Clock::now() - asked, 500ms);
    ASSERT_TRUE(client->EndTask());
  }
  for (auto& raw : trickling) {
    const auto [text, closed] = raw->Refusal(3s);
    EXPECT_EQ(text, "not authenticated");
    EXPECT_TRUE(closed);
  }
  const auto ended = Clock::now() - start;
  trickle = false;
  sender.join();
  EXPECT_GE(ended, 1900ms);
  EXPECT_LT(ended, 2700ms);
}

TEST_F(GateFixture, TheClientSaysWhyAServerWasNotReached) {
  std::string error;
  EXPECT_FALSE(Client::Connect({"127.0.0.1", server->Port()}, KeyOf(1), {}, error));
  EXPECT_EQ(error, "not authenticated");
  common::testing::TempFolder other;
  int unused_port = 0;
  const int fd = ListenTcp("127.0.0.1", 0, unused_port, error);
  ::close(fd);
  EXPECT_FALSE(Client::Connect({"127.0.0.1", unused_port}, key, {}, error));
  EXPECT_NE(error.find("cannot connect to 127.0.0.1:" + std::to_string(unused_port)), std::string::npos) << error;
  // The log names the refusal (written as the server ends that connection) and never the key.
  bool refused = false;
  for (int wait = 0; wait < 100 && !refused; ++wait) {
    std::this_thread::sleep_for(10ms);
    std::lock_guard lock(log_mutex);
    for (const std::string& line : log) refused = refused || line.find("refused, not authenticated") != std::string::npos;
  }
  std::lock_guard lock(log_mutex);
  for (const std::string& line : log) EXPECT_EQ(line.find("5a5a5a5a"), std::string::npos);
  EXPECT_TRUE(refused);
}

}  // namespace gate_test
