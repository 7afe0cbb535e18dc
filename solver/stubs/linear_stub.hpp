// PLACEHOLDER (linear equation solvers not built yet): the services the run calls; each is
// replaced by the linear-solver area, which deletes its entry here.
#pragma once

#include <cstdint>

namespace solver {

// Reads the optional "amg.in"; the placeholder keeps the multigrid path off.
void Read_AmgIn();
// Multigrid switches and the model's cell count as counted by Read_AmgIn.
bool Amg_AnyOptionOn();
bool Amg_PathOn();
std::int64_t Amg_CellCount();
void Setup_FaceCoefs();  // current block
void Amg_CreateMatrix(std::int32_t system);
void Amg_CreateVectors(std::int32_t system);
void Amg_CreateSolver(std::int32_t system);
void Amg_Destroy();
// Set by the heat solve of a steady run when its final residual stays at 0.01 or more.
bool HeatSolveFailed();
// Iterations of the last BiCGStab solve.
std::int32_t NIterBiCG();

}  // namespace solver
