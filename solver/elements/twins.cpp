#include "elements/twins.hpp"

#include "core/run_module.hpp"
namespace solver {
namespace {
RunModule<TwinCount> count;
}  // namespace

TwinCount& twins() { return count; }
void reset_twins() { count = TwinCount{}; }

}  // namespace solver
