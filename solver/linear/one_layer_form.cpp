#include "linear/one_layer_form.hpp"

#include <atomic>

namespace solver::linear {
namespace {

std::atomic<bool> g_one_layer{true};

}  // namespace

bool OneLayerForm() { return g_one_layer.load(std::memory_order_relaxed); }
void Set_OneLayerForm(bool on) { g_one_layer.store(on, std::memory_order_relaxed); }

}  // namespace solver::linear
