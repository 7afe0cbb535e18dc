#include "elements/twins.hpp"

namespace solver {
namespace {
TwinCount count;
}  // namespace

TwinCount& twins() { return count; }
void reset_twins() { count = TwinCount{}; }

}  // namespace solver
