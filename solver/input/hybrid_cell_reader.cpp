#include "input/hybrid_cell_reader.hpp"

#include <cfloat>
#include <cmath>
#include <limits>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "input/content_check.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {
namespace {

constexpr double kPlaneTolerance = 2e-6;

// Unreadable or short files end the run at once: the label line and the status (code 101).
void hybrid_status(int status) {
  error_context().stop_on_io_error = true;
  Check_Status(status, 1);
}

[[noreturn]] void refuse_hybrid(const std::string& text, int record) { Refuse_Content(text, record, 8, true); }

void read_point(textio::FreeFormReader& in, std::array<double, 3>& p) { hybrid_status(in.read_values(p[0], p[1], p[2])); }

void preset_from_grid(HybridCell& c) {
  const BlockMetrics& m = grid().metrics[1];
  c.box = {m.x[c.i - 1], m.x[c.i], m.y[c.j - 1], m.y[c.j], m.z[c.k - 1], m.z[c.k]};
  c.refPoint = {m.xc[c.i], m.yc[c.j], m.zc[c.k]};
  if (c.kind == 2) {
    c.refPoint[0] = m.x[c.i];
    c.box[0] = m.xc[c.i - 1];
    c.box[1] = m.xc[c.i];
  } else if (c.kind == 3) {
    c.refPoint[1] = m.y[c.j];
    c.box[2] = m.yc[c.j - 1];
    c.box[3] = m.yc[c.j];
  } else if (c.kind == 4) {
    c.refPoint[2] = m.z[c.k];
    c.box[4] = m.zc[c.k - 1];
    c.box[5] = m.zc[c.k];
  }
}

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void read_triangles(textio::FreeFormReader& in, HybridCell& c, std::int32_t r, std::int32_t t) {
  const double huge = std::numeric_limits<double>::max();
  c.box = {huge, -huge, huge, -huge, huge, -huge};
  std::array<double, 3> sum{};
  for (std::int32_t n = 1; n <= t; ++n) {
    HybridTri tri;
    read_point(in, tri.normal);
    read_point(in, tri.p1);
    read_point(in, tri.p2);
    read_point(in, tri.p3);
    const auto& [p1, p2, p3] = std::tie(tri.p1, tri.p2, tri.p3);
    const std::array<double, 3> area{
        ((p2[1] - p1[1]) * (p3[2] - p1[2]) - (p2[2] - p1[2]) * (p3[1] - p1[1])) / 2,
        ((p2[2] - p1[2]) * (p3[0] - p1[0]) - (p3[2] - p1[2]) * (p2[0] - p1[0])) / 2,
        ((p2[0] - p1[0]) * (p3[1] - p1[1]) - (p2[1] - p1[1]) * (p3[0] - p1[0])) / 2};
    if (std::fabs(area[0]) < DBL_MIN && std::fabs(area[1]) < DBL_MIN && std::fabs(area[2]) < DBL_MIN) continue;
    const double d = -dot(p1, tri.normal);
    c.tris.push_back(tri);
    c.area.push_back(area);
    c.plane.push_back(d);
    for (const auto* p : {&p1, &p2, &p3}) {
      for (int a = 0; a < 3; ++a) {
        c.box[2 * a] = std::min(c.box[2 * a], (*p)[a]);
        c.box[2 * a + 1] = std::max(c.box[2 * a + 1], (*p)[a]);
        sum[a] += (*p)[a];
      }
    }
    for (const auto* p : {&p2, &p3}) {
      const double residual = dot(*p, tri.normal) + d;
      if (std::fabs(residual) > kPlaneTolerance) {
        console_line("Bad tri: " + textio::I(r, 5) + textio::I(n, 5) + textio::E(residual, 13, 5));
        End_Process(Exit_Status_For(0));
      }
    }
  }
  c.ntri = static_cast<std::int32_t>(c.tris.size());
  c.trimark.assign(c.tris.size(), 0);
  if (c.ntri > 0)
    for (int a = 0; a < 3; ++a) c.refPoint[a] = sum[a] / (3.0 * c.ntri);
}

}  // namespace

void Read_HybridCells() {
  HybridCells& hybrid = hybrid_cells();
  hybrid = HybridCells{};
  std::string name = files().name(kGridFile);
  if (name.empty()) return;
  name.back() = 'h';
  textio::FreeFormReader in(name);
  if (!in.is_open()) return;
  Set_Label("Sbr Read_HybridCells");

  std::int32_t count = 0;
  hybrid_status(in.read(count));
  if (count < 0) refuse_hybrid(" Wrong number of hybrid cells:", count);
  const GridBlock& g = grid();
  // Records are added as they are read, so a count beyond the file's contents ends at its end.
  for (std::int32_t r = 1; r <= count; ++r) {
    HybridCell c;
    std::int32_t flag = 0, t = 0;
    hybrid_status(in.read_values(flag, c.kind, c.i, c.j, c.k));
    hybrid_status(in.read(c.propId));
    hybrid_status(in.read(t));
    if (c.i < 1 || c.i > g.Ni[1] || c.j < 1 || c.j > g.Nj[1] || c.k < 1 || c.k > g.Nk[1])
      refuse_hybrid(" Hybrid cell outside block 1, record", r);
    if (t < 0) refuse_hybrid(" Wrong number of triangles, hybrid cell", r);
    preset_from_grid(c);
    if (flag == 1) {
      c.kind = 5;
      if (c.propId == 0) Error_Stop(66);
    }
    if (t == 0) {
      if (c.kind == 5) ++hybrid.NFullHybrid;
    } else {
      read_triangles(in, c, r, t);
      hybrid_status(in.read(c.closing));
    }
    hybrid.records.push_back(std::move(c));
    hybrid.NHybridCells = r;
  }
}

}  // namespace solver
