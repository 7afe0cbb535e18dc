#include "state/progress_record.hpp"

#include <algorithm>

#include "binio/bin_file.hpp"
#include "errors/error_stop.hpp"
#include "state/file_table.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
void io(int status) {
  error_context().io_status = status;
  Check_IOStat_B(1);
}
}  // namespace

std::int32_t Monitor_HeatFlag() { return task().heat_state() ? 1 : 0; }

void Out_Stat(std::int32_t percent, std::int32_t stage) {
  if (!files().monitor_file_ok) return;
  Set_Label("Sbr Out_Stat");
  error_context().stop_on_io_error = true;
  const TaskParams& t = task();
  const float c = std::min(1.0f, static_cast<float>(percent) / 100.0f);
  float progress = c;
  switch (stage) {
    case 3: progress = t.NewViewFactors ? (is_eddy_viscosity_model(t.turb_model()) ? c / 3 : c / 2) : (is_eddy_viscosity_model(t.turb_model()) ? c / 2 : c); break;
    case 2: progress = t.NewViewFactors ? (c + 1) / 3 : (c + 1) / 2; break;
    case 1: progress = t.InitTurbField ? (c + 2) / 3 : (c + 1) / 2; break;
    default: break;
  }
  BinFile file;
  io(Bin_Open(files().name(kMonitorFile), kBinCreate, file));
  io(Bin_WriteInt(file, -1));
  io(Bin_WriteInt(file, Monitor_HeatFlag()));
  io(Bin_WriteReal(file, progress));
  for (int n = 0; n < 4; ++n) io(Bin_WriteReal(file, 0.0f));
  io(Bin_WriteInt(file, 0));
  io(Bin_Close(file));
}

}  // namespace solver
