#include "modeller/app/tests/e2e/program_session.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "modeller/app/tests/test_paths.hpp"
#include "modeller/imports/stl/stl_facet.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "platform/com/module_loader.hpp"
#include "step-export/library/meshford.h"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/patterns.hpp"

namespace fs = std::filesystem;

namespace modeller::e2e {

std::string TextOf(const fs::path& file) { return common::testing::ReadAll(file.string()); }

std::vector<double> StepBodyVolumes(const fs::path& step, const fs::path& scratch) {
  std::string error;
  auto module = com::LoadedModule::Open(MESHFORD, &error);
  const auto meshford = module ? module->Function<MeshfordFn>("Meshford") : nullptr;
  if (!meshford) {
    ADD_FAILURE() << "the STEP module: " << error;
    return {};
  }
  struct Bodies {
    std::string stl;
    std::vector<double> volumes;
  } bodies{scratch.string(), {}};
  std::int32_t count = 0;
  const int read = meshford(step.string().c_str(), bodies.stl.c_str(),
                            [](void* context) {
                              auto& b = *static_cast<Bodies*>(context);
                              CStlImportData body;
                              b.volumes.push_back(body.ReadFile(b.stl) ? EnclosedVolume(body.facets) : -1);
                            },
                            [](void*) { return false; }, &bodies, &count);
  EXPECT_EQ(read, 1) << step;
  return bodies.volumes;
}

std::vector<double> SummaryFigures(const std::string& log, const std::string& kind, const std::string& name) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("Summary: " + kind + " ");
    if (at == std::string::npos || line.find("\"" + name + "\"") == std::string::npos) continue;
    std::vector<double> found;
    std::istringstream words(line.substr(at));
    for (std::string w; words >> w;) {
      char* end = nullptr;
      const double v = std::strtod(w.c_str(), &end);
      if (end != w.c_str() && *end == '\0') found.push_back(v);
    }
    return found;
  }
  ADD_FAILURE() << "no summary of " << kind << " " << name << " in\n" << log;
  return {};
}

::testing::AssertionResult ProjectFile::Read(const fs::path& file) {
  if (OpenProject(file.string())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << file.filename().string() << " not read: " << OpenRefusal();
}

ProgramSession::ProgramSession(const char* folder_prefix) : folder(folder_prefix), root(folder.path()) {
  RegisterParametricKinds();
  RegisterBoardKinds();
  RegisterPackageKinds();
  RegisterStudyKinds();
  for (const char* d : {"work", "home", "config", "data", "cache", "tmp"}) fs::create_directory(root / d);
  work = root / "work";
}

namespace {

std::map<std::string, std::string> SessionEnvironment(const fs::path& root) {
  return {{"HOME", (root / "home").string()},
          {"XDG_CONFIG_HOME", (root / "config").string()},
          {"XDG_DATA_HOME", (root / "data").string()},
          {"XDG_CACHE_HOME", (root / "cache").string()},
          {"TMPDIR", (root / "tmp").string()},
          {"OMP_NUM_THREADS", "2"}};
}

}  // namespace

numkit::testing::ProgramRun ProgramSession::Run(std::vector<std::string> args) const {
  numkit::testing::ProgramCall call{BOARDWISE, std::move(args), work, std::nullopt, SessionEnvironment(root)};
  return numkit::testing::run_program(call);
}

ProgramSession::SplitRun ProgramSession::ScriptApart(const std::string& text, bool all_processors) const {
  std::ofstream(work / "run.txt") << text;
  const std::string command =
      std::string(all_processors ? "unset OMP_NUM_THREADS; " : "") + "exec \"$0\" c run.txt 2>stderr.txt";
  numkit::testing::ProgramCall call{"/bin/sh", {"-c", command, BOARDWISE}, work, std::nullopt, SessionEnvironment(root)};
  const numkit::testing::ProgramRun run = numkit::testing::run_program(call);
  return {run.status, run.out, TextOf(work / "stderr.txt")};
}

numkit::testing::ProgramRun ProgramSession::Script(const std::string& text) const {
  std::ofstream(work / "run.txt") << text;
  return Run({"c", "run.txt"});
}

std::string ProgramSession::Log() const { return TextOf(work / "Kelvia.log"); }

void LimitTask(const fs::path& folder, const std::string& base, int passes, const std::string& time_interval) {
  const fs::path tsk = folder / (base + ".tsk");
  char limit[16];
  std::snprintf(limit, sizeof limit, "%8d", passes);
  std::string task =
      numkit::testing::PatternReplace(TextOf(tsk), "\n *[0-9]+( +MIter\n)", std::string("\n") + limit + "$1");
  EXPECT_NE(task.find(std::string(limit) + "               MIter\n"), std::string::npos) << task;
  if (!time_interval.empty()) {
    task = numkit::testing::PatternReplace(task, "\n *[-+.0-9E]+( +TimeInterval\n)", "\n  " + time_interval + "$1");
    EXPECT_NE(task.find("  " + time_interval + "      TimeInterval\n"), std::string::npos) << task;
  }
  std::ofstream(tsk) << task;
}

numkit::testing::ProgramRun RunSolver(const fs::path& folder, const std::string& base) {
  std::ofstream list(folder / "batch.dat");
  for (const std::string& name : {base + ".grd", base + ".tsk", base + ".elm", std::string("in.fld"),
                                 std::string("out.fld"), std::string("output.dat"), base + ".plt",
                                 std::string("stop.dat"), std::string("monitor.dat"), std::string("status.dat"),
                                 base + ".jex", base + ".cvs", base + ".cvd", std::string("rep.dat"),
                                 std::string("obj.dat"), std::string("pic.dat")})
    list << (folder / name).string() << "\n";
  list.close();
  numkit::testing::ProgramCall call{SOLVER, {}, folder, "batch.dat", {{"OMP_NUM_THREADS", "2"}}};
  return numkit::testing::run_program(call);
}

numkit::testing::ProgramRun SolveOnePass(const fs::path& folder, const std::string& base) {
  LimitTask(folder, base, 1);
  return RunSolver(folder, base);
}

}  // namespace modeller::e2e
