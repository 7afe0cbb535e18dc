#include "run/results_output.hpp"

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "errors/error_stop.hpp"
#include "fields/field_gather.hpp"
#include "listing/field_tables.hpp"
#include "listing/output_fields.hpp"
#include "listing/output_times.hpp"
#include "results/plot_aux.hpp"
#include "results/result_frame.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

RunValue<FrameWriter> frame_writer{nullptr};

template <typename Step>
void each_block(Step step) {
  GridBlock& g = grid();
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    Select_Block(g.CurBlock);
    step();
  }
}

// The listing tables and the result frame between the preparation and the restore of every
// block; nothing when neither the listing nor the result file asks for it.
void listing_and_frame(MainWorkArrays& work) {
  const TaskParams& t = task();
  if (!((t.printFields && output_sections().NumPlanes != 0) || t.preGraphics)) return;
  each_block([&] {
    Check_BlockMinTemp(IntField(IntArray::idCell), Field(DoubleArray::th));
    Prepare_OutputFields();
    Print_Fields(Current_ListingFields(), work);
    Calc_PlotAux(Field(DoubleArray::bwh), Field(DoubleArray::bsh), Field(DoubleArray::buh),
                 Field(DoubleArray::stressX), Field(DoubleArray::stressY), Field(DoubleArray::stressZ));
  });
  if (t.preGraphics) {
    const FrameWriter writer = frame_writer;
    writer ? writer() : Prepare_Graphics_Bin();
  }
  each_block([] { Restore_OutputFields(); });
  Zero_ModelField();
}

void write_tagged_field_file() {
  FileTable& f = files();
  f.output_fields_name = Tagged_FieldFileName(f.name(kOutputFieldsFile), run_state().ModelTime);
  each_block([] { Write_Fields(); });
}

}  // namespace

void Set_FrameWriter(FrameWriter writer) { frame_writer = writer; }

void Check_BlockMinTemp(ConstCodeView cell_code, ConstPoolView th) {
  const TaskParams& t = task();
  const BlockMetrics& m = grid().metrics[grid().CurBlock];
  for (int k = 1; k <= th.nk(); ++k)
    for (int j = 1; j <= th.nj(); ++j)
      for (int i = 1; i <= th.ni(); ++i) {
        if ((Code_Kind(cell_code(i, j, k)) & 0xFF) != kCellFluid) continue;
        const double T = th(i, j, k) + t.T_ref;
        if (t.MinAllowT > T) Check_MinTemp(m.xc[i], m.yc[j], m.zc[k], T);
      }
}

void Print_Results(MainWorkArrays& work) {
  RunState& run = run_state();
  if (!Output_TimeReached(run.ModelTime, task().Tau)) return;
  // The plane tables are printed at output times whatever the save request says.
  const std::int32_t save_request = run.SaveNowRequest;
  run.SaveNowRequest = 0;
  listing_and_frame(work);
  run.SaveNowRequest = save_request;
  write_tagged_field_file();
}

void Print_ResultsNow(MainWorkArrays& work) { listing_and_frame(work); }

}  // namespace solver
