// The gauge report "out_hole.dat": the eight values the result writer stored last for every
// gauge (HOLE) of block 1, and signed sums of the rate, full and radiative heat flows, gauges
// 1..6 forming the enclosure and the others the inside.
#include "properties/gauge_report.hpp"

#include <fstream>
#include <string>

#include "elements/element_lists.hpp"
#include "elements/gauges.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

std::string value(double v, int width) { return textio::E(v, width, 5); }

}  // namespace

void Write_HoleReport() {
  Set_Label("Sbr Write_HoleReport");
  GridBlock& g = grid();
  g.CurBlock = 1;
  std::ofstream out("out_hole.dat", std::ios::trunc);
  Check_Status(out ? 0 : 1, 1);
  double encl_rate = 0, encl_full = 0, encl_rad = 0, in_rate = 0, in_full = 0, in_rad = 0;
  const HoleStore& h = holes();
  const std::int32_t entries = g.N_FACEEL.contains(1) ? g.N_FACEEL[1] : 0;
  for (std::int32_t e = 1; e <= entries; ++e) {
    const FaceElem& fe = FaceElemList(e, 1);
    if (fe.kind != kFaceHole) continue;
    const std::int32_t n = fe.elem;
    out << "\n Hole " << textio::I(n, 2) << '\n';
    const struct {
      const char* label;
      double v;
    } lines[] = {{"  int( q_rate ) = ", h.q_rate(n, 1)}, {"  int( q_full ) = ", h.q_full(n, 1)},
                 {"  int( q_conv ) = ", h.q_conv(n, 1)}, {"  int( q_cond ) = ", h.q_cond(n, 1)},
                 {"  int( q_rad  ) = ", h.q_rad(n, 1)},  {"  int( p_avr  ) = ", h.p_avr(n, 1)},
                 {"  int( T_avr  ) = ", h.T_avr(n, 1)},  {"  int( p_Drop ) = ", h.p_Drop(n, 1)}};
    for (const auto& line : lines) out << line.label << value(line.v, 12) << '\n';
    // Alternating signs by the gauge number: opposite faces of a box measure opposite ways.
    const double s = n % 2 == 0 ? 1.0 : -1.0;
    double& rate = n <= 6 ? encl_rate : in_rate;
    double& full = n <= 6 ? encl_full : in_full;
    double& rad = n <= 6 ? encl_rad : in_rad;
    rate += s * h.q_rate(n, 1);
    full += s * h.q_full(n, 1);
    rad += s * h.q_rad(n, 1);
  }
  out << "\n Summ Enclosure: " << value(encl_rate, 13) << value(encl_full, 13) << value(encl_rad, 13) << '\n';
  out << " Summ Inside   : " << value(in_rate, 13) << value(in_full, 13) << value(in_rad, 13) << '\n';
  out.close();
  Check_Status(out ? 0 : 1, 2);
}

}  // namespace solver
