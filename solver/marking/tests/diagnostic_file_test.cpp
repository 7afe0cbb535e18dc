// The set-up diagnostic file goes to the run folder, beside the run's files, so a run started
// from elsewhere leaves no stray file in its working folder.
#include "marking/diagnostic_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "numkit_testing/temp_folder.hpp"
#include "state/file_table.hpp"

namespace solver {
namespace {

std::string text_of(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DiagnosticFile, GoesToTheRunFolderOnceTheRunFilesAreKnown) {
  numkit::testing::TempFolder run("diag-run");
  numkit::testing::WorkingFolder here("diag-here");
  reset_file_table();
  Diag_Close();
  Diag_Line("before the run files");
  files().names[kGridFile] = run.file("grid.dat").string();
  Diag_Line("trace 1");
  Diag_Line("trace 2");
  Diag_Close();
  EXPECT_EQ(text_of(here.path() / "fort.555"), "before the run files\n");
  EXPECT_EQ(text_of(run.file("fort.555")), "trace 1\ntrace 2\n");
  reset_file_table();
}

}  // namespace
}  // namespace solver
