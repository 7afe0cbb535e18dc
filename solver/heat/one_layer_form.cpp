#include "heat/one_layer_form.hpp"

#include <atomic>

#include "marking/two_dimensional.hpp"

namespace solver::heat {
namespace {

std::atomic<bool> g_one_layer{true};

}  // namespace

bool OneLayerForm() { return g_one_layer.load(std::memory_order_relaxed); }
void Set_OneLayerForm(bool on) { g_one_layer.store(on, std::memory_order_relaxed); }

// A plain fluid cell's line across the layer is the cell alone, between two symmetry faces: it
// has no inner face and both its ends are adiabatic, so it gives no term.
bool Fluid_LayerFree(std::int32_t ib) { return OneLayerForm() && Two_Dimensional(ib); }

}  // namespace solver::heat
