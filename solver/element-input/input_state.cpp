#include "element-input/input_state.hpp"

#include "core/run_module.hpp"
#include <cassert>

#include "element-input/file_access.hpp"

namespace solver::element_input {
namespace {

RunModule<ElementInputState> state;
ElementFile* file = nullptr;

}  // namespace

ElementInputState& input_state() { return state; }
void reset_input_state() { state = ElementInputState{}; }
std::int32_t& counter(Kind kind) { return state.count[static_cast<int>(kind)]; }

ElementFile& current_file() {
  assert(file != nullptr);
  return *file;
}

FileScope::FileScope(ElementFile& f) : previous_(file) { file = &f; }
FileScope::~FileScope() { file = previous_; }

}  // namespace solver::element_input
