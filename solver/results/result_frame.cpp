#include "results/result_frame.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "results/component_table.hpp"
#include "results/frame_parts.hpp"
#include "results/node_common.hpp"
#include "results/plot_stream.hpp"
#include "results/result_names.hpp"
#include "state/embedded_files.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "elements/zonal_lists.hpp"

namespace solver {
namespace {

RunModule<ResultWriterState> writer_state;

// Removes an unfinished temporary file when a write stops the run.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!committed_) {
      std::error_code ec;
      std::filesystem::remove(name_, ec);
    }
  }
  const std::string& name() const { return name_; }
  void commit() { committed_ = true; }

 private:
  std::string name_;
  bool committed_ = false;
};

void output_embedded(PlotStream& out, const EmbeddedFile& f) {
  // The padded size in every block: readers skip exactly the count.
  const auto n = static_cast<std::int32_t>(f.length > 0 ? f.bytes.size() : 0);
  out.put_int(n);
  if (n > 0) out.put_bytes(f.bytes.data(), f.bytes.size());
}

void output_grid(PlotStream& out) {
  Set_Label("Output_Grid");
  const GridBlock& g = grid();
  const CylinderStore& cs = cylinders();
  out.put_int(g.NBlocks + cs.NCylinders);
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    out.put_int(ib - 1);
    const auto& records = zonal().GrdBlk;
    const std::int32_t parent = records.contains(ib) ? records[ib].parent : 0;
    out.put_int(parent - 1);
    const BlockMetrics& m = g.metrics[ib];
    const OffsetVector<double>* faces[3] = {&m.x, &m.y, &m.z};
    for (int a = 0; a < 3; ++a) {
      const auto range = Trimmed_NodeRange(ib, a);
      out.put_int(range[1] - range[0] + 1);
      for (std::int32_t n = range[0]; n <= range[1]; ++n) out.put_real((*faces[a])[n - 1]);
    }
  }
  for (std::int32_t c = 1; c <= cs.NCylinders; ++c) {
    const CylinderGrid& cyl = cs.CylinderGrids[static_cast<std::size_t>(c - 1)];
    out.put_int(g.NBlocks + c - 1);
    out.put_int(0);
    for (const auto* axis : {&cyl.xs, &cyl.ys, &cyl.zs}) {
      out.put_int(static_cast<std::int32_t>(axis->size()));
      for (double v : *axis) out.put_real(v);
    }
  }
}

void select(std::int32_t ib) {
  grid().CurBlock = ib;
  Select_Block(ib);
}

void output_probes(PlotStream& out) {
  Set_Label("Output_ModelTime");
  const std::int32_t n = grid().NProbes;
  out.put_int(n);
  ProbeTable& p = probes();
  for (std::int32_t q = 1; q <= n; ++q) {
    out.put_text(p.name(q).view());
    for (double v : {p.x(q), p.y(q), p.z(q), p.P(q), p.T(q), p.V(q)}) out.put_real(v);
  }
}

void output_frame(PlotStream& out) {
  const TaskParams& t = task();
  GridBlock& g = grid();
  const std::int32_t current = g.CurBlock;
  Set_Label("Output_ModelTime");
  out.put_real(t.steady ? 0.0 : run_state().ModelTime);
  Reset_NodeArrays();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    select(ib);
    Calc_VolumeFields();
    Calc_NodeFields();
    if (ib == 1) Interp_CylinderGrid();
  }
  Output_ModelStat(out);
  Output_VolumeData(out);
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    select(ib);
    Calc_WallNodeFields();
    Output_Objects(out);
  }
  Output_CylinderPieces(out);
  Calc_SurfaceValues();
  Output_SurfaceValues(out);
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    select(ib);
    Output_CompResults(out);
  }
  Output_CylinderResults(out);
  output_probes(out);
  if (current >= 1 && current <= g.NBlocks) select(current);
  g.CurBlock = current;
}

// Cuts an appended file back to its size before the frame when the frame stops the run, so that
// the file holds exactly the frames its count announces.
class AppendGuard {
 public:
  explicit AppendGuard(std::string name) : name_(std::move(name)) {
    std::error_code ec;
    size_ = std::filesystem::file_size(name_, ec);
    if (ec) size_ = 0;
  }
  ~AppendGuard() {
    if (committed_ || size_ == 0) return;
    std::error_code ec;
    std::filesystem::resize_file(name_, size_, ec);
  }
  void commit() { committed_ = true; }

 private:
  std::string name_;
  std::uintmax_t size_ = 0;
  bool committed_ = false;
};

void rename_into_place(const std::string& from, const std::string& to) {
  Check_Replaceable(to, 1);  // again: the name may have been taken while the frame was written
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  error_context().io_status = ec ? -1 : 0;
  Check_IOStat(1);
}

}  // namespace

ResultWriterState& result_writer() { return writer_state; }

std::string Tagged_ResultName(const std::string& name, double t) {
  char tag[40];
  std::snprintf(tag, sizeof tag, "_%.5E_sec", t);
  const std::size_t at = name.size() >= 4 ? name.size() - 4 : 0;
  return name.substr(0, at) + tag + name.substr(at);
}

void Output_PltHeader(PlotStream& out) {
  Set_Label("Output_PltHeader");
  const EmbeddedFiles& e = embedded_files();
  out.put_bytes("Vistrane", 8);
  out.put_int(0x04030201);
  out.put_int(14);
  out.put_text(task().RunTitle);
  output_embedded(out, e.bitmap);
  Output_VarList(out);
  Build_ComponentTable();
  output_grid(out);
  Output_Components(out);
  Set_Label("Output_PltHeader");
  output_embedded(out, e.info_block);
  output_embedded(out, e.report);
}

void Prepare_Graphics_Bin() {
  Set_Label("Prepare_Graphics_Bin");
  error_context().stop_on_io_error = true;
  const TaskParams& t = task();
  ResultWriterState& st = writer_state;
  const bool header_due = t.steady || !t.TimeSingleFile || st.first_call != 0;
  if (header_due) {
    std::string name = files().name(kResultFile);
    if (!t.steady && !t.TimeSingleFile) name = Tagged_ResultName(name, run_state().ModelTime);
    Check_Replaceable(name, 1);
    Check_Replaceable(name + ".part", 1);
    TemporaryFile temp(name + ".part");
    PlotStream out;  // closed before the temporary file goes, when a write stops the run
    out.open(temp.name(), false);
    Output_PltHeader(out);
    Set_Label("Output_NFrame");
    const std::int64_t count_offset = out.position();
    out.put_int(1);
    output_frame(out);
    Set_Label("Prepare_Graphics_Bin");
    out.close();
    rename_into_place(temp.name(), name);
    temp.commit();
    st.first_call = 0;
    st.frames = 1;
    st.count_offset = count_offset;
    st.current_name = name;
    return;
  }
  // Append: the frame's bytes first, the count only once they are all in the file.
  AppendGuard guard(st.current_name);
  PlotStream out;
  out.open(st.current_name, true);
  output_frame(out);
  out.flush();
  Set_Label("Output_NFrame");
  out.patch_int(st.count_offset, st.frames + 1);
  Set_Label("Prepare_Graphics_Bin");
  out.close();
  guard.commit();
  ++st.frames;
}

}  // namespace solver
