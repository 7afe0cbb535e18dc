#include "marking/probe_cells.hpp"

#include <cmath>
#include <string>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "state/grid_block.hpp"

namespace solver {

namespace {

bool fluid(std::int32_t word) { return Code_Kind(word) == kCellFluid; }
bool body(std::int32_t word) {
  const std::int32_t k = Code_Kind(word);
  return k == kCellSolid || k == kCellPorous;
}

// Cell holding coordinate v along axis of the current block (faces f <= v <= g, the lower cell
// on an inner face) and the nearer face; stops with code 23 when none holds it.
void locate_along(int axis, double v, std::int32_t number, std::int32_t& cell, std::int32_t& face) {
  const std::int32_t ib = grid().CurBlock;
  const auto& F = Faces_Along(ib, axis);
  for (std::int32_t c = 1; c <= Cells_Along(ib, axis); ++c) {
    const double f = F[c - 1], g = F[c];
    if (f <= v && v <= g) {
      cell = c;
      face = std::fabs(v - g) > std::fabs(v - f) ? c - 1 : c;
      return;
    }
  }
  cell = -1;
  static const char* names[3] = {"i", "j", "k"};
  console_line("Not found " + std::string(names[axis - 1]) + "-index for probe #" + std::to_string(number));
  Error_Stop(23);
}

}  // namespace

void Locate_Probes(CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Set_Label("Sbr Locate_Probes");
  const std::int32_t ib = grid().CurBlock;
  ProbeTable& p = probes();
  constexpr std::int32_t kLowFluidBit[3] = {0x400000, 0x100000, 0x40000};
  constexpr std::int32_t kHighFluidBit[3] = {0x800000, 0x200000, 0x80000};
  const double h = 2.0 * kCoordTol;
  for (std::int32_t n = 1; n <= grid().NProbes; ++n) {
    if (p.block(n) != ib) continue;
    const double xyz[3] = {p.x(n), p.y(n), p.z(n)};
    std::int32_t* cells[3] = {&p.iCell(n), &p.jCell(n), &p.kCell(n)};
    std::int32_t* faces[3] = {&p.iFace(n), &p.jFace(n), &p.kFace(n)};
    for (int axis = 1; axis <= 3; ++axis) locate_along(axis, xyz[axis - 1], p.index(n), *cells[axis - 1], *faces[axis - 1]);
    const int I = *cells[0], J = *cells[1], K = *cells[2];
    std::int32_t& flags = p.faceFlags(n);
    for (int axis = 1; axis <= 3; ++axis) {
      const auto& F = Faces_Along(ib, axis);
      const int c = *cells[axis - 1];
      int faceIndex;
      if (std::fabs(xyz[axis - 1] - F[c - 1]) < h)
        faceIndex = c - 1;
      else if (std::fabs(xyz[axis - 1] - F[c]) < h)
        faceIndex = c;
      else
        continue;
      CodeField facesOfAxis = axis == 1 ? faceX : axis == 2 ? faceY : faceZ;
      auto moved = [&](int to) { return axis == 1 ? idCell(to, J, K) : axis == 2 ? idCell(I, to, K) : idCell(I, J, to); };
      const std::int32_t F_ = axis == 1 ? facesOfAxis(faceIndex, J, K)
                              : axis == 2 ? facesOfAxis(I, faceIndex, K)
                                          : facesOfAxis(I, J, faceIndex);
      const std::int32_t L = moved(faceIndex), U = moved(faceIndex + 1);
      const std::int32_t fk = Code_Kind(F_);
      const int ax = axis - 1;
      if ((fk == kFacePerf || fk == kFacePlate) && fluid(L)) {
        if (fluid(U)) flags |= kLowFluidBit[ax] | kHighFluidBit[ax];
        else if (body(U)) flags |= kLowFluidBit[ax];
      } else if (fluid(L) && body(U)) {
        flags |= kLowFluidBit[ax];
      } else if (fluid(U) && body(L)) {
        flags |= kHighFluidBit[ax];
      }
      if (fk == kFacePlate || fk == kFaceWall || Code_Kind(L) == kCellSolid || Code_Kind(U) == kCellSolid) flags |= 1;
    }
  }
}

}  // namespace solver
