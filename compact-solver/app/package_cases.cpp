#include "app/package_cases.hpp"

#include <cmath>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"

namespace tessar {
namespace {

constexpr int kZ = 3, kBottom = 1, kTop = 2;

FaceProbe show_face(const RunData& run, int side) {
  const FaceProbe probe = Probe_Faces(run.fields, run.grid, kZ, side);
  Print_Message(std::string(side == kBottom ? "zBeg: " : "zEnd: ") + Fitted_F(probe.tmin, 8, 3) +
                Fitted_F(probe.tmax, 8, 3) + Fitted_F(probe.tmean, 8, 3) + Fitted_F(probe.heat_flow, 8, 3));
  return probe;
}

// (T_max - T_face) / |Q|; a face without heat flow has no resistance to report.
float face_resistance(float t_max, const FaceProbe& probe) {
  const float r = (t_max - probe.tmean) / std::abs(probe.heat_flow);
  if (!(probe.heat_flow != 0.0f) || !std::isfinite(r)) Internal_Error(kErrZeroFlow);
  return r;
}

}  // namespace

float Run_FixedCase(RunData& run, int which) {
  Set_Props(run.fields, run.package, run.grid);
  Assemble_System(run.fields, run.grid);
  Set_BCs(run.fields, run.grid, kZ, which, kBcFixedT, 0.0f);
  const float t_max = Solve_ICCG(run.solve, run.fields, run.grid);
  show_face(run, kBottom);
  show_face(run, kTop);
  return static_cast<float>(t_max / run.total_power);
}

Resistances Run_SplitCases(RunData& run, const Options& options) {
  Set_Props(run.fields, run.package, run.grid);
  Assemble_System(run.fields, run.grid);
  const float scale = static_cast<float>(run.total_power);
  if (options.FlowOnTop) {
    Set_BCs(run.fields, run.grid, kZ, kBottom, kBcFixedT, 0.0f);
    Set_BCs(run.fields, run.grid, kZ, kTop, kBcHeatFlow, options.QTop * scale);
  } else {
    Set_BCs(run.fields, run.grid, kZ, kBottom, kBcHeatFlow, options.QBot * scale);
    Set_BCs(run.fields, run.grid, kZ, kTop, kBcFixedT, 0.0f);
  }
  if (options.SideFilm)
    for (int d = 1; d <= 2; ++d)
      for (int side = 1; side <= 2; ++side) Set_BCs(run.fields, run.grid, d, side, kBcFilm, 0.0f);
  const float t_max = Solve_ICCG(run.solve, run.fields, run.grid);
  Print_Message("Die temp: " + Fitted_F(t_max, 8, 3));
  Resistances r;
  r.Rjb = face_resistance(t_max, show_face(run, kBottom));
  r.Rjc = face_resistance(t_max, show_face(run, kTop));
  return r;
}

Resistances Run_SplitPair(RunData& run, Options options) {
  const Resistances first = Run_SplitCases(run, options);
  if (options.FlowOnTop)
    options.QBot = -1.0f - options.QTop;
  else
    options.QTop = -1.0f - options.QBot;
  options.FlowOnTop = !options.FlowOnTop;
  const Resistances second = Run_SplitCases(run, options);
  return {(second.Rjb + first.Rjb) * 0.5f, (second.Rjc + first.Rjc) * 0.5f};
}

}  // namespace tessar
