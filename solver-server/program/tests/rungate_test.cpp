#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "platform/process/child_process.hpp"
#include "platform/remote/client.hpp"
#include "solver-server/program/tests/test_paths.hpp"

namespace rungate_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RungateProgram : ::testing::Test {
  common::testing::TempFolder folder;
  fs::path root{folder.path()};

  // rungate started in `root` with the arguments, its output into `log`.
  void Start(platform::ChildProcess& child, const std::vector<std::string>& arguments, const std::string& log) {
    std::string error;
    platform::LaunchOptions launch;
    launch.program = RUNGATE_PATH;
    launch.arguments = arguments;
    launch.workingFolder = root.string();
    launch.stdinPath = "/dev/null";
    launch.outputPath = (root / log).string();
    EXPECT_TRUE(child.Launch(launch, error)) << error;
  }
  // A server whose arguments name the port file "port": its port once it listens.
  int Serve(platform::ChildProcess& server, const std::vector<std::string>& arguments) {
    Start(server, arguments, "gate.log");
    for (int i = 0; i < 300 && !fs::exists(root / "port"); ++i) std::this_thread::sleep_for(10ms);
    return fs::exists(root / "port") ? std::stoi(Slurp(root / "port")) : 0;
  }
  platform::ExitStatus Run(const std::vector<std::string>& arguments, const std::string& log) {
    platform::ChildProcess child;
    Start(child, arguments, log);
    return child.Reap().value_or(platform::ExitStatus{true, 0});
  }
};

TEST_F(RungateProgram, ANewKeyIsPrivateAndAKeyOthersCanReadStopsTheStart) {
  const std::string key = (root / "gate.key").string();
  ASSERT_TRUE(Run({"--new-key", key}, "new.log").Success()) << Slurp(root / "new.log");
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string key_text = Slurp(key).substr(0, 64);
  EXPECT_FALSE(Run({"--new-key", key}, "again.log").Success());  // never replaced
  EXPECT_EQ(Slurp(key).substr(0, 64), key_text);

  fs::create_directories(root / "tasks");
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  EXPECT_FALSE(Run({"--key", key, "--tasks", (root / "tasks").string(), "--solver", "/bin/true"}, "open.log").Success());
  const std::string log = Slurp(root / "open.log");
  EXPECT_NE(log.find("can be read by others than its owner"), std::string::npos) << log;
  EXPECT_EQ(log.find(key_text), std::string::npos);

  struct Case {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {{{"--key", key, "--tasks", (root / "none").string(), "--solver", "/bin/true"}, "does not exist"},
               {{"--key", key, "--tasks", (root / "tasks").string(), "--solver", (root / "none").string()}, "solver"},
               {{"--key", key, "--tasks", (root / "tasks").string()}, "--solver is needed"},
               {{"--key", key, "--tasks", (root / "tasks").string(), "--solver", "/bin/true", "--listen", "1.2.3.4"},
                "ADDR:PORT"},
               {{"--key", key, "--tasks", (root / "tasks").string(), "--solver", "/bin/true", "--proof-seconds", "3"},
                "from 1 to 2"},
               {{"--tasks"}, "--tasks needs a value"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(Run(c.arguments, "bad.log").Success()) << c.says;
    EXPECT_NE(Slurp(root / "bad.log").find(c.says), std::string::npos) << Slurp(root / "bad.log");
  }
}

TEST_F(RungateProgram, ItListensOnTheLoopbackOnAFreePortAndAnswersWithItsName) {
  const std::string key = (root / "gate.key").string();
  ASSERT_TRUE(Run({"--new-key", key}, "new.log").Success());
  fs::create_directories(root / "tasks");
  platform::ChildProcess server;
  std::string error;
  platform::LaunchOptions launch;
  launch.program = RUNGATE_PATH;
  launch.arguments = {"--key", key, "--tasks", (root / "tasks").string(), "--solver", "/bin/true", "--listen",
                      "127.0.0.1:0", "--name", "rack-3", "--port-file", (root / "port").string()};
  launch.workingFolder = root.string();
  launch.stdinPath = "/dev/null";
  launch.outputPath = (root / "gate.log").string();
  ASSERT_TRUE(server.Launch(launch, error)) << error;
  for (int i = 0; i < 300 && !fs::exists(root / "port"); ++i) std::this_thread::sleep_for(10ms);
  const int port = std::stoi(Slurp(root / "port"));
  EXPECT_GT(port, 0);
  platform::remote::Key k{};
  ASSERT_TRUE(platform::remote::ReadKeyFile(key, k, error));
  auto client = platform::remote::Client::Connect({"127.0.0.1", port}, k, {}, error);
  ASSERT_TRUE(client) << error;
  std::string name;
  ASSERT_TRUE(client->GetName(name));
  EXPECT_EQ(name, "rack-3");
  client.reset();
  ::kill(server.Pid(), SIGTERM);
  const auto status = server.Reap();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->Success());
  const std::string log = Slurp(root / "gate.log");
  EXPECT_NE(log.find("rungate listening on 127.0.0.1:" + std::to_string(port) + "\n"), std::string::npos) << log;
  EXPECT_EQ(log.find(Slurp(key).substr(0, 64)), std::string::npos);
}

// Every path of the command line is taken against the folder rungate started in, also once a
// task's solver runs in its own folder (a relative task folder once failed every task).
TEST_F(RungateProgram, RelativePathsOnTheCommandLineRunATask) {
  ASSERT_TRUE(Run({"--new-key", "gate.key"}, "new.log").Success()) << Slurp(root / "new.log");
  fs::create_directories(root / "tasks");
  std::ofstream(root / "solver.sh") << "#!/bin/sh\nread grid\necho \"ran on $(cat \"$grid\")\"\n";
  fs::permissions(root / "solver.sh", fs::perms::owner_all);
  platform::ChildProcess server;
  const int port = Serve(server, {"--key", "gate.key", "--tasks", "tasks", "--solver", "solver.sh", "--listen",
                                  "127.0.0.1:0", "--port-file", "port"});
  ASSERT_GT(port, 0) << Slurp(root / "gate.log");
  platform::remote::Key k{};
  std::string error;
  ASSERT_TRUE(platform::remote::ReadKeyFile((root / "gate.key").string(), k, error));
  auto client = platform::remote::Client::Connect({"127.0.0.1", port}, k, {}, error);
  ASSERT_TRUE(client) << error;
  std::ofstream(root / "grid") << "grid\n";
  std::ofstream list(root / "list");
  list << "grid.dat\n";
  for (int k = 2; k <= 16; ++k) list << "file-" << k << ".dat\n";
  list.close();
  ASSERT_TRUE(client->Acquire() && client->PutFile("grid.dat", (root / "grid").string()) &&
              client->PutFile("batch.dat", (root / "list").string()))
      << client->Error();
  ASSERT_TRUE(client->RunTask()) << client->Error() << "\n" << Slurp(root / "gate.log");
  EXPECT_EQ(client->WaitEvent(5s), 0u) << client->Error();
  bool exists = false;
  ASSERT_TRUE(client->GetFile("output.dat", (root / "out").string(), exists));
  EXPECT_EQ(Slurp(root / "out"), "ran on grid\n");
  ASSERT_TRUE(client->EndTask());
  EXPECT_TRUE(fs::is_empty(root / "tasks"));
  client.reset();
  ::kill(server.Pid(), SIGTERM);
  ASSERT_TRUE(server.Reap());
  EXPECT_NE(Slurp(root / "gate.log").find("task started in " + fs::canonical(root / "tasks").string() + "/task-"), std::string::npos)
      << Slurp(root / "gate.log");
}

}  // namespace rungate_test
