#include "elements/arb_props.hpp"

#include "core/run_module.hpp"

namespace solver {
namespace {

RunModule<std::vector<ArbPropRecord>> records;

}  // namespace

std::vector<ArbPropRecord>& arb_props() { return records; }

}  // namespace solver
