#include "radiation/line_exchange.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/vents.hpp"
#include "elements/walls.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/wall_table.hpp"
#include "numkit/fortran_format.hpp"
#include "radiation/face_temperature.hpp"
#include "radiation/radiation.hpp"
#include "radiation/radiation_state.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"

namespace solver {

namespace {
constexpr std::int32_t kTransparentSolid = 4;
constexpr double kSymmetryEmissivity = 1e-5;  // all but switches the exchange off

std::int32_t solid_type(CodeWord cell) { return Solid_TypeOf(solids().type_SOLID(Code_Index(cell), grid().CurBlock)); }
}  // namespace

bool Rad_CellOpaque(CodeWord cell) {
  const std::int32_t kind = Code_Kind(cell);
  if (kind == kCellFluid && cell >= 0) return false;
  return !(kind == kCellSolid && solid_type(cell) == kTransparentSolid);
}

bool Rad_SolidOpaque(CodeWord cell) { return Code_Kind(cell) == kCellSolid && solid_type(cell) != kTransparentSolid; }

TwoSurfExchange Rad_TwoSurf(double T1, double T2, double e1, double e2) {
  const double c = kStefanBoltzmann * e1 * e2 / (e1 + e2 - e1 * e2);
  const double T1_3 = T1 * T1 * T1, T2_3 = T2 * T2 * T2;
  const double T1_4 = T1_3 * T1, T2_4 = T2_3 * T2;
  return {c * (T2_4 - T1_4), c * (3.0 * T1_4 + T2_4), -4.0 * c * T1_3, c * (3.0 * T2_4 + T1_4), -4.0 * c * T2_3};
}

double Rad_Emiss(CodeWord face, CodeWord far, int side, const int face_at[3], const int far_at[3]) {
  const std::int32_t ib = grid().CurBlock;
  const std::int32_t far_kind = Code_Kind(far), far_n = Code_Index(far);
  if (far_kind == kCellSolid) return solids().emiss_SOLID(far_n, ib);
  if (far_kind == kCellPorous) return porous().emiss_POROUS(far_n, ib);
  const std::int32_t n = Code_Index(face);
  switch (Code_Kind(face)) {
    case kFaceFan:  // an inner fan face that ends a run is black, like one on the boundary
    case kFaceOpen:
    case kFaceMsrc:
    case kFaceCyclic: return 1.0;
    case kFaceVent: return vents().emiss_VENT(n, ib);
    case kFacePerf: return perfs().emiss_PERF(n, ib);
    case kFacePlate: return plates().emiss_PLATE(n, side == 1 ? 1 : 2, ib);
    case kFaceWall: return walls().emiss_WALL(n, ib);
    case kFaceSymm: return kSymmetryEmissivity;
    default: break;
  }
  std::string line = "Erro! emis = 0.";
  for (int d = 0; d < 3; ++d) line += textio::I(face_at[d], 5);
  for (int d = 0; d < 3; ++d) line += textio::I(far_at[d], 5);
  for (std::int32_t value : {far_kind, far_n, Code_Kind(face), n}) line += textio::I(value, 5);
  console_line(line);
  Error_Stop(51);
  return 0.0;
}

void Rad_Exch_Lines(const RadCodes& codes) {
  RadiationState& state = radiation_state();
  const std::int32_t ib = grid().CurBlock;
  if (ib == 1) state.RadResidual = 0.0;
  std::int64_t positive = 0;
  double change = 0.0, largest = 0.0;
  For_RadRuns(codes, [&](const RadRun& run) {
    int low_face[3], low_far[3], first[3], high_face[3], high_far[3], last[3];
    run.at(run.a - 1, low_face);
    run.at(run.a - 1, low_far);
    run.at(run.a, first);
    run.at(run.e, high_face);
    run.at(run.e + 1, high_far);
    run.at(run.e, last);
    const FieldView<const std::int32_t>& faces = codes.face[run.axis];
    const CodeWord face1 = faces(low_face[0], low_face[1], low_face[2]);
    const CodeWord face2 = faces(high_face[0], high_face[1], high_face[2]);
    const double e1 = Rad_Emiss(face1, codes.cell(low_far[0], low_far[1], low_far[2]), 2, low_face, low_far);
    const double e2 = Rad_Emiss(face2, codes.cell(high_far[0], high_far[1], high_far[2]), 1, high_face, high_far);
    const double T1 = Rad_FaceTemperature(face1, first[0], first[1], first[2], run.s_low());
    const double q_old = Rad_FaceGain(face1, first[0], first[1], first[2], run.s_low());
    const double T2 = Rad_FaceTemperature(face2, last[0], last[1], last[2], run.s_high());
    const TwoSurfExchange x = Rad_TwoSurf(T1, T2, e1, e2);
    Set_Sc(first[0], first[1], first[2], run.s_low(), x.Sc1);
    Set_Sc(last[0], last[1], last[2], run.s_high(), x.Sc2);
    Set_Sp(first[0], first[1], first[2], run.s_low(), x.Sp1);
    Set_Sp(last[0], last[1], last[2], run.s_high(), x.Sp2);
    if (x.q1 > 0.0) {
      ++positive;
      change += std::abs(x.q1 - q_old);
    }
    largest = std::max(largest, std::abs(x.q1));
  });
  // Below a thousandth of a watt a square metre the faces exchange nothing worth settling (an
  // isothermal model's fluxes are rounding, whose changes over their largest would read as
  // order one for ever); the radiosity model's measure has the same floor.
  const double measure =
      positive > 0 && largest > kQuietRadiationFlux ? change / static_cast<double>(positive) / largest : 0.0;
  if (ib == grid().MainBlock && run_state().IterCount == 1)
    state.RadResidual = 1.0;
  else
    state.RadResidual = std::max(state.RadResidual, measure);
}

void Rad_Exch_Lines() {
  Rad_Exch_Lines(RadCodes{IntField(IntArray::idCell),
                          {IntField(IntArray::idFaceX), IntField(IntArray::idFaceY), IntField(IntArray::idFaceZ)}});
}

}  // namespace solver
