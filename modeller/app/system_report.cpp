#include "modeller/app/system_report.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "common/files/file_ops.hpp"

extern char** environ;

namespace modeller {
namespace {

std::string Rule(int n) { return std::string(static_cast<std::size_t>(n), '-') + "\n"; }

std::string Heading(int n, const char* title) { return Rule(n) + title + "\n" + Rule(n); }

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

// The program on the path, else in the system folders that users' paths often leave out.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(std::string(path ? path : "") + ":/usr/sbin:/sbin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return name;
}

// Runs the tool with its output into `capture`; waits up to the limit, then kills and reaps it.
void RunTool(const NetworkTool& tool, const std::string& capture) {
  if (tool.command.empty()) return;
  const int fd = ::open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> args = tool.command;
  args[0] = FindProgram(args[0]);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fd);
  if (started != 0) return;
  const auto until = std::chrono::steady_clock::now() + tool.limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

void ScrambleReportText(std::string& text) {
  std::uint16_t k = kReportSeed;
  const auto next = [&k] { k = static_cast<std::uint16_t>(kReportAdd - k * kReportMultiply); };
  std::size_t i = 0;
  for (; i + 1 < text.size(); i += 2) {
    next();
    text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ (k & 0xFF));
    text[i + 1] = static_cast<char>(static_cast<unsigned char>(text[i + 1]) ^ (k >> 8));
  }
  if (i < text.size()) {
    next();
    text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ (k & 0xFF));
  }
}

std::string BuildReportText(int major, const std::string& network, const SysInfo& s, const std::string& versions,
                            const std::string& statistics) {
  std::string t = "VEDOZE" + std::to_string(major) + "\n\n";
  t += Heading(21, "IPCONFIG INFORMATION") + network;
  t += Heading(21, "PROCESSOR INFORMATION") + "Number of CPUs: " + s.processorCount + "\n" + s.cpuDescription + "\n";
  t += Heading(14, "OS INFORMATION") + "OS:           " + s.osDisplayName + "\n\n";
  t += Heading(18, "MEMORY INFORMATION");
  t += "Total:         " + s.totalPhysical + "\n" + "Available:     " + s.availablePhysical + "\n" +
       "Total Page:    " + s.totalPageFile + "\n" + "Avail Page:    " + s.availablePageFile + "\n" +
       "Total Virtual: " + s.totalVirtual + "\n" + "Avail Virtual: " + s.availableVirtual + "\n";
  t += Heading(18, "SOCKET INFORMATION");
  t += "Version:       " + s.version + "\n" + "Highest Ver:   " + s.highestVersion + "\n" + "Description:   " +
       s.description + "\n" + "System Status: " + s.systemStatus + "\n" + "Max:           " + s.maxSockets + "\n" +
       "IP Address:    " + s.ipAddresses + "\n" + "Domain Name:   " + s.hostName + "\n" + "UDP Max:       " +
       s.maxUdpDatagram + "\n\n";
  t += Heading(22, "HARD DRIVE INFORMATION");
  for (const DriveStats& d : s.drives)
    t += "Name: " + d.name + " Type: " + d.typeName + " Total: " + d.totalSpace + " Free: " + d.freeSpace + "\n";
  t += "\n";
  t += Heading(22, " VERSION INFORMATION  ") + versions + "\n\n";
  t += Heading(22, " COMMANDS STATISTIC   ") + statistics + "\n";
  return t;
}

bool WriteSystemReport(const std::string& path, int major, const std::string& versions, const std::string& statistics,
                       const NetworkTool& tool) {
  // Beside the report: a ".csi" in a folder's name is left alone (that folder may not exist).
  const std::filesystem::path p(path);
  const std::string capture = (p.parent_path() / ReplaceAll(p.filename().string(), ".csi", ".out")).string();
  std::thread run([&] { RunTool(tool, capture); });
  const SysInfo info = SysInfo::Collect();  // while the tool runs
  run.join();
  std::string network;
  {
    std::ifstream in(capture, std::ios::binary);
    network.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::error_code ec;
  std::filesystem::remove(capture, ec);
  std::string text = BuildReportText(major, network, info, versions, statistics);
  ScrambleReportText(text);
  return common::WriteFileReplacing(path, [&](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); });
}

}  // namespace modeller
