// Radiation model 1: grey two-surface exchange between the two end faces of every run of
// crossable cells (line_runs.hpp), stored as linearised wall sources of the two end faces.
#pragma once

#include "radiation/line_runs.hpp"

namespace solver {

// Net grey exchange between two facing surfaces (absolute temperatures, emissivities): q1, the
// heat gained per unit area by surface 1 (surface 2 gains -q1), and the linearisations
// Sc1 + Sp1 T1 = q1, Sc2 + Sp2 T2 = -q1.
struct TwoSurfExchange {
  double q1, Sc1, Sp1, Sc2, Sp2;
};
TwoSurfExchange Rad_TwoSurf(double T1, double T2, double e1, double e2);

// Emissivity of the end face `face` of a run judged with the cell `far` beyond it; side 2 for the
// run's low end, 1 for its high end. An end without emissivity prints "Erro! emis = 0." with the
// face, the far cell and both codes, and stops (code 51).
double Rad_Emiss(CodeWord face, CodeWord far, int side, const int face_at[3], const int far_at[3]);

// Model 1 over the current block with the given codes.
void Rad_Exch_Lines(const RadCodes& codes);

}  // namespace solver
