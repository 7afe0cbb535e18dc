// What the program tests of `boardwise` share: a private home for the programs they start (its
// own work, home, configuration, data, cache and temporary folders, so that nothing of the user's
// is read or written), a script run through `boardwise c`, a project read and written as the
// program does it, and the built solver on an exported set.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "numkit_testing/program_runner.hpp"

namespace modeller::e2e {

std::string TextOf(const std::filesystem::path& file);
// The volumes of the bodies of a STEP file (its unit cubed), as the module's reader meshes each
// into `scratch` and the STL import reads it back; -1 for a body that does not read back. A
// failure of the test when the module or its file does not open.
std::vector<double> StepBodyVolumes(const std::filesystem::path& step, const std::filesystem::path& scratch);
// The figures of the summary line of `kind` ("solid", "fan", ...) and component `name` that `wait`
// passed on; a failure of the test when the log holds none.
std::vector<double> SummaryFigures(const std::string& log, const std::string& kind, const std::string& name);

struct ProgramSession : ::testing::Test {
  // Projects read back in this process may hold every kind the program knows: all are registered.
  explicit ProgramSession(const char* folder_prefix);

  // `boardwise` with `args`, started in the work folder.
  numkit::testing::ProgramRun Run(std::vector<std::string> args) const;
  // `text` as "run.txt" through `boardwise c run.txt`.
  numkit::testing::ProgramRun Script(const std::string& text) const;
  // The program's log in the work folder.
  std::string Log() const;
  // `text` through `boardwise c run.txt` started by a shell, its standard error apart from its
  // standard output; `all_processors`: without OMP_NUM_THREADS, as a user's shell starts it.
  struct SplitRun {
    int status = -1;
    std::string out, err;
  };
  SplitRun ScriptApart(const std::string& text, bool all_processors = false) const;

  common::testing::TempFolder folder;
  std::filesystem::path root, work;
};

// The settings of a project read in the test process.
struct ProjectContext {
  CAppContext app;
};

// A project as the program's own reader gives it back, or one made for a run to open: a document
// with a context of its own (the session registered every kind).
struct ProjectFile : ProjectContext, CKelviaDoc {
  ProjectFile() : CKelviaDoc(app) {}
  // `file` read; the reader's refusal as the failure's message.
  ::testing::AssertionResult Read(const std::filesystem::path& file);
};

// The task of the set `base` in `folder` limited to `passes` iterations; with `time_interval`
// (as the task writes it, "2.000000000E+00") its time step too. The edits are checked.
void LimitTask(const std::filesystem::path& folder, const std::string& base, int passes,
               const std::string& time_interval = {});
// The set `base` in `folder` through the built solver, its run files listed in a "batch.dat".
numkit::testing::ProgramRun RunSolver(const std::filesystem::path& folder, const std::string& base);
// The set through the built solver for one pass.
numkit::testing::ProgramRun SolveOnePass(const std::filesystem::path& folder, const std::string& base);

}  // namespace modeller::e2e
