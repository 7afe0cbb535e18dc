#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/testing/temp_folder.hpp"
#include "modeller/solver-run/control/instructions_file.hpp"
#include "modeller/solver-run/control/run_end.hpp"
#include "modeller/solver-run/control/run_file_list.hpp"
#include "modeller/solver-run/control/run_messages.hpp"
#include "modeller/solver-run/control/run_outcome.hpp"

namespace fs = std::filesystem;
using namespace modeller;

namespace {

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(RunFileList, SixteenRolesInOrder) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  const RunFileList files = LocalRunFiles("/r/", "/p/in.fld", "/p/out.fld", "/p/a.lst", "/p/a.plt");
  ASSERT_TRUE(WriteRunFileList((dir / "batch.dat").string(), files));
  EXPECT_EQ(FileText(dir / "batch.dat"),
            "/r/grid.dat\n/r/task.dat\n/r/elements.dat\n/p/in.fld\n/p/out.fld\n/p/a.lst\n/p/a.plt\n/r/stop.dat\n"
            "/r/residuals.dat\n/r/status.dat\n/r/jex.dat\n/r/sbdstub.dat\n/r/sbdblock.dat\n/r/rep.dat\n"
            "/r/objfunc.dat\n/r/picture.dat\n");
}

TEST(RunFileList, PathsTheSolverWouldMisreadAreRefused) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  struct Case {
    std::string path;
    bool safe;
  } cases[] = {{"/p/a.plt", true},
               {"/p/" + std::string(257, 'a'), true},  // 260 bytes
               {"/p/" + std::string(258, 'a'), false},
               {"/p/a.plt ", false},
               {"/p/a\n.plt", false},
               {"/p/a\r.plt", false},
               {"", false},
               {"/p/a b.plt", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsRunFilePathSafe(c.path), c.safe) << c.path;
    const RunFileList files = LocalRunFiles("/r/", "/p/in.fld", "/p/out.fld", "/p/a.lst", c.path);
    const fs::path out = dir / "batch.dat";
    EXPECT_EQ(WriteRunFileList(out.string(), files), c.safe) << c.path;
    EXPECT_EQ(fs::exists(out), c.safe) << c.path;
    fs::remove(out);
  }
  EXPECT_FALSE(WriteRunFileList((dir / "no" / "batch.dat").string(), LocalRunFiles("/r/", "a", "b", "c", "d")));
}

TEST(InstructionsFile, ThreeCharactersWrittenWhole) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  struct Case {
    Instructions request;
    const char* text;
  } cases[] = {{StopRequest(true), "TFT"},
               {StopRequest(false), "TFF"},
               {SaveNowRequest(true), "FTT"},
               {HeatRequest(false), "FFF"},
               {HeatRequest(true), "FFT"}};
  const fs::path path = dir / "stop.dat";
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteInstructionsFile(path.string(), c.request));
    EXPECT_EQ(FileText(path), c.text);
    EXPECT_FALSE(fs::exists(dir / "stop.dat.tmp"));
  }
  EXPECT_FALSE(WriteInstructionsFile((dir / "gone" / "stop.dat").string(), StopRequest(false)));
}

