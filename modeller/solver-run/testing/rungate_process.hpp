// Shared by the tests that reach solver servers: a `rungate` process (the program `rungate`) of
// this computer on a free port of 127.0.0.1, keeping its tasks under root/name and serving
// `solver` to the holders of the key in the file `key`; ended with the test.
#pragma once

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/process/child_process.hpp"

namespace modeller::solver_testing {

class RungateProcess {
 public:
  RungateProcess(const std::string& rungate, const std::filesystem::path& root, const std::string& name,
                 const std::string& key, const std::string& solver) {
    namespace fs = std::filesystem;
    fs::create_directories(root / name);
    const fs::path port_file = root / (name + ".port");
    platform::LaunchOptions launch;
    launch.program = rungate;
    launch.arguments = {"--key",    key,    "--tasks",     (root / name).string(),
                        "--solver", solver, "--listen",    "127.0.0.1:0",
                        "--name",   name,   "--port-file", port_file.string()};
    launch.workingFolder = root.string();
    launch.stdinPath = "/dev/null";
    launch.outputPath = (root / (name + ".log")).string();
    launch.environment = {{"OMP_NUM_THREADS", "1"}};
    std::string error;
    EXPECT_TRUE(child_.Launch(launch, error)) << error;
    // The port is known once the file is written whole.
    for (int i = 0; i < 500 && (!fs::exists(port_file) || fs::file_size(port_file) == 0); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream(port_file) >> port_;
  }
  ~RungateProcess() {
    ::kill(child_.Pid(), SIGTERM);
    child_.Reap();
  }
  RungateProcess(const RungateProcess&) = delete;
  RungateProcess& operator=(const RungateProcess&) = delete;

  int Port() const { return port_; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  platform::ChildProcess child_;
  int port_ = 0;
};

}  // namespace modeller::solver_testing
