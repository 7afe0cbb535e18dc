// What each face kind means to the kernels, one row a kind: a rule that several areas apply
// to the same kinds is read from here, so a kind that changes its behaviour (say vents gaining
// or losing a wall's no-slip) changes in its row only. Behaviour that needs the element's own
// data (a vent's loss factor, a fan's curve) stays with the element and its kernels.
#pragma once

#include <array>
#include <cstdint>

#include "codes/code_word.hpp"

namespace solver {

struct FaceRule {
  // Air crosses the face into or out of the domain: the ghost cell beyond gives inflow values
  // and takes outflow (fans, openings, vents).
  bool passes_air = false;
  // The face holds the velocity along it at zero, as a wall does (the flow's shear stencils).
  bool no_slip = false;
  // On a boundary the heat step links the cell to the outside through the element's own
  // resistance (Heat_BoundFace); a fan does so only when it carries heat, tested by the kernel.
  bool heat_link = false;
  // On a boundary heat crosses the face at all; the other kinds are adiabatic sides.
  bool heat_crosses = false;
  // The element has a loss coefficient across the face (its flows count as magnitudes).
  bool loss_coefficient = false;
  // A thin sheet lies on the face: a wall for the flow's dissipation, and the face keeps the
  // heat the thermal update releases on it.
  bool sheet = false;
  // The turbulence models see a wall on this side (a perforated sheet lets eddies through).
  bool turbulence_wall = false;
};

inline constexpr std::array<FaceRule, 13> kFaceRules = [] {
  std::array<FaceRule, 13> r{};
  r[kFaceFan] = {.passes_air = true, .heat_crosses = true};
  r[kFaceOpen] = {.passes_air = true, .heat_crosses = true};
  r[kFaceVent] = {.passes_air = true, .no_slip = true, .heat_link = true, .heat_crosses = true,
                  .loss_coefficient = true, .sheet = true, .turbulence_wall = true};
  r[kFacePerf] = {.loss_coefficient = true, .sheet = true};
  r[kFacePlate] = {.sheet = true, .turbulence_wall = true};
  r[kFaceWall] = {.no_slip = true, .heat_link = true, .heat_crosses = true, .sheet = true, .turbulence_wall = true};
  // Free faces, symmetry planes, holes, radiating surfaces, mass sources, nested-block faces
  // and cyclic pairs follow none of these rules; their kernels treat them by name.
  return r;
}();

// The rules of a face kind; a kind outside the table (a negative word's) follows none.
constexpr FaceRule Face_Rule(std::int32_t kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < kFaceRules.size() ? kFaceRules[static_cast<std::size_t>(kind)]
                                                                          : FaceRule{};
}

constexpr bool Face_PassesAir(std::int32_t kind) { return Face_Rule(kind).passes_air; }
constexpr bool Face_NoSlip(std::int32_t kind) { return Face_Rule(kind).no_slip; }
constexpr bool Face_HeatLink(std::int32_t kind) { return Face_Rule(kind).heat_link; }
constexpr bool Face_HeatCrosses(std::int32_t kind) { return Face_Rule(kind).heat_crosses; }
constexpr bool Face_LossCoefficient(std::int32_t kind) { return Face_Rule(kind).loss_coefficient; }
constexpr bool Face_Sheet(std::int32_t kind) { return Face_Rule(kind).sheet; }
constexpr bool Face_TurbulenceWall(std::int32_t kind) { return Face_Rule(kind).turbulence_wall; }

}  // namespace solver
