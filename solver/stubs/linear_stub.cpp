// PLACEHOLDER: see linear_stub.hpp.
#include "stubs/linear_stub.hpp"

#include "stubs/placeholder_notice.hpp"

namespace solver {

void Read_AmgIn() { Placeholder_Notice("Read_AmgIn", "multigrid path not built; amg.in not read"); }
bool Amg_AnyOptionOn() { return false; }
bool Amg_PathOn() { return false; }
std::int64_t Amg_CellCount() { return 0; }
void Setup_FaceCoefs() { Placeholder_Notice("Setup_FaceCoefs", "pressure-system coefficients not built"); }
void Amg_CreateMatrix(std::int32_t) {}
void Amg_CreateVectors(std::int32_t) {}
void Amg_CreateSolver(std::int32_t) {}
void Amg_Destroy() {}
bool HeatSolveFailed() { return false; }
std::int32_t NIterBiCG() { return 0; }

}  // namespace solver