TEST(RunOutcome, StatusAndClosingLine) {
  struct Case {
    bool signalled;
    int code;
    const char* line;
    RunEnd end;
    bool converged, offer;
    std::string message;
  } cases[] = {
      {false, 0, ">>>>>  Case converged", RunEnd::kConverged, true, true, kMsgConverged},
      {false, 0, ">>>>>  Assigned time was reached", RunEnd::kConverged, true, true, kMsgConverged},
      {false, 0, ">>>>>  Steady state was reached", RunEnd::kConverged, true, true, kMsgConverged},
      {false, 0, ">>>>>  Maximum temperature was reached", RunEnd::kConverged, true, true, kMsgConverged},
      {false, 0, ">>>>>  Steady state was not reached", RunEnd::kConverged, true, true,
       "Solver Terminated:\n>>>>>  Steady state was not reached"},
      {false, 0, ">>>>>  Maximum temperature was not reached", RunEnd::kConverged, true, true,
       "Solver Terminated:\n>>>>>  Maximum temperature was not reached"},
      {false, 0, ">>>>>  Terminated by user", RunEnd::kTerminated, false, true, kMsgTerminated},
      {false, 0, ">>>>>  Not converged: Max iterations reached", RunEnd::kIterations, false, true, kMsgIterations},
      {false, 0, "something else", RunEnd::kOther, false, false, "Solver Terminated:\nsomething else"},
      {false, 64, ">>>>> Internal solver error #  64", RunEnd::kDiverged, false, false, ""},
      {false, 71, "x", RunEnd::kDiverged, false, false, ""},
      {false, 65, ">>>>> Internal solver error #  65", RunEnd::kOther, false, false,
       "Solver Terminated:\n>>>>> Internal solver error #  65"},
      // A closing line with a failing status (or a kill) is not believed.
      {false, 1, ">>>>>  Case converged", RunEnd::kOther, false, false, "Solver Terminated:\n>>>>>  Case converged"},
      {true, 9, ">>>>>  Case converged", RunEnd::kOther, false, false, "Solver Terminated:\n>>>>>  Case converged"},
  };
  for (const Case& c : cases) {
    const RunOutcome o = ClassifyRunEnd(c.signalled, c.code, c.line, true, "help@example.org");
    EXPECT_EQ(o.end, c.end) << c.line;
    EXPECT_EQ(o.converged, c.converged) << c.line;
    EXPECT_EQ(o.offerToView, c.offer) << c.line;
    if (c.end == RunEnd::kDiverged) {
      EXPECT_EQ(o.icon, common::PromptIcon::Error);
      EXPECT_NE(o.message.find("Case diverged."), std::string::npos);
      EXPECT_NE(o.message.find("help@example.org for troubleshooting."), std::string::npos);
    } else {
      EXPECT_EQ(o.message, c.message) << c.line;
    }
    // A setting without an address names no one by address, not an empty place.
    if (c.end == RunEnd::kDiverged) {
      const std::string unnamed = ClassifyRunEnd(c.signalled, c.code, c.line, true, "").message;
      EXPECT_NE(unnamed.find("-support.zip to technical support for troubleshooting."), std::string::npos) << unnamed;
      EXPECT_EQ(unnamed.find("  "), std::string::npos) << unnamed;
    }
    // Without a result file to view nothing is offered.
    EXPECT_FALSE(ClassifyRunEnd(c.signalled, c.code, c.line, false, "").offerToView);
  }
  const RunOutcome offer = ClassifyRunEnd(false, 0, ">>>>>  Case converged", true, "");
  EXPECT_EQ(OutcomeText(offer), "Solution converged.\nDo you wish to view computed results?");
}

TEST(RunOutcome, LastLineOfTheOutput) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  struct Case {
    std::string text;
    std::optional<std::string> line;
  } cases[] = {{" banner\r\n >>>>>  Case converged  \r\n\r\n", ">>>>>  Case converged"},
               {"a\nlast", "last"},
               {"", ""},
               {"\x1a\n \t\n", ""},
               {std::string(3000, 'x') + "\n >>>>>  Terminated by user\n", ">>>>>  Terminated by user"},
               {std::string(3000, 'x'), std::string(1024, 'x')}};
  for (const Case& c : cases) {
    std::ofstream(dir / "output.dat", std::ios::binary) << c.text;
    EXPECT_EQ(LastOutputLine((dir / "output.dat").string()), c.line);
  }
  EXPECT_FALSE(LastOutputLine((dir / "missing.dat").string()));

  // A killed run's half-written line is passed over for the last complete one.
  for (const Case& c : {Case{" 12  1.5E-03\n 13  1.4E-0", "12  1.5E-03"}, Case{"a\r\nb\r\n", "b"}, Case{"half", ""}}) {
    std::ofstream(dir / "output.dat", std::ios::binary) << c.text;
    EXPECT_EQ(LastOutputLine((dir / "output.dat").string(), true), c.line) << c.text;
  }
}

