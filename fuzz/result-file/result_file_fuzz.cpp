// Result files come from solver runs that may have been cut short, from other machines and from
// older solvers: any bytes are read or refused with the reader's code, never more. What is read is
// whole: every frame has its record, frame 0 is current with its fields, every component has a
// quantity list per frame, the grid's corners and the frame times are numbers; adopted by the
// document, every component has a node and every other frame can be made current.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "reader/plot_reader.hpp"
#include "reader/time_steps.hpp"
#include "resultfile/result_reader.hpp"

namespace fuzz::result_file {

namespace {
void Fail(const char* what) {
  std::fprintf(stderr, "result file: %s\n", what);
  std::abort();
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".plt");
  viewer::ResultReadOptions options;
  options.temporary_folder = file.path().parent_path().string();
  viewer::ResultRead read = viewer::ReadResultFile(file.path().string(), options);
  if (read.code != 0) {
    if (read.data) Fail("a refused file gave data");
    return 0;
  }
  if (!read.data) Fail("a read without data");
  const viewer::PlotResultData& d = *read.data;
  if (d.frame_count() < 1 || d.current_frame != 0 || !d.fields) Fail("read without a whole frame");
  for (const auto& frame : d.frames)
    if (!std::isfinite(frame.time)) Fail("a frame time that is not finite");
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(d.main_grid->GetMinCorner()[a]) || !std::isfinite(d.main_grid->GetMaxCorner()[a]))
      Fail("a grid coordinate that is not finite");
  for (const auto& c : d.components)
    if (c->frame_count() != static_cast<std::size_t>(d.frame_count())) Fail("a component without its frames");
  // The document adopts it (no block library here: the flat list of components).
  viewer::CPlot3DDoc doc;
  if (viewer::OpenResult(doc, std::move(read)) != 0) {
    if (doc.header || doc.main_grid || !doc.frames.empty()) Fail("a refused file left data behind");
    return 0;
  }
  for (const auto& c : doc.components)
    if (!c->node) Fail("a component without its node");
  for (int f = doc.frame_count() - 1; f >= 0; --f)
    if (!viewer::LoadTimeStep(doc, f)) Fail("a frame read at load does not read again");
  return 0;
}

}  // namespace fuzz::result_file
