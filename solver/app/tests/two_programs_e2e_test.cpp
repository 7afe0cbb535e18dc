// The two builds of the solver side by side: `solver` and `vadizu8` restart from each other's
// field files, write the same file layout, and report their memory by their own pool width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fields/field_file_state.hpp"
#include "fields/field_layout.hpp"
#include "fields/field_writer.hpp"
#include "fields/record_stream.hpp"
#include "fields/tests/field_file_fixture.hpp"
#include "state/array_pools.hpp"
#include "testing/case_writer.hpp"
#include "testing/closed_case.hpp"
#include "testing/program_run.hpp"
#include "solver/app/tests/test_paths.hpp"

namespace solver::testing {
namespace {

namespace fs = std::filesystem;

ProgramRun run_exe(const char* exe, const RunFolder& folder, const CaseSpec& desc) {
  const fs::path batch = folder.write(desc);
  numkit::testing::ProgramCall call{exe, {"-inp:" + batch.string()}, folder.path(), std::nullopt, {}};
  return numkit::testing::run_program(call);
}

// The first block of a field file: stored iteration, solution fields and where each starts.
struct FileContents {
  int iteration = 0;
  std::vector<std::vector<double>> fields;
  std::vector<std::size_t> offsets;
  std::size_t bytes = 0;
};

FileContents read_file(const fs::path& path) {
  const std::vector<unsigned char> bytes = fieldtest::file_bytes(path);
  MemorySource in(bytes);
  FileContents c;
  c.bytes = bytes.size();
  const FieldFileHeader h = Read_FieldHeader(in);
  Get_Int(in);
  const StoredGrid g = Read_StoredGrid(in);
  Read_StoredElements(in, h.E);
  const StoredParams params = Read_StoredParams(in, h.E);
  c.iteration = static_cast<int>(params.entry[kP_IterNo]);
  const std::size_t cells = static_cast<std::size_t>(g.Ni + 2) * (g.Nj + 2) * (g.Nk + 2);
  const int n = Stored_FieldCount(static_cast<std::int32_t>(params.entry[kP_TurbModel]));
  for (int f = 0; f < n; ++f) {
    c.fields.emplace_back(cells);
    c.offsets.push_back(in.position());
    Get_Reals(in, c.fields.back());
  }
  return c;
}

struct Handover {
  const char* first;
  const char* second;
};

TEST(TwoPrograms, EachRestartsFromTheOthersFieldFileAndWritesTheSameLayout) {
  for (const Handover& h : {Handover{SOLVER_EXE, VADIZU8_EXE}, Handover{VADIZU8_EXE, SOLVER_EXE}}) {
    SCOPED_TRACE(std::string(h.first) + " then " + h.second);
    RunFolder split, whole;
    const ProgramRun first = run_exe(h.first, split, writing_case(3, false));
    ASSERT_EQ(first.status, 0) << first.out;
    const ProgramRun restarted = run_exe(h.second, split, writing_case(3, true));
    ASSERT_EQ(restarted.status, 0) << restarted.out;
    EXPECT_EQ(restarted.out.find("Reading fields failed"), std::string::npos) << restarted.out;
    const ProgramRun uninterrupted = run_exe(h.second, whole, writing_case(6, false));
    ASSERT_EQ(uninterrupted.status, 0) << uninterrupted.out;

    const FileContents a = read_file(whole.file("task.fld"));
    const FileContents b = read_file(split.file("task.fld"));
    EXPECT_EQ(b.iteration, 6) << "the count goes on from the other program's file";
    EXPECT_EQ(b.bytes, a.bytes);
    EXPECT_EQ(b.offsets, a.offsets);
    ASSERT_EQ(a.fields.size(), b.fields.size());
    for (std::size_t f = 0; f < a.fields.size(); ++f)
      for (std::size_t n = 0; n < a.fields[f].size(); ++n)
        ASSERT_NEAR(b.fields[f][n], a.fields[f][n], 1e-5 * std::max(1.0, std::abs(a.fields[f][n])))
            << "field " << f << " value " << n;
  }
}

double required_memory(const std::string& out) {
  const std::string key = "Required  memory:";
  const std::size_t at = out.find(key);
  if (at == std::string::npos) return -1.0;
  return std::stod(out.substr(at + key.size()));
}

// The double pool is counted at its width: vadizu8's line exceeds solver's by the pool's
// elements times the bytes solver saves per element (nothing while solver keeps 8-byte reals).
TEST(TwoPrograms, RequiredMemoryDiffersByThePoolWidth) {
  const CaseSpec desc = closed_case(20);
  RunFolder narrow, wide, inside;
  const ProgramRun s = run_exe(SOLVER_EXE, narrow, desc);
  const ProgramRun v = run_exe(VADIZU8_EXE, wide, desc);
  ASSERT_EQ(s.status, 0) << s.out;
  ASSERT_EQ(v.status, 0) << v.out;
  const double solver_mb = required_memory(s.out), vadizu8_mb = required_memory(v.out);
  ASSERT_GT(solver_mb, 0.0) << s.out;
  ASSERT_GT(vadizu8_mb, 0.0) << v.out;

  start_up(inside, desc);
  const ArrayPools& P = pools();
  const double saved_mb = static_cast<double>(P.nF) * static_cast<double>(P.T) *
                          static_cast<double>(8 - sizeof(PoolReal)) / (1024.0 * 1024.0);
  EXPECT_NEAR(vadizu8_mb - solver_mb, saved_mb, 0.1) << "both lines are rounded to 0.1 MB";
  if (sizeof(PoolReal) == 4) {
    EXPECT_GT(saved_mb, 1.0) << "the case is large enough to show the difference";
  }
}

// The inputs of the solver readers' harnesses (their seeds and the inputs that once broke them),
// each in the bundled minimal run folder, end alike in both programs: the 8-byte program's readers
// are its own code, and the sanitizer pass runs them here.
TEST(TwoPrograms, TheReaderHarnessesInputsEndAlikeInBoth) {
  const fs::path source = SUITE_SOURCE_DIR;
  const struct {
    const char* reader;
    const char* file;
  } readers[] = {{"solver-task", "task.dat"}, {"solver-grid", "grid.dat"}, {"solver-elements", "elements.dat"}};
  int inputs = 0;
  for (const auto& r : readers)
    for (const char* kind : {"seeds", "repro"}) {
      const fs::path folder = source / "fuzz" / r.reader / kind;
      if (!fs::is_directory(folder)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        ++inputs;
        std::string ends[2];
        int status[2] = {-1, -1};
        for (int p = 0; p < 2; ++p) {
          RunFolder run;
          for (const auto& file : fs::directory_iterator(source / "examples" / "minimal"))
            fs::copy_file(file.path(), run.path() / file.path().filename(), fs::copy_options::overwrite_existing);
          fs::copy_file(entry.path(), run.path() / r.file, fs::copy_options::overwrite_existing);
          numkit::testing::ProgramCall call{p == 0 ? SOLVER_EXE : VADIZU8_EXE, {}, run.path(), "batch.dat",
                                            {{"OMP_NUM_THREADS", "1"}}};
          const ProgramRun ran = numkit::testing::run_program(call);
          status[p] = ran.status;
          ends[p] = ran.last_line();
        }
        EXPECT_EQ(status[1], status[0]) << entry.path() << "\n" << ends[1];
        EXPECT_EQ(ends[1], ends[0]) << entry.path();
        EXPECT_LT(status[1], 128) << entry.path() << ": ended by a signal";
      }
    }
  EXPECT_GE(inputs, 5);
}

}  // namespace
}  // namespace solver::testing
