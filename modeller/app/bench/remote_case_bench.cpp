// Run by hand (SUITE_BUILD_BENCH): what a study case costs more on a solver server of this
// computer than run here. One project, its run made as long as asked (iterations at a precision
// never reached), solved as the cases of a parametric study through the built `boardwise`: once
// here, once with the network switch on and one `rungate` over the loopback, so the cases run one
// after the other either way. The difference a case is the remote road's own cost: the run folder
// written and sent, the task started, the results fetched and taken.
//   modeller_remote_case_bench BOARDWISE RUNGATE SOLVER PROJECT.hcb [ITERATIONS [CASES]]
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "modeller/document/app/program_version.hpp"
#include "numkit_testing/program_runner.hpp"
#include "platform/process/child_process.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Bench {
  fs::path root, work;
  std::string boardwise, rungate, solver;

  numkit::testing::ProgramRun Script(const std::string& text) const {
    std::ofstream(work / "run.txt") << text;
    numkit::testing::ProgramCall call{boardwise, {"c", "run.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root / "home").string()},
                {"XDG_CONFIG_HOME", (root / "config").string()},
                {"TMPDIR", (root / "tmp").string()},
                {"OMP_NUM_THREADS", "1"}};
    return numkit::testing::run_program(call);
  }
  // Seconds of a study of `cases` cases on the project copied to `name`.
  double Study(const std::string& name, int cases, bool network) const {
    fs::copy_file(work / "p.hcb", work / name, fs::copy_options::overwrite_existing);
    std::string row = "study row Interior/Hot Power";
    for (int k = 1; k <= cases; ++k) row += " " + std::to_string(k);
    const std::string text = "open " + name + "\n" + row + "\nstudy objective Interior/Hot \"Max Temperature\" min\n" +
                             "study map\n" + (network ? "study set network 1\n" : "") + "study start\nstudy wait 7200\n";
    const auto start = Clock::now();
    const auto run = Script(text);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (run.status != 0) std::fprintf(stderr, "%s study failed:\n%s\n", name.c_str(), run.out.c_str());
    return seconds;
  }
};

std::string TextOf(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s BOARDWISE RUNGATE SOLVER PROJECT.hcb [ITERATIONS [CASES]]\n", argv[0]);
    return 2;
  }
  Bench b;
  // Absolute: the programs run in folders of their own.
  b.boardwise = fs::absolute(argv[1]).string();
  b.rungate = fs::absolute(argv[2]).string();
  b.solver = fs::absolute(argv[3]).string();
  const int iterations = argc > 5 ? std::atoi(argv[5]) : 2000;
  const int cases = argc > 6 ? std::atoi(argv[6]) : 3;
  b.root = fs::temp_directory_path() / ("remote-case-bench-" + std::to_string(::getpid()));
  b.work = b.root / "work";
  for (const char* d : {"work", "home", "config/Vornholt", "tmp", "tasks"}) fs::create_directories(b.root / d);
  fs::copy_file(argv[4], b.work / "p.hcb");

  const fs::path key = b.root / "gate.key";
  numkit::testing::ProgramCall make_key{b.rungate, {"--new-key", key.string()}, b.root, std::nullopt, {}};
  if (numkit::testing::run_program(make_key).status != 0) return std::fprintf(stderr, "no key\n"), 1;
  platform::LaunchOptions launch;
  launch.program = b.rungate;
  launch.arguments = {"--key", key.string(), "--tasks", (b.root / "tasks").string(), "--solver", b.solver,
                      "--listen", "127.0.0.1:0", "--port-file", (b.root / "gate.port").string()};
  launch.workingFolder = b.root.string();
  launch.stdinPath = "/dev/null";
  launch.outputPath = (b.root / "gate.log").string();
  launch.environment = {{"OMP_NUM_THREADS", "1"}};
  platform::ChildProcess gate;
  std::string error;
  if (!gate.Launch(launch, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  for (int i = 0; i < 500 && (!fs::exists(b.root / "gate.port") || fs::file_size(b.root / "gate.port") == 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  char version[16];
  std::snprintf(version, sizeof version, "%08x", static_cast<unsigned>(modeller::kProgramVersion));
  std::ofstream(b.root / "config" / "Vornholt" / "Boardwise.conf")
      << "[CurrentVersion]\nVersionNumber=int32:" << version << "\n[Settings]\nSettings-Network-Hosts=text:127.0.0.1:"
      << std::atoi(TextOf(b.root / "gate.port").c_str()) << "\nSettings-ServerKeyFile=text:" << key.string() << "\n";

  // The run made long: many iterations at a precision it never reaches.
  const auto set = b.Script("open p.hcb\ncommand 32875\nfield 10562 " + std::to_string(iterations) +
                            "\nfield 10540 1e-12\npress 1\nsave p.hcb\n");
  if (set.status != 0) return std::fprintf(stderr, "settings failed:\n%s\n", set.out.c_str()), 1;

  const double here = b.Study("here.hcb", cases, false);
  const double there = b.Study("there.hcb", cases, true);
  std::printf("%d cases of %d iterations: here %.2f s (%.2f s a case), on the server %.2f s (%.2f s a case)\n", cases,
              iterations, here, here / cases, there, there / cases);
  std::printf("the server adds %.3f s a case (%.1f %% of a case run here)\n", (there - here) / cases,
              100.0 * (there - here) / here);
  ::kill(gate.Pid(), SIGTERM);
  gate.Reap();
  fs::remove_all(b.root);
  return 0;
}
