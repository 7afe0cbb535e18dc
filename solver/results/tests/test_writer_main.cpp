// Writes every result file the result tests write into one folder, for the viewer's tests to
// read back: each model of the table steady ("<name>.plt") and as a two-frame transient
// ("<name>-transient.plt"); the small model's three-frame file, its tagged files of one frame
// each, and its file with embedded blocks of 5, 6 and 0 bytes.
//
//     results_test_writer folder
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "results/result_frame.hpp"
#include "results/tests/model_table.hpp"
#include "results/tests/result_model.hpp"
#include "state/embedded_files.hpp"
#include "state/file_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: results_test_writer folder\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  return write_all(dir) ? 0 : 1;
}
