// Result files come from solver runs that may have been cut short, from other machines and from
// older solvers: any bytes load or are refused with the reader's code, never more. What loads is
// whole: every frame has its record, frame 0 is current with its fields, every component has a
// node and a quantity list per frame, every other frame can be made current, and the grid's
// corners and the frame times are numbers.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "reader/plot_reader.hpp"
#include "reader/time_steps.hpp"

namespace {
void Fail(const char* what) {
  std::fprintf(stderr, "result file: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".plt");
  viewer::CPlot3DDoc doc;
  doc.temporary_folder = file.path().parent_path().string();
  if (viewer::LoadPlotFile(doc, file.path().string()) != 0) {
    if (doc.header || doc.main_grid || !doc.frames.empty()) Fail("a refused file left data behind");
    return 0;
  }
  if (doc.frame_count() < 1 || doc.current_frame != 0 || !doc.fields) Fail("loaded without a whole frame");
  for (const auto& frame : doc.frames)
    if (!std::isfinite(frame.time)) Fail("a frame time that is not finite");
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(doc.main_grid->GetMinCorner()[a]) || !std::isfinite(doc.main_grid->GetMaxCorner()[a]))
      Fail("a grid coordinate that is not finite");
  for (const auto& c : doc.components)
    if (!c->node || c->frame_count() != static_cast<std::size_t>(doc.frame_count()))
      Fail("a component without its node or frames");
  for (int f = doc.frame_count() - 1; f >= 0; --f)
    if (!viewer::LoadTimeStep(doc, f)) Fail("a frame read at load does not read again");
  return 0;
}