// The lines an input error's closing line stands under are the ones that explain it.
TEST(RunOutcome, TheLinesExplainingAnInputError) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  const std::string files = "   Objective Function -----> /run/obj.dat\n   Bitmap -----------------> /run/pic.dat\n";
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {files + " ERR 0002 (Sbr get_TableFan):\n FAN #       3  /Enclosure/X min/Comp-1\nthOut_FAN must be > 0\n"
               " >>>>> Internal solver error #  39\n",
       {"ERR 0002 (Sbr get_TableFan):", "FAN #       3  /Enclosure/X min/Comp-1", "thOut_FAN must be > 0"}},
      // Two reports, CRLF ends, blank lines after the closing line; the echo above the first
      // report is no part of it.
      {files + "Enclosure is permeable.\r\n ERR 0001 (Sbr get_VENT):\r\n VENT #  2  /V\r\nthOut_VENT must be > 0\r\n"
               " ERR 0002 (Sbr get_OPEN):\r\n OPEN #  3  /O\r\nthOut_OPEN must be > 0\r\n >>>>> Internal solver error #  39\r\n\r\n",
       {"ERR 0001 (Sbr get_VENT):", "VENT #  2  /V", "thOut_VENT must be > 0", "ERR 0002 (Sbr get_OPEN):", "OPEN #  3  /O",
        "thOut_OPEN must be > 0"}},
      // No report: the lines back to the blank line.
      {" 30  1.0E-03\n\n MSRC \"/S\": its inlet \"/I\" is not a mass source\n >>>>> Internal solver error #  38\n",
       {"MSRC \"/S\": its inlet \"/I\" is not a mass source"}},
      {files + " >>>>> Internal solver error #  72\n", {}},
      {files + " ERR 0001 (Sbr get_FAN):\n >>>>>  Case converged\n", {}},
      {"", {}}};
  for (const Case& c : cases) {
    std::ofstream(dir / "output.dat", std::ios::binary) << c.text;
    EXPECT_EQ(ExplainingLines((dir / "output.dat").string()), c.lines) << c.text;
  }
  // A long report is cut to its last lines.
  std::string many = files;
  for (int i = 0; i < 40; ++i) many += "line " + std::to_string(i) + "\n";
  std::ofstream(dir / "output.dat", std::ios::binary) << many << " >>>>> Internal solver error #  39\n";
  const auto cut = ExplainingLines((dir / "output.dat").string());
  ASSERT_EQ(cut.size(), kExplainingLinesMax);
  EXPECT_EQ(cut.back(), "line 39");
  EXPECT_TRUE(ExplainingLines((dir / "missing.dat").string()).empty());

  const RunOutcome o = ClassifyRunEnd(false, 39, ">>>>> Internal solver error #  39", true, "", {"ERR 0002 (Sbr get_FAN):", "rule"});
  EXPECT_EQ(o.message, "Solver Terminated:\nERR 0002 (Sbr get_FAN):\nrule\n>>>>> Internal solver error #  39");
  EXPECT_EQ(o.end, RunEnd::kOther);
}

// The solver's component summary is the block of "Summary:" lines directly above the closing
// line, whatever came before it.
TEST(RunOutcome, SummaryLinesAreTheBlockAboveTheClosingLine) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"  CPU time: 1 s\n\n  Summary: power 2 W\n  Summary: solid mean 3 C max 4 C \"B\"\r\n >>>>>  Case converged\n",
       {"Summary: power 2 W", "Summary: solid mean 3 C max 4 C \"B\""}},
      // A summary further up (a user's line, an earlier run's) with other output after it.
      {"  Summary: old\n  pass 7\n  Summary: power 2 W\n >>>>>  Case converged\n", {"Summary: power 2 W"}},
      {"  CPU time: 1 s\n >>>>>  Case converged\n", {}},
      {"  Summary: power 2 W\n", {}},  // no closing line after it: a run cut short
      {"", {}}};
  for (const Case& c : cases) {
    std::ofstream(dir / "output.dat", std::ios::binary) << c.text;
    EXPECT_EQ(SummaryLines((dir / "output.dat").string()), c.lines) << c.text;
  }
  EXPECT_TRUE(SummaryLines((dir / "missing.dat").string()).empty());
}

TEST(RunFileList, ProjectCopyName) {
  EXPECT_EQ(ProjectCopyName("/p/box.hcb"), "/p/box.Solver.hcb");
  EXPECT_EQ(ProjectCopyName("/p/box"), "/p/box.Solver");
  EXPECT_EQ(ProjectCopyName("/p.d/box.v2.hcb"), "/p.d/box.v2.Solver.hcb");
}

TEST(RunFileList, ProjectCopyNeverTakesAUsersFile) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  const std::string project = (dir / "box.hcb").string();
  const auto save = [](const std::string& p) { return static_cast<bool>(std::ofstream(p) << "copy"); };
  ProjectCopy copy;
  ASSERT_TRUE(copy.Make(project, save));
  EXPECT_EQ(copy.RecordedPath(), (dir / "box.Solver.hcb").string());
  copy.Discard();
  EXPECT_FALSE(fs::exists(dir / "box.Solver.hcb"));
  // A file of that name that the run did not make stays as it is.
  std::ofstream(dir / "box.Solver.hcb") << "mine";
  ProjectCopy refused;
  EXPECT_FALSE(refused.Make(project, save));
  EXPECT_EQ(refused.RecordedPath(), project);
  refused.Discard();
  EXPECT_EQ(FileText(dir / "box.Solver.hcb"), "mine");
  // A failed save leaves nothing.
  ProjectCopy failed;
  EXPECT_FALSE(failed.Make((dir / "other.hcb").string(), [](const std::string& p) {
    std::ofstream(p) << "half";
    return false;
  }));
  EXPECT_FALSE(fs::exists(dir / "other.Solver.hcb"));
}

}  // namespace
