// Writes every result file the result tests write into one folder, for the viewer's tests to
// read back: each model of the table steady ("<name>.plt") and as a two-frame transient
// ("<name>-transient.plt"); the small model's three-frame file, its tagged files of one frame
// each, and its file with embedded blocks of 5, 6 and 0 bytes; "flow.plt", a unit cube with a
// uniform flow; and "minimal.plt", written by the built solver program on a copy of
// examples/minimal with every plot flag.
//
//     results_test_writer folder
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "numkit_testing/program_runner.hpp"
#include "results/result_frame.hpp"
#include "results/tests/model_table.hpp"
#include "results/tests/result_model.hpp"
#include "state/embedded_files.hpp"
#include "state/file_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"
#include "testing/built_programs.hpp"
#include "testing/capture.hpp"
#include "solver/results/tests/test_paths.hpp"

namespace {

namespace fs = std::filesystem;
using namespace solver;

bool output_at(double t) {
  run_state().ModelTime = t;
  const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
  if (run.stopped) std::fprintf(stderr, "results_test_writer: the writer stopped:\n%s\n", run.out.c_str());
  return !run.stopped;
}

fs::path write_text(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

bool write_all(const fs::path& dir) {
  for (const testing::ModelCase& c : testing::ResultModelTable())
    for (const bool transient : {false, true}) {
      testing::start_run();
      testing::plot_flags(testing::kAllFlags);
      c.build();
      const std::string name = std::string(c.name) + (transient ? "-transient" : "") + ".plt";
      testing::result_file((dir / name).string());
      task().steady = !transient;
      task().TimeSingleFile = transient;
      for (int frame = 1; frame <= (transient ? 2 : 1); ++frame)
        if (!output_at(frame)) return false;
    }
  testing::small_model(dir / "three.plt");
  task().steady = false;
  task().TimeSingleFile = true;
  for (double t : {1.0, 2.0, 2.5})
    if (!output_at(t)) return false;
  testing::small_model(dir / "tagged.plt");
  task().steady = false;
  for (double t : {1.0, 2.0, 2.5})
    if (!output_at(t)) return false;
  testing::small_model(dir / "embedded.plt");
  const fs::path blocks = dir / "embedded-blocks";
  fs::create_directories(blocks);
  files().names[kBitmapFile] = write_text(blocks / "picture.dat", "ABCDE").string();
  files().names[kInfoBlockFile] = write_text(blocks / "jex.dat", "123456").string();
  files().names[kReportFile] = write_text(blocks / "rep.dat", "").string();
  (void)testing::capture([] { Load_EmbedFiles(); });
  return output_at(0.0);
}

// A unit cube of 4 x 4 x 4 cells with a uniform flow of 1 m/s along x and a temperature rising
// along it (300 + 20 x K): the lines traced in it are straight and their times known.
bool write_flow(const fs::path& dir) {
  testing::start_run();
  testing::plot_flags(testing::kAllFlags);
  testing::TestModel().box({4, 4, 4}).count(&GridBlock::N_VOLEL, 1, 1).build();
  testing::block_entries();
  testing::walls(testing::kTref);
  const BlockMetrics& m = grid().metrics[1];
  testing::fill(Field(DoubleArray::delta), [&](int i, int, int) { return 20.0 * m.xc[i]; });
  testing::fill(Field(DoubleArray::th), [&](int i, int, int) { return 20.0 * m.xc[i] + testing::kTref; });
  testing::fill(Field(DoubleArray::delta_u), [](int, int, int) { return 1.0; });
  Init_ObjFncNames();
  testing::result_file((dir / "flow.plt").string());
  return output_at(0.0);
}

// The example run folder with every plot flag ("PreGraphics" is already on), run by the program.
bool run_minimal(const fs::path& dir) {
  const fs::path run = dir / "minimal-run";
  fs::create_directories(run);
  fs::copy(EXAMPLES_MINIMAL, run, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ifstream in(run / "task.dat");
  std::string task((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The twelve flags open the line that ends with the item name.
  const auto item = task.find("PlotVars");
  const auto at = item == std::string::npos ? item : task.rfind('\n', item);
  if (at == std::string::npos) {
    std::fprintf(stderr, "results_test_writer: no plot flags in the example's task file\n");
    return false;
  }
  task.replace(at + 1, 12, "TTTTTTTTTTTT");
  std::ofstream(run / "task.dat", std::ios::binary) << task;
  numkit::testing::ProgramCall call{SOLVER_EXE, {}, run, std::string("batch.dat"), {}};
  const auto result = numkit::testing::run_program(call);
  if (result.status != 0 || !fs::exists(run / "task.plt")) {
    std::fprintf(stderr, "results_test_writer: the example run failed:\n%s\n", result.out.c_str());
    return false;
  }
  fs::copy_file(run / "task.plt", dir / "minimal.plt", fs::copy_options::overwrite_existing);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: results_test_writer folder\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  return write_all(dir) && write_flow(dir) && run_minimal(dir) ? 0 : 1;
}
