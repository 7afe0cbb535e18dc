// The cells of a run that a wall touches, as the wall-function values of the eddy-viscosity
// models and the near-wall damping of the subgrid models both find them. Inside the run (faces
// first+1 .. last-2): both cells of a plate, and of a filtering perforated plate where the rule
// counts those, and the cell behind a mass source. At each end, low then high: the end cell,
// unless the end face is a fan, opening, vent, symmetry plane or block interface, a mass
// source with a solid behind it, a cyclic face of a line that is fluid at both ends, or a bare
// face in front of a nested block (or of a porous body, where the rule says so). A run of one
// cell has none. A cell may be visited more than once.
#pragma once

#include "elements/mass_sources.hpp"
#include "elements/perforated_plates.hpp"
#include "turbulence/turb_block.hpp"

namespace solver::turb {

struct WallCellRule {
  bool filter_plates = false;  // a filtering perforated plate inside the run is a wall
  bool porous_open = false;    // a porous body beyond a bare run end is not a wall
};

namespace detail {

inline bool End_IsWall(const BlockGeometry& g, const Run& run, bool high, WallCellRule rule) {
  const int axis = run.line.axis;
  const std::int32_t word = run.line.at(g.face[axis], high ? run.last : run.first - 1);
  const std::int32_t beyond = Code_Kind(run.line.at(g.cell, high ? run.last + 1 : run.first - 1));
  switch (Code_Kind(word)) {
    case kFaceFan:
    case kFaceOpen:
    case kFaceVent:
    case kFaceSymm:
    case kFaceInterface: return false;
    case kFaceMsrc: return beyond != kCellSolid;
    case kFaceCyclic: return !(run.line.at(g.cell, 1) == 0 && run.line.at(g.cell, g.n(axis)) == 0);
    case kFaceFree: return !(beyond == kCellCovered || (rule.porous_open && beyond == kCellPorous));
    default: return true;
  }
}

}  // namespace detail

// visit(p) for every wall cell p (position along the run's axis) of the run.
template <class Visit>
void For_WallCells(const BlockGeometry& g, const Run& run, WallCellRule rule, Visit&& visit) {
  if (run.last <= run.first) return;
  const int axis = run.line.axis;
  for (int fc = run.first + 1; fc <= run.last - 2; ++fc) {
    const std::int32_t word = run.line.at(g.face[axis], fc);
    const std::int32_t n = Code_Index(word);
    switch (Code_Kind(word)) {
      case kFacePerf:
        if (!rule.filter_plates || !perfs().Filter_PERF(n, g.ib)) break;
        [[fallthrough]];
      case kFacePlate:
        visit(fc);
        visit(fc + 1);
        break;
      case kFaceMsrc: visit(mass_sources().Side_MSRC(n, g.ib) > 0 ? fc : fc + 1); break;
      default: break;
    }
  }
  if (detail::End_IsWall(g, run, false, rule)) visit(run.first);
  if (detail::End_IsWall(g, run, true, rule)) visit(run.last);
}

}  // namespace solver::turb
