#include "results/plot_data_writer.hpp"

#include <cstdio>
#include <string>

#include "core/run_module.hpp"
#include "errors/error_stop.hpp"
#include "results/plot_stream.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

RunValue<std::int32_t> last_served{0};

void put_text(PlotStream& out, const std::string& text) {
  for (unsigned char ch : text) out.put_float(static_cast<float>(ch));
  out.put_float(0.0f);
}

// The output-time test with this writer's own index; false when no file is due.
bool output_time_name(std::string& name) {
  OutputSections& o = output_sections();
  const double t = run_state().ModelTime, dt = task().Tau, tol = dt / 100;
  std::int32_t& index = last_served;
  const std::int32_t count = o.OutTimeCount;
  auto time = [&](std::int32_t n) { return o.OutTime[static_cast<std::size_t>(n)]; };
  if (count == 0 || index + 1 > count || t < time(index + 1) - tol || t > time(count) + dt) return false;
  if (t >= time(count) - tol) {
    index = count;
    o.OutTimeCount = 0;
  } else {
    ++index;
    while (index + 1 <= count && t >= time(index + 1) - tol) ++index;
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "out%03d.plt", static_cast<int>(index % 1000));
  name = buffer;
  return true;
}

}  // namespace

void Prepare_Graphics(ConstPoolView p, ConstPoolView u, ConstPoolView v, ConstPoolView w, ConstPoolView T,
                      ConstPoolView s, std::int32_t mode) {
  Set_Label("Sbr Prepare_Graphics");
  error_context().stop_on_io_error = true;
  std::string name;
  if (mode == 1) {
    name = files().name(kResultFile).substr(0, 12);
  } else if (mode == 2) {
    name = "avr.plt";
  } else if (!output_time_name(name)) {
    return;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockMetrics& m = g.metrics[ib];
  const int ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
  PlotStream out;
  out.open(name, false);
  out.put_float(6.3f);
  char title[40];
  if (task().steady)
    std::snprintf(title, sizeof title, "%-20s", "Steady problem");
  else
    std::snprintf(title, sizeof title, "Time = %11.4E  ", run_state().ModelTime);
  for (int c = 0; c < 20; ++c) out.put_float(static_cast<float>(static_cast<unsigned char>(title[c])));
  out.put_float(0.0f);
  out.put_float(9.0f);
  for (const char* n : {"x", "y", "z", "p", "u", "v", "w", "T", "s"}) put_text(out, n);
  out.put_float(299.0f);
  put_text(out, "Whole model");
  out.put_float(1.0f);
  out.put_float(-1.0f);
  out.put_float(static_cast<float>(ni));
  out.put_float(static_cast<float>(nj));
  out.put_float(static_cast<float>(nk));
  out.put_float(357.0f);
  out.put_float(299.0f);
  out.put_float(0.0f);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        out.put_real(m.xc[i]);
        out.put_real(m.yc[j]);
        out.put_real(m.zc[k]);
        out.put_real(p(i, j, k));
        out.put_real(0.5 * (static_cast<double>(u(i - 1, j, k)) + u(i, j, k)));
        out.put_real(0.5 * (static_cast<double>(v(i, j - 1, k)) + v(i, j, k)));
        out.put_real(0.5 * (static_cast<double>(w(i, j, k - 1)) + w(i, j, k)));
        out.put_real(T(i, j, k));
        out.put_real(s(i, j, k));
      }
  out.close();
}

}  // namespace solver
